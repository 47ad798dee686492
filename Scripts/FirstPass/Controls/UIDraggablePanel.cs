using TalmarEngine;

// A panel with looks for normal, over and dragged that follows drags.
[ContractShell]
public class UIDraggablePanel : UIPanelBase
{
    public TransitionSet transitions = new TransitionSet(new VexTransition[] { new VexTransition("Bring In Forward"), new VexTransition("Bring In Back"), new VexTransition("Dismiss Forward"), new VexTransition("Dismiss Back"), new VexTransition("Over To Normal"), new VexTransition("Dragged To Normal"), new VexTransition("Normal To Over"), new VexTransition("Dragged To Over"), new VexTransition("To Dragged") });
    [System.NonSerialized] public int state;
    public bool m_draggable;
    public bool constrainPosition;
    public Vector3 minPosition;
    public Vector3 maxPosition;

    public override TransitionSet Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet>("UIDraggablePanel.Transitions"); } }
    public override void OnInput(POINTER_INFO ptr) { base.OnInput(ptr); }
    public int State { get { return ContractShellAttribute.NotBuilt<int>("UIDraggablePanel.State"); } }
    public void SetState(int value) { ContractShellAttribute.NotBuilt("UIDraggablePanel.SetState"); }
    public void Show() { ContractShellAttribute.NotBuilt("UIDraggablePanel.Show"); }
    public void Hide() { ContractShellAttribute.NotBuilt("UIDraggablePanel.Hide"); }
    public static UIDraggablePanel Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIDraggablePanel>("UIDraggablePanel.Create"); }
    public static UIDraggablePanel Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIDraggablePanel>("UIDraggablePanel.Create"); }
}
