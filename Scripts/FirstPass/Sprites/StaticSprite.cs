using TalmarEngine;

// One quad showing one fixed rectangle of its texture, given in pixels.
[ContractShell]
public class StaticSprite : SpriteRoot
{
    public Vector2 pixelOrigin;
    public Vector2 pixelExtent;
    [System.NonSerialized] public bool cameraUnset;

    public override void EditorSync() { base.EditorSync(); }
    public override void PlayClipByIndex(int index) { ContractShellAttribute.NotBuilt("StaticSprite.PlayClipByIndex"); }
    public override int FindClipIndex(string name) { return ContractShellAttribute.NotBuilt<int>("StaticSprite.FindClipIndex"); }
    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return ContractShellAttribute.NotBuilt<Vector2>("StaticSprite.SourcePixelSize"); }
    public override void ResetAppliedUVs() { base.ResetAppliedUVs(); }
    public override void Copy(SpriteRoot other) { base.Copy(other); }
    public override void Clear() { base.Clear(); }
    public override void InitQuad() { base.InitQuad(); }
    public override void Start() { base.Start(); }
    public override void Awake() { base.Awake(); }

    public void Configure(float width, float height, Vector2 origin, Vector2 extent) { ContractShellAttribute.NotBuilt("StaticSprite.Configure"); }
    public void Configure(float width, float height, Vector2 origin, Vector2 extent, Material material) { ContractShellAttribute.NotBuilt("StaticSprite.Configure"); }
    public void SetPixelOrigin(Vector2 origin) { ContractShellAttribute.NotBuilt("StaticSprite.SetPixelOrigin"); }
    public void SetPixelOrigin(int x, int y) { ContractShellAttribute.NotBuilt("StaticSprite.SetPixelOrigin"); }
    public void SetPixelExtent(Vector2 extent) { ContractShellAttribute.NotBuilt("StaticSprite.SetPixelExtent"); }
    public void SetPixelExtent(int width, int height) { ContractShellAttribute.NotBuilt("StaticSprite.SetPixelExtent"); }
    public static StaticSprite Create(string name, Vector3 position) { return ContractShellAttribute.NotBuilt<StaticSprite>("StaticSprite.Create"); }
    public static StaticSprite Create(string name, Vector3 position, Quaternion rotation) { return ContractShellAttribute.NotBuilt<StaticSprite>("StaticSprite.Create"); }
}
