using TalmarEngine;

// The HUD fire button: visible only while play runs; touching it makes the player fire.
[ContractShell]
public class HudFireButton : MonoBehaviour
{
    public GameObject playerObject;
    public GameObject rightStickObject;
    public GameObject hudObject;
    public GameObject pauseObject;
    public GameObject managerObject;

    public void SetUpFireButton() { ContractShellAttribute.NotBuilt("HudFireButton.SetUpFireButton"); }
    public void OnFireInput(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("HudFireButton.OnFireInput"); }
    public void UpdateFireButton() { ContractShellAttribute.NotBuilt("HudFireButton.UpdateFireButton"); }
    public void HideButton() { ContractShellAttribute.NotBuilt("HudFireButton.HideButton"); }
}
