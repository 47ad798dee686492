using TalmarEngine;

// An atlas sprite that only keeps its own clip definitions.
[ContractShell]
public class AtlasSpriteAlt : AtlasSpriteBase
{
    public AtlasAnimDef[] clipDefs;

    public override void InitQuad() { base.InitQuad(); }
    public override void Awake() { base.Awake(); }
    public override AtlasAnimDef[] GetClipDefs() { return ContractShellAttribute.NotBuilt<AtlasAnimDef[]>("AtlasSpriteAlt.GetClipDefs"); }
    public override void SetClipDefs(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("AtlasSpriteAlt.SetClipDefs"); }
}
