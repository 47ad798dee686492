using TalmarEngine;

// The root of every sprite of the kit: one textured quad with its size, plane, pivot, offset,
// winding, tint, texture rectangle, cropping, clipping, hiding and camera, drawn through a quad
// mesh of its own or as a slot of a shared batch.
[ContractShell]
public abstract class SpriteRoot : MonoBehaviour, ICameraUser, IEditTimeSync
{
    public enum QUAD_PLANE { PlaneXY = 0, PlaneXZ = 1, PlaneYZ = 2 }

    public enum FACE_WINDING { CounterClockwise = 0, Clockwise = 1 }

    public enum PIVOT
    {
        TopLeft = 0, TopMiddle = 1, TopRight = 2,
        MiddleLeft = 3, Middle = 4, MiddleRight = 5,
        BottomLeft = 6, BottomMiddle = 7, BottomRight = 8,
        FrameDefined = 9
    }

    public delegate void ResizeHandler(float width, float height, SpriteRoot sprite);

    public SpriteMeshBuilder batcher;
    [System.NonSerialized] public IQuadMesh quadMesh;
    [System.NonSerialized] public ITickable prevLink;
    [System.NonSerialized] public ITickable nextLink;
    public Camera viewCamera;
    [System.NonSerialized] public ResizeHandler onResized;
    [System.NonSerialized] public ScreenPlacement screenPlacer;
    [System.NonSerialized] public SpriteSettingsSnapshot editorSnapshot;
    [System.NonSerialized] public Mesh authoredMesh;
    [System.NonSerialized] public SpriteMeshBuilder lastBatcher;
    public bool batched;
    [System.NonSerialized] public bool inBatch;
    public int sortLayer;
    public bool keepAcrossLevels;
    public QUAD_PLANE facingPlane = QUAD_PLANE.PlaneXY;
    public FACE_WINDING faceWinding = FACE_WINDING.Clockwise;
    public float quadWidth;
    public float quadHeight;
    public Vector2 pixelInset;
    public PIVOT pivot = PIVOT.FrameDefined;
    public bool matchScreenPixels;
    public bool sizeFromFrame;
    [System.NonSerialized] public Vector2 insetUV;
    [System.NonSerialized] public Vector2 insetUVMax;
    [System.NonSerialized] public SPRITE_FRAME frame = new SPRITE_FRAME(0);
    [System.NonSerialized] public Rect appliedUVs;
    [System.NonSerialized] public Vector2 frameSizeFactor = new Vector2(0.5f, 0.5f);
    [System.NonSerialized] public Vector2 frameTrimTopLeft = new Vector2(-1f, 1f);
    [System.NonSerialized] public Vector2 frameTrimBottomRight = new Vector2(1f, -1f);
    [System.NonSerialized] public Vector3 cornerTopLeft;
    [System.NonSerialized] public Vector3 cornerBottomRight;
    [System.NonSerialized] public Vector3 placedTopLeft;
    [System.NonSerialized] public Vector3 placedBottomRight;
    [System.NonSerialized] public float cropLeft = 1f;
    [System.NonSerialized] public float cropTop = 1f;
    [System.NonSerialized] public float cropRight = 1f;
    [System.NonSerialized] public float cropBottom = 1f;
    [System.NonSerialized] public bool isCropped;
    public Rect3D clipRegion;
    [System.NonSerialized] public Rect localClipRect;
    [System.NonSerialized] public float clipKeepLeft = 1f;
    [System.NonSerialized] public float clipKeepRight = 1f;
    [System.NonSerialized] public float clipKeepTop = 1f;
    [System.NonSerialized] public float clipKeepBottom = 1f;
    [System.NonSerialized] public bool isClipped;
    [System.NonSerialized] public bool keepAuthoredMesh;
    [System.NonSerialized] public bool uvsReady;
    [System.NonSerialized] public bool hasStarted;
    [System.NonSerialized] public bool isDeleted;
    public Vector3 quadOffset;
    public Color tint = new Color(1f, 1f, 1f, 1f);
    [System.NonSerialized] public Vector2 screenPixels;
    [System.NonSerialized] public Vector2 worldPerUV;
    [System.NonSerialized] public Vector2 texturePixels;
    [System.NonSerialized] public float worldPerScreenPixel;
    public bool startHidden;
    [System.NonSerialized] public bool isHidden;
    public bool clipExempt;

