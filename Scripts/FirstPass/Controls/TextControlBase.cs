using TalmarEngine;

// The base of the text-drawn controls: a sprite text label, container, delegates, collider
// fitting and drag-and-drop state, without a sprite of its own.
[ContractShell]
public abstract class TextControlBase : MonoBehaviour, IUIObject, IStateControl
{
    // A state label that leaves the control's text unchanged when the state is shown.
    public const string NoChangeLabel = "[-keep-]";

    [System.NonSerialized] public TextControlSnapshot editMirror;
    public string text;
    public SpriteText label;
    [System.NonSerialized] public object m_data;
    [System.NonSerialized] public IUIObjectContainer container;
    [System.NonSerialized] public InputDelegate inputDelegate;
    [System.NonSerialized] public ValueChangedDelegate valueChangedDelegate;
    [System.NonSerialized] public DragDropTracker dragDropHelper;
    public float labelOffsetZ = -0.1f;
    public bool m_fitColliderToText;
    public int labelAnchor = 4;
    public int labelAlignment = 1;
    [System.NonSerialized] public bool deleted;
    public bool m_releaseTargetsOnDisable;
    [System.NonSerialized] public bool customCollider;
    public bool m_inputEnabled = true;
    public bool m_draggable;
    public LayerMask m_dropMask = -1;
    public float m_dragOffset = float.NaN;
    public int m_dragEasing = -1;
    public float m_dragEasingDuration = -1f;

    protected TextControlBase() { dragDropHelper = new DragDropTracker(this); }

