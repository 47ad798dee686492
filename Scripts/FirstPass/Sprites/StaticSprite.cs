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
        ResetAppliedUVs();
        SetPixelInset(source.pixelInset);
        if (matchScreenPixels || sizeFromFrame)
            ApplySizing();
        else
            Resize(source.quadWidth, source.quadHeight);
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
        quadWidth = width;
        quadHeight = height;
        pixelOrigin = origin;
        pixelExtent = extent;
        uvsReady = false;
        if (!batched)
            ((OwnQuadMesh)quadMesh).Material = material;
        InitQuad();
    }

    public void SetPixelOrigin(Vector2 origin)
    {
        pixelOrigin = origin;
        ResetAppliedUVs();
        SetPixelInset(pixelInset);
        if (matchScreenPixels || sizeFromFrame)
            ApplySizing();
    }

    public void SetPixelOrigin(int x, int y) { SetPixelOrigin(new Vector2(x, y)); }

    // Unlike the multi-frame sprite's, the new size keeps the UV inset as it was.
    public void SetPixelExtent(Vector2 extent)
    {
        pixelExtent = extent;
        Vector2 size = PixelsToUVSize(extent);
        appliedUVs = new Rect(appliedUVs.x, appliedUVs.y, size.x, size.y);
        frame.uvRect = appliedUVs;
        if (matchScreenPixels || sizeFromFrame)
            ApplySizing();
    }

    public void SetPixelExtent(int width, int height) { SetPixelExtent(new Vector2(width, height)); }

    public static StaticSprite Create(string name, Vector3 position)
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        return (StaticSprite)go.AddComponent(typeof(StaticSprite));
    }

    public static StaticSprite Create(string name, Vector3 position, Quaternion rotation)
    {
        StaticSprite sprite = Create(name, position);
        sprite.transform.rotation = rotation;
        return sprite;
    }
}
