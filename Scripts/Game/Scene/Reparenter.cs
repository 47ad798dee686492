using TalmarEngine;

// Attaches one instance of a prefab to its own object (or its anchor) when asked.
public class Reparenter : MonoBehaviour
{
    public GameObject prefab;
    public GameObject anchor;
    public GameObject spawned;
    public bool allowMultiple;

    public void Spawn()
    {
        if (!prefab)
            return;
        Vector3 position = anchor ? anchor.transform.position : transform.position;
        if (!allowMultiple && spawned)
            return;
        spawned = Instantiate(prefab, position, transform.rotation) as GameObject;
        if (spawned)
            spawned.transform.parent = transform;
    }
}
