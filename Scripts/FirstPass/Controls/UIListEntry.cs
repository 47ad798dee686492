using TalmarEngine;

// A push button that is an item of a scrolling list: the list selects it on a tap, presses that
// travel beyond the list's drag threshold scroll the list instead, and a hand-made box collider
// follows the crops the list makes at its edges.
public class UIListEntry : UIPushButton, IUIListObject
{
    [System.NonSerialized] public UIScrollingList list;
    public bool activeOnlyWhenSelected = true;
    [System.NonSerialized] public int index;
    [System.NonSerialized] public bool selected;
    [System.NonSerialized] public Vector2 topLeft;
    [System.NonSerialized] public Vector2 bottomRight;
    [System.NonSerialized] public Vector3 colliderCenter;

    public bool IsContainer() { return false; }

    public virtual void Hide(bool hide)
    {
        SetHidden(hide);
        if (layers != null)
            foreach (SpriteRoot layer in layers)
                if (layer != null)
                    layer.SetHidden(hide);
        if (label != null)
            label.gameObject.active = !hide;
    }

    public virtual bool Managed { get { return Batched(); } }
    public Rect3D ClippingRect { get { return ClipRegion; } set { ClipRegion = value; } }
    public bool Clipped { get { return IsClipped; } set { IsClipped = value; } }
    public void Unclip() { ClearClip(); }
    public virtual UIScrollingList List { get { return list; } set { list = value; } }
    public int Index { get { return index; } set { index = value; } }
    public SpriteText TextObject { get { return label; } }

    public bool Selected
    {
        get { return selected; }
        set
        {
            selected = value;
            SetControlState(value ? (int)ButtonState.Active : (int)ButtonState.Normal);
        }
    }

    public void Delete() { ReleaseMesh(); }
    public Camera RenderCamera { get { return ViewCamera; } set { ViewCamera = value; } }

    public void FindText()
    {
        if (label == null)
            label = (SpriteText)GetComponentInChildren(typeof(SpriteText));
        if (label == null)
            return;
        label.gameObject.layer = gameObject.layer;
        label.OwnerControl = this;
    }

    // A hand-made box keeps its corners and centre as they were at wake-up.
    public override void Awake()
    {
        base.Awake();
        BoxCollider box = collider as BoxCollider;
        if (!customCollider || box == null)
            return;
        Vector3 c = box.center, s = box.size;
        topLeft = new Vector2(c.x - s.x * 0.5f, c.y + s.y * 0.5f);
        bottomRight = new Vector2(c.x + s.x * 0.5f, c.y - s.y * 0.5f);
        colliderCenter = c;
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (!Application.isPlaying || !hasStarted)
            return;
        controlState = -1;
        if (m_inputEnabled && selected)
            SetControlState((int)ButtonState.Active);
        else if (m_inputEnabled)
            SetControlState((int)ButtonState.Normal, true);
        else
            SetControlState((int)ButtonState.Disabled, true);
    }

    public override void OnDisable()
    {
        int noted = controlState;
        base.OnDisable();
        SetControlState(noted);
    }

