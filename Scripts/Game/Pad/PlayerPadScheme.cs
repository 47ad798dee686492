using TalmarEngine;

// The control scheme through which a game pad drives the player and the pause and death menus.
[ContractShell]
public class PlayerPadScheme : MonoBehaviour, IControlScheme
{
    public string lastEvent1 = "";
    public string lastEvent2 = "";
    public string lastEvent3 = "";
    public string lastEvent4 = "";
    public string lastEvent5 = "";
    public string padText = "";
    public string leftStickText = "";
    public string rightStickText = "";
    public GameObject playerObject;
    public GameObject rightStickObject;
    public GameObject leftStickObject;
    public GameObject managerObject;
    public GameObject pauseObject;
    public GameObject highlighted;
    public GameObject menuButtonObject;
    public AudioClip connectSound;
    public AudioClip disconnectSound;
    public bool debugLog;
    public bool actionHeld;
    public bool button6Held;
    public bool button7Held;
    public bool button8Held;
    public bool pauseHeld;
    public float upPressed;
    public float downPressed;
    public float leftPressed;
    public float rightPressed;
    public bool fireHeld;
    public float fireInterval;
    public float fireTimer;
    public Vector2 leftStick;
    public Vector2 rightStick;
    public Vector2 restStick;
    public Vector2 leftStickCentre;
    public Vector2 rightStickCentre;
    public Quaternion aimRotation;
    public bool leftStickActive;
    public bool rightStickActive;
    public bool controllerConnected;
    public Vector3 highlightScale;
    public int highlightIndex;
    public bool notifiedBefore;

    public bool LeftStickActive { get { return ContractShellAttribute.NotBuilt<bool>("PlayerPadScheme.LeftStickActive"); } }
    public bool RightStickActive { get { return ContractShellAttribute.NotBuilt<bool>("PlayerPadScheme.RightStickActive"); } }
    public bool ControllerConnected { get { return ContractShellAttribute.NotBuilt<bool>("PlayerPadScheme.ControllerConnected"); } }
    public float FireInterval { set { ContractShellAttribute.NotBuilt("PlayerPadScheme.FireInterval"); } }

    void Start() { ContractShellAttribute.NotBuilt("PlayerPadScheme.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("PlayerPadScheme.Update"); }
    public void ResetRightStick() { ContractShellAttribute.NotBuilt("PlayerPadScheme.ResetRightStick"); }
    public void ResetLeftStick() { ContractShellAttribute.NotBuilt("PlayerPadScheme.ResetLeftStick"); }
    void SetHighlight(int index) { ContractShellAttribute.NotBuilt("PlayerPadScheme.SetHighlight"); }
    void HighlightNext() { ContractShellAttribute.NotBuilt("PlayerPadScheme.HighlightNext"); }
    void HighlightPrevious() { ContractShellAttribute.NotBuilt("PlayerPadScheme.HighlightPrevious"); }
    void ClearHighlight() { ContractShellAttribute.NotBuilt("PlayerPadScheme.ClearHighlight"); }
    void ActivateHighlighted() { ContractShellAttribute.NotBuilt("PlayerPadScheme.ActivateHighlighted"); }
    void LogEvent(string text) { ContractShellAttribute.NotBuilt("PlayerPadScheme.LogEvent"); }

    // Game-pad input.
    public void OnButton1(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton1"); }
    public void OnButton2(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton2"); }
    public void OnControllerConnected(bool connected) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnControllerConnected"); }
    public void OnButton3(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton3"); }
    public void OnButton4(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton4"); }
    public void OnButton5(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton5"); }
    public void OnButton6(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton6"); }
    public void OnButton7(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton7"); }
    public void OnButton8(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton8"); }
    public void OnButton9(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton9"); }
    public void OnButton10(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnButton10"); }
    public void OnDirectionUp(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnDirectionUp"); }
    public void OnDirectionDown(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnDirectionDown"); }
    public void OnDirectionLeft(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnDirectionLeft"); }
    public void OnDirectionRight(PadButtonState state) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnDirectionRight"); }
    public void OnPadDirection(Vector2 direction) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnPadDirection"); }
    public void OnLeftStick(Vector2 value, TouchPhase phase) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnLeftStick"); }
    public void OnRightStick(Vector2 value, TouchPhase phase) { ContractShellAttribute.NotBuilt("PlayerPadScheme.OnRightStick"); }
}
