using TalmarEngine;
using System.Collections;
using System.Collections.Generic;
// Manages a set of panels: which one is current, moving forward and back, bringing in and dismissing.
//
// At most one panel is current. Bringing another in dismisses the current one with the transition
// of the direction of travel. Moving back follows the history of the panels shown, or steps down
// the panels sorted by index. The switcher is the outermost container of its panels; the subjects
// they pass up end here.
public class UIPanelSwitcher : MonoBehaviour, IUIObject, IUIObjectContainer
{
    public const string NoPanelNumberText = "UIPanelSwitcher: no panel has the number ";
    // The message name of the start routine, which every navigation call starts first.
    const string StartRoutineName = "Start";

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
    [System.NonSerialized] PanelTransitionDelegate countDown;

    // ---- Virtual slots, in slot order.

    // Input that panels pass up ends here.
    public virtual void OnInput(POINTER_INFO ptr) { }
    public virtual void RemoveValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate -= del; }
    public virtual void AddValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate += del; }
    public virtual void SetValueChangedDelegate(ValueChangedDelegate del) { valueChangedDelegate = del; }
    public virtual void RemoveInputDelegate(InputDelegate del) { inputDelegate -= del; }
    public virtual void AddInputDelegate(InputDelegate del) { inputDelegate += del; }
    public virtual void SetInputDelegate(InputDelegate del) { inputDelegate = del; }
    public virtual IUIObjectContainer Container { get { return container; } set { container = value; } }
    public virtual bool releaseTargetsOnDisable { get { return false; } set { } }
    public virtual bool inputEnabled { get { return m_inputEnabled; } set { m_inputEnabled = value; } }

    public virtual void OnEnable()
    {
        if (started && hideInactive)
            HideAllBut(currentPanel, null);
    }

    // ---- Life cycle.

    public static UIPanelSwitcher instance { get { return s_instance; } }

    public void Awake()
    {
        if (s_instance == null)
            s_instance = this;
    }

    // Adopts the panels below, makes the start panel current and, with hideInactive, switches the
    // others off one frame later.
    public IEnumerator Start()
    {
        if (started)
            yield break;
        started = true;
        panels.Clear();
        Component[] found = GetComponentsInChildren(typeof(UIPanelBase), true);
        for (int i = 0; i < found.Length; i++)
        {
            UIPanelBase p = found[i] as UIPanelBase;
            if (p == null)
                continue;
            SetLayerRecursively(p.gameObject, gameObject.layer);
            if (p.AcceptContainer(this))
                panels.Add(p);
        }
        panels.Sort(UIPanelBase.CompareIndices);
        if (startPanel != null)
        {
            currentPanel = startPanel;
            history.Add(startPanel);
        }
        if (wrapAround)
            backByIndex = true;
        if (!hideInactive)
            yield break;
        yield return null;
        HideAllBut(startPanel, currentPanel);
    }

    void HideAllBut(UIPanelBase keep, UIPanelBase alsoKeep)
    {
        UIPanelBase[] all = panels.ToArray();
        for (int i = 0; i < all.Length; i++)
            if (all[i] != null && all[i] != keep && all[i] != alsoKeep)
                all[i].gameObject.SetActiveRecursively(false);
    }

    public void OnDestroy() { s_instance = null; }

    void EnsureStarted() { StartCoroutine(StartRoutineName); }

    public UIPanelBase CurrentPanel { get { return currentPanel; } }
    public int TransitioningCount { get { return transitioningCount; } }

    // ---- Starting panels' transitions.

    // Starts the transition and counts it until it completes, unless it completed at once.
    void StartCounted(UIPanelBase p, PanelTransition mode)
    {
        p.StartTransition(mode);
        if (p.activeTransition == null)
            return;
        if (countDown == null)
            countDown = CountDown;
        p.AddTempTransitionDelegate(countDown);
        transitioningCount++;
    }

    void CountDown(UIPanelBase panel, VexTransition transition) { transitioningCount--; }

    void DismissCurrent(PanelTransition mode)
    {
        if (currentPanel != null)
            StartCounted(currentPanel, mode);
    }

    void Show(UIPanelBase p, PanelTransition mode)
    {
        if (hideInactive && !p.gameObject.active)
        {
            p.Start();
            p.gameObject.SetActiveRecursively(true);
        }
        StartCounted(p, mode);
    }

    PanelDirection Resolve(UIPanelBase p, PanelDirection dir)
    {
        if (dir != PanelDirection.Auto)
            return dir;
        return currentPanel != null && p != null && p.index < currentPanel.index ? PanelDirection.Backwards : PanelDirection.Forwards;
    }

    static void CompleteIfRunning(UIPanelBase p, PanelTransition mode)
    {
        VexTransition t = p.GetTransition(mode);
        if (t != null)
            t.Complete();
    }

    // ---- Navigation.

    // Steps to the next panel by index; answers whether a further step forward is possible.
    public bool MoveForward()
    {
        EnsureStarted();
        int i = currentPanel != null ? panels.IndexOf(currentPanel) : -1;
        if (i >= panels.Count - 1)
        {
            if (wrapAround)
            {
                // With no panel at all there is nowhere to wrap to.
                if (panels.Count == 0)
                    return false;
                i = -1;
            }
            else
            {
                if (dismissPastEnds)
                {
                    DismissCurrent(PanelTransition.DismissForward);
                    currentPanel = null;
                    AppendNoneToHistory();
                }
                return false;
            }
        }
        DismissCurrent(PanelTransition.DismissForward);
        currentPanel = panels[i + 1];
        history.Add(currentPanel);
        Show(currentPanel, PanelTransition.BringInForward);
        return i + 1 < panels.Count - 1 || wrapAround;
    }

    // Steps back by index or along the history; answers whether a further step back is possible.
    public bool MoveBack()
    {
        EnsureStarted();
        if (backByIndex)
            return MoveBackByIndex();
        if (history.Count > 1)
        {
            history.RemoveAt(history.Count - 1);
            DismissCurrent(PanelTransition.DismissBack);
            currentPanel = history[history.Count - 1];
            if (currentPanel != null)
                Show(currentPanel, PanelTransition.BringInBack);
            return history.Count > 1;
        }
        if (dismissPastEnds)
        {
            DismissCurrent(PanelTransition.DismissBack);
            currentPanel = null;
            AppendNoneToHistory();
        }
        return false;
    }

    bool MoveBackByIndex()
    {
        int i = currentPanel != null ? panels.IndexOf(currentPanel) : -1;
        if (i < 1)
        {
            if (!wrapAround || panels.Count == 0)
            {
                if (!wrapAround && dismissPastEnds)
                {
                    DismissCurrent(PanelTransition.DismissBack);
                    currentPanel = null;
                }
                return false;
            }
            i = panels.Count;
        }
        DismissCurrent(PanelTransition.DismissBack);
        currentPanel = panels[i - 1];
        Show(currentPanel, PanelTransition.BringInBack);
        return i - 1 >= 1 || wrapAround;
    }

    void AppendNoneToHistory()
    {
        if (history.Count == 0 || history[history.Count - 1] != null)
            history.Add(null);
    }

    public void BringIn(UIPanelBase panel, PanelDirection dir)
    {
        EnsureStarted();
        if (panel == currentPanel)
            return;
        dir = Resolve(panel, dir);
        DismissCurrent(dir == PanelDirection.Backwards ? PanelTransition.DismissBack : PanelTransition.DismissForward);
        currentPanel = panel;
        history.Add(panel);
        Show(panel, dir == PanelDirection.Backwards ? PanelTransition.BringInBack : PanelTransition.BringInForward);
    }

    public void BringIn(UIPanelBase panel) { BringIn(panel, PanelDirection.Auto); }

    public void BringIn(string panelName, PanelDirection dir)
    {
        EnsureStarted();
        UIPanelBase p = Named(panelName);
        if (p != null)
            BringIn(p, dir);
    }

    public void BringIn(string panelName) { BringIn(panelName, PanelDirection.Auto); }

    public void BringIn(int panelIndex, PanelDirection dir)
    {
        EnsureStarted();
        UIPanelBase p = Numbered(panelIndex);
        if (p != null)
            BringIn(p, dir);
    }

    public void BringIn(int panelIndex) { BringIn(panelIndex, PanelDirection.Auto); }

    // As BringIn, then both panels' transitions jump to their ends.
    public void BringInImmediate(UIPanelBase panel, PanelDirection dir)
    {
        EnsureStarted();
        UIPanelBase previous = currentPanel;
        dir = Resolve(panel, dir);
        BringIn(panel, dir);
        bool back = dir == PanelDirection.Backwards;
        if (previous != null)
            CompleteIfRunning(previous, back ? PanelTransition.DismissBack : PanelTransition.DismissForward);
        if (currentPanel != null)
            CompleteIfRunning(currentPanel, back ? PanelTransition.BringInBack : PanelTransition.BringInForward);
    }

    public void BringInImmediate(UIPanelBase panel) { BringInImmediate(panel, PanelDirection.Auto); }

    public void BringInImmediate(string panelName, PanelDirection dir)
    {
        EnsureStarted();
        UIPanelBase p = Named(panelName);
        if (p != null)
            BringInImmediate(p, dir);
    }

    public void BringInImmediate(string panelName) { BringInImmediate(panelName, PanelDirection.Auto); }

    public void BringInImmediate(int panelIndex, PanelDirection dir)
    {
        EnsureStarted();
        UIPanelBase p = Numbered(panelIndex);
        if (p != null)
            BringInImmediate(p, dir);
    }

    public void BringInImmediate(int panelIndex) { BringInImmediate(panelIndex, PanelDirection.Auto); }

    UIPanelBase Named(string panelName)
    {
        for (int i = 0; i < panels.Count; i++)
            if (panels[i] != null && string.Compare(panels[i].name, panelName, System.StringComparison.CurrentCultureIgnoreCase) == 0)
                return panels[i];
        return null;
    }

    UIPanelBase Numbered(int panelIndex)
    {
        for (int i = 0; i < panels.Count; i++)
            if (panels[i] != null && panels[i].index == panelIndex)
                return panels[i];
        Debug.LogWarning(NoPanelNumberText + panelIndex);
        return null;
    }

    // Leaves no panel current; Auto counts as backwards.
    public void Dismiss(PanelDirection dir)
    {
        EnsureStarted();
        if (dir == PanelDirection.Auto)
            dir = PanelDirection.Backwards;
        DismissCurrent(dir == PanelDirection.Forwards ? PanelTransition.DismissForward : PanelTransition.DismissBack);
        currentPanel = null;
        if (history.Count > 0 && history[history.Count - 1] != null)
            history.Add(null);
    }

    public void Dismiss() { Dismiss(PanelDirection.Auto); }

    public void DismissImmediate(PanelDirection dir)
    {
        EnsureStarted();
        if (dir == PanelDirection.Auto)
            dir = PanelDirection.Backwards;
        UIPanelBase previous = currentPanel;
        Dismiss(dir);
        if (previous != null)
            CompleteIfRunning(previous, dir == PanelDirection.Forwards ? PanelTransition.DismissForward : PanelTransition.DismissBack);
    }

    public void DismissImmediate() { DismissImmediate(PanelDirection.Auto); }

    // ---- The container interface.

    public void AddChild(GameObject child)
    {
        UIPanelBase p = child != null ? (UIPanelBase)child.GetComponent(typeof(UIPanelBase)) : null;
        if (p == null || panels.Contains(p))
            return;
        panels.Add(p);
        panels.Sort(UIPanelBase.CompareIndices);
        p.Container = this;
    }

    public void RemoveChild(GameObject child)
    {
        UIPanelBase p = child != null ? (UIPanelBase)child.GetComponent(typeof(UIPanelBase)) : null;
        if (p == null)
            return;
        panels.Remove(p);
        p.Container = null;
    }

    public void AddSubject(GameObject subject) { }
    public void RemoveSubject(GameObject subject) { }

    public void MakeChild(GameObject child)
    {
        AddChild(child);
        child.transform.parent = transform;
    }

    public static UIPanelSwitcher Create(string name, Vector3 pos) { return ControlSupport.NewObject<UIPanelSwitcher>(name, pos); }

    public static void SetLayerRecursively(GameObject target, int layer)
    {
        target.layer = layer;
        foreach (Transform child in target.transform)
            SetLayerRecursively(child.gameObject, layer);
    }

    // ---- The control interface.

    public IUIObject GetControl(ref POINTER_INFO ptr) { return this; }

    public bool AcceptContainer(IUIObjectContainer candidate)
    {
        return UIPanelBase.AcceptContainerFrom(transform, candidate, ref container);
    }

    public bool GotFocus() { return false; }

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
