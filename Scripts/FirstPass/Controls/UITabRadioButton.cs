using TalmarEngine;

// A radio button that shows its panel through a panel manager when it is set.
[ContractShell]
public class UITabRadioButton : UIRadioControlBase
{
    public UIPanelSwitcher panelManager;
    public UIPanelBase panel;
    public bool toggleMode;
    public bool panelShowingAtStart = true;
    [System.NonSerialized] public bool panelShowing = true;
    [System.NonSerialized] public bool inputInProgress;

    public override bool Value { get { return base.Value; } set { base.Value = value; } }
    public override void Start() { base.Start(); }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public new static UITabRadioButton Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UITabRadioButton>("UITabRadioButton.Create"); }
    public new static UITabRadioButton Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UITabRadioButton>("UITabRadioButton.Create"); }
}
