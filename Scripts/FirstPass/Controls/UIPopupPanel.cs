using TalmarEngine;

// A panel that shows and hides itself on input, and hides on a press outside it.
[ContractShell]
public class UIPopupPanel : UIPanelBase
{
    public TransitionSet transitions = new TransitionSet(new VexTransition[] { new VexTransition("Bring In Forward"), new VexTransition("Bring In Back"), new VexTransition("Dismiss Forward"), new VexTransition("Dismiss Back") });
    [System.NonSerialized] public int state;
    public bool tapOnly = true;
    public bool directInputShows = true;
    public bool hideOnEmptyPress = true;
    public bool hideOnOutsidePress;
    public bool childInputHides;
    public bool hideWhenPointerLeaves;
    public bool childInputShows = true;
    public int initialState = 1;
    [System.NonSerialized] public int lastAction = -1;
    [System.NonSerialized] public int openPointerType = 3;
    [System.NonSerialized] public int closePointerType = 3;

    public override TransitionSet Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet>("UIPopupPanel.Transitions"); } }
    public override void OnInput(POINTER_INFO ptr) { base.OnInput(ptr); }
    public override void StartTransition(PanelTransition mode) { base.StartTransition(mode); }
    public int State { get { return ContractShellAttribute.NotBuilt<int>("UIPopupPanel.State"); } set { ContractShellAttribute.NotBuilt("UIPopupPanel.State"); } }
    public bool IsShown() { return ContractShellAttribute.NotBuilt<bool>("UIPopupPanel.IsShown"); }
    public void SetState(int value) { ContractShellAttribute.NotBuilt("UIPopupPanel.SetState"); }
    public void Toggle() { ContractShellAttribute.NotBuilt("UIPopupPanel.Toggle"); }
    public void Show() { ContractShellAttribute.NotBuilt("UIPopupPanel.Show"); }
    public void Hide() { ContractShellAttribute.NotBuilt("UIPopupPanel.Hide"); }
    public void Awake() { ContractShellAttribute.NotBuilt("UIPopupPanel.Awake"); }
    public void OnOutsidePress(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIPopupPanel.OnOutsidePress"); }
    public static UIPopupPanel Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIPopupPanel>("UIPopupPanel.Create"); }
    public static UIPopupPanel Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIPopupPanel>("UIPopupPanel.Create"); }
}
