using TalmarEngine;
using System.Collections.Generic;
// The base of the kit's panels: a group of controls brought in and dismissed by transitions.
//
// A panel is at once a container (its controls pass input and subjects up to it), a control of
// its own container (so that panels nest) and the owner of four mode transitions, one per
// PanelTransition, at positions 0 to 3 of its transition list. Around each of those it may lock
// the UI manager's input, switch its game object on before a bring-in and off after a dismissal,
// and call one-shot completion delegates.
public abstract class UIPanelBase : MonoBehaviour, IUIObject, IUIObjectContainer
{
    // The names of the four mode transitions, shared by every concrete panel.
    public const string BringInForwardName = "Bring In Forward";
    public const string BringInBackName = "Bring In Back";
    public const string DismissForwardName = "Dismiss Forward";
    public const string DismissBackName = "Dismiss Back";

    // The number of transitions that are modes; later positions get no completion delegate and
    // never lock input.
    public const int ModeCount = 4;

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

    // The four mode transitions, in position order, for the concrete panels' lists.
    protected static VexTransition[] NewModeTransitions(int extra)
    {
        VexTransition[] list = new VexTransition[ModeCount + extra];
        list[0] = new VexTransition(BringInForwardName);
        list[1] = new VexTransition(BringInBackName);
        list[2] = new VexTransition(DismissForwardName);
        list[3] = new VexTransition(DismissBackName);
        return list;
    }

    // A record that moved or was let go off the panel while its ray still meets the panel's
    // collider is still over it: it becomes a move or a release (false). True when the pointer did
    // leave; false without a collider.
    protected bool PointerLeft(ref POINTER_INFO ptr)
    {
        Collider own = collider;
        if (own == null)
            return false;
        RaycastHit hit;
        if (!own.Raycast(ptr.ray, out hit, ptr.maxDistance))
            return true;
        ptr.inputEvent = ptr.inputEvent == POINTER_INFO.EVENT_KIND.MoveOff ? POINTER_INFO.EVENT_KIND.Move : POINTER_INFO.EVENT_KIND.Release;
        return false;
    }

    protected static T NewPanelObject<T>(string name, Vector3 pos) where T : UIPanelBase
    {
        GameObject go = new GameObject(name);
        go.transform.position = pos;
        return (T)go.AddComponent(typeof(T));
    }

    protected static T NewPanelObject<T>(string name, Vector3 pos, Quaternion rotation) where T : UIPanelBase
    {
        T panel = NewPanelObject<T>(name, pos);
        panel.transform.rotation = rotation;
        return panel;
    }

    // ---- Virtual slots, in slot order.

    // Passes the record up to the container, marked as passed on.
    public virtual void OnInput(POINTER_INFO ptr)
    {
        IUIObject up = UIManager.Live(container as IUIObject);
        if (up == null)
            return;
        ptr.passedOnByControl = true;
        up.OnInput(ptr);
    }