    // Copy(source) is the control base's: a copy with all flags, which reaches the one below.
    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        var other = source as UIListEntry;
        if (other == null)
            return;
        if ((flags & CopyFlags.Settings) != 0)
            list = other.list;
        if ((flags & CopyFlags.Appearance) != 0)
        {
            topLeftEdge = other.topLeftEdge;
            bottomRightEdge = other.bottomRightEdge;
            topLeft = other.topLeft;
            bottomRight = other.bottomRight;
            colliderCenter = other.colliderCenter;
            customCollider = other.customCollider;
        }
    }

    public override void OnInput(ref POINTER_INFO ptr) { HandleInput(ref ptr, false); }

    public override string Text
    {
        set
        {
            base.Text = value;
            if (this != null)
                UIScrollingList.ItemTextChanged(this);
        }
    }

    public override void FindOuterEdges()
    {
        base.FindOuterEdges();
        if (!customCollider)
        {
            topLeft = topLeftEdge;
            bottomRight = bottomRightEdge;
        }
    }

    public override void CropRight(float kept)
    {
        base.CropRight(kept);
        FitCroppedBox(kept, true, -1f);
    }

    public override void CropLeft(float kept)
    {
        base.CropLeft(kept);
        FitCroppedBox(kept, true, 1f);
    }

    public override void CropTop(float kept)
    {
        base.CropTop(kept);
        FitCroppedBox(kept, false, -1f);
    }

    public override void CropBottom(float kept)
    {
        base.CropBottom(kept);
        FitCroppedBox(kept, false, 1f);
    }

    public override void Uncrop()
    {
        base.Uncrop();
        BoxCollider box = collider as BoxCollider;
        if (box == null)
            return;
        if (!customCollider)
        {
            UpdateCollider();
            return;
        }
        box.center = colliderCenter;
        box.size = new Vector3(bottomRight.x - topLeft.x, topLeft.y - bottomRight.y, 0.001f);
    }

    public static new UIListEntry Create(string name, Vector3 pos) { return NewSpriteObject<UIListEntry>(name, pos); }

    public static new UIListEntry Create(string name, Vector3 pos, Quaternion rotation)
    {
        return NewSpriteObject<UIListEntry>(name, pos, rotation);
    }

    // ---- Pointer input of both list buttons; a click entry reports clicks and takes no selection.

    protected void HandleInput(ref POINTER_INFO ptr, bool clickOnly)
    {
        if (isDeleted)
            return;
        if (!m_inputEnabled)
        {
            DisabledInput(ref ptr);
            return;
        }
        if (list != null)
            list.MarkTap(ref ptr);
        if (inputDelegate != null)
        {
            inputDelegate(ref ptr);
            // The delegate is a script: the item may be gone after it.
            if (this == null || isDeleted)
                return;
        }
        if (!m_inputEnabled)
        {
            DisabledInput(ref ptr);
            return;
        }
        if (clickOnly)
            ClickEvent(ref ptr);
        else
            SelectEvent(ref ptr);
        // The list's change delegate is a script too.
        if (this == null || isDeleted)
            return;
        WheelAndPassOn(ref ptr);
        if (this == null || isDeleted)
            return;
        if (invokeWhileActive ? controlState != (int)ButtonState.Active : ptr.inputEvent != whenToInvoke)
            return;
        if (ptr.inputEvent == whenToInvoke && soundOnClick != null)
            soundOnClick.PlayOneShot(soundOnClick.clip);
        if (scriptWithMethodToInvoke != null)
            scriptWithMethodToInvoke.Invoke(methodToInvoke, delay);
        if (valueChangedDelegate != null)
            valueChangedDelegate(this);
    }

    void SelectEvent(ref POINTER_INFO ptr)
    {
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.NoChange:
                if (list != null && ptr.held)
                    list.ListDragged(ptr);
                break;
            case POINTER_INFO.EVENT_KIND.Press:
                if (!activeOnlyWhenSelected)
                    SetControlState((int)ButtonState.Active);
                break;
            case POINTER_INFO.EVENT_KIND.Release:
            case POINTER_INFO.EVENT_KIND.ReleaseOff:
                if (!selected)
                    SetControlState((int)ButtonState.Normal);
                if (list != null)
                    list.PointerReleased();
                break;
            case POINTER_INFO.EVENT_KIND.Tap:
                if (list != null)
                {
                    UIScrollingList owner = list;
                    owner.DidSelect(this);
                    if (owner != null)
                        owner.PointerReleased();
                }
                break;
            case POINTER_INFO.EVENT_KIND.Move:
                if (!selected)
                    ShowOver();
                break;
            case POINTER_INFO.EVENT_KIND.MoveOff:
                if (!selected)
                    SetControlState((int)ButtonState.Normal);
                break;
            case POINTER_INFO.EVENT_KIND.Drag:
                if (!ptr.isTap)
                {
                    if (!selected)
                        SetControlState((int)ButtonState.Normal);
                    if (list != null)
                        list.ListDragged(ptr);
                }
                else if (!activeOnlyWhenSelected)
                {
                    SetControlState((int)ButtonState.Active);
                }
                break;
        }
    }

    void ClickEvent(ref POINTER_INFO ptr)
    {
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.NoChange:
                if (list != null && ptr.held)
                    list.ListDragged(ptr);
                break;
            case POINTER_INFO.EVENT_KIND.Press:
                SetControlState((int)ButtonState.Active);
                break;
            case POINTER_INFO.EVENT_KIND.Release:
            case POINTER_INFO.EVENT_KIND.Tap:
            case POINTER_INFO.EVENT_KIND.ReleaseOff:
                if (list != null)
                {
                    UIScrollingList owner = list;
                    if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Tap)
                        owner.DidClick(this);
                    if (this == null || owner == null)
                        return;
                    owner.PointerReleased();
                }
                if (ptr.type != POINTER_INFO.POINTER_KIND.Touch && ptr.hit.collider != null && ptr.hit.collider == collider)
                    SetControlState((int)ButtonState.Over);
                else
                    SetControlState((int)ButtonState.Normal);
                break;
            case POINTER_INFO.EVENT_KIND.Move:
                ShowOver();
                break;
            case POINTER_INFO.EVENT_KIND.MoveOff:
                SetControlState((int)ButtonState.Normal);
                break;
            case POINTER_INFO.EVENT_KIND.Drag:
                if (!ptr.isTap)
                {
                    SetControlState((int)ButtonState.Normal);
                    if (list != null)
                        list.ListDragged(ptr);
                }
                else
                {
                    SetControlState((int)ButtonState.Active);
                }
                break;
        }
    }

    void ShowOver()
    {
        if (soundOnOver != null && controlState != (int)ButtonState.Over)
            soundOnOver.PlayOneShot(soundOnOver.clip);
        SetControlState((int)ButtonState.Over);
    }

    // A disabled item changes no look and invokes nothing, yet its list still scrolls under it.
    void DisabledInput(ref POINTER_INFO ptr)
    {
        if (list != null)
            list.FollowPointer(ptr);
        WheelAndPassOn(ref ptr);
    }

    void WheelAndPassOn(ref POINTER_INFO ptr)
    {
        if (list != null)
            list.Wheel(ptr);
        ControlSupport.PassToContainer(container, ref ptr);
    }

    // With a hand-made box, a crop keeps the kept part of the box on the side the sprite keeps.
    void FitCroppedBox(float kept, bool across, float side)
    {
        BoxCollider box = collider as BoxCollider;
        if (box == null)
            return;
        if (!customCollider)
        {
            UpdateCollider();
            return;
        }
        float p = Mathf.Clamp01(kept);
        Vector3 c = box.center, s = box.size;
        if (across)
        {
            float w = bottomRight.x - topLeft.x;
            c.x = side * (1f - p) * w * 0.5f;
            s.x = p * w;
        }
        else
        {
            float h = topLeft.y - bottomRight.y;
            c.y = side * (1f - p) * h * 0.5f;
            s.y = p * h;
        }
        box.center = c;
        box.size = s;
    }
}
