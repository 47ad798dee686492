using TalmarEngine;

// A text-drawn control that steps through a list of named states, the disabled state last.
public class TextStateToggle : TextControlBase
{
    public const string FirstStateName = StateListEdit.NewStatePrefix + "0";
    public const string DisabledTransitionName = "Enter Disabled";

    public string[] stateNames = new string[] { FirstStateName, KitNames.DisabledStateName };
    public TransitionSet[] transitions = new TransitionSet[]
    {
        new TransitionSet(new VexTransition[] { new VexTransition(StateListEdit.StateTransitionName) }),
        new TransitionSet(new VexTransition[] { new VexTransition(DisabledTransitionName) })
    };
    [System.NonSerialized] public VexTransition prevTransition;
    public string[] stateLabels = new string[] { KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel };
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundToPlay;
    [System.NonSerialized] public int stateIndex;
    public int defaultStateIndex;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;

    public virtual void SetToggleState(string stateName)
    {
        for (int i = 0; i < stateNames.Length; ++i)
            if (string.CompareOrdinal(stateNames[i], stateName) == 0)
            {
                SetToggleState(i);
                return;
            }
    }

    public virtual void SetToggleState(int state)
    {
        state = StateListEdit.Wrap(state, stateNames.Length);
        stateIndex = state;
        ApplyStateLabel(state);
        StartEntry(state);
    }

    public override string Text
    {
        set
        {
            bool hadLabel = label != null;
            base.Text = value;
            if (!hadLabel && label != null && Application.isPlaying)
                foreach (TransitionSet set in transitions)
                    if (set != null && set.list != null)
                        foreach (VexTransition t in set.list)
                            if (t != null)
                                t.AddSubject(label.gameObject);
        }
    }


    public override void Copy(IStateControl source, CopyFlags flags)
    {
        base.Copy(source, flags);
        TextStateToggle b = source as TextStateToggle;
        if (b == null)
            return;
        if ((flags & CopyFlags.Settings) != 0)
            defaultStateIndex = b.defaultStateIndex;
        if ((flags & CopyFlags.State) != 0)
        {
            prevTransition = b.prevTransition;
            if (Application.isPlaying)
                SetToggleState(b.stateIndex);
        }
        if ((flags & CopyFlags.Invocation) != 0)
        {
            scriptWithMethodToInvoke = b.scriptWithMethodToInvoke;
            methodToInvoke = b.methodToInvoke;
            whenToInvoke = b.whenToInvoke;
            delay = b.delay;
        }
        if ((flags & CopyFlags.Sounds) != 0)
            soundToPlay = b.soundToPlay;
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
        if (state == stateIndex)
            ApplyStateLabel(state);
    }

    public override bool inputEnabled
    {
        set
        {
            base.inputEnabled = value;
            if (value)
                SetToggleState(stateIndex);
            else
                DisableMe();
        }
    }

    public override string[] StateNames { get { return stateNames; } }

    public override float EditorRowsBeforeStates(int state, bool inspector)
    {
        int pressed = StateListEdit.DrawStateRow(stateNames.Length, state, inspector);
        if (pressed > 0)
        {
            int at = stateNames.Length - 1;
            stateNames = StateListEdit.InsertAt(stateNames, at, StateListEdit.NewStatePrefix + (stateNames.Length - 1));
            transitions = StateListEdit.InsertAt(transitions, at, StateListEdit.NewStateTransitions());
            stateLabels = StateListEdit.InsertAt(stateLabels, at, KitNames.NoChangeLabel);
        }
        else if (pressed < 0)
        {
            stateNames = StateListEdit.RemoveAt(stateNames, state);
            transitions = StateListEdit.RemoveAt(transitions, state);
            stateLabels = StateListEdit.RemoveAt(stateLabels, state);
            defaultStateIndex = StateListEdit.WrapIndex(defaultStateIndex, stateNames.Length);
        }
        return StateListEdit.StateRowsHeight;
    }

    public override float EditorRowsAfterStates(int state)
    {
        if (state < 0 || state >= stateNames.Length)
            return StateListEdit.NameRowHeight;
        string edited = StateListEdit.DrawNameRow(stateNames[state]);
        if (state != stateNames.Length - 1)
            stateNames[state] = edited;
        return StateListEdit.NameRowHeight;
    }

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (deleted)
            return;
        if (inputEnabled)
        {
            if (inputDelegate != null)
                inputDelegate(ref ptr);
            if (!deleted && inputEnabled)
            {
                if (ptr.inputEvent == POINTER_INFO.EVENT_KIND.Tap)
                {
                    ToggleState();
                    if (soundToPlay != null)
                        soundToPlay.PlayOneShot(soundToPlay.clip);
                }
                if (ptr.inputEvent == whenToInvoke && scriptWithMethodToInvoke != null)
                    scriptWithMethodToInvoke.Invoke(methodToInvoke, delay);
            }
        }
        if (!deleted)
            base.OnInput(ref ptr);
    }

    public override void Start()
    {
        base.Start();
        if (!Application.isPlaying)
            return;
        for (int i = 0; i < stateNames.Length && i < transitions.Length; ++i)
        {
            VexTransition entry = EntryOf(i);
            if (entry == null)
                continue;
            entry.SetSubject(gameObject);
            if (label != null)
                entry.AddSubject(label.gameObject);
        }
        if (collider == null)
            AddCollider();
    }

    public override void Awake()
    {
        base.Awake();
        TakeDefaultState();
    }

    void TakeDefaultState() { stateIndex = defaultStateIndex; }

    public int StateIndex { get { return stateIndex; } }
    public string StateName { get { return stateNames[stateIndex]; } }

    public int ToggleState()
    {
        SetToggleState(stateIndex + 1);
        if (valueChangedDelegate != null)
            valueChangedDelegate(this);
        return stateIndex;
    }

    public void DisableMe()
    {
        int last = stateNames.Length - 1;
        ApplyStateLabel(last);
        StartEntry(last);
    }

    public static TextStateToggle Create(string name, Vector3 pos) { return ControlSupport.NewObject<TextStateToggle>(name, pos); }

    public static TextStateToggle Create(string name, Vector3 pos, Quaternion rotation) { return ControlSupport.NewObject<TextStateToggle>(name, pos, rotation); }

    VexTransition EntryOf(int state)
    {
        TransitionSet set = GetTransitions(state);
        return set == null || set.list == null || set.list.Length == 0 ? null : set.list[0];
    }

    // Stops the last transition and starts entry 0 of the state's group.
    void StartEntry(int state)
    {
        if (prevTransition != null)
            prevTransition.Halt();
        prevTransition = EntryOf(state);
        if (prevTransition != null)
            prevTransition.Run();
    }
}