    public virtual void RemoveValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate -= del; }
    public virtual void AddValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate += del; }
    public virtual void SetValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate = del; }
    public virtual void RemoveInputDelegate(InputDelegate del) { inputDelegate -= del; }
    public virtual void AddInputDelegate(InputDelegate del) { inputDelegate += del; }
    public virtual void SetInputDelegate(InputDelegate del) { inputDelegate = del; }

    // Setting a container moves every recorded subject to it, and away from the old one.
    public virtual IUIObjectContainer Container
    {
        get { return container; }
        set
        {
            IUIObjectContainer old = container;
            container = value;
            if (value == null && old == null)
                return;
            // The containers are scripts: take the subjects out of the map before calling them.
            GameObject[] recorded = new GameObject[subjects.Count];
            subjects.Values.CopyTo(recorded, 0);
            if (value != null)
                for (int i = 0; i < recorded.Length; i++)
                    value.AddSubject(recorded[i]);
            if (old != null && !ReferenceEquals(old, value))
                for (int i = 0; i < recorded.Length; i++)
                    old.RemoveSubject(recorded[i]);
        }
    }

    public virtual bool releaseTargetsOnDisable
    {
        get { return m_releaseTargetsOnDisable; }
        set { m_releaseTargetsOnDisable = value; }
    }

    public virtual bool inputEnabled
    {
        get { return m_inputEnabled; }
        set { m_inputEnabled = value; }
    }

    public virtual void Dismiss() { StartTransition(PanelTransition.DismissForward); }
    public virtual void BringIn() { StartTransition(PanelTransition.BringInForward); }

    // Starts every transition whose name matches, ignoring case, in list order; each start ends
    // the one before.
    public virtual void StartTransition(string transitionName)
    {
        if (!started)
            Start();
        TransitionSet group = Transitions;
        VexTransition[] list = group != null ? group.list : null;
        if (list == null)
            return;
        for (int i = 0; i < list.Length; i++)
            if (list[i] != null && NamesMatch(list[i].name, transitionName))
                StartAt(list, i);
    }

    public virtual void StartTransition(PanelTransition mode)
    {
        if (!started)
            Start();
        TransitionSet group = Transitions;
        VexTransition[] list = group != null ? group.list : null;
        if (list == null)
            return;
        StartAt(list, (int)mode);
    }

    // Ends the running transition (its completion runs now, with the old mode), locks input for
    // the new one when its mode asks so, and runs it. Positions beyond the modes take no lock.
    void StartAt(VexTransition[] list, int position)
    {
        if (activeTransition != null)
            activeTransition.Halt();
        activeMode = position;
        if (BlocksInput(position) && UIManager.Exists())
            UIManager.Instance.LockInput();
        activeTransition = position >= 0 && position < list.Length ? list[position] : null;
        if (toggleActivation && (position == (int)PanelTransition.BringInForward || position == (int)PanelTransition.BringInBack))
        {
            gameObject.SetActiveRecursively(true);
            Start();
        }
        if (activeTransition != null)
            activeTransition.Run();
    }

    bool BlocksInput(int position)
    {
        return position >= 0 && position < ModeCount && blockInput != null && position < blockInput.Length && blockInput[position];
    }

    // Wires each mode transition to TransitionCompleted and registers every control, sprite, text
    // and renderer below the panel as a further subject of all transitions.
    public virtual void SetupTransitions()
    {
        TransitionSet group = Transitions;
        VexTransition[] list = group != null ? group.list : null;
        if (list == null)
            return;
        for (int i = 0; i < ModeCount && i < list.Length; i++)
            if (list[i] != null)
                list[i].AddCompletedHandler(TransitionCompleted);

        if (childControls.Restart())
        {
            do
            {
                IUIObject control = UIManager.Live(childControls.Current.value);
                if (control == null)
                    continue;
                GameObject go = control.gameObject;
                AddSubSubject(list, go);
                int key = go.GetHashCode();
                if (!subjects.ContainsKey(key))
                    subjects.Add(key, go);
            } while (childControls.MoveNext());
        }

        RegisterBelow(list, typeof(SpriteRoot));
        RegisterBelow(list, typeof(SpriteText));
        RegisterBelow(list, typeof(Renderer));
    }

    void RegisterBelow(VexTransition[] list, System.Type type)
    {
        Component[] found = GetComponentsInChildren(type, true);
        for (int i = 0; i < found.Length; i++)
        {
            if (found[i] == null)
                continue;
            GameObject go = found[i].gameObject;
            if (go == gameObject)
                continue;
            int key = go.GetHashCode();
            if (subjects.ContainsKey(key))
                continue;
            AddSubSubject(list, go);
            subjects.Add(key, go);
        }
    }

    static void AddSubSubject(VexTransition[] list, GameObject go)
    {
        for (int i = 0; i < list.Length; i++)
            if (list[i] != null)
                list[i].AddSubject(go);
    }

    static void RemoveSubSubject(VexTransition[] list, GameObject go)
    {
        for (int i = 0; i < list.Length; i++)
            if (list[i] != null)
                list[i].RemoveSubject(go);
    }

    public virtual void Start()
    {
        if (started)
            return;
        started = true;
        ScanChildren();
        TransitionSet group = Transitions;
        if (group != null && group.list != null)
            for (int i = 0; i < group.list.Length; i++)
                if (group.list[i] != null)
                    group.list[i].SetSubject(gameObject);
        SetupTransitions();
    }

    public virtual void OnDisable()
    {
        if (!Application.isPlaying)
            return;
        if (AnimationRunner.Exists)
            AnimationRunner.Instance.StopSubject(gameObject);
        if (m_releaseTargetsOnDisable && UIManager.Exists())
            UIManager.Instance.Detarget(this);
    }

    public abstract TransitionSet Transitions { get; }

    // ---- Children.

    // Lists every control and every panel below the panel (not on its own game object) and offers
    // each this panel as its container; each keeps only its nearest one.
    void ScanChildren()
    {
        childControls.Clear();
        bool sameLayer = UIManager.Exists() && gameObject.layer == UIManager.Instance.gameObject.layer;

        Component[] controls = GetComponentsInChildren(typeof(IUIObject), true);
        for (int i = 0; i < controls.Length; i++)
        {
            Component c = controls[i];
            if (c == null || c == this || c.gameObject == gameObject)
                continue;
            if (sameLayer)
                UIPanelSwitcher.SetLayerRecursively(c.gameObject, gameObject.layer);
            IUIObject control = (IUIObject)c;
            childControls.Add(new LinkNode<IUIObject>(control));
            control.AcceptContainer(this);
        }

        Component[] panels = GetComponentsInChildren(typeof(UIPanelBase), true);
        for (int i = 0; i < panels.Length; i++)
        {
            UIPanelBase p = panels[i] as UIPanelBase;
            if (p == null || p == this || p.gameObject == gameObject)
                continue;
            if (sameLayer)
                UIPanelSwitcher.SetLayerRecursively(p.gameObject, gameObject.layer);
            childPanels.Add(new LinkNode<UIPanelBase>(p));
            p.AcceptContainer(this);
        }
    }

    // Lists the control (or panel) on the object, takes it as its container, and registers the
    // object as a subject. A control added twice is listed twice.
    public void AddChild(GameObject child)
    {
        if (child == null)
            return;
        IUIObject control = UIManager.ControlOf(child);
        if (control != null)
        {
            if (!ReferenceEquals(control.Container, this))
                control.Container = this;
            childControls.Add(new LinkNode<IUIObject>(control));
        }
        else
        {
            UIPanelBase panel = (UIPanelBase)child.GetComponent(typeof(UIPanelBase));
            if (panel != null)
            {
                if (!ReferenceEquals(panel.Container, this))
                    panel.Container = this;
                childPanels.Add(new LinkNode<UIPanelBase>(panel));
            }
        }
        if (!gameObject.active)
            child.SetActiveRecursively(false);
        AddSubject(child);
    }

    // Unlists one entry of the control (or panel) on the object and drops its subject entry.
    public void RemoveChild(GameObject child)
    {
        if (child == null)
            return;
        IUIObject control = UIManager.ControlOf(child);
        if (control != null)
        {
            if (childControls.Restart())
            {
                do
                {
                    LinkNode<IUIObject> node = childControls.Current;
                    if (ReferenceEquals(node.value, control))
                    {
                        childControls.Remove(node);
                        break;
                    }
                } while (childControls.MoveNext());
            }
            if (ReferenceEquals(control.Container, this))
                control.Container = null;
        }
        else
        {
            UIPanelBase panel = (UIPanelBase)child.GetComponent(typeof(UIPanelBase));
            if (panel != null)
            {
                if (childPanels.Restart())
                {
                    do
                    {
                        LinkNode<UIPanelBase> node = childPanels.Current;
                        if (node.value == panel)
                        {
                            childPanels.Remove(node);
                            break;
                        }
                    } while (childPanels.MoveNext());
                }
                if (ReferenceEquals(panel.Container, this))
                    panel.Container = null;
            }
        }
        RemoveSubject(child);
    }

    public void MakeChild(GameObject child)
    {
        AddChild(child);
        child.transform.parent = transform;
    }

    // Records the object once, animates it with every transition and passes it up.
    public void AddSubject(GameObject subject)
    {
        if (subject == null)
            return;
        int key = subject.GetHashCode();
        if (subjects.ContainsKey(key))
            return;
        subjects.Add(key, subject);
        TransitionSet group = Transitions;
        if (group != null && group.list != null)
            AddSubSubject(group.list, subject);
        if (container != null)
            container.AddSubject(subject);
    }

    public void RemoveSubject(GameObject subject)
    {
        if (ReferenceEquals(subject, null))
            return;
        int key = subject.GetHashCode();
        if (!subjects.Remove(key))
            return;
        TransitionSet group = Transitions;
        if (group != null && group.list != null)
            RemoveSubSubject(group.list, subject);
        if (container != null)
            container.RemoveSubject(subject);
    }

    // ---- Transitions.

    public VexTransition GetTransition(int position)
    {
        TransitionSet group = Transitions;
        if (group == null || group.list == null || position < 0 || position >= group.list.Length)
            return null;
        return group.list[position];
    }

    public VexTransition GetTransition(PanelTransition mode) { return GetTransition((int)mode); }

    public VexTransition GetTransition(string transitionName)
    {
        TransitionSet group = Transitions;
        if (group == null || group.list == null)
            return null;
        for (int i = 0; i < group.list.Length; i++)
            if (group.list[i] != null && NamesMatch(group.list[i].name, transitionName))
                return group.list[i];
        return null;
    }

    static bool NamesMatch(string a, string b)
    {
        return string.Compare(a, b, System.StringComparison.CurrentCultureIgnoreCase) == 0;
    }

    public string[] GetTransitionNames()
    {
        TransitionSet group = Transitions;
        if (group == null)
            return null;
        VexTransition[] list = group.list ?? new VexTransition[0];
        string[] names = new string[list.Length];
        for (int i = 0; i < list.Length; i++)
            names[i] = list[i] != null ? list[i].name : null;
        return names;
    }

    public bool IsTransitioning { get { return activeTransition != null; } }

    public void AddTempTransitionDelegate(PanelTransitionDelegate del) { completionDelegate += del; }

    public static int CompareIndices(UIPanelBase a, UIPanelBase b) { return a.index - b.index; }

    // The end of a mode transition, whether it finished or was stopped. The one-shot delegates are
    // taken out before they run, so that one they add meanwhile waits for the next completion,
    // and the lock is released for the mode that took it even when a delegate starts another.
    public void TransitionCompleted(VexTransition transition)
    {
        int mode = activeMode;
        activeTransition = null;
        if (toggleActivation && (transition == GetTransition(PanelTransition.DismissForward) ||
                                 transition == GetTransition(PanelTransition.DismissBack)))
            gameObject.SetActiveRecursively(false);
        PanelTransitionDelegate once = completionDelegate;
        completionDelegate = null;
        if (once != null)
            once(this, transition);
        if (BlocksInput(mode) && UIManager.Exists())
            UIManager.Instance.UnlockInput();
    }

    // ---- The control interface.

    public IUIObject GetControl(ref POINTER_INFO ptr) { return this; }

    // Takes the container when its transform is an ancestor with no other container between.
    public bool AcceptContainer(IUIObjectContainer candidate)
    {
        return AcceptContainerFrom(transform, candidate, ref container);
    }

    // The container walk shared by the panels, the switcher and the controls: from the parent of
    // `from` upwards, reaching the candidate's own transform answers true; an ancestor carrying
    // another container answers false, so an object only ever takes its nearest enclosing container,
    // whatever order the containers scan their children in.
    public static bool IsNearestContainer(Transform from, IUIObjectContainer candidate)
    {
        Component owner = candidate as Component;
        if (owner == null)
            return false;
        Transform target = owner.transform;
        for (Transform t = from.parent; t != null; t = t.parent)
        {
            if (t == target)
                return true;
            if (t.gameObject.GetComponent(typeof(IUIObjectContainer)) != null)
                return false;
        }
        return false;
    }

    public static bool AcceptContainerFrom(Transform from, IUIObjectContainer candidate, ref IUIObjectContainer store)
    {
        if (!IsNearestContainer(from, candidate))
            return false;
        store = candidate;
        return true;
    }

    public bool GotFocus() { return false; }

    // ---- Drag and drop: a panel is never dragged and takes every drop.

    public object data { get { return null; } set { } }
    public bool draggable { get { return false; } set { } }
    public LayerMask dropMask { get { return -1; } set { } }
    public bool dragging { get { return false; } set { } }
    public GameObject dropTarget { get { return null; } set { } }
    public bool dropHandled { get { return false; } set { } }
    public float dragOffset { get { return 0f; } set { } }
    public int dragEasing { get { return -1; } set { } }
    public float dragEasingDuration { get { return 0f; } set { } }
    public void DragUpdatePosition(POINTER_INFO ptr) { }
    public void CancelDrag() { }

    public void OnDragDropEvent(VexDragDropParams parms)
    {
        if (dragDropDelegate != null)
            dragDropDelegate(parms);
    }

    public void AddDragDropDelegate(DragDropDelegate del) { dragDropDelegate += del; }
    public void RemoveDragDropDelegate(DragDropDelegate del) { dragDropDelegate -= del; }
    public void SetDragDropDelegate(DragDropDelegate del) { dragDropDelegate = del; }
    public void SetDragInputDelegate(InputDelegate del) { }
    public void AddDragInputDelegate(InputDelegate del) { }
    public void RemoveDragInputDelegate(InputDelegate del) { }
    public InputDelegate GetDragInputDelegate() { return null; }
}
