using TalmarEngine;

// Shows the mouse cursor at start except on handheld platforms.
public class CursorEnabler : MonoBehaviour
{
    void Start()
    {
        PlatformScreenInfo info = GetComponent<PlatformScreenInfo>();
        if (info && !info.IsHandheldPlatform())
            Screen.showCursor = true;
    }
}
