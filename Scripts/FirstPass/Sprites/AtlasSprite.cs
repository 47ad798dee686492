using TalmarEngine;

// The atlas sprite with a static frame and a free list of clips.
[ContractShell]
public class AtlasSprite : AtlasSpriteBase
{
    public string staticPath = "";
    public string staticId = "";
    public AtlasFrame staticRecord = new AtlasFrame();
    public AtlasAnimDef[] clipDefs;
    [System.NonSerialized] public SPRITE_FRAME staticFrame;

    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return base.SourcePixelSize(idToPath, loadAsset); }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void InitQuad() { base.InitQuad(); }
    public override void Start() { base.Start(); }
    public override void Awake() { base.Awake(); }
    public override void Gather(AssetIdToPath idToPath, LoadAssetAtPath loadAsset, AssetPathToId pathToId) { base.Gather(idToPath, loadAsset, pathToId); }
    public override AtlasFrame FirstFrame() { return base.FirstFrame(); }
    public override AtlasAnimDef[] GetClipDefs() { return ContractShellAttribute.NotBuilt<AtlasAnimDef[]>("AtlasSprite.GetClipDefs"); }
    public override void SetClipDefs(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("AtlasSprite.SetClipDefs"); }
    public override bool HasFreeClipList() { return base.HasFreeClipList(); }
    public override AtlasAnimDef FirstClipDef() { return base.FirstClipDef(); }

    public void AddClip(FrameClip clip) { ContractShellAttribute.NotBuilt("AtlasSprite.AddClip"); }
    public static AtlasSprite Create(string name, Vector3 position) { return ContractShellAttribute.NotBuilt<AtlasSprite>("AtlasSprite.Create"); }
    public static AtlasSprite Create(string name, Vector3 position, Quaternion rotation) { return ContractShellAttribute.NotBuilt<AtlasSprite>("AtlasSprite.Create"); }
}
