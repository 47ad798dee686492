using TalmarEngine;

// Keyboard and mouse play of the player object off handheld devices.
[ContractShell]
public class DesktopControls : MonoBehaviour
{
    public Texture cursorTexture;
    public GameObject managerObject;
    public GameObject pauseObject;
    public GameObject playerObject;
    public bool drawCursor;
    public bool pauseKeyEnabled;
    public bool debugKeysEnabled;
    public Vector3 startPosition;

    public void Init() { ContractShellAttribute.NotBuilt("DesktopControls.Init"); }
    void Update() { ContractShellAttribute.NotBuilt("DesktopControls.Update"); }
    void OnGUI() { ContractShellAttribute.NotBuilt("DesktopControls.OnGUI"); }
}
