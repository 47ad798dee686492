using TalmarEngine;

// Requests its orientation in Start through the device settings, then logs at every Update the
// orientation the screen has and its size.
public class OrientationRequest : MonoBehaviour
{
    public int request;

    void Start()
    {
        iPhoneSettings.screenOrientation = request;
    }

    void Update()
    {
        Debug.Log("orientation frame " + Time.frameCount + " " + iPhoneSettings.screenOrientation + " " + Screen.width +
                  "x" + Screen.height);
    }
}
