using TalmarEngine;

// Base of the game's 3D buttons: shows one of four materials by state name and turns touches (from
// the touch raycaster) and the mouse (for a host that dispatches mouse messages) into three
// handlers that subclasses override, calling the base first so the look changes.
public class TouchButton : MonoBehaviour
{
    public const string NormalState = "normal";
    public const string StateTwo = "stateTwo";
    public const string PressedState = "pressed";
    public const string StateFour = "stateFour";

    public Material normalMaterial;
    public Material stateTwoMaterial;
    public Material pressedMaterial;
    public Material stateFourMaterial;
    public Material currentMaterial;

    // A name that is none of the four changes nothing.
    public void SetState(string state)
    {
        if (state == NormalState)
            currentMaterial = normalMaterial;
        else if (state == StateTwo)
            currentMaterial = stateTwoMaterial;
        else if (state == PressedState)
            currentMaterial = pressedMaterial;
        else if (state == StateFour)
            currentMaterial = stateFourMaterial;
        else
            return;
        renderer.material = currentMaterial;
    }

    // Subclasses override Start and call this first, so every button starts in the normal look.
    protected virtual void Start()
    {
        SetState(NormalState);
    }

    public virtual void HandlePress(Vector2 position)
    {
        SetState(PressedState);
    }

    public virtual void HandleRelease()
    {
        SetState(NormalState);
    }

    public virtual void HandleDrag(Vector2 position)
    {
        SetState(PressedState);
    }

    void OnCursorPress()
    {
        HandlePress(MousePoint());
    }

    void OnCursorDrag()
    {
        HandleDrag(MousePoint());
    }

    void OnCursorRelease()
    {
        HandleRelease();
    }

    void OnTouchBegan(Touch touch)
    {
        HandlePress(touch.position);
    }

    void OnTouchMoved(Touch touch)
    {
        HandleDrag(touch.position);
    }

    void OnTouchEnded(TouchInfo info)
    {
        HandleRelease();
    }

    void OnTouchEndedOutside(TouchInfo info)
    {
        OnTouchEnded(info);
    }

    static Vector2 MousePoint()
    {
        Vector3 mouse = Input.mousePosition;
        return new Vector2(mouse.x, mouse.y);
    }
}
