using System.Collections.Generic;
using TalmarEngine;

// Turns the sprites, controls and texts below its game object into one item of a scrolling list:
// the list places, clips, hides and measures them together, drags over the item scroll the list
// and taps on a control inside it reach the list as clicks.
public class ListEntryGroup : TextControlBase, IUIListObject, IUIObjectContainer
{
    [System.NonSerialized] public List<SpriteRoot> sprites = new List<SpriteRoot>();
    [System.NonSerialized] public List<SpriteText> texts = new List<SpriteText>();
    public Camera renderCamera;
    [System.NonSerialized] public UIScrollingList list;
    [System.NonSerialized] public bool childrenFound;
    [System.NonSerialized] public Vector2 topLeft;
    [System.NonSerialized] public Vector2 bottomRight;
    [System.NonSerialized] public Rect3D clippingRect;
    [System.NonSerialized] public bool clipped;
    [System.NonSerialized] public int index;
    [System.NonSerialized] public bool selected;

    public bool IsContainer() { return true; }

    // The item's rectangle in its own space, around its origin and every part.
    public void FindOuterEdges()
    {
        if (!childrenFound)
            Start();
        topLeft = Vector2.zero;
        bottomRight = Vector2.zero;
        if (label != null)
            WidenByText(label);
        foreach (SpriteText t in texts)
            if (t != null)
                WidenByText(t);
        foreach (SpriteRoot sprite in sprites)
        {
            if (sprite == null)
                continue;
            Vector3 tl, br;
            var control = sprite as SpriteControlBase;
            if (control != null)
            {
                control.FindOuterEdges();
                Vector2 a = control.TopLeftEdge(), b = control.BottomRightEdge();
                tl = new Vector3(a.x, a.y, 0f);
                br = new Vector3(b.x, b.y, 0f);
            }
            else
            {
                tl = sprite.PlacedTopLeft();
                br = sprite.PlacedBottomRight();
            }
            Widen(ToLocal(sprite.transform, tl), ToLocal(sprite.transform, br));
        }
    }

    public Vector2 TopLeftEdge() { return topLeft; }
    public Vector2 BottomRightEdge() { return bottomRight; }

    public void Hide(bool hide)
    {
        foreach (SpriteRoot sprite in sprites)
            if (sprite != null)
                sprite.SetHidden(hide);
        foreach (SpriteText t in texts)
            if (t != null)
                t.SetHidden(hide);
        if (label != null)
            label.SetHidden(hide);
    }

    public bool Managed { get { return false; } }

    public Rect3D ClippingRect
    {
        get { return clippingRect; }
        set
        {
            clipped = true;
            clippingRect = value;
            foreach (SpriteRoot sprite in sprites)
                if (sprite != null)
                    sprite.ClipRegion = value;
            foreach (SpriteText t in texts)
                if (t != null)
                    t.ClipRegion = value;
            if (label != null)
                label.ClipRegion = value;
        }
    }

    public bool Clipped
    {
        get { return clipped; }
        set
        {
            if (value && !clipped)
                ClippingRect = clippingRect;
            else if (clipped)
                Unclip();
            clipped = value;
        }
    }

    public void Unclip()
    {
        clipped = false;
        foreach (SpriteRoot sprite in sprites)
            if (sprite != null)
                sprite.ClearClip();
        foreach (SpriteText t in texts)
            if (t != null)
                t.ClearClip();
        if (label != null)
            label.ClearClip();
    }

    public virtual UIScrollingList List { get { return list; } set { list = value; } }
    public int Index { get { return index; } set { index = value; } }
    public SpriteText TextObject { get { return label; } }
    public bool Selected { get { return selected; } set { selected = value; } }

    public void Delete()
    {
        foreach (SpriteRoot sprite in sprites)
            if (sprite != null)
                sprite.ReleaseMesh();
        foreach (SpriteText t in texts)
            if (t != null)
                t.ReleaseMesh();
    }

