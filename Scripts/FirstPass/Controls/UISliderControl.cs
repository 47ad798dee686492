using TalmarEngine;

// A slider: a bar cut at the value, an empty part and a knob dragged along the bar.
public class UISliderControl : SpriteControlBase
{
    public const string KnobNormalState = "Knob Normal";
    public const string KnobOverState = "Knob Over";
    public const string KnobActiveState = "Knob Active";
    // The knob's object is the slider's name followed by this.
    public const string KnobSuffix = " - Knob";

    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    [System.NonSerialized] public AtlasSpriteAlt emptySprite;
    [System.NonSerialized] public UISliderThumb knob;
    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef(KitNames.FilledState), new AtlasAnimDef(KitNames.EmptyState), new AtlasAnimDef(KnobNormalState), new AtlasAnimDef(KnobOverState), new AtlasAnimDef(KnobActiveState) };
    public TransitionSet[] transitions = new TransitionSet[]
    {
        null, null,
        new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromOverTransition), new VexTransition(KitNames.FromActiveTransition), new VexTransition(KitNames.FromDisabledTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromNormalTransition), new VexTransition(KitNames.FromActiveTransition) }),
        new TransitionSet(new VexTransition[] { new VexTransition(KitNames.FromNormalTransition), new VexTransition(KitNames.FromOverTransition) })
    };
    public SpriteRoot[] filledLayers = new SpriteRoot[0];
    public SpriteRoot[] emptyLayers = new SpriteRoot[0];
    public SpriteRoot[] knobLayers = new SpriteRoot[0];
    [System.NonSerialized] public int[] filledLayerStates;
    [System.NonSerialized] public int[] emptyLayerStates;
    public float value;
    public float defaultValue;
    public float endInset;
    public Vector3 knobOffset = new Vector3(0f, 0f, -0.1f);
    public Vector2 knobSize;
    public Vector2 knobColliderScale = new Vector2(1f, 1f);
    [System.NonSerialized] public float startFraction;
    [System.NonSerialized] public float rangeFraction;

    public float Value
    {
        get { return value; }
        set
        {
            float v = Mathf.Clamp01(value);
            if (v == this.value)
                return;
            this.value = v;
            UpdateValue();
        }
    }

    public void UpdateValue()
    {
        if (knob == null)
            return;
        UpdateAppearance(startFraction + value * rangeFraction);
        knob.SetValue(value);
        Report();
    }

    public void KnobMoved(UISliderThumb knob, float value)
    {
        this.value = value;
        UpdateAppearance(startFraction + value * rangeFraction);
        Report();
    }

    public void UpdateAppearance(float t)
    {
        CropRight(t);
        if (emptySprite != null)
            emptySprite.CropLeft(1f - t);
        for (int i = 0; i < filledLayers.Length; ++i)
            if (filledLayers[i] != null)
                filledLayers[i].CropRight(t);
        for (int i = 0; i < emptyLayers.Length; ++i)
            if (emptyLayers[i] != null)
                emptyLayers[i].CropLeft(1f - t);
    }

    public UISliderThumb Knob { get { return knob; } }

    // The knob's place at value 0 in the slider's space: on the bar's vertical middle, endInset in
    // from its left edge, for every pivot (the frame-defined pivot places the quad as Middle does).
    public Vector3 KnobOrigin()
    {
        float w = quadWidth, h = quadHeight, e = endInset;
        switch ((int)pivot)
        {
            case 0: return new Vector3(e, -h / 2f, 0f);
            case 1: return new Vector3(-w / 2f + e, -h / 2f, 0f);
            case 2: return new Vector3(-w + e, -h / 2f, 0f);
            case 3: return new Vector3(e, 0f, 0f);
            case 4: return new Vector3(-w / 2f + e, 0f, 0f);
            case 5: return new Vector3(-w + e, 0f, 0f);
            case 6: return new Vector3(e, h / 2f, 0f);
            case 7: return new Vector3(-w / 2f + e, h / 2f, 0f);
            case 8: return new Vector3(-w + e, h / 2f, 0f);
            case 9: return new Vector3(-w / 2f + e, 0f, 0f);
            default: return Vector3.zero;
        }
    }

    public override bool inputEnabled
    {
        set
        {
            base.inputEnabled = value;
            if (knob != null)
                knob.inputEnabled = value;
        }
    }

    public override void SetInputDelegate(InputDelegate del)
    {
        if (knob != null)
            knob.SetInputDelegate(del);
        base.SetInputDelegate(del);
    }

    public override void AddInputDelegate(InputDelegate del)
    {
        if (knob != null)
            knob.AddInputDelegate(del);
        base.AddInputDelegate(del);
    }

    public override void RemoveInputDelegate(InputDelegate del)
    {
        if (knob != null)
            knob.RemoveInputDelegate(del);
        base.RemoveInputDelegate(del);
    }

    public override IUIObjectContainer Container
    {
        set
        {
            if (!ReferenceEquals(value, container))
            {
                if (container != null)
                {
                    if (emptySprite != null)
                        container.RemoveChild(emptySprite.gameObject);
                    if (knob != null)
                        container.RemoveChild(knob.gameObject);
                }
                if (value != null)
                {
                    if (emptySprite != null)
                        value.AddChild(emptySprite.gameObject);
                    if (knob != null)
                        value.AddChild(knob.gameObject);
                }
            }
            base.Container = value;
        }
    }

    public override void Resize(float width, float height)
    {
        base.Resize(width, height);
        if (knob != null)
        {
            knob.SetOrigin(KnobOrigin());
            knob.MaxTravel = width - 2f * endInset;
            knob.SetValue(value);
        }
        if (emptySprite != null)
            emptySprite.Resize(width, height);
    }

    public override void SetHidden(bool hidden)
    {
        base.SetHidden(hidden);
        if (emptySprite != null)
            emptySprite.SetHidden(hidden);
        if (knob != null)
            knob.SetHidden(hidden);
    }

    public override void SetTint(Color color)
    {
        base.SetTint(color);
        if (emptySprite != null)
            emptySprite.SetTint(color);
        if (knob != null)
            knob.SetTint(color);
    }

    public override void ClearClip()
    {
        if (clipExempt)
            return;
        base.ClearClip();
        if (emptySprite != null)
            emptySprite.ClearClip();
        if (knob != null)
            knob.ClearClip();
    }

    public override bool IsClipped
    {
        set
        {
            if (clipExempt)
                return;
            base.IsClipped = value;
            if (emptySprite != null)
                emptySprite.IsClipped = value;
            if (knob != null)
                knob.IsClipped = value;
        }
    }

    public override Rect3D ClipRegion
    {
        set
        {
            if (clipExempt)
                return;
            base.ClipRegion = value;
            if (emptySprite != null)
                emptySprite.ClipRegion = value;
            if (knob != null)
                knob.ClipRegion = value;
        }
    }

    public override AtlasAnimDef[] GetClipDefs() { return states; }
    public override void SetClipDefs(AtlasAnimDef[] defs) { states = defs; }
    public override TransitionSet[] Transitions { get { return transitions; } set { transitions = value; } }

    public override TransitionSet GetTransitions(int state) { return ControlSupport.TransitionAt(transitions, state); }

    public override void ResetAppliedUVs()
    {
        if (states != null && states.Length > 0 && states[0] != null && states[0].frames.Length > 0)
            frame = new SPRITE_FRAME(states[0].frames[0]);
        base.ResetAppliedUVs();
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UISliderControl b = source as UISliderControl;
        if (b == null)
            return;
        if ((flags & CopyFlags.Invocation) != 0)
        {
            scriptWithMethodToInvoke = b.scriptWithMethodToInvoke;
            methodToInvoke = b.methodToInvoke;
        }
        if ((flags & CopyFlags.Settings) != 0)
        {
            defaultValue = b.defaultValue;
            endInset = b.endInset;
            knobOffset = b.knobOffset;
            knobSize = b.knobSize;
            knobColliderScale = b.knobColliderScale;
        }
        if ((flags & CopyFlags.Appearance) != 0 && Application.isPlaying)
        {
            if (emptySprite != null && b.emptySprite != null)
                emptySprite.Copy(b.emptySprite);
            if (knob != null && b.knob != null)
                knob.Copy(b.knob);
            startFraction = b.startFraction;
            rangeFraction = b.rangeFraction;
        }
        if ((flags & CopyFlags.State) != 0)
            Value = b.value;
    }

    public override void ChooseInvokedScript(int state, IScriptSelector selector)
    {
        scriptWithMethodToInvoke = selector.SelectScript(scriptWithMethodToInvoke, ref methodToInvoke);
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
        layerLists = new SpriteRoot[][] { filledLayers, emptyLayers };
        if (Application.isPlaying)
        {
            // A bar without width has no inset to speak of (rather than a ratio that is not a number).
            startFraction = quadWidth != 0f ? endInset / quadWidth : 0f;
            rangeFraction = 1f - 2f * startFraction;
            filledLayerStates = LayerStates(filledLayers, KitNames.FilledLayerState);
            emptyLayerStates = LayerStates(emptyLayers, KitNames.EmptyLayerState);
            MakeKnob();
            MakeEmptyPart();
            if (container != null)
            {
                container.AddChild(knob.gameObject);
                container.AddChild(emptySprite.gameObject);
            }
            PlayClip(0);
            value = -1f;
            Value = defaultValue;
        }
        if (Batched() && IsHidden())
            SetHidden(true);
    }

    public static UISliderControl Create(string name, Vector3 pos) { return ControlSupport.NewObject<UISliderControl>(name, pos); }

    public static UISliderControl Create(string name, Vector3 pos, Quaternion rotation) { return ControlSupport.NewObject<UISliderControl>(name, pos, rotation); }

    void Report()
    {
        if (scriptWithMethodToInvoke != null)
            scriptWithMethodToInvoke.Invoke(methodToInvoke, 0f);
        if (valueChangedDelegate != null)
            valueChangedDelegate(this);
    }

    int[] LayerStates(SpriteRoot[] layers, string stateName)
    {
        int[] found = new int[layers.Length];
        for (int i = 0; i < layers.Length; ++i)
        {
            if (layers[i] == null)
            {
                Debug.LogError(KitNames.MissingLayer(this));
                found[i] = -1;
                continue;
            }
            found[i] = layers[i].FindClipIndex(stateName);
            if (found[i] != -1)
                layers[i].PlayClipByIndex(found[i]);
        }
        return found;
    }

    GameObject Part(string partName, Vector3 localPosition)
    {
        GameObject go = new GameObject(partName);
        go.transform.parent = transform;
        go.transform.localPosition = localPosition;
        go.transform.localRotation = Quaternion.identity;
        go.transform.localScale = Vector3.one;
        go.layer = gameObject.layer;
        return go;
    }

    // A part drawn with the slider: its material, or a place in the slider's sprite mesh builder.
    void SharePainting(SpriteRoot part, int layerAbove)
    {
        if (!Batched())
        {
            if (renderer != null)
                part.SetMaterial(renderer.sharedMaterial);
        }
        else if (batcher == null)
        {
            Debug.LogError(KitNames.NoBatcher(this));
        }
        else
        {
            part.SetBatched(true);
            batcher.Attach(part);
            part.SetSortLayer(sortLayer + layerAbove);
        }
    }

    void MakeKnob()
    {
        GameObject go = Part(name + KnobSuffix, KnobOrigin());
        knob = (UISliderThumb)go.AddComponent(typeof(UISliderThumb));
        knob.SetFacingPlane(facingPlane);
        knob.SetOffset(knobOffset);
        knob.keepAcrossLevels = keepAcrossLevels;
        knob.SetPixelInset(pixelInset);
        SharePainting(knob, 1);
        knob.sizeFromFrame = sizeFromFrame;
        if (matchScreenPixels)
            knob.matchScreenPixels = true;
        else
            knob.Configure(knobSize.x, knobSize.y);
        knob.clipExempt = clipExempt;
        knob.SetTint(tint);
        knob.SetColliderScale(knobColliderScale);
        knob.Slider = this;
        knob.MaxTravel = quadWidth - 2f * endInset;
        knob.SetInputDelegate(inputDelegate);
        for (int i = 0; i < 3 && i + 2 < transitions.Length; ++i)
            knob.transitions[i] = transitions[i + 2];
        knob.layers = knobLayers;
        for (int i = 0; i < knobLayers.Length; ++i)
            if (knobLayers[i] != null)
                knobLayers[i].transform.parent = go.transform;
        for (int i = 0; i < 3 && i + 2 < states.Length; ++i)
            if (states[i + 2] != null)
                knob.states[i].CopyFrom(states[i + 2]);
        knob.ReplaceClips(knob.states);
        knob.Setup();
        knob.ViewCamera = ViewCamera;
        knob.SetHidden(IsHidden());
        if (!inputEnabled)
            knob.inputEnabled = false;
    }

    void MakeEmptyPart()
    {
        GameObject go = Part(name + KitNames.EmptyPartSuffix, Vector3.zero);
        emptySprite = (AtlasSpriteAlt)go.AddComponent(typeof(AtlasSpriteAlt));
        emptySprite.SetFacingPlane(facingPlane);
        emptySprite.keepAcrossLevels = keepAcrossLevels;
        emptySprite.matchScreenPixels = matchScreenPixels;
        emptySprite.sizeFromFrame = sizeFromFrame;
        emptySprite.clipExempt = clipExempt;
        emptySprite.SetPixelInset(pixelInset);
        SharePainting(emptySprite, 0);
        emptySprite.SetTint(tint);
        emptySprite.SetPivot(pivot);
        emptySprite.Configure(quadWidth, quadHeight, quadMesh != null ? quadMesh.Material : null);
        if (states.Length > 1 && states[1] != null && states[1].frames.Length > 0)
        {
            AtlasAnimDef look = new AtlasAnimDef();
            look.CopyFrom(states[1]);
            emptySprite.ReplaceClips(new AtlasAnimDef[] { look });
            emptySprite.PlayClip(0);
        }
        emptySprite.ViewCamera = ViewCamera;
        emptySprite.SetHidden(IsHidden());
    }
}
