using TalmarEngine;

// A button with four looks (normal, over, active, disabled), transitions between them, layer sprites
// that follow its look, and an action invoked on the chosen pointer event.
public class UIPushButton : SpriteControlBase
{
    public AtlasAnimDef[] states = new AtlasAnimDef[]
    {
        new AtlasAnimDef(KitNames.NormalStateName), new AtlasAnimDef(KitNames.OverStateName),
        new AtlasAnimDef(KitNames.ActiveStateName), new AtlasAnimDef(KitNames.DisabledStateName)
    };
    public TransitionSet[] transitions = new TransitionSet[]
    {
        new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromOverTransition), new VexTransition(KitNames.FromActiveTransition), new VexTransition(KitNames.FromDisabledTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromNormalTransition), new VexTransition(KitNames.FromActiveTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromNormalTransition), new VexTransition(KitNames.FromOverTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromNormalTransition), new VexTransition(KitNames.FromOverTransition), new VexTransition(KitNames.FromActiveTransition) })
    };
    [System.NonSerialized] public VexTransition prevTransition;
    public string[] stateLabels = new string[] { KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel, KitNames.NoChangeLabel };
    public SpriteRoot[] layers = new SpriteRoot[0];
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    public AudioSource soundOnOver;
    public AudioSource soundOnClick;
    [System.NonSerialized] public VexTransition pendingTransition;
    [System.NonSerialized] public int[,] layerStates;
    [System.NonSerialized] public int controlState;
    public POINTER_INFO.EVENT_KIND whenToInvoke = POINTER_INFO.EVENT_KIND.Tap;
    public float delay;
    public bool invokeWhileActive;
    public bool waitForActiveTransition;
    [System.NonSerialized] public bool endListenerAttached;
    [System.NonSerialized] public int pendingState;

    public virtual void SetControlState(int state, bool suppressTransition)
    {
        if (controlState == state)
            return;
        if (waitForActiveTransition && WaitsForActive())
        {
            DeferStateChange(state, (int)ButtonState.Active, suppressTransition);
            return;
        }
        int old = controlState;
        controlState = state;
        if (clips != null && state >= 0 && state < clips.Length && clips[state].FrameCount > 0)
            PlayClip(state);
        ApplyStateLabel(state);
        if (this == null)
            return;
        m_inputEnabled = state != (int)ButtonState.Disabled;
        UpdateCollider();
        ShowLayers(state);
        if (prevTransition != null)
            prevTransition.Halt();
        StartStateTransition(state, old, suppressTransition);
    }

    public virtual void SetControlState(int state) { SetControlState(state, false); }

    public override AtlasAnimDef[] GetClipDefs() { return states; }
    public override void SetClipDefs(AtlasAnimDef[] defs) { states = defs; }
    public override TransitionSet[] Transitions { get { return transitions; } set { transitions = value; } }

    public override TransitionSet GetTransitions(int state) { return ControlSupport.TransitionAt(transitions, state); }

    public override string GetStateLabel(int state) { return stateLabels[state]; }

    public override void SetStateLabel(int state, string label)
    {
        stateLabels[state] = label;
        if (state == controlState)
            ApplyStateLabel(state);
    }

    public override void ChooseInvokedScript(int state, IScriptSelector selector)
    {
        scriptWithMethodToInvoke = selector.SelectScript(scriptWithMethodToInvoke, ref methodToInvoke);
    }

    public override bool inputEnabled
    {
        get { return m_inputEnabled; }
        set
        {
            bool was = m_inputEnabled;
            m_inputEnabled = value;
            if (!value)
                SetControlState((int)ButtonState.Disabled);
            else if (!was)
                SetControlState((int)ButtonState.Normal);
        }
    }

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (isDeleted)
            return;
        if (!m_inputEnabled || isHidden)
        {
            base.OnInput(ref ptr);
            return;
        }
        if (inputDelegate != null)
        {
            inputDelegate(ref ptr);
            // The delegate is a script: the button may be gone or switched off after it.
            if (this == null || isDeleted)
                return;
            if (!m_inputEnabled || isHidden)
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
            if (entered && soundOnOver != null)
                soundOnOver.PlayOneShot(soundOnOver.clip);
        }
        if (this == null)
            return;
        base.OnInput(ref ptr);
        if (this == null || !ControlSupport.Fires(ref ptr, invokeWhileActive, controlState, whenToInvoke))
            return;
        if (ptr.inputEvent == whenToInvoke && soundOnClick != null)
            soundOnClick.PlayOneShot(soundOnClick.clip);
        if (scriptWithMethodToInvoke != null)
            scriptWithMethodToInvoke.Invoke(methodToInvoke, delay);
        if (valueChangedDelegate != null)
            valueChangedDelegate(this);
    }

    public override void Start()
    {
        if (HasStarted())
            return;
        base.Start();
        if (Application.isPlaying)
        {
            layerLists = new SpriteRoot[][] { layers };
            ForEachTransition((set, t) =>
            {
                t.SetSubject(gameObject);
                if (label != null)
                    t.AddSubject(label.gameObject);
            });
            int count = layers != null ? layers.Length : 0;
            layerStates = new int[count, 4];
            for (int i = 0; i < count; i++)
            {
                for (int s = 0; s < 4; s++)
                    layerStates[i, s] = -1;
                SpriteRoot layer = layers[i];
                if (layer == null)
                {
                    Debug.LogError(KitNames.MissingLayer(this));
                    continue;
                }
                layerStates[i, 0] = layer.FindClipIndex(KitNames.NormalLayerState);
                layerStates[i, 1] = layer.FindClipIndex(KitNames.OverLayerState);
                layerStates[i, 2] = layer.FindClipIndex(KitNames.ActiveLayerState);
                layerStates[i, 3] = layer.FindClipIndex(KitNames.DisabledLayerState);
                for (int s = 0; s < 4; s++)
                {
                    if (layerStates[i, s] == -1 || transitions == null || s >= transitions.Length || transitions[s] == null)
                        continue;
                    foreach (VexTransition t in transitions[s].list)
                        if (t != null)
                            t.AddSubject(layer.gameObject);
                }
                ShowLayer(i, controlState);
            }
            if (collider == null)
                AddCollider();
            if (clips != null && controlState >= 0 && controlState < clips.Length)
                PlayClip(controlState);
        }
        if (batched && isHidden)
            SetHidden(true);
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (!Application.isPlaying || !hasStarted)
            return;
        controlState = -1;
        SetControlState(m_inputEnabled ? (int)ButtonState.Normal : (int)ButtonState.Disabled, true);
    }

    // The waiting change is dropped before the animations on the button are stopped: stopping them
    // ends the transition into Active, whose end would otherwise apply the change.
    public override void OnDisable()
    {
        DropDeferredChange();
        base.OnDisable();
        if (AnimationRunner.Exists && !isDeleted)
        {
            bool waits = waitForActiveTransition;
            waitForActiveTransition = false;
            if (prevTransition != null && prevTransition.IsRunning())
                prevTransition.Complete();
            waitForActiveTransition = waits;
        }
        prevTransition = null;
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        var other = source as UIPushButton;
        if (other == null)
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
            soundOnOver = other.soundOnOver;
            soundOnClick = other.soundOnClick;
        }
        if ((flags & CopyFlags.Settings) != 0)
            invokeWhileActive = other.invokeWhileActive;
    }

    // A label made now is animated by every transition too.
    public override string Text
    {
        get { return text; }
        set
        {
            bool hadLabel = label != null;
            base.Text = value;
            if (this == null || hadLabel || label == null || !Application.isPlaying)
                return;
            GameObject shown = label.gameObject;
            ForEachTransition((set, t) => t.AddSubject(shown));
        }
    }

    public override void ResetAppliedUVs()
    {
        if (states != null && states.Length > 0 && states[0] != null && states[0].frames != null && states[0].frames.Length > 0)
            frame = new SPRITE_FRAME(states[0].frames[0]);
        appliedUVs = frame.uvRect;
    }

    public int ControlState { get { return controlState; } }

    public static UIPushButton Create(string name, Vector3 pos) { return NewSpriteObject<UIPushButton>(name, pos); }

    public static UIPushButton Create(string name, Vector3 pos, Quaternion rotation)
    {
        return NewSpriteObject<UIPushButton>(name, pos, rotation);
    }

    // ---- Helpers.

    // The position, in the group of the new look, of the transition from the old one.
    internal static int TransitionIndex(int into, int from)
    {
        switch (into)
        {
            case (int)ButtonState.Normal:
                return from == (int)ButtonState.Active ? 1 : from == (int)ButtonState.Disabled ? 2 : 0;
            case (int)ButtonState.Over:
            case (int)ButtonState.Active:
                return from == (into == (int)ButtonState.Over ? (int)ButtonState.Active : (int)ButtonState.Over) ? 1 : 0;
            case (int)ButtonState.Disabled:
                return from == (int)ButtonState.Over ? 1 : from == (int)ButtonState.Active ? 2 : 0;
        }
        return 0;
    }

    VexTransition ChosenTransition(int into, int from)
    {
        TransitionSet set = GetTransitions(into);
        if (set == null || set.list == null || set.list.Length == 0)
            return null;
        int i = TransitionIndex(into, from);
        return i < set.list.Length ? set.list[i] : null;
    }

    // Whether the last transition is the one into Active (from Normal or Over) and still runs.
    bool WaitsForActive()
    {
        if (prevTransition == null)
            return false;
        TransitionSet active = GetTransitions((int)ButtonState.Active);
        if (active == null || active.list == null)
            return false;
        bool intoActive = (active.list.Length > 0 && prevTransition == active.list[0]) ||
                          (active.list.Length > 1 && prevTransition == active.list[1]);
        return intoActive && prevTransition.IsRunning();
    }

    void StartStateTransition(int into, int from, bool suppress)
    {
        prevTransition = ChosenTransition(into, from);
        if (prevTransition == null || prevTransition.kinds == null || prevTransition.kinds.Length == 0)
        {
            prevTransition = null;
            return;
        }
        prevTransition.Run();
        if (suppress && prevTransition != null)
            prevTransition.Complete();
    }

    void DeferStateChange(int state, int from, bool suppress)
    {
        if (isDeleted)
            return;
        pendingTransition = ChosenTransition(state, from);
        pendingState = state;
        if (suppress)
        {
            VexTransition pending = pendingTransition;
            if (prevTransition != null)
                prevTransition.Complete();
            if (this == null || isDeleted)
                return;
            prevTransition = pending;
            if (prevTransition != null)
            {
                prevTransition.Run();
                if (prevTransition != null)
                    prevTransition.Complete();
            }
            return;
        }
        if (!endListenerAttached && prevTransition != null)
        {
            prevTransition.AddCompletedHandler(OnActiveTransitionEnded);
            endListenerAttached = true;
        }
    }

    void OnActiveTransitionEnded(VexTransition t)
    {
        t.RemoveCompletedHandler(OnActiveTransitionEnded);
        if (isDeleted)
            return;
        prevTransition = null;
        pendingTransition = null;
        endListenerAttached = false;
        SetControlState(pendingState);
    }

    void DropDeferredChange()
    {
        if (!endListenerAttached)
            return;
        if (prevTransition != null)
            prevTransition.RemoveCompletedHandler(OnActiveTransitionEnded);
        endListenerAttached = false;
        pendingTransition = null;
    }

    // Each layer shows its state for the look, or hides when it has none; a missing layer is
    // reported once, at start, and skipped here.
    void ShowLayers(int state)
    {
        if (layers == null || layerStates == null)
            return;
        for (int i = 0; i < layers.Length && i < layerStates.GetLength(0); i++)
            ShowLayer(i, state);
    }

    void ShowLayer(int i, int state)
    {
        SpriteRoot layer = layers[i];
        if (layer == null || state < 0 || state >= 4)
            return;
        int index = layerStates[i, state];
        if (index != -1)
        {
            layer.SetHidden(isHidden);
            layer.PlayClipByIndex(index);
        }
        else
        {
            layer.SetHidden(true);
        }
    }

    void ForEachTransition(System.Action<TransitionSet, VexTransition> act)
    {
        if (transitions == null)
            return;
        foreach (TransitionSet set in transitions)
        {
            if (set == null || set.list == null)
                continue;
            foreach (VexTransition t in set.list)
                if (t != null)
                    act(set, t);
        }
    }
}
