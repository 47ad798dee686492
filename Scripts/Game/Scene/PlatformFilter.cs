using TalmarEngine;

// Removes its object when the running platform is not one the object is meant for.
public class PlatformFilter : MonoBehaviour
{
    public bool keepAlways;
    public bool handheldOnly = true;
    public bool androidOnly;
    public bool notOnIPhone;

    void Start()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        PlatformScreenInfo platform = manager ? manager.GetComponent<PlatformScreenInfo>() : null;
        if (!platform || keepAlways)
            return;
        if ((handheldOnly && !platform.IsHandheldPlatform()) || (androidOnly && !platform.IsAndroidPlatform()) ||
            (notOnIPhone && platform.IsIPhonePlatform()))
            Destroy(gameObject);
    }
}
