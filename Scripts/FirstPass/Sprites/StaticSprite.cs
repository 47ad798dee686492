using TalmarEngine;

// One quad showing one fixed rectangle of its texture, given in pixels. Without a camera of its
// own it takes the UI manager's first camera at start.
public class StaticSprite : SpriteRoot
{
    public Vector2 pixelOrigin;
    public Vector2 pixelExtent;
    [System.NonSerialized] public bool cameraUnset;

    public override void EditorSync() { EditorSyncWith<StaticSpriteSnapshot>(); }

    public override void PlayClipByIndex(int index) { }
    public override int FindClipIndex(string name) { return -1; }
    public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return pixelExtent; }

    // The shown rectangle from the pixel fields.
    public override void ResetAppliedUVs() { SetFrameFromPixels(pixelOrigin, pixelExtent); }

    public override void Copy(SpriteRoot other)
    {
        base.Copy(other);
        StaticSprite source = other as StaticSprite;
        if (source == null)
            return;
        pixelOrigin = source.pixelOrigin;
        pixelExtent = source.pixelExtent;
        ShowCopiedRect(source);
    }

    public override void InitQuad()
    {
        cameraUnset = viewCamera == null;
        base.InitQuad();
    }

    // Without a camera of its own the sprite takes the UI manager's first camera.
    public override void Start()
    {
        base.Start();
        if (!cameraUnset || !UIManager.Exists())
            return;
        UICameraEntry[] cameras = UIManager.Instance.uiCameras;
        if (cameras != null && cameras.Length > 0 && cameras[0] != null)
            UseCamera(cameras[0].camera);
    }

    public override void Awake()
    {
        base.Awake();
        InitQuad();
    }

    public void Configure(float width, float height, Vector2 origin, Vector2 extent)
    {
        Configure(width, height, origin, extent, quadMesh != null ? quadMesh.Material : null);
    }

    public void Configure(float width, float height, Vector2 origin, Vector2 extent, Material material)
    {
        pixelOrigin = origin;
        pixelExtent = extent;
        ConfigureQuad(width, height, material);
    }

    public void SetPixelOrigin(Vector2 origin)
    {
        pixelOrigin = origin;
        MovePixelOrigin(pixelOrigin, pixelExtent);
    }

    public void SetPixelOrigin(int x, int y) { SetPixelOrigin(new Vector2(x, y)); }

    // Unlike the multi-frame sprite's, the new size keeps the UV inset as it was.
    public void SetPixelExtent(Vector2 extent)
    {
        pixelExtent = extent;
        ResizePixelRect(extent, Vector2.zero);
    }

    public void SetPixelExtent(int width, int height) { SetPixelExtent(new Vector2(width, height)); }

    public static StaticSprite Create(string name, Vector3 position) { return NewSpriteObject<StaticSprite>(name, position); }

    public static StaticSprite Create(string name, Vector3 position, Quaternion rotation)
    {
        return NewSpriteObject<StaticSprite>(name, position, rotation);
    }
}
