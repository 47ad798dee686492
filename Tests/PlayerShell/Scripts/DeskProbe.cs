using TalmarEngine;

// Logs the internet reachability and the platform code once; opens the on-screen keyboard in Start and logs its text
// and state at every Update until it is done; logs every key-down event its OnGUI sees with the
// key code and the character's code.
public class DeskProbe : MonoBehaviour
{
    iPhoneKeyboard keyboard;
    bool reportedDone;

    void Start()
    {
        Debug.Log("reachability " + Application.internetReachability + " " + iPhoneSettings.internetReachability);
        Debug.Log("platform " + (int)Application.platform);
        keyboard = iPhoneKeyboard.Open("");
    }

    void Update()
    {
        if (keyboard == null || reportedDone)
            return;
        Debug.Log("keyboard frame " + Time.frameCount + " text \"" + keyboard.text + "\"" + (keyboard.done ? " done" : ""));
        reportedDone = keyboard.done;
    }

    void OnGUI()
    {
        Event e = Event.activeEvent;
        if (e.storedType == (int)EventType.KeyDown)
            Debug.Log("gui key down " + e.pressedKey + " character " + (int)e.typedChar);
    }
}
