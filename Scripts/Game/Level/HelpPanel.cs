using TalmarEngine;

// A help panel the player taps away; dismissing it asks the help overlay for the next page.
[ContractShell]
public class HelpPanel : MonoBehaviour
{
    public bool shown;
    public Vector3 shownPosition;
    public Vector3 hiddenPosition = new Vector3(999f, 0f, 0f);

    void Start() { ContractShellAttribute.NotBuilt("HelpPanel.Start"); }
    public void SetShown(bool s) { ContractShellAttribute.NotBuilt("HelpPanel.SetShown"); }
    public bool IsShown() { return ContractShellAttribute.NotBuilt<bool>("HelpPanel.IsShown"); }
    public void Dismiss() { ContractShellAttribute.NotBuilt("HelpPanel.Dismiss"); }
    void OnTap() { ContractShellAttribute.NotBuilt("HelpPanel.OnTap"); }
    void OnTouchBegan(Touch touch) { ContractShellAttribute.NotBuilt("HelpPanel.OnTouchBegan"); }
    void OnTouchEnded(TouchInfo touch) { ContractShellAttribute.NotBuilt("HelpPanel.OnTouchEnded"); }
}
