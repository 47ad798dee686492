using TalmarEngine;

// A panel that shows and hides itself on input, and hides on a press outside it.
//
// While shown with an outside-press option it listens to the presses the UI manager sees. It
// remembers which of the manager's listener lists it joined (pointer or ray) and leaves that very
// list when it hides or goes away, so repeated shows never leave listeners behind.
public class UIPopupPanel : UIPanelBase
{
    public const int Shown = 0;
    public const int Hidden = 1;

    // The pointer kinds whose presses come through the manager's pointer list; any other kind
    // (the ray) comes through its ray list.
    const int PointerListKinds = (int)POINTER_INFO.POINTER_KIND.Mouse | (int)POINTER_INFO.POINTER_KIND.Touch;

    enum Listening { None, Pointers, Rays }

    public TransitionSet transitions = new TransitionSet(NewModeTransitions(0));
    [System.NonSerialized] public int state;
    public bool tapOnly = true;
    public bool directInputShows = true;
    public bool hideOnEmptyPress = true;
    public bool hideOnOutsidePress;
    public bool childInputHides;
    public bool hideWhenPointerLeaves;
    public bool childInputShows = true;
    public int initialState = 1;
    [System.NonSerialized] public int lastAction = -1;
    [System.NonSerialized] public int openPointerType = 3;
    [System.NonSerialized] public int closePointerType = 3;
    [System.NonSerialized] Listening listening;
    [System.NonSerialized] UIManager listenedTo;

    public override TransitionSet Transitions { get { return transitions; } }

    public override void OnInput(POINTER_INFO ptr)
    {
        if (!m_inputEnabled)
            return;
        if (inputDelegate != null)
        {
            inputDelegate(ref ptr);
            if (this == null)
                return;
        }
        openPointerType = (int)ptr.type;
        switch (ptr.inputEvent)
        {
            case POINTER_INFO.EVENT_KIND.Press:
                if (!tapOnly)
                    PressStep(ptr);
                break;
            case POINTER_INFO.EVENT_KIND.Tap:
                PressStep(ptr);
                break;
            case POINTER_INFO.EVENT_KIND.MoveOff:
            case POINTER_INFO.EVENT_KIND.ReleaseOff:
                if (PointerLeft(ref ptr) && hideWhenPointerLeaves && IsShown())
                    SetState(Hidden);
                break;
        }
        if (this == null)
            return;
        base.OnInput(ptr);
    }

    // A popup has no backward looks: every bring-in shows it, every other mode hides it.
    public override void StartTransition(PanelTransition mode)
    {
        if (mode == PanelTransition.BringInForward || mode == PanelTransition.BringInBack)
            SetState(Shown);
        else
            SetState(Hidden);
    }

    public int State { get { return state; } set { SetState(value); } }
    public bool IsShown() { return state == Shown; }

    public void SetState(int value)
    {
        if (value == state)
            return;
        state = value;
        if (hideOnOutsidePress || hideOnEmptyPress || listening != Listening.None)
        {
            if (state != Shown)
                StopListening();
            else
            {
                StartListening((openPointerType & PointerListKinds) == openPointerType ? Listening.Pointers : Listening.Rays);
                closePointerType = 3;
            }
        }
        base.StartTransition(state != Shown ? PanelTransition.DismissForward : PanelTransition.BringInForward);
    }

    void StartListening(Listening list)
    {
        if (listening != Listening.None || !(hideOnOutsidePress || hideOnEmptyPress) || !UIManager.Exists())
            return;
        listenedTo = UIManager.Instance;
        listening = list;
        if (list == Listening.Pointers)
            listenedTo.AddPointerListener(OnOutsidePress);
        else
            listenedTo.AddRayListener(OnOutsidePress);
    }

    void StopListening()
    {
        if (listening == Listening.None)
            return;
        if (listenedTo != null)
        {
            if (listening == Listening.Pointers)
                listenedTo.RemovePointerListener(OnOutsidePress);
            else
                listenedTo.RemoveRayListener(OnOutsidePress);
        }
        listening = Listening.None;
        listenedTo = null;
    }

    public void Toggle() { SetState(state != Hidden ? Hidden : Shown); }
    public void Show() { StartTransition(PanelTransition.BringInForward); }
    public void Hide() { StartTransition(PanelTransition.DismissForward); }

    public void Awake() { state = initialState; }

    // A destroyed panel leaves the manager's list, which may outlive it.
    public void OnDestroy() { StopListening(); }

    // One pointer action (press, then tap) is handled once.
    void PressStep(POINTER_INFO ptr)
    {
        if (ptr.actionId == lastAction)
            return;
        lastAction = ptr.actionId;
        if (ptr.passedOnByControl)
        {
            if (state == Hidden && childInputShows)
                SetState(Shown);
            else if (state == Shown && childInputHides)
                SetState(Hidden);
        }
        else if (directInputShows)
            SetState(Shown);
        else
            Toggle();
    }

    // The listener of the presses the manager sees while the panel is shown.
    public void OnOutsidePress(POINTER_INFO ptr)
    {
        if (ptr.inputEvent != POINTER_INFO.EVENT_KIND.Press)
            return;
        IUIObject target = UIManager.Live(ptr.target);
        if (target == null && hideOnEmptyPress)
        {
            SetState(Hidden);
            return;
        }
        if (!hideOnOutsidePress)
            return;
        Component hitControl = target as Component;
        if (hitControl != null && hitControl.transform.IsChildOf(transform))
            return;
        SetState(Hidden);
    }

    public static UIPopupPanel Create(string name, Vector3 pos) { return NewPanelObject<UIPopupPanel>(name, pos); }
    public static UIPopupPanel Create(string name, Vector3 pos, Quaternion rotation) { return NewPanelObject<UIPopupPanel>(name, pos, rotation); }
}