    public Camera RenderCamera
    {
        get { return renderCamera; }
        set
        {
            renderCamera = value;
            foreach (SpriteRoot sprite in sprites)
                if (sprite != null)
                    sprite.ViewCamera = value;
            foreach (SpriteText t in texts)
                if (t != null)
                    t.ViewCamera = value;
            if (label != null)
                label.ViewCamera = value;
        }
    }

    public void AddChild(GameObject child)
    {
        var sprite = child.GetComponent(typeof(SpriteRoot)) as SpriteRoot;
        if (sprite != null)
        {
            var control = sprite as SpriteControlBase;
            if (control != null)
            {
                if (!ReferenceEquals(control.Container, this))
                    control.Container = this;
                if (container != null)
                    container.AddSubject(child);
            }
            if (!sprites.Contains(sprite))
                sprites.Add(sprite);
            return;
        }
        var t = child.GetComponent(typeof(SpriteText)) as SpriteText;
        if (t == null)
            return;
        if (!texts.Contains(t))
            texts.Add(t);
        if (container != null)
            container.AddSubject(child);
    }

    public void RemoveChild(GameObject child)
    {
        var sprite = child.GetComponent(typeof(SpriteRoot)) as SpriteRoot;
        if (sprite != null)
        {
            sprites.Remove(sprite);
            var control = sprite as SpriteControlBase;
            if (control != null && ReferenceEquals(control.Container, this))
                control.Container = null;
            if (container != null)
                container.RemoveSubject(child);
            return;
        }
        var t = child.GetComponent(typeof(SpriteText)) as SpriteText;
        if (t == null)
            return;
        texts.Remove(t);
        if (container != null)
            container.RemoveSubject(child);
    }

    public void AddSubject(GameObject subject) { }
    public void RemoveSubject(GameObject subject) { }

    public override string Text
    {
        set
        {
            base.Text = value;
            if (this != null)
                UIScrollingList.ItemTextChanged(this);
        }
    }

    public override void UpdateCollider()
    {
        foreach (SpriteRoot sprite in sprites)
        {
            var control = sprite as SpriteControlBase;
            if (control != null)
                control.UpdateCollider();
        }
    }

    public override TransitionSet GetTransitions(int state) { return null; }
    public override TransitionSet[] Transitions { get { return null; } set { } }
    public override string[] StateNames { get { return null; } }

    public override IUIObjectContainer Container
    {
        set
        {
            IUIObjectContainer old = container;
            if (old != null)
                ForEachPart(go => old.RemoveSubject(go));
            if (value != null)
                ForEachPart(go => value.AddSubject(go));
            base.Container = value;
        }
    }

    public override void OnInput(POINTER_INFO ptr)
    {
        if (deleted)
            return;
        if (!m_inputEnabled)
        {
            ListEvents(ptr);
            ControlSupport.PassToContainer(container, ref ptr);
            return;
        }
        if (list != null)
            list.MarkTap(ref ptr);
        else
            ptr.isTap = true;
        if (inputDelegate != null)
        {
            inputDelegate(ref ptr);
            // The delegate is a script: the item may be gone after it.
            if (this == null || deleted)
                return;
        }
        ListEvents(ptr);
        if (this == null || deleted)
            return;
        base.OnInput(ptr);
    }

    public override void Start()
    {
        if (childrenFound)
            return;
        childrenFound = true;
        FindChildren();
    }

