using TalmarEngine;

// What a game pad drives: one operation per button, direction and stick, and the connection state.
public interface IControlScheme
{
    void OnButton1(PadButtonState state);
    void OnButton2(PadButtonState state);
    void OnControllerConnected(bool connected);
    void OnButton3(PadButtonState state);
    void OnButton4(PadButtonState state);
    void OnButton5(PadButtonState state);
    void OnButton6(PadButtonState state);
    void OnButton7(PadButtonState state);
    void OnButton8(PadButtonState state);
    void OnButton9(PadButtonState state);
    void OnButton10(PadButtonState state);
    void OnDirectionUp(PadButtonState state);
    void OnDirectionDown(PadButtonState state);
    void OnDirectionLeft(PadButtonState state);
    void OnDirectionRight(PadButtonState state);
    void OnPadDirection(Vector2 direction);
    void OnLeftStick(Vector2 value, TouchPhase phase);
    void OnRightStick(Vector2 value, TouchPhase phase);
}