    // Virtual slots, in slot order.
    public virtual void EditorSync() { ContractShellAttribute.NotBuilt("TextControlBase.EditorSync"); }
    public virtual void EditorRefresh() { ContractShellAttribute.NotBuilt("TextControlBase.EditorRefresh"); }
    public virtual StateElementInfo GetStateElementInfo(int state) { return ContractShellAttribute.NotBuilt<StateElementInfo>("TextControlBase.GetStateElementInfo"); }
    public virtual void SetStateLabel(int state, string label) { ContractShellAttribute.NotBuilt("TextControlBase.SetStateLabel"); }
    public virtual string GetStateLabel(int state) { return ContractShellAttribute.NotBuilt<string>("TextControlBase.GetStateLabel"); }
    public abstract TransitionSet[] Transitions { get; set; }
    public abstract TransitionSet GetTransitions(int state);
    public virtual string[] GetStateNames() { return ContractShellAttribute.NotBuilt<string[]>("TextControlBase.GetStateNames"); }
    public virtual void ChooseInvokedScript(int state, IScriptSelector selector) { ContractShellAttribute.NotBuilt("TextControlBase.ChooseInvokedScript"); }
    public virtual float EditorRowsAfterStates(int state) { return ContractShellAttribute.NotBuilt<float>("TextControlBase.EditorRowsAfterStates"); }
    public virtual float EditorRowsBeforeStates(int state, bool inspector) { return ContractShellAttribute.NotBuilt<float>("TextControlBase.EditorRowsBeforeStates"); }
    public abstract string[] StateNames { get; }
    public virtual void Copy(IStateControl source, CopyFlags flags) { ContractShellAttribute.NotBuilt("TextControlBase.Copy"); }
    public virtual void Copy(IStateControl source) { ContractShellAttribute.NotBuilt("TextControlBase.Copy"); }
    public virtual void OnDestroy() { ContractShellAttribute.NotBuilt("TextControlBase.OnDestroy"); }
    public virtual void OnDisable() { ContractShellAttribute.NotBuilt("TextControlBase.OnDisable"); }
    public virtual void OnEnable() { ContractShellAttribute.NotBuilt("TextControlBase.OnEnable"); }
    public virtual void OnInput(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("TextControlBase.OnInput"); }
    public virtual void OnInput(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("TextControlBase.OnInput"); }
    public virtual bool inputEnabled { get { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.inputEnabled"); } set { ContractShellAttribute.NotBuilt("TextControlBase.inputEnabled"); } }
    public virtual bool releaseTargetsOnDisable { get { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.releaseTargetsOnDisable"); } set { ContractShellAttribute.NotBuilt("TextControlBase.releaseTargetsOnDisable"); } }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return ContractShellAttribute.NotBuilt<IUIObject>("TextControlBase.GetControl"); }
    public virtual IUIObjectContainer Container { get { return ContractShellAttribute.NotBuilt<IUIObjectContainer>("TextControlBase.Container"); } set { ContractShellAttribute.NotBuilt("TextControlBase.Container"); } }
    public bool AcceptContainer(IUIObjectContainer container) { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.AcceptContainer"); }
    public virtual bool GotFocus() { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.GotFocus"); }
    public virtual void SetInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.SetInputDelegate"); }
    public virtual void AddInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.AddInputDelegate"); }
    public virtual void RemoveInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.RemoveInputDelegate"); }
    public virtual void SetValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.SetValueChangedDelegate"); }
    public virtual void AddValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.AddValueChangedDelegate"); }
    public virtual void RemoveValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.RemoveValueChangedDelegate"); }
    public object data { get { return ContractShellAttribute.NotBuilt<object>("TextControlBase.data"); } set { ContractShellAttribute.NotBuilt("TextControlBase.data"); } }
    public bool draggable { get { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.draggable"); } set { ContractShellAttribute.NotBuilt("TextControlBase.draggable"); } }
    public LayerMask dropMask { get { return ContractShellAttribute.NotBuilt<LayerMask>("TextControlBase.dropMask"); } set { ContractShellAttribute.NotBuilt("TextControlBase.dropMask"); } }
    public bool dragging { get { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.dragging"); } set { ContractShellAttribute.NotBuilt("TextControlBase.dragging"); } }
    public GameObject dropTarget { get { return ContractShellAttribute.NotBuilt<GameObject>("TextControlBase.dropTarget"); } set { ContractShellAttribute.NotBuilt("TextControlBase.dropTarget"); } }
    public bool dropHandled { get { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.dropHandled"); } set { ContractShellAttribute.NotBuilt("TextControlBase.dropHandled"); } }
    public float dragOffset { get { return ContractShellAttribute.NotBuilt<float>("TextControlBase.dragOffset"); } set { ContractShellAttribute.NotBuilt("TextControlBase.dragOffset"); } }
    public int dragEasing { get { return ContractShellAttribute.NotBuilt<int>("TextControlBase.dragEasing"); } set { ContractShellAttribute.NotBuilt("TextControlBase.dragEasing"); } }
    public float dragEasingDuration { get { return ContractShellAttribute.NotBuilt<float>("TextControlBase.dragEasingDuration"); } set { ContractShellAttribute.NotBuilt("TextControlBase.dragEasingDuration"); } }
    public void DragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("TextControlBase.DragUpdatePosition"); }
    public void CancelDrag() { ContractShellAttribute.NotBuilt("TextControlBase.CancelDrag"); }
    public void OnDragDropEvent(VexDragDropParams parms) { ContractShellAttribute.NotBuilt("TextControlBase.OnDragDropEvent"); }
    public void AddDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.AddDragDropDelegate"); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.RemoveDragDropDelegate"); }
    public void SetDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.SetDragDropDelegate"); }
    public void SetDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.SetDragInputDelegate"); }
    public void AddDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.AddDragInputDelegate"); }
    public void RemoveDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("TextControlBase.RemoveDragInputDelegate"); }
    public InputDelegate GetDragInputDelegate() { return ContractShellAttribute.NotBuilt<InputDelegate>("TextControlBase.GetDragInputDelegate"); }
    public virtual void UpdateCollider() { ContractShellAttribute.NotBuilt("TextControlBase.UpdateCollider"); }
    public virtual void AddCollider() { ContractShellAttribute.NotBuilt("TextControlBase.AddCollider"); }
    public virtual void Start() { ContractShellAttribute.NotBuilt("TextControlBase.Start"); }
    public virtual void Awake() { ContractShellAttribute.NotBuilt("TextControlBase.Awake"); }
    public virtual bool fitColliderToText { get { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.fitColliderToText"); } set { ContractShellAttribute.NotBuilt("TextControlBase.fitColliderToText"); } }
    public virtual string Text { get { return ContractShellAttribute.NotBuilt<string>("TextControlBase.Text"); } set { ContractShellAttribute.NotBuilt("TextControlBase.Text"); } }

    public void ApplyStateLabel(int state) { ContractShellAttribute.NotBuilt("TextControlBase.ApplyStateLabel"); }
    public bool animateCancel { get { return ContractShellAttribute.NotBuilt<bool>("TextControlBase.animateCancel"); } set { ContractShellAttribute.NotBuilt("TextControlBase.animateCancel"); } }
    public void ClearReturning() { ContractShellAttribute.NotBuilt("TextControlBase.ClearReturning"); }
    public void SetPositionUpdater(DragPositionDelegate updater) { ContractShellAttribute.NotBuilt("TextControlBase.SetPositionUpdater"); }
    public void DefaultDragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("TextControlBase.DefaultDragUpdatePosition"); }
}
