using TalmarEngine;

// Switches its targets' renderers between two materials.
public class MaterialSetter : MonoBehaviour
{
    public Material onMaterial;
    public Material offMaterial;
    public GameObject[] targets;

    void Start()
    {
        SetMaterials(false);
    }

    public void SetMaterials(bool on)
    {
        if (targets == null || targets.Length == 0 || !onMaterial || !offMaterial)
            return;
        foreach (GameObject target in targets)
        {
            Renderer shown = target ? target.renderer : null;
            if (shown)
                shown.material = on ? onMaterial : offMaterial;
        }
    }
}
