using TalmarEngine;

// An atlas sprite that only keeps its own clip definitions; the controls add it at run time for a
// second picture. Its clip list is fixed for the atlas tool.
public class AtlasSpriteAlt : AtlasSpriteBase
{
    public AtlasAnimDef[] clipDefs;

    public override void Awake()
    {
        if (clipDefs == null)
            clipDefs = new AtlasAnimDef[0];
        base.Awake();
        InitQuad();
    }

    public override AtlasAnimDef[] GetClipDefs() { return clipDefs; }
    public override void SetClipDefs(AtlasAnimDef[] defs) { clipDefs = defs; }
}
