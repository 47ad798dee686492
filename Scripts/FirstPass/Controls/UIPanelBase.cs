using TalmarEngine;
using System.Collections.Generic;
// The base of the kit's panels: a group of controls brought in and dismissed by transitions.
[ContractShell]
public abstract class UIPanelBase : MonoBehaviour, IUIObject, IUIObjectContainer
{
    public int index;
    public bool[] blockInput = new bool[] { true, true, true, true };
    public bool toggleActivation;
    public bool m_releaseTargetsOnDisable;
    public bool m_inputEnabled = true;
    [System.NonSerialized] public VexLinkedList<LinkNode<IUIObject>> childControls = new VexLinkedList<LinkNode<IUIObject>>();
    [System.NonSerialized] public VexLinkedList<LinkNode<UIPanelBase>> childPanels = new VexLinkedList<LinkNode<UIPanelBase>>();
    [System.NonSerialized] public Dictionary<int, GameObject> subjects = new Dictionary<int, GameObject>();
    [System.NonSerialized] public IUIObjectContainer container;
    [System.NonSerialized] public VexTransition activeTransition;
    [System.NonSerialized] public int activeMode;
    [System.NonSerialized] public PanelTransitionDelegate completionDelegate;
    [System.NonSerialized] public InputDelegate inputDelegate;
    [System.NonSerialized] public ValueChangedDelegate valueChangedDelegate;
    [System.NonSerialized] public DragDropDelegate dragDropDelegate;
    [System.NonSerialized] public bool started;

    // Virtual slots, in slot order.
    public virtual void OnInput(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIPanelBase.OnInput"); }
    public virtual void RemoveValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.RemoveValueChangedDelegate"); }
    public virtual void AddValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.AddValueChangedDelegate"); }
    public virtual void SetValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.SetValueChangedDelegate"); }
    public virtual void RemoveInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.RemoveInputDelegate"); }
    public virtual void AddInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.AddInputDelegate"); }
    public virtual void SetInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.SetInputDelegate"); }
    public virtual IUIObjectContainer Container { get { return ContractShellAttribute.NotBuilt<IUIObjectContainer>("UIPanelBase.Container"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.Container"); } }
    public virtual bool releaseTargetsOnDisable { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelBase.releaseTargetsOnDisable"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.releaseTargetsOnDisable"); } }
    public virtual bool inputEnabled { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelBase.inputEnabled"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.inputEnabled"); } }
    public virtual void Dismiss() { ContractShellAttribute.NotBuilt("UIPanelBase.Dismiss"); }
    public virtual void BringIn() { ContractShellAttribute.NotBuilt("UIPanelBase.BringIn"); }
    public virtual void StartTransition(string transitionName) { ContractShellAttribute.NotBuilt("UIPanelBase.StartTransition"); }
    public virtual void StartTransition(PanelTransition mode) { ContractShellAttribute.NotBuilt("UIPanelBase.StartTransition"); }
    public virtual void SetupTransitions() { ContractShellAttribute.NotBuilt("UIPanelBase.SetupTransitions"); }
    public virtual void Start() { ContractShellAttribute.NotBuilt("UIPanelBase.Start"); }
    public virtual void OnDisable() { ContractShellAttribute.NotBuilt("UIPanelBase.OnDisable"); }
    public abstract TransitionSet Transitions { get; }

    public VexTransition GetTransition(int position) { return ContractShellAttribute.NotBuilt<VexTransition>("UIPanelBase.GetTransition"); }
    public VexTransition GetTransition(PanelTransition mode) { return ContractShellAttribute.NotBuilt<VexTransition>("UIPanelBase.GetTransition"); }
    public VexTransition GetTransition(string transitionName) { return ContractShellAttribute.NotBuilt<VexTransition>("UIPanelBase.GetTransition"); }
    public string[] GetTransitionNames() { return ContractShellAttribute.NotBuilt<string[]>("UIPanelBase.GetTransitionNames"); }
    public bool IsTransitioning { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelBase.IsTransitioning"); } }
    public void AddTempTransitionDelegate(PanelTransitionDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.AddTempTransitionDelegate"); }
    public static int CompareIndices(UIPanelBase a, UIPanelBase b) { return ContractShellAttribute.NotBuilt<int>("UIPanelBase.CompareIndices"); }
    public void MakeChild(GameObject child) { ContractShellAttribute.NotBuilt("UIPanelBase.MakeChild"); }
    public void AddChild(GameObject child) { ContractShellAttribute.NotBuilt("UIPanelBase.AddChild"); }
    public void RemoveChild(GameObject child) { ContractShellAttribute.NotBuilt("UIPanelBase.RemoveChild"); }
    public void AddSubject(GameObject subject) { ContractShellAttribute.NotBuilt("UIPanelBase.AddSubject"); }
    public void RemoveSubject(GameObject subject) { ContractShellAttribute.NotBuilt("UIPanelBase.RemoveSubject"); }
    public void TransitionCompleted(VexTransition transition) { ContractShellAttribute.NotBuilt("UIPanelBase.TransitionCompleted"); }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return ContractShellAttribute.NotBuilt<IUIObject>("UIPanelBase.GetControl"); }
    public bool AcceptContainer(IUIObjectContainer container) { return ContractShellAttribute.NotBuilt<bool>("UIPanelBase.AcceptContainer"); }
    public bool GotFocus() { return ContractShellAttribute.NotBuilt<bool>("UIPanelBase.GotFocus"); }
    public object data { get { return ContractShellAttribute.NotBuilt<object>("UIPanelBase.data"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.data"); } }
    public bool draggable { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelBase.draggable"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.draggable"); } }
    public LayerMask dropMask { get { return ContractShellAttribute.NotBuilt<LayerMask>("UIPanelBase.dropMask"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.dropMask"); } }
    public bool dragging { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelBase.dragging"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.dragging"); } }
    public GameObject dropTarget { get { return ContractShellAttribute.NotBuilt<GameObject>("UIPanelBase.dropTarget"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.dropTarget"); } }
    public bool dropHandled { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelBase.dropHandled"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.dropHandled"); } }
    public float dragOffset { get { return ContractShellAttribute.NotBuilt<float>("UIPanelBase.dragOffset"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.dragOffset"); } }
    public int dragEasing { get { return ContractShellAttribute.NotBuilt<int>("UIPanelBase.dragEasing"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.dragEasing"); } }
    public float dragEasingDuration { get { return ContractShellAttribute.NotBuilt<float>("UIPanelBase.dragEasingDuration"); } set { ContractShellAttribute.NotBuilt("UIPanelBase.dragEasingDuration"); } }
    public void DragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIPanelBase.DragUpdatePosition"); }
    public void CancelDrag() { ContractShellAttribute.NotBuilt("UIPanelBase.CancelDrag"); }
    public void OnDragDropEvent(VexDragDropParams parms) { ContractShellAttribute.NotBuilt("UIPanelBase.OnDragDropEvent"); }
    public void AddDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.AddDragDropDelegate"); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.RemoveDragDropDelegate"); }
    public void SetDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.SetDragDropDelegate"); }
    public void SetDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.SetDragInputDelegate"); }
    public void AddDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.AddDragInputDelegate"); }
    public void RemoveDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelBase.RemoveDragInputDelegate"); }
    public InputDelegate GetDragInputDelegate() { return ContractShellAttribute.NotBuilt<InputDelegate>("UIPanelBase.GetDragInputDelegate"); }
}
