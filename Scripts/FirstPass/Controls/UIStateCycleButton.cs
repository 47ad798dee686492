using TalmarEngine;

// A sprite control that steps through a list of states with a look each, the disabled state last;
// its layers follow the state and, unless told otherwise, the pointer hovering or pressing.
public class UIStateCycleButton : SpriteControlBase
{

    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef(TextStateToggle.FirstStateName), new AtlasAnimDef(KitNames.DisabledStateName) };
    public string[] stateLabels = new string[] { KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel };
    public TransitionSet[] transitions = new TransitionSet[]
    {
        new TransitionSet(new VexTransition[] { new VexTransition(StateListEdit.StateTransitionName) }),
        new TransitionSet(new VexTransition[] { new VexTransition(TextStateToggle.DisabledTransitionName) })
    };
    [System.NonSerialized] public VexTransition prevTransition;
    public SpriteRoot[] layers = new SpriteRoot[0];
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundToPlay;
    [System.NonSerialized] public int[,] layerStateTable;
    [System.NonSerialized] public int stateIndex;
    [System.NonSerialized] public bool stateChangeWhileDeactivated;
    public int defaultStateIndex;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;
    public bool disableHoverEffect;
    [System.NonSerialized] public int overColumn;
    [System.NonSerialized] public int activeColumn;
    [System.NonSerialized] public int layerColumn;

    public virtual void SetToggleState(string stateName) { SetToggleState(stateName, false); }

    public virtual void SetToggleState(string stateName, bool suppressTransition)
    {
        for (int i = 0; i < states.Length; ++i)
            if (states[i] != null && string.CompareOrdinal(states[i].clipName, stateName) == 0)
            {
                SetToggleState(i, suppressTransition);
                return;
            }
    }

    public virtual void SetToggleState(int state) { SetToggleState(state, false); }

    public virtual void SetToggleState(int state, bool suppressTransition)
    {
        state = StateListEdit.Wrap(state, states.Length);
        stateIndex = state;
        if (!gameObject.active)
        {
            stateChangeWhileDeactivated = true;
            if (valueChangedDelegate != null)
                valueChangedDelegate(this);
            return;
        }
        PlayClip(state);
        ApplyStateLabel(state);
        UpdateCollider();
        SetLayerState(state);
        ShowLayersFor(state, true);
        if (prevTransition != null)
            prevTransition.Halt();
        if (!suppressTransition)
        {
            prevTransition = EntryOf(state);
            if (prevTransition != null)
                prevTransition.Run();
        }
        if (valueChangedDelegate != null && !stateChangeWhileDeactivated)
            valueChangedDelegate(this);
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

    public override AtlasAnimDef[] GetClipDefs() { return states; }
    public override void SetClipDefs(AtlasAnimDef[] defs) { states = defs; }

    public override TransitionSet GetTransitions(int state) { return ControlSupport.TransitionAt(transitions, state); }

    public override TransitionSet[] Transitions { get { return transitions; } set { transitions = value; } }
    public override string GetStateLabel(int state) { return stateLabels[state]; }

    public override void SetStateLabel(int state, string label)
    {
        stateLabels[state] = label;
        if (state == stateIndex)
            ApplyStateLabel(state);
    }

    public override float EditorRowsBeforeStates(int state, bool inspector)
    {
        int pressed = StateListEdit.DrawStateRow(states.Length, state, inspector);
        if (pressed > 0)
        {
            int at = states.Length - 1;
            states = StateListEdit.InsertAt(states, at, new AtlasAnimDef(StateListEdit.NewStatePrefix + (states.Length - 1)));
            transitions = StateListEdit.InsertAt(transitions, at, StateListEdit.NewStateTransitions());
            stateLabels = StateListEdit.InsertAt(stateLabels, at, KitNames.NoChangeLabel);
        }
        else if (pressed < 0)
        {
            states = StateListEdit.RemoveAt(states, state);
            transitions = StateListEdit.RemoveAt(transitions, state);
            stateLabels = StateListEdit.RemoveAt(stateLabels, state);
            defaultStateIndex = StateListEdit.WrapIndex(defaultStateIndex, states.Length);
        }
        return StateListEdit.StateRowsHeight;
    }

    public override float EditorRowsAfterStates(int state)
    {
        if (state < 0 || state >= states.Length || states[state] == null)
            return StateListEdit.NameRowHeight;
        string edited = StateListEdit.DrawNameRow(states[state].clipName);
        if (state != states.Length - 1)
            states[state].clipName = edited;
        return StateListEdit.NameRowHeight;
    }

    public override void ChooseInvokedScript(int state, IScriptSelector selector)
    {
        scriptWithMethodToInvoke = selector.SelectScript(scriptWithMethodToInvoke, ref methodToInvoke);
    }

    // The sprite's first texture rectangle is the first frame of the default state.
    public override void ResetAppliedUVs()
    {
        int i = defaultStateIndex;
        if (states != null && i >= 0 && i < states.Length && states[i] != null && states[i].frames.Length > 0)
            frame = new SPRITE_FRAME(states[i].frames[0]);
        base.ResetAppliedUVs();
    }


    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UIStateCycleButton b = source as UIStateCycleButton;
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
        if (isDeleted)
            return;
        if (!inputEnabled || IsHidden())
        {
            base.OnInput(ref ptr);
            return;
        }
        if (ptr.inputEvent == whenToInvoke)
        {
            ToggleState();
            if (soundToPlay != null)
                soundToPlay.PlayOneShot(soundToPlay.clip);
            if (scriptWithMethodToInvoke != null)
                scriptWithMethodToInvoke.Invoke(methodToInvoke, delay);
        }
        int column = ControlSupport.LayerColumnFor(ref ptr, disableHoverEffect, collider, overColumn, activeColumn, stateIndex);
        if (column != ControlSupport.NoColumn)
            SetLayerState(column);
        base.OnInput(ref ptr);
    }

    public override void Awake()
    {
        base.Awake();
        TakeDefaultState();
    }

    void TakeDefaultState() { stateIndex = defaultStateIndex; }

    public override void Start()
    {
        if (hasStarted)
            return;
        base.Start();
        layerLists = new SpriteRoot[][] { layers };
        if (Application.isPlaying)
        {
            int columns = states.Length + 3;
            layerStateTable = new int[layers.Length, columns];
            overColumn = states.Length + 1;
            activeColumn = states.Length + 2;
            for (int j = 0; j < layers.Length; ++j)
                for (int c = 0; c < columns; ++c)
                    layerStateTable[j, c] = -1;
            for (int j = 0; j < layers.Length; ++j)
                if (layers[j] == null)
                    Debug.LogError(KitNames.MissingLayer(this));
            for (int i = 0; i < states.Length; ++i)
            {
                VexTransition entry = EntryOf(i);
                if (entry != null)
                    entry.SetSubject(gameObject);
                for (int j = 0; j < layers.Length; ++j)
                {
                    SpriteRoot layer = layers[j];
                    if (layer == null)
                        continue;
                    int found = states[i] == null ? -1 : layer.FindClipIndex(states[i].clipName);
                    layerStateTable[j, i] = found;
                    if (found == -1)
                        layer.SetHidden(true);
                    else
                    {
                        layer.PlayClipByIndex(found);
                        if (entry != null)
                            entry.AddSubject(layer.gameObject);
                    }
                }
                if (label != null && entry != null)
                    entry.AddSubject(label.gameObject);
            }
            for (int j = 0; j < layers.Length; ++j)
            {
                if (layers[j] == null)
                    continue;
                layerStateTable[j, overColumn] = layers[j].FindClipIndex(KitNames.OverStateName);
                layerStateTable[j, activeColumn] = layers[j].FindClipIndex(KitNames.ActiveStateName);
            }
            layerColumn = -1;
        }
        if (collider == null)
            AddCollider();
        SetToggleState(stateIndex, true);
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (stateChangeWhileDeactivated)
        {
            SetToggleState(stateIndex);
            stateChangeWhileDeactivated = false;
        }
    }

    public int StateIndex { get { return stateIndex; } }
    public string StateName { get { return states[stateIndex].clipName; } }

    public int ToggleState()
    {
        SetToggleState(stateIndex + 1);
        return stateIndex;
    }

    public void SetLayerState(int column)
    {
        if (column == layerColumn)
            return;
        layerColumn = column;
        if (layerStateTable == null || column < 0 || column >= layerStateTable.GetLength(1))
            return;
        for (int j = 0; j < layers.Length; ++j)
        {
            SpriteRoot layer = layers[j];
            if (layer == null)
                continue;
            int entry = layerStateTable[j, column];
            if (entry == -1)
                layer.SetHidden(true);
            else
            {
                layer.SetHidden(false);
                layer.PlayClipByIndex(entry);
            }
        }
    }

    public void DisableMe()
    {
        int last = states.Length - 1;
        PlayClip(last);
        ApplyStateLabel(last);
        ShowLayersFor(last, false);
        if (prevTransition != null)
            prevTransition.Halt();
        prevTransition = EntryOf(last);
        if (prevTransition != null)
            prevTransition.Run();
    }

    public static UIStateCycleButton Create(string name, Vector3 pos) { return ControlSupport.NewObject<UIStateCycleButton>(name, pos); }

    public static UIStateCycleButton Create(string name, Vector3 pos, Quaternion rotation) { return ControlSupport.NewObject<UIStateCycleButton>(name, pos, rotation); }

    VexTransition EntryOf(int state)
    {
        TransitionSet set = GetTransitions(state);
        return set == null || set.list == null || set.list.Length == 0 ? null : set.list[0];
    }

    // Every layer takes its entry for a state's column: hidden without one, else shown (hidden with
    // a hidden control when asked) and set to it.
    void ShowLayersFor(int state, bool followHidden)
    {
        if (layerStateTable == null || state >= layerStateTable.GetLength(1))
            return;
        for (int j = 0; j < layers.Length; ++j)
        {
            SpriteRoot layer = layers[j];
            if (layer == null)
                continue;
            int entry = layerStateTable[j, state];
            if (entry == -1)
            {
                layer.SetHidden(true);
                continue;
            }
            layer.SetHidden(followHidden && IsHidden());
            layer.PlayClipByIndex(entry);
        }
    }
}
