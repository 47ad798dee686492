using TalmarEngine;

// A slider: a bar cut at the value, an empty part and a knob dragged along the bar.
[ContractShell]
public class UISliderControl : SpriteControlBase
{
    public MonoBehaviour scriptWithMethodToInvoke;
    public string methodToInvoke = "";
    [System.NonSerialized] public AtlasSpriteAlt emptySprite;
    [System.NonSerialized] public UISliderThumb knob;
    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef("Filled"), new AtlasAnimDef("Empty"), new AtlasAnimDef("Knob Normal"), new AtlasAnimDef("Knob Over"), new AtlasAnimDef("Knob Active") };
    public TransitionSet[] transitions = new TransitionSet[] { null, null, new TransitionSet(new VexTransition[] { new VexTransition("From Over"), new VexTransition("From Active"), new VexTransition("From Disabled") }), new TransitionSet(new VexTransition[] { new VexTransition("From Normal"), new VexTransition("From Active") }), new TransitionSet(new VexTransition[] { new VexTransition("From Normal"), new VexTransition("From Over") }) };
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

    public float Value { get { return ContractShellAttribute.NotBuilt<float>("UISliderControl.Value"); } set { ContractShellAttribute.NotBuilt("UISliderControl.Value"); } }
    public void UpdateValue() { ContractShellAttribute.NotBuilt("UISliderControl.UpdateValue"); }
    public void KnobMoved(UISliderThumb knob, float value) { ContractShellAttribute.NotBuilt("UISliderControl.KnobMoved"); }
    public void UpdateAppearance(float t) { ContractShellAttribute.NotBuilt("UISliderControl.UpdateAppearance"); }
    public UISliderThumb Knob { get { return ContractShellAttribute.NotBuilt<UISliderThumb>("UISliderControl.Knob"); } }
    public Vector3 KnobOrigin() { return ContractShellAttribute.NotBuilt<Vector3>("UISliderControl.KnobOrigin"); }
    public override bool inputEnabled { get { return base.inputEnabled; } set { base.inputEnabled = value; } }
    public override void SetInputDelegate(InputDelegate del) { base.SetInputDelegate(del); }
    public override void AddInputDelegate(InputDelegate del) { base.AddInputDelegate(del); }
    public override void RemoveInputDelegate(InputDelegate del) { base.RemoveInputDelegate(del); }
    public override IUIObjectContainer Container { get { return base.Container; } set { base.Container = value; } }
    public override void Resize(float width, float height) { base.Resize(width, height); }
    public override void SetHidden(bool hidden) { base.SetHidden(hidden); }
    public override void SetTint(Color color) { base.SetTint(color); }
    public override void ClearClip() { base.ClearClip(); }
    public override bool IsClipped { get { return base.IsClipped; } set { base.IsClipped = value; } }
    public override Rect3D ClipRegion { get { return base.ClipRegion; } set { base.ClipRegion = value; } }
    public override AtlasAnimDef[] GetClipDefs() { return ContractShellAttribute.NotBuilt<AtlasAnimDef[]>("UISliderControl.GetClipDefs"); }
    public override void SetClipDefs(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("UISliderControl.SetClipDefs"); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("UISliderControl.Transitions"); } set { ContractShellAttribute.NotBuilt("UISliderControl.Transitions"); } }
    public override TransitionSet GetTransitions(int state) { return base.GetTransitions(state); }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public override void ChooseInvokedScript(int state, IScriptSelector selector) { base.ChooseInvokedScript(state, selector); }
    public override void Awake() { base.Awake(); }
    public override void Start() { base.Start(); }
    public static UISliderControl Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UISliderControl>("UISliderControl.Create"); }
    public static UISliderControl Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UISliderControl>("UISliderControl.Create"); }
}
