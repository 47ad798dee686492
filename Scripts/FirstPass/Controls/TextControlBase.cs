using TalmarEngine;

// The base of the text-drawn controls: a sprite text label, container, delegates, collider
// fitting and drag-and-drop state, without a sprite of its own.
public abstract class TextControlBase : MonoBehaviour, IUIObject, IStateControl
{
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

    // The collider as it stood before the first fit to the label: every fit starts from it.
    [System.NonSerialized] bool haveBaseBox;
    [System.NonSerialized] Vector3 baseBoxCenter;
    [System.NonSerialized] Vector3 baseBoxSize;

    protected TextControlBase() { dragDropHelper = new DragDropTracker(this); }

    // ---- Virtual slots, in slot order.

    public virtual void EditorSync()
    {
        if (!Application.isPlaying)
            EditorRefresh();
    }

    // While editing: a changed text is set again; a changed label depth moves the label to it.
    public virtual void EditorRefresh()
    {
        if (Application.isPlaying)
            return;
        if (editMirror == null)
        {
            editMirror = new TextControlSnapshot();
            editMirror.text = text;
            editMirror.labelOffsetZ = labelOffsetZ;
        }
        if (text != editMirror.text)
        {
            Text = text;
        }
        else if (labelOffsetZ != editMirror.labelOffsetZ)
        {
            if (label != null)
            {
                label.depthOffset = labelOffsetZ;
                label.Relayout();
            }
        }
        else
        {
            return;
        }
        editMirror.text = text;
        editMirror.labelOffsetZ = labelOffsetZ;
    }

    public virtual StateElementInfo GetStateElementInfo(int state)
    {
        var info = new StateElementInfo();
        info.transitions = GetTransitions(state);
        info.stateLabel = GetStateLabel(state);
        return info;
    }

    public virtual void SetStateLabel(int state, string label) { }
    public virtual string GetStateLabel(int state) { return null; }
    public abstract TransitionSet[] Transitions { get; set; }
    public abstract TransitionSet GetTransitions(int state);
    public virtual string[] GetStateNames() { return StateNames; }
    public virtual void ChooseInvokedScript(int state, IScriptSelector selector) { }
    public virtual float EditorRowsAfterStates(int state) { return 0f; }
    public virtual float EditorRowsBeforeStates(int state, bool inspector) { return 0f; }
    public abstract string[] StateNames { get; }

    public virtual void Copy(IStateControl source, CopyFlags flags)
    {
        var other = source as TextControlBase;
        if (other == null)
            return;
        if ((flags & CopyFlags.Transitions) != 0)
            CopyTransitionsFrom(other);
        if ((flags & CopyFlags.Text) != 0)
        {
            if (label == null && other.label != null)
                ControlSupport.CopyLabelObject(this, other.label);
            Text = other.text;
            if (this == null)
                return;
        }
        if ((flags & CopyFlags.Appearance) != 0)
            CopyColliderFrom(other);
        if ((flags & CopyFlags.Invocation) != 0)
        {
            valueChangedDelegate = other.valueChangedDelegate;
            inputDelegate = other.inputDelegate;
        }
        if ((flags & CopyFlags.State) != 0)
        {
            Container = other.container;
            if (Application.isPlaying)
                inputEnabled = other.inputEnabled;
        }
    }

    public virtual void Copy(IStateControl source) { Copy(source, CopyFlags.All); }
    public virtual void OnDestroy() { deleted = true; }

    // Stops what animates the control and, when asked, lets go of the pointers aimed at it.
    public virtual void OnDisable()
    {
        ControlSupport.StopOnDisable(this, m_releaseTargetsOnDisable);
    }

    public virtual void OnEnable() { }

    // A text control by itself only hands the record on to its container.
    public virtual void OnInput(ref POINTER_INFO ptr)
    {
        ControlSupport.PassToContainer(container, ref ptr);
    }

    public virtual void OnInput(POINTER_INFO ptr) { OnInput(ref ptr); }
    public virtual bool inputEnabled { get { return m_inputEnabled; } set { m_inputEnabled = value; } }
    public virtual bool releaseTargetsOnDisable { get { return m_releaseTargetsOnDisable; } set { m_releaseTargetsOnDisable = value; } }
    public IUIObject GetControl(ref POINTER_INFO ptr) { return this; }

    public virtual IUIObjectContainer Container
    {
        get { return container; }
        set
        {
            if (container != null && label != null)
                container.RemoveChild(label.gameObject);
            if (value != null && label != null)
                value.AddChild(label.gameObject);
            container = value;
        }
    }

    // Walks up from the parent: the container's own transform takes the control; any other
    // container on the way (a panel, a list entry group) keeps it.
    public bool AcceptContainer(IUIObjectContainer container)
    {
        if (!UIPanelBase.IsNearestContainer(transform, container))
            return false;
        Container = container;
        return true;
    }

