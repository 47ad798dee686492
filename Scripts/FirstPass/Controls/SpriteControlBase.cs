using TalmarEngine;

// The base of every sprite-drawn control: its label, container, delegates, collider fitting,
// drag-and-drop state and the sprite slots every control overrides. By itself it only passes the
// pointer records it is given on to its container; the concrete controls react to them.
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

    // ---- New virtual slots, in slot order.

    public virtual StateElementInfo GetStateElementInfo(int state)
    {
        var info = new StateElementInfo();
        AtlasAnimDef[] defs = GetClipDefs();
        info.stateObj = defs != null && state >= 0 && state < defs.Length ? defs[state] : null;
        info.transitions = GetTransitions(state);
        info.stateLabel = GetStateLabel(state);
        return info;
    }

    public virtual void SetStateLabel(int state, string label) { }
    public virtual string GetStateLabel(int state) { return null; }
    public abstract TransitionSet[] Transitions { get; set; }
    public virtual TransitionSet GetTransitions(int state) { return null; }

    public virtual string[] GetStateNames()
    {
        AtlasAnimDef[] defs = GetClipDefs();
        if (defs == null)
            return new string[0];
        var names = new string[defs.Length];
        for (int i = 0; i < defs.Length; i++)
            names[i] = defs[i] != null ? defs[i].clipName : null;
        return names;
    }

    public virtual void ChooseInvokedScript(int state, IScriptSelector selector) { }
    public virtual float EditorRowsAfterStates(int state) { return 0f; }
    public virtual float EditorRowsBeforeStates(int state, bool inspector) { return 0f; }

    // A sprite control by itself only hands the record on to its container.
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
            if (container != null)
                ForEachPart(part => container.RemoveChild(part));
            if (value != null)
                ForEachPart(part => value.AddChild(part));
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

    // A new offset moves a dragged control to it at once.
    public float dragOffset
    {
        get { return m_dragOffset; }
        set
        {
            m_dragOffset = value;
            POINTER_INFO ptr;
            if (dragDropHelper.dragging && UIManager.Exists() && UIManager.Instance.GetPointerForTarget(this, out ptr))
                dragDropHelper.DragUpdatePosition(ptr);
        }
    }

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

    // The outer edges of the sprite, the label and every shown layer, in the control's space.
    public virtual void FindOuterEdges()
    {
        if (isDeleted)
            return;
        if (!hasStarted)
            Start();
        Vector3 tl = PlacedTopLeft(), br = PlacedBottomRight();
        topLeftEdge = new Vector2(tl.x, tl.y);
        bottomRightEdge = new Vector2(br.x, br.y);
        if (label != null)
            Widen(ToLocal(label.transform, label.PlacedTopLeft()), ToLocal(label.transform, label.PlacedBottomRight()));
        if (layerLists == null)
            return;
        foreach (SpriteRoot[] list in layerLists)
        {
            if (list == null)
                continue;
            foreach (SpriteRoot layer in list)
                if (layer != null && !layer.IsHidden() && layer.gameObject.active)
                    Widen(ToLocal(layer.transform, layer.PlacedTopLeft()), ToLocal(layer.transform, layer.PlacedBottomRight()));
        }
    }

    // The hit area: the quad, widened to the label when the label is to be covered and has a size.
    // Each refit starts from the quad, so the same text refitted again gives the same box.
    public virtual void UpdateCollider()
    {
        if (isDeleted || quadMesh == null || customCollider || isHidden)
            return;
        BoxCollider box = collider as BoxCollider;
        if (box == null)
            return;
        Vector3[] vertices = quadMesh.Vertices;
        Vector3 lower = vertices[1], upper = vertices[3];
        if (m_fitColliderToText && label != null)
        {
            Vector3 a = ToLocal(label.transform, label.placedTopLeft);
            Vector3 b = ToLocal(label.transform, label.placedBottomRight);
            if (b.x - a.x > 0f && a.y - b.y > 0f)
            {
                lower.x = Mathf.Min(lower.x, a.x);
                lower.y = Mathf.Min(lower.y, b.y);
                upper.x = Mathf.Max(upper.x, b.x);
                upper.y = Mathf.Max(upper.y, a.y);
            }
        }
        box.size = upper - lower;
        box.center = lower + (upper - lower) * 0.5f;
        box.isTrigger = true;
    }

    public virtual void AddCollider()
    {
        if (customCollider || !Application.isPlaying || !hasStarted)
            return;
        BoxCollider box = gameObject.AddComponent<BoxCollider>();
        box.isTrigger = true;
        if (isHidden)
            box.size = Vector3.zero;
        else
            UpdateCollider();
    }

    public virtual void Copy(SpriteRoot source, CopyFlags flags)
    {
        var other = source as SpriteControlBase;
        bool playing = Application.isPlaying;
        if ((flags & CopyFlags.Appearance) != 0)
        {
            if (playing && source.HasStarted())
                base.Copy(source);
            else
                CopyWithClips(source);
            if (other == null)
            {
                if (matchScreenPixels || sizeFromFrame)
                    ApplySizing();
                else
                    Resize(source.quadWidth, source.quadHeight);
                ReapplyInset();
                return;
            }
        }
        if (other == null)
            return;

        if ((flags & CopyFlags.Transitions) != 0)
            CopyTransitionsFrom(other, !playing || IsStateToggle(other));

        if ((flags & CopyFlags.Text) != 0)
        {
            if (label == null && other.label != null)
                ControlSupport.CopyLabelObject(this, other.label);
            if (label != null && other.label != null)
                label.Copy(other.label);
            text = other.text;
            labelOffsetZ = other.labelOffsetZ;
            m_fitColliderToText = other.m_fitColliderToText;
        }

        if ((flags & CopyFlags.Data) != 0)
            m_data = other.m_data;

        if ((flags & CopyFlags.Appearance) != 0)
            CopyColliderFrom(other, playing);

        if ((flags & CopyFlags.DragDrop) != 0)
        {
            m_draggable = other.m_draggable;
            m_dragOffset = other.m_dragOffset;
            m_dragEasing = other.m_dragEasing;
            m_dragEasingDuration = other.m_dragEasingDuration;
        }

        if ((flags & CopyFlags.Settings) != 0)
            m_releaseTargetsOnDisable = other.m_releaseTargetsOnDisable;

        if ((flags & CopyFlags.Invocation) != 0)
        {
            valueChangedDelegate = other.valueChangedDelegate;
            inputDelegate = other.inputDelegate;
        }

        if ((flags & (CopyFlags.State | CopyFlags.Appearance)) != 0)
        {
            Container = other.container;
            if (playing)
            {
                inputEnabled = other.inputEnabled;
                SetHidden(other.IsHidden());
            }
            if (currentClip != null)
            {
                if (currentClipIndex == -1)
                {
                    if (other.currentClip != null)
                        PlayClip(other.currentClip.Clone());
                }
                else
                {
                    PlayClip(currentClipIndex);
                }
            }
            else if (clips != null && clips.Length > 0)
            {
                PlayClip(0);
            }
        }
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
            // The label's rebuild ran a script call on this control: it may be gone after it.
            if (this == null || label == null)
                return;
            text = label.Text;
            if (m_fitColliderToText)
                UpdateCollider();
        }
    }

    // ---- Sprite slots every control overrides; each runs the sprite's own first.

    public override void UseCamera(Camera camera)
    {
        base.UseCamera(camera);
        if (label != null)
            label.ViewCamera = camera;
        if (matchScreenPixels)
            UpdateCollider();
    }

    public override Camera ViewCamera
    {
        get { return viewCamera; }
        set
        {
            base.ViewCamera = value;
            if (label != null)
                label.ViewCamera = value;
        }
    }

    // The authoring tool's check, with the control's snapshot (its text and label depth too).
    public override void EditorSync()
    {
        if (Application.isPlaying)
            return;
        if ((screenPixels.x == 0f || screenPixels.y == 0f) && !HasStarted())
            Start();
        if (editorSnapshot == null)
        {
            editorSnapshot = new SpriteControlSnapshot();
            editorSnapshot.Capture(this);
        }
        editorSnapshot.Normalize(this);
        if (editorSnapshot.Changed(this))
        {
            InitQuad();
            editorSnapshot.Capture(this);
        }
    }

    // Hiding shrinks the hit box to nothing and keeps its size; showing gives it back and refits.
    public override void SetHidden(bool hidden)
    {
        if (!hasStarted)
            Start();
        BoxCollider box = collider as BoxCollider;
        if (!isHidden && hidden)
        {
            if (box != null && Application.isPlaying)
            {
                savedColliderSize = box.size;
                box.size = Vector3.zero;
            }
        }
        else if (isHidden && !hidden)
        {
            if (box != null)
                box.size = savedColliderSize;
        }
        base.SetHidden(hidden);
        ForEachLayer(layer => layer.SetHidden(hidden));
        if (label != null)
            label.SetHidden(hidden);
        if (!hidden)
            UpdateCollider();
    }

    public override bool IsClipped
    {
        get { return isClipped; }
        set
        {
            if (clipExempt)
                return;
            base.IsClipped = value;
            if (label != null)
                label.IsClipped = value;
            ForEachLayer(layer => layer.IsClipped = value);
            UpdateCollider();
        }
    }

    public override Rect3D ClipRegion
    {
        get { return clipRegion; }
        set
        {
            if (clipExempt)
                return;
            base.ClipRegion = value;
            if (label != null)
                label.ClipRegion = value;
            ForEachLayer(layer => layer.ClipRegion = value);
            UpdateCollider();
        }
    }

    public override void ClearClip()
    {
        if (clipExempt)
            return;
        base.ClearClip();
        if (label != null)
            label.ClearClip();
        ForEachLayer(layer => layer.ClearClip());
        UpdateCollider();
    }

    public override void Uncrop()
    {
        base.Uncrop();
        ForEachLayer(layer => layer.Uncrop());
    }

    public override void CropBottom(float kept)
    {
        base.CropBottom(kept);
        ForEachLayer(layer => layer.CropBottom(kept));
    }

    public override void CropTop(float kept)
    {
        base.CropTop(kept);
        ForEachLayer(layer => layer.CropTop(kept));
    }

    public override void CropLeft(float kept)
    {
        base.CropLeft(kept);
        ForEachLayer(layer => layer.CropLeft(kept));
    }

    public override void CropRight(float kept)
    {
        base.CropRight(kept);
        ForEachLayer(layer => layer.CropRight(kept));
    }

    // Stops what animates the control and, when asked, lets go of the pointers aimed at it.
    public override void OnDisable()
    {
        base.OnDisable();
        ControlSupport.StopOnDisable(this, m_releaseTargetsOnDisable);
    }

    // A batched sprite that was hidden is hidden again in its new batch slot.
    public override void OnEnable()
    {
        base.OnEnable();
        if (batched && quadMesh != null && isHidden)
            quadMesh.Hide(true);
    }

    public override void Copy(SpriteRoot other) { Copy(other, CopyFlags.All); }

    public override void InitQuad()
    {
        cameraUnsetAtInit = viewCamera == null;
        base.InitQuad();
    }

    public override void Start()
    {
        base.Start();
        if (UIManager.Exists())
        {
            UIManager manager = UIManager.Instance;
            if (cameraUnsetAtInit && manager.uiCameras != null && manager.uiCameras.Length > 0 && manager.uiCameras[0] != null)
                UseCamera(manager.uiCameras[0].camera);
            if (Application.isPlaying)
                ControlSupport.TakeDragDefaults(manager, ref m_dragEasing, ref m_dragEasingDuration, ref m_dragOffset);
        }
        if (label != null)
        {
            label.KeepAcrossLevels = keepAcrossLevels;
            label.OwnerControl = this;
        }
    }

    public override void Awake()
    {
        base.Awake();
        if (dragDropHelper == null)
            dragDropHelper = new DragDropTracker(this);
        else
            dragDropHelper.host = this;
        customCollider = collider != null;
        InitQuad();
        AddResizeHandler(RefitOnResize);
    }

    // ---- Plain operations.

    public Vector2 TopLeftEdge() { return topLeftEdge; }
    public Vector2 BottomRightEdge() { return bottomRightEdge; }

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
    public void StartCancelReturn() { dragDropHelper.StartCancelReturn(); }

    void IStateControl.Copy(IStateControl source)
    {
        var other = source as SpriteControlBase;
        if (other != null)
            Copy(other, CopyFlags.All);
    }

    void IStateControl.Copy(IStateControl source, CopyFlags flags)
    {
        var other = source as SpriteControlBase;
        if (other != null)
            Copy(other, flags);
    }

    // ---- Helpers.

    void RefitOnResize(float width, float height, SpriteRoot sprite) { UpdateCollider(); }

    // Makes the label object under the control; false (with a warning) without a manager or font.
    bool MakeLabel()
    {
        label = ControlSupport.MakeLabel(this, labelOffsetZ, labelAnchor, labelAlignment);
        if (label == null)
            return false;
        label.KeepAcrossLevels = keepAcrossLevels;
        label.OwnerControl = this;
        label.ViewCamera = viewCamera;
        label.Start();
        return true;
    }

    // A point of another object's space in the control's space.
    Vector3 ToLocal(Transform from, Vector3 point)
    {
        return transform.worldToLocalMatrix.MultiplyPoint3x4(from.localToWorldMatrix.MultiplyPoint3x4(point));
    }

    void Widen(Vector3 a, Vector3 b)
    {
        topLeftEdge.x = Mathf.Min(topLeftEdge.x, a.x);
        topLeftEdge.y = Mathf.Max(topLeftEdge.y, a.y);
        bottomRightEdge.x = Mathf.Max(bottomRightEdge.x, b.x);
        bottomRightEdge.y = Mathf.Min(bottomRightEdge.y, b.y);
    }

    // Every layer sprite of every list that is not none.
    protected void ForEachLayer(System.Action<SpriteRoot> act)
    {
        if (layerLists == null)
            return;
        foreach (SpriteRoot[] list in layerLists)
        {
            if (list == null)
                continue;
            foreach (SpriteRoot layer in list)
                if (layer != null)
                    act(layer);
        }
    }

    // The game objects the container must know besides the control: its layers and its label.
    void ForEachPart(System.Action<GameObject> act)
    {
        ForEachLayer(layer => act(layer.gameObject));
        if (label != null)
            act(label.gameObject);
    }

    static bool IsStateToggle(SpriteControlBase control)
    {
        return control.GetType().Name == "UIStateCycleButton";
    }

    void CopyTransitionsFrom(SpriteControlBase other, bool fresh)
    {
        TransitionSet[] theirs = other.Transitions;
        if (!fresh)
            ControlSupport.CopyTransitions(theirs, Transitions);
        else if (theirs != null)
            Transitions = ControlSupport.CloneTransitions(theirs);
    }

    void CopyColliderFrom(SpriteControlBase other, bool playing)
    {
        Collider theirs = other.collider;
        Collider mine = collider;
        if (theirs != null)
        {
            if (mine != null && mine.GetType() != theirs.GetType())
                return;
            if (mine == null)
                mine = (Collider)gameObject.AddComponent(theirs.GetType());
            ControlSupport.CopyColliderShape(theirs, mine);
            return;
        }
        if (!playing)
            return;
        Vector3 size = new Vector3(other.quadWidth, other.quadHeight, 0.001f);
        Vector3 centre = other.GetCenter();
        if (mine == null)
        {
            if (quadWidth != 0f && quadHeight != 0f && !float.IsNaN(quadWidth) && !float.IsNaN(quadHeight))
            {
                BoxCollider box = gameObject.AddComponent<BoxCollider>();
                box.size = size;
                box.center = centre;
                box.isTrigger = true;
            }
        }
        else if (mine is BoxCollider)
        {
            ((BoxCollider)mine).size = size;
            ((BoxCollider)mine).center = centre;
        }
        else if (mine is SphereCollider)
        {
            ((SphereCollider)mine).radius = Mathf.Max(other.quadWidth, other.quadHeight);
            ((SphereCollider)mine).center = centre;
        }
    }
}
