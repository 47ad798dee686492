using TalmarEngine;

// Removes its object at start on the web platforms (codes 3 and 5), or on every other platform.
public class PlatformObjectFilter : MonoBehaviour
{
    public bool keepObject;
    public bool removeOnMatch = true;

    void Start()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        PlatformScreenInfo info = manager ? manager.GetComponent<PlatformScreenInfo>() : null;
        if (!info)
            return;
        bool match = info.IsWebPlatform();
        if (keepObject)
            return;
        if (removeOnMatch ? match : !match)
            Destroy(gameObject);
    }
}
