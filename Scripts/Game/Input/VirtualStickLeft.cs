using TalmarEngine;

// The on-screen move stick: sets the player's movement and chooses its directional action.
[ContractShell]
public class VirtualStickLeft : MonoBehaviour
{
    public Texture stickTexture;
    public GameObject playerObject;
    public GameObject padSchemeObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public Vector2 centre;
    public Vector2 knob;
    public Vector3 moveVector;
    public Vector2 designResolution;
    public Vector2 screenScale;
    public bool hidden;
    public Vector2 knobSize;

    void Start() { ContractShellAttribute.NotBuilt("VirtualStickLeft.Start"); }
    void OnGUI() { ContractShellAttribute.NotBuilt("VirtualStickLeft.OnGUI"); }
    public void RefreshVisibility() { ContractShellAttribute.NotBuilt("VirtualStickLeft.RefreshVisibility"); }
    public void HideStick() { ContractShellAttribute.NotBuilt("VirtualStickLeft.HideStick"); }
    public void ReleaseStick() { ContractShellAttribute.NotBuilt("VirtualStickLeft.ReleaseStick"); }
    void PressStick(Vector2 point) { ContractShellAttribute.NotBuilt("VirtualStickLeft.PressStick"); }
    void DragStick(Vector2 point) { ContractShellAttribute.NotBuilt("VirtualStickLeft.DragStick"); }

    // Touch messages of the touch raycaster and the mouse messages of the engine.
    void OnTouchBegan(Touch touch) { ContractShellAttribute.NotBuilt("VirtualStickLeft.OnTouchBegan"); }
    void OnTouchMoved(Touch touch) { ContractShellAttribute.NotBuilt("VirtualStickLeft.OnTouchMoved"); }
    void OnTouchEnded(TouchInfo info) { ContractShellAttribute.NotBuilt("VirtualStickLeft.OnTouchEnded"); }
    void OnTouchEndedOutside(TouchInfo info) { ContractShellAttribute.NotBuilt("VirtualStickLeft.OnTouchEndedOutside"); }
    void OnCursorPress() { ContractShellAttribute.NotBuilt("VirtualStickLeft.OnCursorPress"); }
    void OnCursorDrag() { ContractShellAttribute.NotBuilt("VirtualStickLeft.OnCursorDrag"); }
    void OnCursorRelease() { ContractShellAttribute.NotBuilt("VirtualStickLeft.OnCursorRelease"); }
}
