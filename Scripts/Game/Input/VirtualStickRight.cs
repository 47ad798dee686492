using TalmarEngine;

// The on-screen aim stick: turns the player toward the stick and fires while it is held.
[ContractShell]
public class VirtualStickRight : MonoBehaviour
{
    public Texture stickTexture;
    public GameObject playerObject;
    public GameObject aimHintObject;
    public GameObject padSchemeObject;
    public GameObject pauseObject;
    public GameObject managerObject;
    public Vector2 centre;
    public Vector2 knob;
    public Vector3 aimVector;
    public Vector2 designResolution;
    public Vector2 screenScale;
    public Quaternion aimRotation;
    public bool firing;
    public float fireDelay;
    public float fireTimer;
    public bool hidden;
    public Vector2 knobSize;

    public float FireDelay { set { ContractShellAttribute.NotBuilt("VirtualStickRight.FireDelay"); } }
    public void SetAimRotation(Quaternion rotation) { ContractShellAttribute.NotBuilt("VirtualStickRight.SetAimRotation"); }

    void Start() { ContractShellAttribute.NotBuilt("VirtualStickRight.Start"); }
    void OnGUI() { ContractShellAttribute.NotBuilt("VirtualStickRight.OnGUI"); }
    void Update() { ContractShellAttribute.NotBuilt("VirtualStickRight.Update"); }
    public void RefreshVisibility(bool keepHeld) { ContractShellAttribute.NotBuilt("VirtualStickRight.RefreshVisibility"); }
    public void HideStick() { ContractShellAttribute.NotBuilt("VirtualStickRight.HideStick"); }
    public void ReleaseStick() { ContractShellAttribute.NotBuilt("VirtualStickRight.ReleaseStick"); }
    void PressStick(Vector2 point) { ContractShellAttribute.NotBuilt("VirtualStickRight.PressStick"); }
    void DragStick(Vector2 point) { ContractShellAttribute.NotBuilt("VirtualStickRight.DragStick"); }

    // Touch messages of the touch raycaster and the mouse messages of the engine.
    void OnTouchBegan(Touch touch) { ContractShellAttribute.NotBuilt("VirtualStickRight.OnTouchBegan"); }
    void OnTouchMoved(Touch touch) { ContractShellAttribute.NotBuilt("VirtualStickRight.OnTouchMoved"); }
    void OnTouchEnded(TouchInfo info) { ContractShellAttribute.NotBuilt("VirtualStickRight.OnTouchEnded"); }
    void OnTouchEndedOutside(TouchInfo info) { ContractShellAttribute.NotBuilt("VirtualStickRight.OnTouchEndedOutside"); }
    void OnCursorPress() { ContractShellAttribute.NotBuilt("VirtualStickRight.OnCursorPress"); }
    void OnCursorDrag() { ContractShellAttribute.NotBuilt("VirtualStickRight.OnCursorDrag"); }
    void OnCursorRelease() { ContractShellAttribute.NotBuilt("VirtualStickRight.OnCursorRelease"); }
}
