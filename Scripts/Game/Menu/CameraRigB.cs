using TalmarEngine;

// The menu camera rig: holds the menu's eight preset views, moves the menu camera smoothly to the
// chosen one and tells the pad navigator which screen is shown.
[ContractShell]
public class CameraRigB : MonoBehaviour
{
    // Preset views, indexed like the main menu's states (0 to 7).
    public Transform[] views = new Transform[8];
    // The camera moved between the views; none moves the rig's own transform.
    public Transform cameraTransform;
    // How fast the camera approaches the chosen view.
    public float viewSpeed = 4f;
    public int currentView;

    public void GoToView(int view) { ContractShellAttribute.NotBuilt("CameraRigB.GoToView"); }
    public void RegisterListButton(GameObject button) { ContractShellAttribute.NotBuilt("CameraRigB.RegisterListButton"); }
    void Update() { ContractShellAttribute.NotBuilt("CameraRigB.Update"); }
}
