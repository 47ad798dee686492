using TalmarEngine;

// Shows or hides its object's renderer, or those of its whole hierarchy, when the level starts.
public class RendererSwitch : MonoBehaviour
{
    public bool visible = true;
    public bool wholeHierarchy = true;

    void Start()
    {
        if (!wholeHierarchy && renderer)
            renderer.enabled = visible;
        else
            ApplyRecursive(gameObject);
    }

    public void ApplyRecursive(GameObject target)
    {
        if (!target)
            return;
        if (target.renderer)
            target.renderer.enabled = visible;
        Transform parent = target.transform;
        for (int i = 0; i < parent.childCount; i++)
            ApplyRecursive(parent.GetChild(i).gameObject);
    }
}
