using TalmarEngine;

// A sprite animated by chains of grid clips cut from its texture in pixels.
[ContractShell]
public class MultiFrameSprite : SpriteBase
{
    public ClipChain[] chains;
    public ClipChain currentChain;
    public Vector2 pixelOrigin;
    public Vector2 pixelExtent;

    public override void EditorSync() { base.EditorSync(); }
    public override void PlayClipByIndex(int index) { ContractShellAttribute.NotBuilt("MultiFrameSprite.PlayClipByIndex"); }
    public override int FindClipIndex(string name) { return ContractShellAttribute.NotBuilt<int>("MultiFrameSprite.FindClipIndex"); }
    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return ContractShellAttribute.NotBuilt<Vector2>("MultiFrameSprite.SourcePixelSize"); }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Clear() { base.Clear(); }
    public override void InitQuad() { base.InitQuad(); }
    public override void Start() { base.Start(); }
    public override void Awake() { base.Awake(); }
    public override bool TickAnimation(float seconds) { return base.TickAnimation(seconds); }
    public override void RemoveFromTicker() { ContractShellAttribute.NotBuilt("MultiFrameSprite.RemoveFromTicker"); }
    public override void AddToTicker() { ContractShellAttribute.NotBuilt("MultiFrameSprite.AddToTicker"); }
    public override void StopClip() { base.StopClip(); }
    public override void PlayClipReverse(string name) { base.PlayClipReverse(name); }
    public override void PlayClipReverse(int index) { base.PlayClipReverse(index); }
    public override void PlayClip(string name) { base.PlayClip(name); }
    public override void PlayClip(int index) { base.PlayClip(index); }

    public void PlayClip(ClipChain chain) { ContractShellAttribute.NotBuilt("MultiFrameSprite.PlayClip"); }
    public void PlayClipReverse(ClipChain chain) { ContractShellAttribute.NotBuilt("MultiFrameSprite.PlayClipReverse"); }
    public void SwitchToClip(int index) { ContractShellAttribute.NotBuilt("MultiFrameSprite.SwitchToClip"); }
    public void SwitchToClip(string name) { ContractShellAttribute.NotBuilt("MultiFrameSprite.SwitchToClip"); }
    public void SwitchToClip(ClipChain chain) { ContractShellAttribute.NotBuilt("MultiFrameSprite.SwitchToClip"); }
    public void ResumeClip() { ContractShellAttribute.NotBuilt("MultiFrameSprite.ResumeClip"); }
    public ClipChain GetCurrentClip() { return ContractShellAttribute.NotBuilt<ClipChain>("MultiFrameSprite.GetCurrentClip"); }
    public ClipChain GetClip(string name) { return ContractShellAttribute.NotBuilt<ClipChain>("MultiFrameSprite.GetClip"); }
    public void AddChain(ClipChain chain) { ContractShellAttribute.NotBuilt("MultiFrameSprite.AddChain"); }
    public void Configure(float width, float height, Vector2 origin, Vector2 extent) { ContractShellAttribute.NotBuilt("MultiFrameSprite.Configure"); }
    public void Configure(float width, float height, Vector2 origin, Vector2 extent, Material material) { ContractShellAttribute.NotBuilt("MultiFrameSprite.Configure"); }
    public void SetPixelOrigin(Vector2 origin) { ContractShellAttribute.NotBuilt("MultiFrameSprite.SetPixelOrigin"); }
    public void SetPixelOrigin(int x, int y) { ContractShellAttribute.NotBuilt("MultiFrameSprite.SetPixelOrigin"); }
    public void SetPixelExtent(Vector2 extent) { ContractShellAttribute.NotBuilt("MultiFrameSprite.SetPixelExtent"); }
    public void SetPixelExtent(int width, int height) { ContractShellAttribute.NotBuilt("MultiFrameSprite.SetPixelExtent"); }
    public static MultiFrameSprite Create(string name, Vector3 position) { return ContractShellAttribute.NotBuilt<MultiFrameSprite>("MultiFrameSprite.Create"); }
    public static MultiFrameSprite Create(string name, Vector3 position, Quaternion rotation) { return ContractShellAttribute.NotBuilt<MultiFrameSprite>("MultiFrameSprite.Create"); }
}
