using TalmarEngine;

// The screen's factor against the reference resolution and the kind of platform the game runs on.
public class PlatformScreenInfo : MonoBehaviour
{
    public Vector2 referenceResolution = new Vector2(1024f, 768f);
    public Vector2 screenScale;

    // Computed as the object wakes, so that every other behaviour's start can scale with it.
    void Awake()
    {
        ComputeScreenScale();
    }

    public void ComputeScreenScale()
    {
        Debug.Log("Screen reference resolution: " + referenceResolution);
        Debug.Log("Screen resolution: " + Screen.currentResolution);
        screenScale = new Vector2((float)Screen.width / referenceResolution.x, (float)Screen.height / referenceResolution.y);
        Debug.Log("Screen scale: " + screenScale);
    }

    public Vector2 GetScreenScale() { return screenScale; }
    public Vector2 ScaleVector(Vector2 v) { return new Vector2(v.x * screenScale.x, v.y * screenScale.y); }
    public float ScaleX(float v) { return v * screenScale.x; }
    public float ScaleY(float v) { return v * screenScale.y; }
    public Vector2 ScreenCenter() { return new Vector2((float)Screen.width * 0.5f, (float)Screen.height * 0.5f); }

    public bool IsHandheldPlatform()
    {
        // The desktop and web players (codes 0 to 5 and 7) are not handheld.
        return PlatformCode() != 0 && PlatformCode() != 1 && PlatformCode() != 2 && PlatformCode() != 3 &&
               PlatformCode() != 4 && PlatformCode() != 5 && PlatformCode() != 7;
    }

    public bool IsAndroidPlatform() { return PlatformCode() == 11; }
    public bool IsIPhonePlatform() { return PlatformCode() == 8; }
    public bool IsWebPlatform() { return PlatformCode() == 3 || PlatformCode() == 5; }

    static int PlatformCode() { return (int)Application.platform; }
}
