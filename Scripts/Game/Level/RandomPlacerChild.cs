using TalmarEngine;

// One spot of the crate placer: registers at start and lights its objects while the crate stands on it.
public class RandomPlacerChild : MonoBehaviour
{
    public GameObject[] highlightObjects;

    void Start()
    {
        GameObject placerObject = GameObject.FindWithTag(GameTags.PlacerTag);
        RandomPlacer placer = placerObject ? placerObject.GetComponent<RandomPlacer>() : null;
        if (placer)
            placer.RegisterSpot(gameObject);
    }

    public void SetHighlight(bool on)
    {
        if (highlightObjects == null)
            return;
        foreach (GameObject entry in highlightObjects)
        {
            MaterialSetter setter = entry ? entry.GetComponent<MaterialSetter>() : null;
            if (setter)
                setter.SetMaterials(on);
        }
    }
}
