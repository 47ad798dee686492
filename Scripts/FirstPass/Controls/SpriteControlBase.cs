using TalmarEngine;

// The base of every sprite-drawn control: its label, container, delegates, collider fitting,
// drag-and-drop state and the sprite slots every control overrides.
[ContractShell]
public abstract class SpriteControlBase : AtlasSpriteBase, IUIObject, IStateControl
{
    public string text;
    public SpriteText label;
    [System.NonSerialized] public object m_data;
    [System.NonSerialized] public SpriteRoot[][] layerLists;
    [System.NonSerialized] public IUIObjectContainer container;
    [System.NonSerialized] public InputDelegate inputDelegate;
    [System.NonSerialized] public ValueChangedDelegate valueChangedDelegate;
    [System.NonSerialized] public DragDropTracker dragDropHelper = new DragDropTracker();
    [System.NonSerialized] public bool cameraUnsetAtInit;
    public float labelOffsetZ = -0.1f;
    public bool m_fitColliderToText = true;
    public int labelAnchor = 4;
    public int labelAlignment = 1;
    public bool m_releaseTargetsOnDisable;
    [System.NonSerialized] public bool customCollider;
    [System.NonSerialized] public Vector3 savedColliderSize;
    [System.NonSerialized] public Vector2 topLeftEdge;
    [System.NonSerialized] public Vector2 bottomRightEdge;
    public bool m_inputEnabled = true;
    public bool m_draggable;
    public LayerMask m_dropMask = -1;
    public float m_dragOffset = float.NaN;
    public int m_dragEasing = -1;
    public float m_dragEasingDuration = -1f;

