using TalmarEngine;

// A bar that shows a fraction: a filled part cut on the right and an empty part cut on the left.
[ContractShell]
public class UIFillBar : SpriteControlBase
{
    [System.NonSerialized] public AtlasSpriteAlt emptySprite;
    public AtlasAnimDef[] states = new AtlasAnimDef[] { new AtlasAnimDef("Filled"), new AtlasAnimDef("Empty") };
    public SpriteRoot[] filledLayers = new SpriteRoot[0];
    public SpriteRoot[] emptyLayers = new SpriteRoot[0];
    [System.NonSerialized] public int[] filledLayerStates;
    [System.NonSerialized] public int[] emptyLayerStates;
    public float value;

    public float Value { get { return ContractShellAttribute.NotBuilt<float>("UIFillBar.Value"); } set { ContractShellAttribute.NotBuilt("UIFillBar.Value"); } }
    public void UpdateProgress() { ContractShellAttribute.NotBuilt("UIFillBar.UpdateProgress"); }
    public override AtlasAnimDef[] GetClipDefs() { return ContractShellAttribute.NotBuilt<AtlasAnimDef[]>("UIFillBar.GetClipDefs"); }
    public override void SetClipDefs(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("UIFillBar.SetClipDefs"); }
    public override TransitionSet GetTransitions(int state) { return base.GetTransitions(state); }
    public override TransitionSet[] Transitions { get { return ContractShellAttribute.NotBuilt<TransitionSet[]>("UIFillBar.Transitions"); } set { ContractShellAttribute.NotBuilt("UIFillBar.Transitions"); } }
    public override void OnInput(ref POINTER_INFO ptr) { base.OnInput(ref ptr); }
    public override void Resize(float width, float height) { base.Resize(width, height); }
    public override void SetHidden(bool hidden) { base.SetHidden(hidden); }
    public override void SetTint(Color color) { base.SetTint(color); }
    public override void ClearClip() { base.ClearClip(); }
    public override bool IsClipped { get { return base.IsClipped; } set { base.IsClipped = value; } }
    public override Rect3D ClipRegion { get { return base.ClipRegion; } set { base.ClipRegion = value; } }
    public override IUIObjectContainer Container { get { return base.Container; } set { base.Container = value; } }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Copy(SpriteRoot source, CopyFlags flags) { base.Copy(source, flags); }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }
    public override void Start() { base.Start(); }
    public static UIFillBar Create(string name, Vector3 pos) { return ContractShellAttribute.NotBuilt<UIFillBar>("UIFillBar.Create"); }
    public static UIFillBar Create(string name, Vector3 pos, Quaternion rotation) { return ContractShellAttribute.NotBuilt<UIFillBar>("UIFillBar.Create"); }
}
