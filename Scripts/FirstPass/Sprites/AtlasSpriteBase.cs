using TalmarEngine;

// The sprite whose frames are rectangles of an atlas, played as frame clips built from definitions.
[ContractShell]
public abstract class AtlasSpriteBase : SpriteBase, IAtlasSource
{
    public Texture2D[] packSources;
    public AtlasFrame[] packFrames;
    public bool packOption;
    [System.NonSerialized] public FrameClip[] clips;
    [System.NonSerialized] public FrameClip currentClip;

    public override void PlayClipByIndex(int index) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClipByIndex"); }
    public override int FindClipIndex(string name) { return ContractShellAttribute.NotBuilt<int>("AtlasSpriteBase.FindClipIndex"); }
    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return ContractShellAttribute.NotBuilt<Vector2>("AtlasSpriteBase.SourcePixelSize"); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Clear() { base.Clear(); }
    public override void Awake() { base.Awake(); }
    public override bool TickAnimation(float seconds) { return base.TickAnimation(seconds); }
    public override void RemoveFromTicker() { ContractShellAttribute.NotBuilt("AtlasSpriteBase.RemoveFromTicker"); }
    public override void AddToTicker() { ContractShellAttribute.NotBuilt("AtlasSpriteBase.AddToTicker"); }
    public override void StopClip() { base.StopClip(); }
    public override void PlayClipReverse(string name) { base.PlayClipReverse(name); }
    public override void PlayClipReverse(int index) { base.PlayClipReverse(index); }
    public override void PlayClip(string name) { base.PlayClip(name); }
    public override void PlayClip(int index) { base.PlayClip(index); }

    // New virtual slots, in slot order.
    public virtual void SetTintColor(Color color) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.SetTintColor"); }
    public virtual Color GetTintColor() { return ContractShellAttribute.NotBuilt<Color>("AtlasSpriteBase.GetTintColor"); }
    public virtual PIVOT GetPivot() { return ContractShellAttribute.NotBuilt<PIVOT>("AtlasSpriteBase.GetPivot"); }
    public virtual GameObject GetOwnerObject() { return ContractShellAttribute.NotBuilt<GameObject>("AtlasSpriteBase.GetOwnerObject"); }
    public virtual GameObject GetGameObject() { return ContractShellAttribute.NotBuilt<GameObject>("AtlasSpriteBase.GetGameObject"); }
    public virtual void SetAtlasUVs(Rect uvs) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.SetAtlasUVs"); }
    public virtual void Gather(AssetIdToPath idToPath, LoadAssetAtPath loadAsset, AssetPathToId pathToId) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.Gather"); }
    public virtual void SetPackOption(bool value) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.SetPackOption"); }
    public virtual bool GetPackOption() { return ContractShellAttribute.NotBuilt<bool>("AtlasSpriteBase.GetPackOption"); }
    public virtual Material GetAtlasMaterial(out string error) { error = null; return ContractShellAttribute.NotBuilt<Material>("AtlasSpriteBase.GetAtlasMaterial"); }
    public virtual bool HasFreeClipList() { return ContractShellAttribute.NotBuilt<bool>("AtlasSpriteBase.HasFreeClipList"); }
    public virtual void CopyWithClips(SpriteRoot source) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.CopyWithClips"); }
    public virtual AtlasAnimDef FirstClipDef() { return ContractShellAttribute.NotBuilt<AtlasAnimDef>("AtlasSpriteBase.FirstClipDef"); }
    public virtual AtlasFrame FirstFrame() { return ContractShellAttribute.NotBuilt<AtlasFrame>("AtlasSpriteBase.FirstFrame"); }
    public abstract void SetClipDefs(AtlasAnimDef[] defs);
    public abstract AtlasAnimDef[] GetClipDefs();

    public Texture2D[] GetPackSources() { return ContractShellAttribute.NotBuilt<Texture2D[]>("AtlasSpriteBase.GetPackSources"); }
    public AtlasFrame[] GetPackFrames() { return ContractShellAttribute.NotBuilt<AtlasFrame[]>("AtlasSpriteBase.GetPackFrames"); }

    // Playing.
    public void PlayClip(FrameClip clip, int startFrame) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClip"); }
    public void PlayClip(FrameClip clip) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClip"); }
    public void PlayClip(int index, int startFrame) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClip"); }
    public void PlayClip(string name, int startFrame) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClip"); }
    public void PlayClipReverse(FrameClip clip) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClipReverse"); }
    public void PlayClipReverse(FrameClip clip, int startFrame) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClipReverse"); }
    public void PlayClipReverse(int index, int startFrame) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClipReverse"); }
    public void PlayClipReverse(string name, int startFrame) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.PlayClipReverse"); }
    public void SwitchToClip(int index) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.SwitchToClip"); }
    public void SwitchToClip(string name) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.SwitchToClip"); }
    public void SwitchToClip(FrameClip clip) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.SwitchToClip"); }
    public void SetClipFrame(int frameIndex) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.SetClipFrame"); }
    public void ResumeClip() { ContractShellAttribute.NotBuilt("AtlasSpriteBase.ResumeClip"); }
    public FrameClip GetCurrentClip() { return ContractShellAttribute.NotBuilt<FrameClip>("AtlasSpriteBase.GetCurrentClip"); }
    public FrameClip GetClip(string name) { return ContractShellAttribute.NotBuilt<FrameClip>("AtlasSpriteBase.GetClip"); }
    public void Configure(float width, float height) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.Configure"); }
    public void Configure(float width, float height, Material material) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.Configure"); }

    // Replaces the clip definitions and rebuilds one frame clip per definition, as wake-up does.
    public void ReplaceClips(AtlasAnimDef[] defs) { ContractShellAttribute.NotBuilt("AtlasSpriteBase.ReplaceClips"); }
}
