using TalmarEngine;
using System.Collections;
using System.Collections.Generic;
// Manages a set of panels: which one is current, moving forward and back, bringing in and dismissing.
[ContractShell]
public class UIPanelSwitcher : MonoBehaviour, IUIObject, IUIObjectContainer
{
    static UIPanelSwitcher s_instance;
    [System.NonSerialized] public List<UIPanelBase> panels = new List<UIPanelBase>();
    public UIPanelBase startPanel;
    [System.NonSerialized] public UIPanelBase currentPanel;
    [System.NonSerialized] public List<UIPanelBase> history = new List<UIPanelBase>();
    [System.NonSerialized] public IUIObjectContainer container;
    [System.NonSerialized] public InputDelegate inputDelegate;
    [System.NonSerialized] public ValueChangedDelegate valueChangedDelegate;
    [System.NonSerialized] public DragDropDelegate dragDropDelegate;
    public bool hideInactive;
    public bool backByIndex;
    public bool wrapAround;
    public bool dismissPastEnds;
    [System.NonSerialized] public int transitioningCount;
    [System.NonSerialized] public bool started;
    public bool m_inputEnabled = true;

    // Virtual slots, in slot order.
    public virtual void OnInput(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.OnInput"); }
    public virtual void RemoveValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.RemoveValueChangedDelegate"); }
    public virtual void AddValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.AddValueChangedDelegate"); }
    public virtual void SetValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.SetValueChangedDelegate"); }
    public virtual void RemoveInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.RemoveInputDelegate"); }
    public virtual void AddInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.AddInputDelegate"); }
    public virtual void SetInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.SetInputDelegate"); }
    public virtual IUIObjectContainer Container { get { return ContractShellAttribute.NotBuilt<IUIObjectContainer>("UIPanelSwitcher.Container"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.Container"); } }
    public virtual bool releaseTargetsOnDisable { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.releaseTargetsOnDisable"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.releaseTargetsOnDisable"); } }
    public virtual bool inputEnabled { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.inputEnabled"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.inputEnabled"); } }
    public virtual void OnEnable() { ContractShellAttribute.NotBuilt("UIPanelSwitcher.OnEnable"); }

    public static UIPanelSwitcher instance { get { return ContractShellAttribute.NotBuilt<UIPanelSwitcher>("UIPanelSwitcher.instance"); } }
    public void Awake() { ContractShellAttribute.NotBuilt("UIPanelSwitcher.Awake"); }
    public IEnumerator Start() { ContractShellAttribute.NotBuilt("UIPanelSwitcher.Start"); yield break; }
    public void OnDestroy() { ContractShellAttribute.NotBuilt("UIPanelSwitcher.OnDestroy"); }
    public UIPanelBase CurrentPanel { get { return ContractShellAttribute.NotBuilt<UIPanelBase>("UIPanelSwitcher.CurrentPanel"); } }
    public int TransitioningCount { get { return ContractShellAttribute.NotBuilt<int>("UIPanelSwitcher.TransitioningCount"); } }
    public bool MoveForward() { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.MoveForward"); }
    public bool MoveBack() { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.MoveBack"); }
    public void BringIn(UIPanelBase panel, PanelDirection dir) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringIn"); }
    public void BringIn(UIPanelBase panel) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringIn"); }
    public void BringIn(string panelName, PanelDirection dir) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringIn"); }
    public void BringIn(string panelName) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringIn"); }
    public void BringIn(int panelIndex, PanelDirection dir) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringIn"); }
    public void BringIn(int panelIndex) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringIn"); }
    public void BringInImmediate(UIPanelBase panel, PanelDirection dir) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringInImmediate"); }
    public void BringInImmediate(UIPanelBase panel) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringInImmediate"); }
    public void BringInImmediate(string panelName, PanelDirection dir) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringInImmediate"); }
    public void BringInImmediate(string panelName) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringInImmediate"); }
    public void BringInImmediate(int panelIndex, PanelDirection dir) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringInImmediate"); }
    public void BringInImmediate(int panelIndex) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.BringInImmediate"); }
    public void Dismiss(PanelDirection dir) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.Dismiss"); }
    public void Dismiss() { ContractShellAttribute.NotBuilt("UIPanelSwitcher.Dismiss"); }
    public void DismissImmediate(PanelDirection dir) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.DismissImmediate"); }
    public void DismissImmediate() { ContractShellAttribute.NotBuilt("UIPanelSwitcher.DismissImmediate"); }
    public void AddChild(GameObject child) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.AddChild"); }
    public void RemoveChild(GameObject child) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.RemoveChild"); }
    public void AddSubject(GameObject subject) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.AddSubject"); }
    public void RemoveSubject(GameObject subject) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.RemoveSubject"); }
    public void MakeChild(GameObject child) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.MakeChild"); }
    public static UIPanelSwitcher Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIPanelSwitcher>("UIPanelSwitcher.Create"); }
    public static void SetLayerRecursively(GameObject target, int layer) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.SetLayerRecursively"); }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return ContractShellAttribute.NotBuilt<IUIObject>("UIPanelSwitcher.GetControl"); }
    public bool AcceptContainer(IUIObjectContainer container) { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.AcceptContainer"); }
    public bool GotFocus() { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.GotFocus"); }
    public object data { get { return ContractShellAttribute.NotBuilt<object>("UIPanelSwitcher.data"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.data"); } }
    public bool draggable { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.draggable"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.draggable"); } }
    public LayerMask dropMask { get { return ContractShellAttribute.NotBuilt<LayerMask>("UIPanelSwitcher.dropMask"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.dropMask"); } }
    public bool dragging { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.dragging"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.dragging"); } }
    public GameObject dropTarget { get { return ContractShellAttribute.NotBuilt<GameObject>("UIPanelSwitcher.dropTarget"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.dropTarget"); } }
    public bool dropHandled { get { return ContractShellAttribute.NotBuilt<bool>("UIPanelSwitcher.dropHandled"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.dropHandled"); } }
    public float dragOffset { get { return ContractShellAttribute.NotBuilt<float>("UIPanelSwitcher.dragOffset"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.dragOffset"); } }
    public int dragEasing { get { return ContractShellAttribute.NotBuilt<int>("UIPanelSwitcher.dragEasing"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.dragEasing"); } }
    public float dragEasingDuration { get { return ContractShellAttribute.NotBuilt<float>("UIPanelSwitcher.dragEasingDuration"); } set { ContractShellAttribute.NotBuilt("UIPanelSwitcher.dragEasingDuration"); } }
    public void DragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.DragUpdatePosition"); }
    public void CancelDrag() { ContractShellAttribute.NotBuilt("UIPanelSwitcher.CancelDrag"); }
    public void OnDragDropEvent(VexDragDropParams parms) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.OnDragDropEvent"); }
    public void AddDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.AddDragDropDelegate"); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.RemoveDragDropDelegate"); }
    public void SetDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.SetDragDropDelegate"); }
    public void SetDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.SetDragInputDelegate"); }
    public void AddDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.AddDragInputDelegate"); }
    public void RemoveDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("UIPanelSwitcher.RemoveDragInputDelegate"); }
    public InputDelegate GetDragInputDelegate() { return ContractShellAttribute.NotBuilt<InputDelegate>("UIPanelSwitcher.GetDragInputDelegate"); }
}
