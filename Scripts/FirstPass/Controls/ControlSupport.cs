using TalmarEngine;

// What the kit's controls share beyond their bases. The sprite-drawn and the text-drawn controls
// stand on different roots (a sprite, a plain behaviour), so the steps both take live here: the
// record handed on to the container, the label made on the first text and the one copied from
// another control, collider shapes, the manager's drag defaults, what a disabled control stops,
// the transitions of a state, and how a push button, a toggle or a radio button answers a pointer.
public static class ControlSupport
{
    // ---- Objects and labels.

    // A new object at a position (and rotation) carrying a new T, which wakes already placed.
    public static T NewObject<T>(string name, Vector3 position) where T : Component
    {
        return NewObject<T>(name, position, Quaternion.identity);
    }

    public static T NewObject<T>(string name, Vector3 position, Quaternion rotation) where T : Component
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        go.transform.rotation = rotation;
        return (T)go.AddComponent(typeof(T));
    }

    // The label of a control that had none, before its start; none (with a warning naming the
    // control) without a manager or its font.
    public static SpriteText MakeLabel(Component control, float depth, int anchor, int alignment)
    {
        if (!UIManager.Exists())
        {
            Debug.LogWarning(KitNames.NoLabel(control, KitNames.NoManagerForLabelText));
            return null;
        }
        UIManager manager = UIManager.Instance;
        if (manager.defaultFont == null)
        {
            Debug.LogWarning(KitNames.NoLabel(control, KitNames.NoFontForLabelText));
            return null;
        }
        return NewLabel(control, manager, depth, anchor, alignment);
    }

    // A label object for a control (sprite or text): a child on the control's layer with the
    // manager's font, before its start.
    static SpriteText NewLabel(Component control, UIManager manager, float depth, int anchor, int alignment)
    {
        var go = new GameObject(KitNames.LabelObjectName);
        go.layer = control.gameObject.layer;
        go.transform.parent = control.transform;
        go.transform.localPosition = Vector3.zero;
        go.transform.localRotation = Quaternion.identity;
        go.AddComponent(typeof(MeshFilter));
        var renderer = (MeshRenderer)go.AddComponent(typeof(MeshRenderer));
        renderer.sharedMaterial = manager.defaultFontMaterial;
        var made = (SpriteText)go.AddComponent(typeof(SpriteText));
        made.text = "";
        made.depthOffset = depth;
        made.OwnerControl = control;
        made.SetFont(manager.defaultFont, manager.defaultFontMaterial);
        made.BlockAnchor = (SpriteText.BLOCK_ANCHOR)anchor;
        made.Justify = (SpriteText.LINE_JUSTIFY)alignment;
        made.matchScreenPixels = true;
        return made;
    }

    // A copy of another control's label object under this control, in the same local place.
    public static void CopyLabelObject(Component control, SpriteText theirs)
    {
        GameObject copy = (GameObject)Object.Instantiate(theirs.gameObject);
        copy.transform.parent = control.transform;
        copy.transform.localPosition = theirs.transform.localPosition;
        copy.transform.localScale = theirs.transform.localScale;
        copy.transform.localRotation = theirs.transform.localRotation;
    }

    // The state label a control shows for a state: none when the state keeps the text, or when
    // it would clear a label the control does not have.
    public static string StateLabelToShow(string shown, bool hasLabel)
    {
        if (shown == null || shown == KitNames.NoChangeLabel)
            return null;
        if (shown == "" && !hasLabel)
            return null;
        return shown;
    }

    // ---- Input and life cycle.

    // A control that does not take a record hands it on to its container, marked as passed on.
    public static void PassToContainer(IUIObjectContainer container, ref POINTER_INFO ptr)
    {
        var receiver = container as IUIObject;
        if (receiver == null)
            return;
        ptr.passedOnByControl = true;
        receiver.OnInput(ptr);
    }

    // Unset drag settings (easing -1, duration -1, offset NaN) take the manager's defaults.
    public static void TakeDragDefaults(UIManager manager, ref int easing, ref float duration, ref float offset)
    {
        if (easing == -1)
            easing = manager.defaultDragEasing;
        if (duration == -1f)
            duration = manager.defaultDragEasingDuration;
        if (float.IsNaN(offset))
            offset = manager.defaultDragOffset;
    }

    // Stops what animates a disabled control and, when asked, lets go of the pointers aimed at it.
    public static void StopOnDisable(IUIObject control, bool releaseTargets)
    {
        if (!Application.isPlaying)
            return;
        var behaviour = (Component)control;
        if (AnimationRunner.Exists)
        {
            AnimationRunner.Instance.StopSubject(behaviour.gameObject);
            AnimationRunner.Instance.StopSubject(control);
        }
        if (releaseTargets && UIManager.Exists())
            UIManager.Instance.Detarget(control);
    }

    // ---- Transitions.

    public static TransitionSet TransitionAt(TransitionSet[] sets, int state)
    {
        return sets != null && state >= 0 && state < sets.Length ? sets[state] : null;
    }

    // Fresh sets cloned from another control's (none when it has none).
    public static TransitionSet[] CloneTransitions(TransitionSet[] theirs)
    {
        if (theirs == null)
            return null;
        var made = new TransitionSet[theirs.Length];
        for (int i = 0; i < made.Length; i++)
        {
            made[i] = new TransitionSet();
            if (theirs[i] != null)
                theirs[i].CloneInto(made[i], true);
        }
        return made;
    }

    // Another control's transitions copied into the sets this one has, state by state.
    public static void CopyTransitions(TransitionSet[] theirs, TransitionSet[] mine)
    {
        if (theirs == null || mine == null)
            return;
        for (int i = 0; i < theirs.Length && i < mine.Length; i++)
            if (theirs[i] != null && mine[i] != null)
                theirs[i].CopyTo(mine[i]);
    }

    // ---- Colliders.

    // The shape of another control's collider copied into this one's, which is of the same type.
    public static void CopyColliderShape(Collider theirs, Collider mine)
    {
        if (theirs is BoxCollider)
        {
            ((BoxCollider)mine).center = ((BoxCollider)theirs).center;
            ((BoxCollider)mine).size = ((BoxCollider)theirs).size;
        }
        else if (theirs is SphereCollider)
        {
            ((SphereCollider)mine).center = ((SphereCollider)theirs).center;
            ((SphereCollider)mine).radius = ((SphereCollider)theirs).radius;
        }
        else if (theirs is CapsuleCollider)
        {
            ((CapsuleCollider)mine).center = ((CapsuleCollider)theirs).center;
            ((CapsuleCollider)mine).radius = ((CapsuleCollider)theirs).radius;
            ((CapsuleCollider)mine).height = ((CapsuleCollider)theirs).height;
            ((CapsuleCollider)mine).direction = ((CapsuleCollider)theirs).direction;
        }
        else if (theirs is MeshCollider)
        {
            ((MeshCollider)mine).smoothSphereCollisions = ((MeshCollider)theirs).smoothSphereCollisions;
            ((MeshCollider)mine).convex = ((MeshCollider)theirs).convex;
            ((MeshCollider)mine).sharedMesh = ((MeshCollider)theirs).sharedMesh;
        }
        mine.isTrigger = theirs.isTrigger;
    }

    // ---- How the buttons answer a pointer.

    // A push button's next state for the record, or -1 for none: pressed or dragged, Active; let
    // go, Over for a mouse still over the button, else Normal; moved onto it, Over (entered is
    // true, for the hover sound); moved or let go off it, Normal.
    public static int PushStateFor(ref POINTER_INFO ptr, int current, Collider own, out bool entered)
    {
        entered = false;
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.Press:
            case POINTER_INFO.EVENT_KIND.Drag:
                return (int)ButtonState.Active;
            case POINTER_INFO.EVENT_KIND.Release:
            case POINTER_INFO.EVENT_KIND.Tap:
                return ptr.type != POINTER_INFO.POINTER_KIND.Touch && ptr.hit.collider != null && ptr.hit.collider == own
                    ? (int)ButtonState.Over : (int)ButtonState.Normal;
            case POINTER_INFO.EVENT_KIND.Move:
                if (current == (int)ButtonState.Over)
                    return -1;
                entered = true;
                return (int)ButtonState.Over;
            case POINTER_INFO.EVENT_KIND.MoveOff:
            case POINTER_INFO.EVENT_KIND.ReleaseOff:
                return (int)ButtonState.Normal;
        }
        return -1;
    }

    // What LayerColumnFor answers when the record changes no column.
    public const int NoColumn = int.MinValue;

    // The layer column a toggle or a radio button shows for the record, or NoColumn: over and
    // active while hovering counts (not with hoverOff), else the column of its state.
    public static int LayerColumnFor(ref POINTER_INFO ptr, bool hoverOff, Collider own, int over, int active, int state)
    {
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.Move:
                return hoverOff ? NoColumn : over;
            case POINTER_INFO.EVENT_KIND.Press:
            case POINTER_INFO.EVENT_KIND.Drag:
                return hoverOff ? NoColumn : active;
            case POINTER_INFO.EVENT_KIND.Release:
            case POINTER_INFO.EVENT_KIND.Tap:
                return ptr.type != POINTER_INFO.POINTER_KIND.Touch && ptr.hit.collider == own && !hoverOff ? over : state;
            case POINTER_INFO.EVENT_KIND.MoveOff:
            case POINTER_INFO.EVENT_KIND.ReleaseOff:
                return state;
        }
        return NoColumn;
    }

    // After a button took the record: whether it fires now (while held Active, or on its event).
    public static bool Fires(ref POINTER_INFO ptr, bool whileActive, int state, POINTER_INFO.EVENT_KIND when)
    {
        return whileActive ? state == (int)ButtonState.Active : ptr.inputEvent == when;
    }

    // A radio button's group: it leaves the one it was in and joins the group of that number.
    public static RadioButtonGroup JoinGroup(IRadioMember member, RadioButtonGroup old, int number)
    {
        if (old != null)
            old.members.Remove(member);
        RadioButtonGroup group = RadioButtonGroup.GetGroup(number);
        group.members.Add(member);
        return group;
    }

    // Every other member of the group is set false. A member's value-changed delegate may change
    // the group: the walk goes over a copy.
    public static void PopOthers(RadioButtonGroup group, IRadioMember member)
    {
        if (group == null)
            return;
        IRadioMember[] others = group.members.ToArray();
        for (int i = 0; i < others.Length; ++i)
            if (!ReferenceEquals(others[i], member))
                others[i].Value = false;
    }
}
