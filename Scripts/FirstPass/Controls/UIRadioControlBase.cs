using TalmarEngine;

// A sprite radio button: looks for true, false and disabled, layers, and a group it shares with others.
public class UIRadioControlBase : SpriteControlBase, IRadioMember
{
    public const string TrueStateName = "True";
    public const string FalseStateName = "False";
    public const string TrueLayerState = "True";
    public const string FalseLayerState = "False";
    public const string FromTrueTransition = "From True";
    public const string FromFalseTransition = "From False";

    // Looks and layer columns.
    public const int TrueLook = 0, FalseLook = 1, DisabledLook = 2, OverColumn = 3, ActiveColumn = 4;

    // The layer-state name of each of the five layer columns.
    public static readonly string[] LayerStateNames =
    {
        TrueLayerState, FalseLayerState, KitNames.DisabledLayerState, KitNames.OverLayerState, KitNames.ActiveLayerState
    };

    [System.NonSerialized] public RadioButtonGroup group;
    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef(TrueStateName), new AtlasAnimDef(FalseStateName), new AtlasAnimDef(KitNames.DisabledStateName) };
    public string[] stateLabels = new string[] { KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel };
    public TransitionSet[] transitions = new TransitionSet[]
    {
        new TransitionSet(new VexTransition[] { new VexTransition(FromFalseTransition), new VexTransition(KitNames.FromDisabledTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(FromTrueTransition), new VexTransition(KitNames.FromDisabledTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(FromTrueTransition), new VexTransition(FromFalseTransition) })
    };
    [System.NonSerialized] public VexTransition prevTransition;
    public SpriteRoot[] layers = new SpriteRoot[0];
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundToPlay;
    [System.NonSerialized] public int[,] layerStates;
    [System.NonSerialized] public int stateIndex;
    [System.NonSerialized] public int layerState;
    public bool value;
    public bool useParentForGrouping = true;
    public int radioGroup;
    public bool defaultValue;
    [System.NonSerialized] public bool stateChangeWhileDeactivated;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;
    public bool disableHoverEffect;

    public virtual void SetButtonState(bool suppressTransition)
    {
        if (quadMesh == null || !hasStarted)
            return;
        int previous = stateIndex;
        stateIndex = LookFor(inputEnabled, value);
        int look = Mathf.Clamp(stateIndex, 0, 2);
        if (!gameObject.active)
        {
            stateChangeWhileDeactivated = true;
            return;
        }
        PlayClip(look);
        ApplyStateLabel(look);
        UpdateCollider();
        SetLayerState(stateIndex);
        if (suppressTransition)
            return;
        if (prevTransition != null && previous != stateIndex)
            prevTransition.Halt();
        StartTransition(look, previous);
    }

    public virtual void SetButtonState() { SetButtonState(false); }

    public virtual void SetValue(bool value, bool suppressTransition)
    {
        bool old = this.value;
        this.value = value;
        if (value)
            PopOtherButtonsInGroup();
        SetButtonState(suppressTransition);
        if (this.value != old && valueChangedDelegate != null)
            valueChangedDelegate(this);
    }

    public virtual void SetValue(bool value) { SetValue(value, false); }

    public virtual bool Value { get { return value; } set { SetValue(value); } }

    public void SetGroup(int number)
    {
        radioGroup = number;
        group = ControlSupport.JoinGroup(this, group, number);
        if (value)
            PopOtherButtonsInGroup();
    }

    public void SetGroup(Transform parent) { SetGroup(parent.GetHashCode()); }
    public void SetGroup(GameObject parent) { SetGroup(parent.transform.GetHashCode()); }

    public void PopOtherButtonsInGroup()
    {
        ControlSupport.PopOthers(group, this);
    }

    public void DisableMe()
    {
        int last = states.Length - 1;
        PlayClip(last);
        ApplyStateLabel(last);
        if (layerStates != null)
            for (int j = 0; j < layers.Length; ++j)
                if (layers[j] != null && layerStates[j, DisabledLook] != -1)
                    layers[j].PlayClipByIndex(layerStates[j, DisabledLook]);
        if (prevTransition != null)
            prevTransition.Halt();
        StartTransition(DisabledLook, stateIndex);
        stateIndex = DisabledLook;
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

    public override string GetStateLabel(int state) { return stateLabels[state]; }

    public override void SetStateLabel(int state, string label)
    {
        stateLabels[state] = label;
        if (state == stateIndex)
            ApplyStateLabel(state);
    }

    public override AtlasAnimDef[] GetClipDefs() { return states; }
    public override void SetClipDefs(AtlasAnimDef[] defs) { states = defs; }
    public override TransitionSet[] Transitions { get { return transitions; } set { transitions = value; } }

    public override TransitionSet GetTransitions(int state) { return ControlSupport.TransitionAt(transitions, state); }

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

    public override void ResetAppliedUVs()
    {
        int look = !m_inputEnabled ? DisabledLook : defaultValue ? TrueLook : FalseLook;
        if (states != null && look < states.Length && states[look] != null && states[look].frames.Length > 0)
            frame = new SPRITE_FRAME(states[look].frames[0]);
        base.ResetAppliedUVs();
    }

    public override void ChooseInvokedScript(int state, IScriptSelector selector)
    {
        scriptWithMethodToInvoke = selector.SelectScript(scriptWithMethodToInvoke, ref methodToInvoke);
    }


    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UIRadioControlBase b = source as UIRadioControlBase;
        if (b == null)
            return;
        if ((flags & CopyFlags.State) != 0)
        {
            stateIndex = b.stateIndex;
            prevTransition = b.prevTransition;
            if (Application.isPlaying)
                Value = b.Value;
        }
        if ((flags & CopyFlags.Settings) != 0)
        {
            group = b.group;
            defaultValue = b.defaultValue;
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

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (isDeleted)
            return;
        if (!inputEnabled || IsHidden())
        {
            base.OnInput(ref ptr);
            return;
        }
        if (inputDelegate != null)
            inputDelegate(ref ptr);
        if (isDeleted || !inputEnabled || IsHidden())
        {
            if (!isDeleted)
                base.OnInput(ref ptr);
            return;
        }
        if (ptr.inputEvent == whenToInvoke)
        {
            Value = true;
            if (soundToPlay != null)
                soundToPlay.PlayOneShot(soundToPlay.clip);
            if (scriptWithMethodToInvoke != null)
                scriptWithMethodToInvoke.Invoke(methodToInvoke, delay);
        }
        int column = ControlSupport.LayerColumnFor(ref ptr, disableHoverEffect, collider, OverColumn, ActiveColumn, stateIndex);
        if (column != ControlSupport.NoColumn)
            SetLayerState(column);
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
        if (hasStarted)
            return;
        base.Start();
        layerLists = new SpriteRoot[][] { layers };
        stateIndex = LookFor(inputEnabled, value);
        if (Application.isPlaying)
        {
            ForEachTransition(t =>
            {
                t.SetSubject(gameObject);
                if (label != null)
                    t.AddSubject(label.gameObject);
            });
            layerStates = new int[layers.Length, LayerStateNames.Length];
            for (int j = 0; j < layers.Length; ++j)
            {
                for (int c = 0; c < LayerStateNames.Length; ++c)
                    layerStates[j, c] = -1;
                SpriteRoot layer = layers[j];
                if (layer == null)
                {
                    Debug.LogError(KitNames.MissingLayer(this));
                    continue;
                }
                for (int c = 0; c < LayerStateNames.Length; ++c)
                    layerStates[j, c] = layer.FindClipIndex(LayerStateNames[c]);
                GameObject layerObject = layer.gameObject;
                ForEachTransition(t => t.AddSubject(layerObject));
                int entry = layerStates[j, Mathf.Clamp(stateIndex, 0, 2)];
                if (entry == -1)
                    layer.SetHidden(true);
                else
                    layer.PlayClipByIndex(entry);
            }
            layerState = stateIndex;
        }
        if (collider == null)
            AddCollider();
        SetValue(value, true);
        if (useParentForGrouping && transform.parent != null)
            SetGroup(transform.parent.GetHashCode());
        else
            SetGroup(radioGroup);
        if (Batched() && IsHidden())
            SetHidden(true);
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

    public override void OnDestroy()
    {
        base.OnDestroy();
        RadioButtonGroup.MemberDestroyed(group, this);
        group = null;
    }

    public static UIRadioControlBase Create(string name, Vector3 pos) { return ControlSupport.NewObject<UIRadioControlBase>(name, pos); }

    public static UIRadioControlBase Create(string name, Vector3 pos, Quaternion rotation) { return ControlSupport.NewObject<UIRadioControlBase>(name, pos, rotation); }

    // The look of a button: disabled, else true or false by its value.
    public static int LookFor(bool enabled, bool value)
    {
        return !enabled ? DisabledLook : value ? TrueLook : FalseLook;
    }

    // Position, within the group of look k, of the transition from look p: each group holds the
    // transitions from the two other looks in ascending order; -1 when p is k (none starts).
    public static int TransitionIndex(int k, int p)
    {
        if (p == k)
            return -1;
        if (p < 0 || p > 2)
            return 0;
        return p < k ? p : p - 1;
    }

    void StartTransition(int look, int from)
    {
        int index = TransitionIndex(look, from);
        TransitionSet set = GetTransitions(look);
        if (index < 0 || set == null || set.list == null || index >= set.list.Length)
        {
            prevTransition = null;
            return;
        }
        prevTransition = set.list[index];
        prevTransition.Run();
    }

    // Shows layer column c: a layer with an entry takes the control's hidden flag and that state, a
    // layer without one is hidden.
    void SetLayerState(int c)
    {
        if (c == layerState)
            return;
        layerState = c;
        if (layerStates == null)
            return;
        for (int j = 0; j < layers.Length; ++j)
        {
            SpriteRoot layer = layers[j];
            if (layer == null)
                continue;
            int entry = layerStates[j, c];
            if (entry == -1)
            {
                layer.SetHidden(true);
                continue;
            }
            layer.SetHidden(IsHidden());
            layer.PlayClipByIndex(entry);
        }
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