    public virtual bool GotFocus() { return false; }
    public virtual void SetInputDelegate(InputDelegate del) { inputDelegate = del; }
    public virtual void AddInputDelegate(InputDelegate del) { inputDelegate += del; }
    public virtual void RemoveInputDelegate(InputDelegate del) { inputDelegate -= del; }
    public virtual void SetValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate = del; }
    public virtual void AddValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate += del; }
    public virtual void RemoveValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate -= del; }
    public object data { get { return m_data; } set { m_data = value; } }
    public bool draggable { get { return m_draggable; } set { m_draggable = value; } }
    public LayerMask dropMask { get { return m_dropMask; } set { m_dropMask = value; } }
    public bool dragging { get { return dragDropHelper.dragging; } set { dragDropHelper.dragging = value; } }
    public GameObject dropTarget { get { return dragDropHelper.dropTarget; } set { dragDropHelper.dropTarget = value; } }
    public bool dropHandled { get { return dragDropHelper.dropHandled; } set { dragDropHelper.dropHandled = value; } }
    public float dragOffset { get { return m_dragOffset; } set { m_dragOffset = value; } }
    public int dragEasing { get { return m_dragEasing; } set { m_dragEasing = value; } }
    public float dragEasingDuration { get { return m_dragEasingDuration; } set { m_dragEasingDuration = value; } }
    public void DragUpdatePosition(POINTER_INFO ptr) { dragDropHelper.DragUpdatePosition(ptr); }
    public void CancelDrag() { dragDropHelper.CancelDrag(); }
    public void OnDragDropEvent(VexDragDropParams parms) { dragDropHelper.OnDragDropEvent(parms); }
    public void AddDragDropDelegate(DragDropDelegate del) { dragDropHelper.AddDragDropDelegate(del); }
    public void RemoveDragDropDelegate(DragDropDelegate del) { dragDropHelper.RemoveDragDropDelegate(del); }
    public void SetDragDropDelegate(DragDropDelegate del) { dragDropHelper.SetDragDropDelegate(del); }
    public void SetDragInputDelegate(InputDelegate del) { dragDropHelper.SetDragInputDelegate(del); }
    public void AddDragInputDelegate(InputDelegate del) { dragDropHelper.AddDragInputDelegate(del); }
    public void RemoveDragInputDelegate(InputDelegate del) { dragDropHelper.RemoveDragInputDelegate(del); }
    public InputDelegate GetDragInputDelegate() { return dragDropHelper.GetDragInputDelegate(); }

    // The hit area follows the text: the box the control had before its first fit, taken at half
    // its size and distance from the origin, united with the label's corners in the control's
    // space. Each fit starts from that same first box, so refitting the same text changes nothing.
    public virtual void UpdateCollider()
    {
        if (customCollider)
            return;
        BoxCollider box = collider as BoxCollider;
        if (box == null)
            return;
        if (m_fitColliderToText && label != null)
        {
            if (!haveBaseBox)
            {
                baseBoxCenter = box.center;
                baseBoxSize = box.size;
                haveBaseBox = true;
            }
            Bounds bounds = new Bounds(baseBoxCenter, baseBoxSize);
            Matrix4x4 toControl = transform.worldToLocalMatrix * label.transform.localToWorldMatrix;
            Vector3 a = toControl.MultiplyPoint3x4(label.PlacedTopLeft()) * 2f;
            Vector3 b = toControl.MultiplyPoint3x4(label.PlacedBottomRight()) * 2f;
            bounds.Encapsulate(a);
            bounds.Encapsulate(b);
            box.size = bounds.extents;
            box.center = bounds.center * 0.5f;
        }
        box.isTrigger = true;
    }

    public virtual void AddCollider()
    {
        if (customCollider)
            return;
        gameObject.AddComponent<BoxCollider>();
        UpdateCollider();
    }

    public virtual void Start()
    {
        if (label != null)
            label.OwnerControl = this;
        if (!UIManager.Exists() || !Application.isPlaying)
            return;
        ControlSupport.TakeDragDefaults(UIManager.Instance, ref m_dragEasing, ref m_dragEasingDuration, ref m_dragOffset);
    }

    public virtual void Awake()
    {
        customCollider = collider != null;
        if (dragDropHelper != null)
            dragDropHelper.host = this;
        else
            dragDropHelper = new DragDropTracker(this);
    }

    public virtual bool fitColliderToText
    {
        get { return m_fitColliderToText; }
        set
        {
            m_fitColliderToText = value;
            UpdateCollider();
        }
    }

    public virtual string Text
    {
        get { return text; }
        set
        {
            text = value;
            if (label == null)
            {
                if (value == "" || !MakeLabel())
                    return;
            }
            label.Text = value;
            if (this == null || label == null)
                return;
            text = label.Text;
            if (m_fitColliderToText)
                UpdateCollider();
        }
    }

    public void ApplyStateLabel(int state)
    {
        string shown = ControlSupport.StateLabelToShow(GetStateLabel(state), label != null);
        if (shown != null)
            Text = shown;
    }

    public bool animateCancel { get { return dragDropHelper.animateCancel; } set { dragDropHelper.animateCancel = value; } }
    public void ClearReturning() { dragDropHelper.ClearReturning(); }
    public void SetPositionUpdater(DragPositionDelegate updater) { dragDropHelper.SetPositionUpdater(updater); }
    public void DefaultDragUpdatePosition(POINTER_INFO ptr) { dragDropHelper.DefaultDragUpdatePosition(ptr); }

    // ---- Helpers.

    bool MakeLabel()
    {
        label = ControlSupport.MakeLabel(this, labelOffsetZ, labelAnchor, labelAlignment);
        if (label == null)
            return false;
        label.Start();
        return true;
    }

    void CopyTransitionsFrom(TextControlBase other)
    {
        TransitionSet[] theirs = other.Transitions;
        if (IsStateToggle(this) && IsStateToggle(other) && theirs != null)
            Transitions = ControlSupport.CloneTransitions(theirs);
        else
            ControlSupport.CopyTransitions(theirs, Transitions);
    }

    static bool IsStateToggle(TextControlBase control) { return control.GetType().Name == "TextStateToggle"; }

    void CopyColliderFrom(TextControlBase other)
    {
        Collider theirs = other.collider, mine = collider;
        if (theirs == null || mine == null || theirs.GetType() != mine.GetType())
            return;
        ControlSupport.CopyColliderShape(theirs, mine);
    }
}
