using TalmarEngine;

// A text-drawn radio button: true, false and disabled looks, and a group it shares with others.
public class TextRadioButton : TextControlBase, IRadioMember
{
    [System.NonSerialized] public RadioButtonGroup group;
    public string[] stateNames = new string[] { UIRadioControlBase.TrueStateName, UIRadioControlBase.FalseStateName, KitNames.DisabledStateName };
    public TransitionSet[] transitions = new TransitionSet[]
    {
        new TransitionSet(new VexTransition[] { new VexTransition(UIRadioControlBase.FromFalseTransition), new VexTransition(KitNames.FromDisabledTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(UIRadioControlBase.FromTrueTransition), new VexTransition(KitNames.FromDisabledTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(UIRadioControlBase.FromTrueTransition), new VexTransition(UIRadioControlBase.FromFalseTransition) })
    };
    [System.NonSerialized] public VexTransition prevTransition;
    public string[] stateLabels = new string[] { KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel };
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundToPlay;
    [System.NonSerialized] public int stateIndex;
    public bool value;
    public bool useParentForGrouping = true;
    public int radioGroup;
    public bool defaultValue;
    [System.NonSerialized] public bool stateChangeWhileDeactivated;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;

    public virtual void SetButtonState()
    {
        int previous = stateIndex;
        stateIndex = UIRadioControlBase.LookFor(inputEnabled, value);
        if (!gameObject.active)
        {
            stateChangeWhileDeactivated = true;
            return;
        }
        ApplyStateLabel(stateIndex);
        if (prevTransition != null)
            prevTransition.Halt();
        StartTransition(stateIndex, previous);
    }

    public override string Text
    {
        set
        {
            bool hadLabel = label != null;
            base.Text = value;
            if (!hadLabel && label != null && Application.isPlaying)
                ForEachTransition(t => t.AddSubject(label.gameObject));
        }
    }


    public override void Copy(IStateControl source, CopyFlags flags)
    {
        TextRadioButton b = source as TextRadioButton;
        if (b == null)
            return;
        base.Copy(source, flags);
        if ((flags & CopyFlags.Settings) != 0)
        {
            group = b.group;
            defaultValue = b.defaultValue;
        }
        if ((flags & CopyFlags.State) != 0)
        {
            prevTransition = b.prevTransition;
            if (Application.isPlaying)
                Value = b.value;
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
                SetButtonState();
            else
                DisableMe();
        }
    }

    public override string[] StateNames { get { return stateNames; } }

    public override void OnDestroy()
    {
        base.OnDestroy();
        deleted = true;
        RadioButtonGroup.MemberDestroyed(group, this);
        group = null;
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (stateChangeWhileDeactivated)
        {
            SetButtonState();
            stateChangeWhileDeactivated = false;
        }
    }

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (deleted)
            return;
        if (inputEnabled)
        {
            if (inputDelegate != null)
                inputDelegate(ref ptr);
            if (!deleted && inputEnabled && ptr.inputEvent == whenToInvoke)
            {
                Value = true;
                if (soundToPlay != null)
                    soundToPlay.PlayOneShot(soundToPlay.clip);
                if (scriptWithMethodToInvoke != null)
                    scriptWithMethodToInvoke.Invoke(methodToInvoke, delay);
            }
        }
        if (!deleted)
            base.OnInput(ref ptr);
    }

    public override void Awake()
    {
        base.Awake();
        TakeDefaultValue();
    }

    void TakeDefaultValue() { value = defaultValue; }

    public override void Start()
    {
        base.Start();
        stateIndex = UIRadioControlBase.LookFor(inputEnabled, value);
        if (Application.isPlaying)
        {
            ForEachTransition(t =>
            {
                t.SetSubject(gameObject);
                if (label != null)
                    t.AddSubject(label.gameObject);
            });
            if (collider == null)
                AddCollider();
        }
        Value = value;
        if (useParentForGrouping && transform.parent != null)
            SetGroup(transform.parent.GetHashCode());
        else
            SetGroup(radioGroup);
    }

    public bool Value
    {
        get { return value; }
        set
        {
            bool old = this.value;
            this.value = value;
            if (value)
                PopOtherButtonsInGroup();
            SetButtonState();
            if (this.value != old && valueChangedDelegate != null)
                valueChangedDelegate(this);
        }
    }

    public void SetGroup(int number)
    {
        radioGroup = number;
        group = ControlSupport.JoinGroup(this, group, number);
        if (value)
            PopOtherButtonsInGroup();
    }

    public void SetGroup(GameObject parent) { SetGroup(parent.transform.GetHashCode()); }

    public void PopOtherButtonsInGroup()
    {
        ControlSupport.PopOthers(group, this);
    }

    public void DisableMe()
    {
        ApplyStateLabel(stateNames.Length - 1);
        if (prevTransition != null)
            prevTransition.Halt();
        StartTransition(UIRadioControlBase.DisabledLook, stateIndex);
        stateIndex = UIRadioControlBase.DisabledLook;
    }

    public static TextRadioButton Create(string name, Vector3 pos) { return ControlSupport.NewObject<TextRadioButton>(name, pos); }

    public static TextRadioButton Create(string name, Vector3 pos, Quaternion rotation) { return ControlSupport.NewObject<TextRadioButton>(name, pos, rotation); }

    // Looks without a listed from-look (the same look, or none) start entry 0 of the look's group.
    void StartTransition(int look, int from)
    {
        int index = UIRadioControlBase.TransitionIndex(look, from);
        if (index < 0)
            index = 0;
        TransitionSet set = GetTransitions(look);
        if (set == null || set.list == null || index >= set.list.Length)
            return;
        prevTransition = set.list[index];
        prevTransition.Run();
    }

    void ForEachTransition(System.Action<VexTransition> action)
    {
        if (transitions == null)
            return;
        foreach (TransitionSet set in transitions)
            if (set != null && set.list != null)
                foreach (VexTransition t in set.list)
                    if (t != null)
                        action(t);
    }
}
