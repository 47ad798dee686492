using TalmarEngine;

// A control scheme that only writes down what the game pad did: the five newest button and
// direction events (lastEvent1 the newest) and the last pad-direction and stick texts, for
// inspecting the component. Values other than Pressed, Held and Released are ignored.
public class PadEventLog : MonoBehaviour, IControlScheme
{
    public string lastEvent1 = "";
    public string lastEvent2 = "";
    public string lastEvent3 = "";
    public string lastEvent4 = "";
    public string lastEvent5 = "";
    public string padText = "";
    public string leftStickText = "";
    public string rightStickText = "";

    // The text of a control ("button 4", "direction up") in a phase, or null for any other value.
    public static string EventText(string control, PadButtonState state)
    {
        switch (state)
        {
            case PadButtonState.Pressed: return control + GameTexts.PadPressedWord;
            case PadButtonState.Held: return control + GameTexts.PadHeldWord;
            case PadButtonState.Released: return control + GameTexts.PadReleasedWord;
            default: return null;
        }
    }

    public static string ButtonText(int button, PadButtonState state)
    {
        return EventText(GameTexts.PadButtonName + button, state);
    }

    public static string ConnectionText(bool connected)
    {
        return GameTexts.PadConnectionText + (connected ? GameTexts.ConnectedWord : GameTexts.DisconnectedWord);
    }

    void Record(string text)
    {
        if (text == null)
            return;
        lastEvent5 = lastEvent4;
        lastEvent4 = lastEvent3;
        lastEvent3 = lastEvent2;
        lastEvent2 = lastEvent1;
        lastEvent1 = text;
    }

    void Button(int button, PadButtonState state) { Record(ButtonText(button, state)); }
    void Direction(string name, PadButtonState state) { Record(EventText(GameTexts.PadDirectionName + name, state)); }

    static string StickText(string prefix, Vector2 value, TouchPhase phase)
    {
        return prefix + value.ToString() + GameTexts.PhaseSeparator + phase.ToString();
    }

    public void OnButton1(PadButtonState state) { Button(1, state); }
    public void OnButton2(PadButtonState state) { Button(2, state); }
    public void OnControllerConnected(bool connected) { Record(ConnectionText(connected)); }
    public void OnButton3(PadButtonState state) { Button(3, state); }
    public void OnButton4(PadButtonState state) { Button(4, state); }
    public void OnButton5(PadButtonState state) { Button(5, state); }
    public void OnButton6(PadButtonState state) { Button(6, state); }
    public void OnButton7(PadButtonState state) { Button(7, state); }
    public void OnButton8(PadButtonState state) { Button(8, state); }
    public void OnButton9(PadButtonState state) { Button(9, state); }
    public void OnButton10(PadButtonState state) { Button(10, state); }
    public void OnDirectionUp(PadButtonState state) { Direction("up", state); }
    public void OnDirectionDown(PadButtonState state) { Direction("down", state); }
    public void OnDirectionLeft(PadButtonState state) { Direction("left", state); }
    public void OnDirectionRight(PadButtonState state) { Direction("right", state); }
    public void OnPadDirection(Vector2 direction) { padText = GameTexts.PadDirectionText + direction.ToString(); }
    public void OnLeftStick(Vector2 value, TouchPhase phase) { leftStickText = StickText(GameTexts.LeftStickText, value, phase); }
    public void OnRightStick(Vector2 value, TouchPhase phase) { rightStickText = StickText(GameTexts.RightStickText, value, phase); }
}
