// Phase of a game-pad button as the control schemes receive it.
public enum PadButtonState
{
    Pressed = 0,
    Held = 1,
    Released = 2,
    None = 3,
}