    // Virtual slots, in slot order.
    public virtual ITickable Prev
    {
        get { return ContractShellAttribute.NotBuilt<ITickable>("SpriteRoot.Prev"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.Prev"); }
    }

    public virtual ITickable Next
    {
        get { return ContractShellAttribute.NotBuilt<ITickable>("SpriteRoot.Next"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.Next"); }
    }

    public virtual void RefreshCamera() { ContractShellAttribute.NotBuilt("SpriteRoot.RefreshCamera"); }
    public virtual void SyncHookA() { ContractShellAttribute.NotBuilt("SpriteRoot.SyncHookA"); }
    public virtual void SyncHookB() { ContractShellAttribute.NotBuilt("SpriteRoot.SyncHookB"); }
    public virtual void EditorSync() { ContractShellAttribute.NotBuilt("SpriteRoot.EditorSync"); }
    public abstract void PlayClipByIndex(int index);
    public abstract int FindClipIndex(string name);
    public abstract Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset);

    public virtual bool IsClipped
    {
        get { return ContractShellAttribute.NotBuilt<bool>("SpriteRoot.IsClipped"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.IsClipped"); }
    }

    public virtual Rect3D ClipRegion
    {
        get { return ContractShellAttribute.NotBuilt<Rect3D>("SpriteRoot.ClipRegion"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.ClipRegion"); }
    }

    public virtual void SetHidden(bool hidden) { ContractShellAttribute.NotBuilt("SpriteRoot.SetHidden"); }
    public virtual void UseCamera(Camera camera) { ContractShellAttribute.NotBuilt("SpriteRoot.UseCamera"); }

    public virtual Camera ViewCamera
    {
        get { return ContractShellAttribute.NotBuilt<Camera>("SpriteRoot.ViewCamera"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.ViewCamera"); }
    }

    public virtual void SetTint(Color color) { ContractShellAttribute.NotBuilt("SpriteRoot.SetTint"); }
    public virtual void RefreshUVs() { ContractShellAttribute.NotBuilt("SpriteRoot.RefreshUVs"); }
    public virtual void ClearClip() { ContractShellAttribute.NotBuilt("SpriteRoot.ClearClip"); }
    public virtual void Uncrop() { ContractShellAttribute.NotBuilt("SpriteRoot.Uncrop"); }
    public virtual void CropBottom(float kept) { ContractShellAttribute.NotBuilt("SpriteRoot.CropBottom"); }
    public virtual void CropTop(float kept) { ContractShellAttribute.NotBuilt("SpriteRoot.CropTop"); }
    public virtual void CropLeft(float kept) { ContractShellAttribute.NotBuilt("SpriteRoot.CropLeft"); }
    public virtual void CropRight(float kept) { ContractShellAttribute.NotBuilt("SpriteRoot.CropRight"); }
    public virtual void Resize(float width, float height) { ContractShellAttribute.NotBuilt("SpriteRoot.Resize"); }
    public virtual void OnDestroy() { ContractShellAttribute.NotBuilt("SpriteRoot.OnDestroy"); }
    public virtual void OnDisable() { ContractShellAttribute.NotBuilt("SpriteRoot.OnDisable"); }
    public virtual void OnEnable() { ContractShellAttribute.NotBuilt("SpriteRoot.OnEnable"); }
    public virtual void ReleaseMesh() { ContractShellAttribute.NotBuilt("SpriteRoot.ReleaseMesh"); }
    public virtual void ResetAppliedUVs() { ContractShellAttribute.NotBuilt("SpriteRoot.ResetAppliedUVs"); }
    public virtual void Copy(SpriteRoot other) { ContractShellAttribute.NotBuilt("SpriteRoot.Copy"); }
    public virtual void Clear() { ContractShellAttribute.NotBuilt("SpriteRoot.Clear"); }
    public virtual void InitQuad() { ContractShellAttribute.NotBuilt("SpriteRoot.InitQuad"); }
    public virtual void Start() { ContractShellAttribute.NotBuilt("SpriteRoot.Start"); }
    public virtual void Awake() { ContractShellAttribute.NotBuilt("SpriteRoot.Awake"); }

    // Plain operations.
    public Color Tint
    {
        get { return ContractShellAttribute.NotBuilt<Color>("SpriteRoot.Tint"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.Tint"); }
    }

    public bool IsHidden() { return ContractShellAttribute.NotBuilt<bool>("SpriteRoot.IsHidden"); }
    public void ReapplyCamera() { ContractShellAttribute.NotBuilt("SpriteRoot.ReapplyCamera"); }
    public void SetBatched(bool value) { ContractShellAttribute.NotBuilt("SpriteRoot.SetBatched"); }
    public bool Batched() { return ContractShellAttribute.NotBuilt<bool>("SpriteRoot.Batched"); }
    public void SetSortLayer(int layer) { ContractShellAttribute.NotBuilt("SpriteRoot.SetSortLayer"); }

    public IQuadMesh QuadMesh
    {
        get { return ContractShellAttribute.NotBuilt<IQuadMesh>("SpriteRoot.QuadMesh"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.QuadMesh"); }
    }

    public bool InBatch
    {
        get { return ContractShellAttribute.NotBuilt<bool>("SpriteRoot.InBatch"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.InBatch"); }
    }

    public bool HasStarted() { return ContractShellAttribute.NotBuilt<bool>("SpriteRoot.HasStarted"); }
    public void CreateOwnMesh() { ContractShellAttribute.NotBuilt("SpriteRoot.CreateOwnMesh"); }
    public void DropOwnMesh() { ContractShellAttribute.NotBuilt("SpriteRoot.DropOwnMesh"); }
    public void SetTexture(Texture texture) { ContractShellAttribute.NotBuilt("SpriteRoot.SetTexture"); }
    public void SetMaterial(Material material) { ContractShellAttribute.NotBuilt("SpriteRoot.SetMaterial"); }
    public void SetTexturePixels(int width, int height) { ContractShellAttribute.NotBuilt("SpriteRoot.SetTexturePixels"); }
    public void SetTexturePixels(Texture texture) { ContractShellAttribute.NotBuilt("SpriteRoot.SetTexturePixels"); }
    public void RefreshTexturePixels() { ContractShellAttribute.NotBuilt("SpriteRoot.RefreshTexturePixels"); }

    // Quad geometry and UVs.
    public void ApplySizing() { ContractShellAttribute.NotBuilt("SpriteRoot.ApplySizing"); }
    public void SetPixelSize(Vector2 pixels) { ContractShellAttribute.NotBuilt("SpriteRoot.SetPixelSize"); }
    public Vector2 FramePixelSize() { return ContractShellAttribute.NotBuilt<Vector2>("SpriteRoot.FramePixelSize"); }
    public void SetFacingPlane(QUAD_PLANE plane) { ContractShellAttribute.NotBuilt("SpriteRoot.SetFacingPlane"); }
    public void SetFaceWinding(FACE_WINDING winding) { ContractShellAttribute.NotBuilt("SpriteRoot.SetFaceWinding"); }
    public void SetPivot(PIVOT value) { ContractShellAttribute.NotBuilt("SpriteRoot.SetPivot"); }

    public PIVOT Pivot
    {
        get { return ContractShellAttribute.NotBuilt<PIVOT>("SpriteRoot.Pivot"); }
        set { ContractShellAttribute.NotBuilt("SpriteRoot.Pivot"); }
    }

    public void SetOffset(Vector3 offset) { ContractShellAttribute.NotBuilt("SpriteRoot.SetOffset"); }
    public void SetPixelInset(Vector2 inset) { ContractShellAttribute.NotBuilt("SpriteRoot.SetPixelInset"); }
    public void SetPixelInset(float x, float y) { ContractShellAttribute.NotBuilt("SpriteRoot.SetPixelInset"); }
    public void ReapplyInset() { ContractShellAttribute.NotBuilt("SpriteRoot.ReapplyInset"); }
    public void SetFrame(SPRITE_FRAME value) { ContractShellAttribute.NotBuilt("SpriteRoot.SetFrame"); }
    public void SetUVs(Rect uvs) { ContractShellAttribute.NotBuilt("SpriteRoot.SetUVs"); }
    public void SetUVsFromPixels(Rect pixels) { ContractShellAttribute.NotBuilt("SpriteRoot.SetUVsFromPixels"); }
    public Rect AppliedUVs() { return ContractShellAttribute.NotBuilt<Rect>("SpriteRoot.AppliedUVs"); }
    public Vector3[] GetVertices() { return ContractShellAttribute.NotBuilt<Vector3[]>("SpriteRoot.GetVertices"); }
    public Vector3 GetCenter() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteRoot.GetCenter"); }
    public Vector3 PlacedTopLeft() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteRoot.PlacedTopLeft"); }
    public Vector3 PlacedBottomRight() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteRoot.PlacedBottomRight"); }
    public Vector3 MeshTopLeft() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteRoot.MeshTopLeft"); }
    public Vector3 MeshBottomRight() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteRoot.MeshBottomRight"); }
    public void UpdateWorldPerUV() { ContractShellAttribute.NotBuilt("SpriteRoot.UpdateWorldPerUV"); }
    public Vector2 PixelsToUVSize(Vector2 pixels) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteRoot.PixelsToUVSize"); }
    public Vector2 PixelToUVPoint(Vector2 pixel) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteRoot.PixelToUVPoint"); }
}
