using TalmarEngine;

// A push button that shows, hides or steps through the panels of a panel manager.
[ContractShell]
public class UIPanelNavButton : UIPushButton
{
    public UIPanelSwitcher panelManager;
    public string panelName;
    public PanelButtonAction panelAction = PanelButtonAction.ShowPanel;
    public bool releaseOtherPointers = true;

    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public new static UIPanelNavButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIPanelNavButton>("UIPanelNavButton.Create"); }
    public new static UIPanelNavButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIPanelNavButton>("UIPanelNavButton.Create"); }
}
