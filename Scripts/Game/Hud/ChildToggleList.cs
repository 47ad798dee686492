using TalmarEngine;

// Shows the descendants of one name with a label and hides the others, or hides them all.
// Descendants named like a container object are searched through but keep their own state.
public class ChildToggleList : MonoBehaviour
{
    public GameObject[] containerObjects;
    public GameObject labelObject;

    void Start()
    {
        HideAll();
    }

    public void ShowOnly(string labelText, string entryName)
    {
        ShowMatching(entryName, gameObject);
        if (labelObject == null)
            return;
        ScoreRow.SetLabel(labelObject, labelText);
        if (labelObject.renderer)
            labelObject.renderer.enabled = true;
    }

    public void HideAll()
    {
        ShowMatching("", gameObject);
        if (labelObject && labelObject.renderer)
            labelObject.renderer.enabled = false;
    }

    bool IsContainer(GameObject child)
    {
        if (containerObjects == null)
            return false;
        foreach (GameObject container in containerObjects)
            if (container && container.name == child.name)
                return true;
        return false;
    }

    public void ShowMatching(string entryName, GameObject root)
    {
        if (root == null)
            return;
        Transform node = root.transform;
        for (int i = 0; i < node.childCount; i++)
        {
            Transform childTransform = node.GetChild(i);
            if (childTransform == null)
                break;
            GameObject child = childTransform.gameObject;
            if (!IsContainer(child))
            {
                bool show = child.name == entryName;
                if (child.renderer)
                    child.renderer.enabled = show;
                foreach (Component control in child.GetComponents(typeof(IUIObject)))
                    ((IUIObject)control).inputEnabled = show;
                RendererMaterialToggle toggle = child.GetComponent<RendererMaterialToggle>();
                if (toggle)
                    toggle.Active = show;
            }
            ShowMatching(entryName, child);
        }
    }
}