    // New virtual slots, in slot order.
    public virtual StateElementInfo GetStateElementInfo(int state) { return ContractShellAttribute.NotBuilt<StateElementInfo>("SpriteControlBase.GetStateElementInfo"); }
    public virtual void SetStateLabel(int state, string label) { ContractShellAttribute.NotBuilt("SpriteControlBase.SetStateLabel"); }
    public virtual string GetStateLabel(int state) { return ContractShellAttribute.NotBuilt<string>("SpriteControlBase.GetStateLabel"); }
    public abstract TransitionSet[] Transitions { get; set; }
    public virtual TransitionSet GetTransitions(int state) { return ContractShellAttribute.NotBuilt<TransitionSet>("SpriteControlBase.GetTransitions"); }
    public virtual string[] GetStateNames() { return ContractShellAttribute.NotBuilt<string[]>("SpriteControlBase.GetStateNames"); }
    public virtual void ChooseInvokedScript(int state, IScriptSelector selector) { ContractShellAttribute.NotBuilt("SpriteControlBase.ChooseInvokedScript"); }
    public virtual float EditorRowsAfterStates(int state) { return ContractShellAttribute.NotBuilt<float>("SpriteControlBase.EditorRowsAfterStates"); }
    public virtual float EditorRowsBeforeStates(int state, bool inspector) { return ContractShellAttribute.NotBuilt<float>("SpriteControlBase.EditorRowsBeforeStates"); }
    public virtual void OnInput(ref POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("SpriteControlBase.OnInput"); }
    public virtual void OnInput(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("SpriteControlBase.OnInput"); }
    public virtual bool inputEnabled { get { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.inputEnabled"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.inputEnabled"); } }
    public virtual bool releaseTargetsOnDisable { get { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.releaseTargetsOnDisable"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.releaseTargetsOnDisable"); } }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return ContractShellAttribute.NotBuilt<IUIObject>("SpriteControlBase.GetControl"); }
    public virtual IUIObjectContainer Container { get { return ContractShellAttribute.NotBuilt<IUIObjectContainer>("SpriteControlBase.Container"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.Container"); } }
    public bool AcceptContainer(IUIObjectContainer container) { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.AcceptContainer"); }
    public virtual bool GotFocus() { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.GotFocus"); }
    public virtual void SetInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.SetInputDelegate"); }
    public virtual void AddInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.AddInputDelegate"); }
    public virtual void RemoveInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.RemoveInputDelegate"); }
    public virtual void SetValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.SetValueChangedDelegate"); }
    public virtual void AddValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.AddValueChangedDelegate"); }
    public virtual void RemoveValueChangedDelegate(ValueChangedDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.RemoveValueChangedDelegate"); }
    public object data { get { return ContractShellAttribute.NotBuilt<object>("SpriteControlBase.data"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.data"); } }
    public bool draggable { get { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.draggable"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.draggable"); } }
    public LayerMask dropMask { get { return ContractShellAttribute.NotBuilt<LayerMask>("SpriteControlBase.dropMask"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.dropMask"); } }
    public bool dragging { get { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.dragging"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.dragging"); } }
    public GameObject dropTarget { get { return ContractShellAttribute.NotBuilt<GameObject>("SpriteControlBase.dropTarget"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.dropTarget"); } }
    public bool dropHandled { get { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.dropHandled"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.dropHandled"); } }
    public float dragOffset { get { return ContractShellAttribute.NotBuilt<float>("SpriteControlBase.dragOffset"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.dragOffset"); } }
    public int dragEasing { get { return ContractShellAttribute.NotBuilt<int>("SpriteControlBase.dragEasing"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.dragEasing"); } }
    public float dragEasingDuration { get { return ContractShellAttribute.NotBuilt<float>("SpriteControlBase.dragEasingDuration"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.dragEasingDuration"); } }
    public void DragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("SpriteControlBase.DragUpdatePosition"); }
    public void CancelDrag() { ContractShellAttribute.NotBuilt("SpriteControlBase.CancelDrag"); }
    public void OnDragDropEvent(VexDragDropParams parms) { ContractShellAttribute.NotBuilt("SpriteControlBase.OnDragDropEvent"); }
    public void AddDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.AddDragDropDelegate"); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.RemoveDragDropDelegate"); }
    public void SetDragDropDelegate(DragDropDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.SetDragDropDelegate"); }
    public void SetDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.SetDragInputDelegate"); }
    public void AddDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.AddDragInputDelegate"); }
    public void RemoveDragInputDelegate(InputDelegate del) { ContractShellAttribute.NotBuilt("SpriteControlBase.RemoveDragInputDelegate"); }
    public InputDelegate GetDragInputDelegate() { return ContractShellAttribute.NotBuilt<InputDelegate>("SpriteControlBase.GetDragInputDelegate"); }
    public virtual void FindOuterEdges() { ContractShellAttribute.NotBuilt("SpriteControlBase.FindOuterEdges"); }
    public virtual void UpdateCollider() { ContractShellAttribute.NotBuilt("SpriteControlBase.UpdateCollider"); }
    public virtual void AddCollider() { ContractShellAttribute.NotBuilt("SpriteControlBase.AddCollider"); }
    public virtual void Copy(SpriteRoot source, CopyFlags flags) { ContractShellAttribute.NotBuilt("SpriteControlBase.Copy"); }
    public virtual bool fitColliderToText { get { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.fitColliderToText"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.fitColliderToText"); } }
    public virtual string Text { get { return ContractShellAttribute.NotBuilt<string>("SpriteControlBase.Text"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.Text"); } }

    // Sprite slots every control overrides.
    public override void UseCamera(Camera camera) { base.UseCamera(camera); }
    public override Camera ViewCamera { get { return base.ViewCamera; } set { base.ViewCamera = value; } }
    public override void EditorSync() { base.EditorSync(); }
    public override void SetHidden(bool hidden) { base.SetHidden(hidden); }
    public override bool IsClipped { get { return base.IsClipped; } set { base.IsClipped = value; } }
    public override Rect3D ClipRegion { get { return base.ClipRegion; } set { base.ClipRegion = value; } }
    public override void ClearClip() { base.ClearClip(); }
    public override void Uncrop() { base.Uncrop(); }
    public override void CropBottom(float kept) { base.CropBottom(kept); }
    public override void CropTop(float kept) { base.CropTop(kept); }
    public override void CropLeft(float kept) { base.CropLeft(kept); }
    public override void CropRight(float kept) { base.CropRight(kept); }
    public override void OnDisable() { base.OnDisable(); }
    public override void OnEnable() { base.OnEnable(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void InitQuad() { base.InitQuad(); }
    public override void Start() { base.Start(); }
    public override void Awake() { base.Awake(); }

    // Plain operations.
    public Vector2 TopLeftEdge() { return ContractShellAttribute.NotBuilt<Vector2>("SpriteControlBase.TopLeftEdge"); }
    public Vector2 BottomRightEdge() { return ContractShellAttribute.NotBuilt<Vector2>("SpriteControlBase.BottomRightEdge"); }
    public void ApplyStateLabel(int state) { ContractShellAttribute.NotBuilt("SpriteControlBase.ApplyStateLabel"); }
    public bool animateCancel { get { return ContractShellAttribute.NotBuilt<bool>("SpriteControlBase.animateCancel"); } set { ContractShellAttribute.NotBuilt("SpriteControlBase.animateCancel"); } }
    public void ClearReturning() { ContractShellAttribute.NotBuilt("SpriteControlBase.ClearReturning"); }
    public void SetPositionUpdater(DragPositionDelegate updater) { ContractShellAttribute.NotBuilt("SpriteControlBase.SetPositionUpdater"); }
    public void DefaultDragUpdatePosition(POINTER_INFO ptr) { ContractShellAttribute.NotBuilt("SpriteControlBase.DefaultDragUpdatePosition"); }
    public void StartCancelReturn() { ContractShellAttribute.NotBuilt("SpriteControlBase.StartCancelReturn"); }
    void IStateControl.Copy(IStateControl source) { ContractShellAttribute.NotBuilt("SpriteControlBase.Copy"); }
    void IStateControl.Copy(IStateControl source, CopyFlags flags) { ContractShellAttribute.NotBuilt("SpriteControlBase.Copy"); }
}
