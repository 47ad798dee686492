using TalmarEngine;

// A text-drawn push button with normal, over, active and disabled states.
public class TextPushButton : TextControlBase
{
    public string[] stateNames = new string[] { KitNames.NormalStateName, KitNames.OverStateName, KitNames.ActiveStateName, KitNames.DisabledStateName };
    public TransitionSet[] transitions = new TransitionSet[] { new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromOverTransition), new VexTransition(KitNames.FromActiveTransition), new VexTransition(KitNames.FromDisabledTransition) }), new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromNormalTransition), new VexTransition(KitNames.FromActiveTransition) }), new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromNormalTransition), new VexTransition(KitNames.FromOverTransition) }), new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromNormalTransition), new VexTransition(KitNames.FromOverTransition), new VexTransition(KitNames.FromActiveTransition) }) };
    [System.NonSerialized] public VexTransition prevTransition;
    public string[] stateLabels = new string[] { KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel };
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource overSound;
    public AudioSource clickSound;
    [System.NonSerialized] public VexTransition nextTransition;
    [System.NonSerialized] public int controlState;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;
    public bool invokeWhileActive;
    public bool finishActiveTransition;
    [System.NonSerialized] public bool waitingForTransition;
    [System.NonSerialized] public int pendingState;
    [System.NonSerialized] public bool started;

    public virtual void SetControlState(int state, bool suppressTransition)
    {
        if (state == controlState)
            return;
        if (finishActiveTransition && WaitsForActive())
        {
            if (!suppressTransition)
                DeferStateChange(state, (int)ButtonState.Active);
            return;
        }
        int old = controlState;
        controlState = state;
        ApplyStateLabel(state);
        if (this == null)
            return;
        m_inputEnabled = state != (int)ButtonState.Disabled;
        if (suppressTransition)
            return;
        if (prevTransition != null)
            prevTransition.Halt();
        prevTransition = Entry(state, UIPushButton.TransitionIndex(state, old));
        if (prevTransition != null)
            prevTransition.Run();
    }

    public virtual void SetControlState(int state) { SetControlState(state, false); }

    // A label made now is animated by the constructor's transitions too.
    public override string Text
    {
        get { return text; }
        set
        {
            bool hadLabel = label != null;
            base.Text = value;
            if (this == null || hadLabel || label == null || !Application.isPlaying)
                return;
            int[] counts = { 3, 2, 2, 3 };
            for (int s = 0; s < counts.Length; s++)
                for (int i = 0; i < counts[s]; i++)
                {
                    VexTransition t = Entry(s, i);
                    if (t != null)
                        t.AddSubject(label.gameObject);
                }
        }
    }

    public override void Copy(IStateControl source, CopyFlags flags)
    {
        base.Copy(source, flags);
        var other = source as TextPushButton;
        if (other == null || this == null)
            return;
        if ((flags & CopyFlags.State) != 0)
        {
            prevTransition = other.prevTransition;
            if (Application.isPlaying)
                SetControlState(other.controlState);
        }
        if ((flags & CopyFlags.Invocation) != 0)
        {
            scriptWithMethodToInvoke = other.scriptWithMethodToInvoke;
            methodToInvoke = other.methodToInvoke;
            whenToInvoke = other.whenToInvoke;
            delay = other.delay;
        }
        if ((flags & CopyFlags.Sounds) != 0)
        {
            overSound = other.overSound;
            clickSound = other.clickSound;
        }
        if ((flags & CopyFlags.Settings) != 0)
            invokeWhileActive = other.invokeWhileActive;
    }

    public override void ChooseInvokedScript(int state, IScriptSelector selector)
    {
        scriptWithMethodToInvoke = selector.SelectScript(scriptWithMethodToInvoke, ref methodToInvoke);
    }

    public override TransitionSet GetTransitions(int state) { return ControlSupport.TransitionAt(transitions, state); }

    public override TransitionSet[] Transitions { get { return transitions; } set { transitions = value; } }
    public override string GetStateLabel(int state) { return stateLabels[state]; }

    public override void SetStateLabel(int state, string label)
    {
        stateLabels[state] = label;
        if (state == controlState)
            ApplyStateLabel(state);
    }

    public override bool inputEnabled
    {
        get { return m_inputEnabled; }
        set
        {
            m_inputEnabled = value;
            SetControlState(value ? (int)ButtonState.Normal : (int)ButtonState.Disabled);
        }
    }

    public override string[] StateNames { get { return stateNames; } }

    // The waiting change is dropped before the animations on the button are stopped: stopping them
    // ends the transition into Active, whose end would otherwise apply the change.
    public override void OnDisable()
    {
        DropDeferredChange();
        base.OnDisable();
        if (AnimationRunner.Exists && !deleted)
        {
            bool waits = finishActiveTransition;
            finishActiveTransition = false;
            if (prevTransition != null && prevTransition.IsRunning())
                prevTransition.Complete();
            finishActiveTransition = waits;
        }
        prevTransition = null;
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (!Application.isPlaying || !started)
            return;
        controlState = -1;
        SetControlState(m_inputEnabled ? (int)ButtonState.Normal : (int)ButtonState.Disabled, true);
    }

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (deleted)
            return;
        if (!m_inputEnabled)
        {
            base.OnInput(ref ptr);
            return;
        }
        if (inputDelegate != null)
        {
            inputDelegate(ref ptr);
            // The delegate is a script: the button may be gone or switched off after it.
            if (this == null || deleted)
                return;
            if (!m_inputEnabled)
            {
                base.OnInput(ref ptr);
                return;
            }
        }
        bool entered;
        int next = ControlSupport.PushStateFor(ref ptr, controlState, collider, out entered);
        if (next >= 0)
        {
            SetControlState(next);
            if (entered && overSound != null)
                overSound.PlayOneShot(overSound.clip);
        }
        if (this == null)
            return;
        base.OnInput(ref ptr);
        if (this == null || !ControlSupport.Fires(ref ptr, invokeWhileActive, controlState, whenToInvoke))
            return;
        if (ptr.inputEvent == whenToInvoke && clickSound != null)
            clickSound.PlayOneShot(clickSound.clip);
        if (scriptWithMethodToInvoke != null)
            scriptWithMethodToInvoke.Invoke(methodToInvoke, delay);
        if (valueChangedDelegate != null)
            valueChangedDelegate(this);
    }

    public override void Start()
    {
        if (started)
            return;
        started = true;
        base.Start();
        if (!Application.isPlaying)
            return;
        if (transitions != null)
            foreach (TransitionSet set in transitions)
            {
                if (set == null || set.list == null)
                    continue;
                foreach (VexTransition t in set.list)
                {
                    if (t == null)
                        continue;
                    t.SetSubject(gameObject);
                    if (label != null)
                        t.AddSubject(label.gameObject);
                }
            }
        if (collider == null)
            AddCollider();
    }

    public int ControlState { get { return controlState; } }

    public static TextPushButton Create(string name, Vector3 pos)
    {
        var go = new GameObject(name);
        go.transform.position = pos;
        return (TextPushButton)go.AddComponent(typeof(TextPushButton));
    }

    public static TextPushButton Create(string name, Vector3 pos, Quaternion rotation)
    {
        TextPushButton button = Create(name, pos);
        button.transform.rotation = rotation;
        return button;
    }

    // ---- Helpers.

    VexTransition Entry(int state, int index)
    {
        TransitionSet set = GetTransitions(state);
        if (set == null || set.list == null || index < 0 || index >= set.list.Length)
            return null;
        return set.list[index];
    }

    bool WaitsForActive()
    {
        if (prevTransition == null)
            return false;
        bool intoActive = prevTransition == Entry((int)ButtonState.Active, 0) || prevTransition == Entry((int)ButtonState.Active, 1);
        return intoActive && prevTransition.IsRunning();
    }

    void DeferStateChange(int state, int from)
    {
        if (deleted)
            return;
        nextTransition = Entry(state, UIPushButton.TransitionIndex(state, from));
        pendingState = state;
        if (!waitingForTransition && prevTransition != null)
            prevTransition.AddCompletedHandler(OnWaitedTransitionEnded);
        waitingForTransition = true;
    }

    void OnWaitedTransitionEnded(VexTransition t)
    {
        t.RemoveCompletedHandler(OnWaitedTransitionEnded);
        if (deleted)
            return;
        prevTransition = null;
        nextTransition = null;
        waitingForTransition = false;
        SetControlState(pendingState);
    }

    void DropDeferredChange()
    {
        if (!waitingForTransition)
            return;
        if (prevTransition != null)
            prevTransition.RemoveCompletedHandler(OnWaitedTransitionEnded);
        waitingForTransition = false;
        nextTransition = null;
    }
}