    public void FindChildren()
    {
        int managerLayer = UIManager.Exists() ? UIManager.Instance.gameObject.layer : -1;
        bool relayer = gameObject.layer == managerLayer;
        sprites.Clear();
        foreach (Component found in GetComponentsInChildren(typeof(SpriteRoot), true))
        {
            var sprite = (SpriteRoot)found;
            if (relayer)
                SetLayer(sprite.transform, gameObject.layer);
            var control = sprite as SpriteControlBase;
            if ((control == null || control.AcceptContainer(this)) && !sprites.Contains(sprite))
                sprites.Add(sprite);
            if (container != null)
                container.AddSubject(sprite.gameObject);
            if (renderCamera != null)
                sprite.ViewCamera = renderCamera;
        }
        foreach (Component found in GetComponentsInChildren(typeof(TextControlBase), true))
        {
            var control = (TextControlBase)found;
            if (relayer)
                SetLayer(control.transform, gameObject.layer);
            control.AcceptContainer(this);
            if (container != null)
                container.AddSubject(control.gameObject);
        }
        texts.Clear();
        foreach (Component found in GetComponentsInChildren(typeof(SpriteText), true))
        {
            var t = (SpriteText)found;
            if (t.OwnerControl != null || IsSomeLabel(t))
                continue;
            if (relayer)
                SetLayer(t.transform, gameObject.layer);
            texts.Add(t);
            if (container != null)
                container.AddSubject(t.gameObject);
            if (renderCamera != null)
                t.ViewCamera = renderCamera;
        }
    }

    public SpriteRoot GetSprite(string name)
    {
        if (!childrenFound)
            Start();
        foreach (SpriteRoot sprite in sprites)
            if (sprite != null && string.CompareOrdinal(sprite.name, name) == 0)
                return sprite;
        return null;
    }

    public SpriteText GetTextElement(string name)
    {
        if (!childrenFound)
            Start();
        foreach (SpriteText t in texts)
            if (t != null && string.CompareOrdinal(t.name, name) == 0)
                return t;
        return null;
    }

    public void MakeChild(GameObject child)
    {
        child.transform.parent = transform;
        AddChild(child);
    }

    // ---- Helpers.

    // Taps on a control inside the item are clicks of the list; drags scroll it.
    void ListEvents(POINTER_INFO ptr)
    {
        if (list == null)
            return;
        UIScrollingList owner = list;
        if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Tap && ptr.passedOnByControl)
        {
            owner.DidClick(ptr.target);
            if (this == null || owner == null)
                return;
        }
        owner.FollowPointer(ptr);
        if (list != null)
            list.Wheel(ptr);
    }

    // A label of the item or of a control inside it is no free text of the item, even before the
    // control's start has told the label whose it is.
    bool IsSomeLabel(SpriteText t)
    {
        if (ReferenceEquals(t, label))
            return true;
        foreach (Component found in GetComponentsInChildren(typeof(SpriteControlBase), true))
            if (ReferenceEquals(((SpriteControlBase)found).label, t))
                return true;
        foreach (Component found in GetComponentsInChildren(typeof(TextControlBase), true))
            if (ReferenceEquals(((TextControlBase)found).label, t))
                return true;
        return false;
    }

    static void SetLayer(Transform t, int layer)
    {
        t.gameObject.layer = layer;
        foreach (Transform child in t)
            SetLayer(child, layer);
    }

    void ForEachPart(System.Action<GameObject> act)
    {
        foreach (SpriteRoot sprite in sprites)
            if (sprite != null)
                act(sprite.gameObject);
        foreach (SpriteText t in texts)
            if (t != null)
                act(t.gameObject);
    }

    void WidenByText(SpriteText t)
    {
        if (!t.hasStarted)
            t.Start();
        Widen(ToLocal(t.transform, t.PlacedTopLeft()), ToLocal(t.transform, t.PlacedBottomRight()));
    }

    Vector3 ToLocal(Transform from, Vector3 point)
    {
        return transform.worldToLocalMatrix.MultiplyPoint3x4(from.localToWorldMatrix.MultiplyPoint3x4(point));
    }

    void Widen(Vector3 tl, Vector3 br)
    {
        topLeft.x = Mathf.Min(topLeft.x, tl.x);
        topLeft.y = Mathf.Max(topLeft.y, tl.y);
        bottomRight.x = Mathf.Max(bottomRight.x, br.x);
        bottomRight.y = Mathf.Min(bottomRight.y, br.y);
    }
}
