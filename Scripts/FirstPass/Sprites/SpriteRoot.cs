using TalmarEngine;

// The root of every sprite of the kit: one textured quad with its size, plane, pivot, offset,
// winding, tint, texture rectangle, cropping, clipping, hiding and camera, drawn through a quad
// mesh of its own or as a slot of a shared batch.
public abstract partial class SpriteRoot : MonoBehaviour, ICameraUser, IEditTimeSync
{
    // Log texts about one sprite name it between SpriteTextStart and their own end. A batched sprite
    // or control without a sprite mesh builder is reported in the words of NoBatcherText, then what
    // follows from it.
    public const string SpriteTextStart = "The sprite '";
    public const string NoBatcherText = "' is batched but names no sprite mesh builder: ";
    public const string DrawsNothingText = "it draws nothing";
    public const string NoAtlasMaterialText = "its atlas has no material to pack into";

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

    // The kit's fixed texts: the texture property every quad mesh and batch reads from its
    // material, and the suffix the engine gives a clone's name (a clone keeps the mesh it was
    // authored with, which its original still uses).
    public const string TextureProperty = "_MainTex";
    public const string CloneSuffix = "(Clone)";

    // The smallest UV extent sizing works with, in place of an empty one.
    const float MinimumUVExtent = 1e-7f;

    // SetUVsFromPixels's corner in UV units.
    Vector2 scratchUVPoint;

    // Virtual slots, in slot order.
    public virtual ITickable Prev
    {
        get { return prevLink; }
        set { prevLink = value; }
    }

    public virtual ITickable Next
    {
        get { return nextLink; }
        set { nextLink = value; }
    }

    public virtual void RefreshCamera() { UseCamera(viewCamera); }
    public virtual void SyncHookA() { EditorSync(); }
    public virtual void SyncHookB() { EditorSync(); }

    // The authoring tool's check after a hand edit of the fields: rebuilds the quad when a watched
    // setting changed.
    public virtual void EditorSync() { EditorSyncWith<SpriteSettingsSnapshot>(); }

    // EditorSync with the snapshot class of the sprite's kind (a subclass with settings of its own
    // watches them with its own snapshot class).
    protected void EditorSyncWith<T>() where T : SpriteSettingsSnapshot, new()
    {
        if (Application.isPlaying)
            return;
        if (screenPixels.x == 0f || screenPixels.y == 0f)
            Start();
        if (editorSnapshot == null)
        {
            editorSnapshot = new T();
            editorSnapshot.Capture(this);
        }
        editorSnapshot.Normalize(this);
        if (editorSnapshot.Changed(this))
        {
            InitQuad();
            editorSnapshot.Capture(this);
        }
    }

    public abstract void PlayClipByIndex(int index);
    public abstract int FindClipIndex(string name);
    public abstract Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset);

    public virtual bool IsClipped
    {
        get { return isClipped; }
        set
        {
            if (clipExempt)
                return;
            if (value && !isClipped)
            {
                isClipped = true;
                ApplySizing();
            }
            else if (!value && isClipped)
            {
                ClearClip();
            }
        }
    }

    public virtual Rect3D ClipRegion
    {
        get { return clipRegion; }
        set
        {
            if (clipExempt)
                return;
            clipRegion = value;
            localClipRect = Rect3D.Transformed(value, transform.worldToLocalMatrix).ToRect();
            isClipped = true;
            ApplySizing();
            RefreshUVs();
        }
    }

    public virtual void SetHidden(bool hidden)
    {
        if (quadMesh != null)
            quadMesh.Hide(hidden);
        isHidden = hidden;
    }

    // Sizes the sprite for the camera: the world length of one screen pixel at the sprite's depth.
    public virtual void UseCamera(Camera camera)
    {
        if (camera == null || !hasStarted)
            return;
        Transform cameraTransform = camera.transform;
        Plane cameraPlane = new Plane(cameraTransform.forward, cameraTransform.position);
        bool playing = Application.isPlaying;
        if (!playing)
        {
            screenPixels = new Vector2(camera.pixelWidth, camera.pixelHeight);
            if (screenPixels.x == 0f)
                return;
        }
        viewCamera = camera;
        if (playing)
            screenPixels = new Vector2(camera.pixelWidth, camera.pixelHeight);
        if (screenPlacer != null)
            screenPlacer.UseCamera(viewCamera);
        float depth = cameraPlane.GetDistanceToPoint(transform.position);
        worldPerScreenPixel = Vector3.Distance(camera.ScreenToWorldPoint(new Vector3(0f, 1f, depth)),
                                               camera.ScreenToWorldPoint(new Vector3(0f, 0f, depth)));
        if (playing || !startHidden)
            ApplySizing();
    }

    public virtual Camera ViewCamera
    {
        get { return viewCamera; }
        set
        {
            viewCamera = value;
            UseCamera(value);
        }
    }

    public virtual void SetTint(Color color)
    {
        tint = color;
        if (quadMesh != null)
            quadMesh.SetColor(color);
    }

    // Writes appliedUVs (after crop and clip) into the quad mesh.
    public virtual void RefreshUVs()
    {
        frameSizeFactor = frame.sizeFactor;
        frameTrimTopLeft = frame.trimTopLeft;
        frameTrimBottomRight = frame.trimBottomRight;

        Rect f = frame.uvRect;
        if (isCropped)
        {
            float x = (f.x + f.width) + insetUV.x - f.width * cropLeft * clipKeepLeft;
            float y = (f.y + f.height) + insetUV.y - f.height * cropBottom * clipKeepBottom;
            float right = f.x + insetUVMax.x + f.width * cropRight * clipKeepRight;
            float top = f.y + insetUVMax.y + f.height * cropTop * clipKeepTop;
            appliedUVs = new Rect(x, y, right - x, top - y);
        }
        else if (isClipped)
        {
            Rect r = Rect.MinMaxRect(f.x + insetUV.x, f.y + insetUV.y, f.x + f.width + insetUVMax.x, f.y + f.height + insetUVMax.y);
            float x = Mathf.Lerp(r.xMax, r.xMin, clipKeepLeft);
            float y = Mathf.Lerp(r.yMax, r.yMin, clipKeepBottom);
            float right = Mathf.Lerp(r.xMin, r.xMax, clipKeepRight);
            float top = Mathf.Lerp(r.yMin, r.yMax, clipKeepTop);
            appliedUVs = new Rect(x, y, right - x, top - y);
        }

        if (quadMesh == null)
            return;
        Vector2[] uvs = quadMesh.UVs;
        Rect a = appliedUVs;
        uvs[0] = new Vector2(a.x, a.y + a.height);
        uvs[1] = new Vector2(a.x, a.y);
        uvs[2] = new Vector2(a.x + a.width, a.y);
        uvs[3] = new Vector2(a.x + a.width, a.y + a.height);
        quadMesh.UVsChanged();
    }

    public virtual void ClearClip()
    {
        if (clipExempt)
            return;
        clipKeepLeft = clipKeepRight = clipKeepTop = clipKeepBottom = 1f;
        isClipped = false;
        appliedUVs = frame.uvRect;
        ReapplyInset();
        ApplySizing();
    }

    public virtual void Uncrop()
    {
        cropLeft = cropTop = cropRight = cropBottom = 1f;
        isCropped = false;
        appliedUVs = frame.uvRect;
        ReapplyInset();
        ApplySizing();
    }

    // Each crop keeps the given fraction from one side and resets the opposite side, so at most
    // one side per axis is cut; a progress bar grows by CropRight with rising fractions.
    public virtual void CropBottom(float kept)
    {
        cropTop = 1f;
        cropBottom = Mathf.Clamp01(kept);
        AfterCrop(cropBottom, cropLeft, cropRight);
    }

    public virtual void CropTop(float kept)
    {
        cropBottom = 1f;
        cropTop = Mathf.Clamp01(kept);
        AfterCrop(cropTop, cropLeft, cropRight);
    }

    public virtual void CropLeft(float kept)
    {
        cropRight = 1f;
        cropLeft = Mathf.Clamp01(kept);
        AfterCrop(cropLeft, cropTop, cropBottom);
    }

    public virtual void CropRight(float kept)
    {
        cropLeft = 1f;
        cropRight = Mathf.Clamp01(kept);
        AfterCrop(cropRight, cropTop, cropBottom);
    }

    void AfterCrop(float kept, float otherAxisA, float otherAxisB)
    {
        if (kept >= 1f && otherAxisA >= 1f && otherAxisB >= 1f)
        {
            Uncrop();
            return;
        }
        isCropped = true;
        RefreshUVs();
        ApplySizing();
    }

    // Stores the size and rewrites the four vertices; nothing at all before the quad mesh exists.
    public virtual void Resize(float width, float height)
    {
        if (quadMesh == null)
            return;
        quadWidth = width;
        quadHeight = height;
        UpdateWorldPerUV();
        switch (facingPlane)
        {
            case QUAD_PLANE.PlaneXY:
            case QUAD_PLANE.PlaneXZ:
            case QUAD_PLANE.PlaneYZ:
                WriteVertices();
                break;
        }
        if (onResized != null)
            onResized(quadWidth, quadHeight, this);
    }

    public virtual void OnDestroy() { ReleaseMesh(); }

    // A batched sprite gives its slot back while disabled and remembers the batch for OnEnable.
    public virtual void OnDisable()
    {
        if (batched && batcher != null)
        {
            lastBatcher = batcher;
            batcher.Detach(this);
        }
    }

    public virtual void OnEnable()
    {
        if (batched && batcher != null && hasStarted)
        {
            SPRITE_FRAME shown = frame;
            batcher.Attach(this);
            frame = shown;
            appliedUVs = frame.uvRect;
            ReapplyInset();
        }
        else if (lastBatcher != null)
        {
            lastBatcher.Attach(this);
        }
    }

    public virtual void ReleaseMesh()
    {
        isDeleted = true;
        if (batched || !Application.isPlaying)
            return;
        OwnQuadMesh own = quadMesh as OwnQuadMesh;
        if (own != null && own.ownMesh != null)
        {
            Object.Destroy(own.ownMesh);
            own.Mesh = null;
        }
    }

    public virtual void ResetAppliedUVs() { appliedUVs = frame.uvRect; }

    // Takes over another sprite's look: material, camera, plane, pivot, sizing settings and tint.
    // Vertices and UVs are not rebuilt; a caller that needs the quad rebuilt does so afterwards.
    public virtual void Copy(SpriteRoot other)
    {
        if (!batched)
        {
            OwnQuadMesh own = quadMesh as OwnQuadMesh;
            if (own != null && other.quadMesh != null)
            {
                own.Material = other.quadMesh.Material;
            }
            else if (!other.batched)
            {
                Renderer mine = renderer, theirs = other.renderer;
                if (mine != null && theirs != null)
                    mine.sharedMaterial = theirs.sharedMaterial;
            }
        }
        sortLayer = other.sortLayer;
        if (other.viewCamera != null)
            UseCamera(other.viewCamera);
        if (viewCamera == null)
            viewCamera = Camera.main;
        if (quadMesh != null)
        {
            if (quadMesh.Texture != null)
            {
                SetTexturePixels(quadMesh.Texture);
            }
            else if (!batched)
            {
                OwnQuadMesh own = quadMesh as OwnQuadMesh;
                Renderer mine = renderer;
                if (own != null && mine != null)
                    own.Material = mine.sharedMaterial;
                if (quadMesh.Texture != null)
                    SetTexturePixels(quadMesh.Texture);
            }
        }
        facingPlane = other.facingPlane;
        faceWinding = other.faceWinding;
        quadOffset = other.quadOffset;
        pivot = other.pivot;
        pixelInset = other.pixelInset;
        sizeFromFrame = other.sizeFromFrame;
        matchScreenPixels = other.matchScreenPixels;
        clipExempt = other.clipExempt;
        appliedUVs = other.appliedUVs;
        frameSizeFactor = other.frameSizeFactor;
        frameTrimTopLeft = other.frameTrimTopLeft;
        frameTrimBottomRight = other.frameTrimBottomRight;
        quadWidth = other.quadWidth;
        quadHeight = other.quadHeight;
        SetTint(other.tint);
    }

    public virtual void Clear()
    {
        SetTint(Color.white);
        quadOffset = Vector3.zero;
    }

    // Builds the quad: finds the screen placement, takes the texture size and lets the quad mesh
    // write geometry, UVs and colour. Run by the concrete sprites right after Awake, for batched
    // sprites again at Start, and by EditorSync.
    public virtual void InitQuad()
    {
        screenPlacer = (ScreenPlacement)GetComponent(typeof(ScreenPlacement));
        if (screenPlacer != null)
            screenPlacer.UseCamera(viewCamera);
        if (quadMesh != null)
        {
            if (keepAcrossLevels && !batched)
            {
                OwnQuadMesh own = quadMesh as OwnQuadMesh;
                Mesh kept = own != null ? own.Mesh : null;
                if (kept != null)
                    Object.DontDestroyOnLoad(kept);
            }
            if (quadMesh.Texture != null)
                SetTexturePixels(quadMesh.Texture);
            quadMesh.Init();
        }
        if (!Application.isPlaying)
            UpdateWorldPerUV();
    }

    // No guard: a caller that must not run it twice tests HasStarted first.
    public virtual void Start()
    {
        hasStarted = true;
        if (!batched)
        {
            if (Application.isPlaying)
            {
                if (authoredMesh != null && !keepAuthoredMesh)
                    Object.Destroy(authoredMesh);
                authoredMesh = null;
            }
        }
        else if (quadMesh != null)
        {
            InitQuad();
        }
        if (keepAcrossLevels)
        {
            Object.DontDestroyOnLoad(this);
            OwnQuadMesh own = quadMesh as OwnQuadMesh;
            if (own != null)
                own.KeepMeshAcrossLevels();
        }
        if (quadMesh == null && !batched)
            CreateOwnMesh();
        UpdateWorldPerUV();
        if (quadMesh != null && quadMesh.Texture != null)
            SetTexturePixels(quadMesh.Texture);
        if (viewCamera == null)
            viewCamera = Camera.main;
        UseCamera(viewCamera);
        if (isClipped)
            RefreshUVs();
        if (startHidden)
            SetHidden(true);
    }

    // Binds the quad mesh: an unbatched sprite takes the mesh its filter was authored with and draws
    // through a mesh of its own; a batched sprite asks its batch for a slot.
    public virtual void Awake()
    {
        screenPixels = Vector2.zero;
        if (name.EndsWith(CloneSuffix))
            keepAuthoredMesh = true;
        if (!batched)
        {
            MeshFilter filter = (MeshFilter)GetComponent(typeof(MeshFilter));
            if (filter != null)
            {
                authoredMesh = filter.sharedMesh;
                filter.sharedMesh = null;
            }
            CreateOwnMesh();
        }
        else if (batcher != null)
        {
            batcher.Attach(this);
        }
        else
        {
            Debug.LogError(SpriteTextStart + name + NoBatcherText + DrawsNothingText);
        }
    }

    // Plain operations.
    public Color Tint
    {
        get { return tint; }
        set { SetTint(value); }
    }

    public bool IsHidden() { return isHidden; }
    public void ReapplyCamera() { UseCamera(viewCamera); }

    // Switches between an own mesh and a batch slot; joining a batch is the batch's work (the
    // author assigns batcher, the batch hands the slot through the QuadMesh setter).
    public void SetBatched(bool value)
    {
        if (value)
        {
            if (!batched)
                DropOwnMesh();
            batched = true;
            return;
        }
        if (batched)
        {
            if (batcher != null)
                batcher.Detach(this);
            batcher = null;
        }
        batched = false;
        if (!(quadMesh is OwnQuadMesh))
            CreateOwnMesh();
    }

    public bool Batched() { return batched; }

    public void SetSortLayer(int layer)
    {
        if (!batched)
            return;
        sortLayer = layer;
        BatchedQuadMesh slot = quadMesh as BatchedQuadMesh;
        if (slot != null)
            slot.sortLayer = layer;
        if (batcher != null)
            batcher.Resort();
    }

    public IQuadMesh QuadMesh
    {
        get { return quadMesh; }
        set
        {
            quadMesh = value;
            if (value == null)
                return;
            if (value.Owner != this)
                value.Owner = this;
            BatchedQuadMesh slot = value as BatchedQuadMesh;
            if (batched && slot != null)
                batcher = slot.Batcher;
        }
    }

    public bool InBatch
    {
        get { return inBatch; }
        set { inBatch = value; }
    }

    public bool HasStarted() { return hasStarted; }

    public void CreateOwnMesh()
    {
        OwnQuadMesh own = new OwnQuadMesh();
        quadMesh = own;
        own.Owner = this;
    }

    // Leaves the own mesh and removes its renderer and filter at once.
    public void DropOwnMesh()
    {
        if (quadMesh != null)
            quadMesh.Owner = null;
        quadMesh = null;
        Renderer ownRenderer = renderer;
        if (ownRenderer != null)
            Object.DestroyImmediate(ownRenderer);
        MeshFilter filter = (MeshFilter)GetComponent(typeof(MeshFilter));
        if (filter != null)
            Object.DestroyImmediate(filter);
    }

    public void SetTexture(Texture texture)
    {
        Renderer ownRenderer = renderer;
        if (batched || ownRenderer == null)
            return;
        Material instance = ownRenderer.material;
        if (instance != null)
            instance.mainTexture = texture;
        SetTexturePixels(texture);
        ReapplyCamera();
    }

    public void SetMaterial(Material material)
    {
        Renderer ownRenderer = renderer;
        if (batched || ownRenderer == null)
            return;
        ownRenderer.sharedMaterial = material;
        if (material != null)
            SetTexturePixels(material.mainTexture);
        ReapplyCamera();
    }

    public void SetTexturePixels(int width, int height)
    {
        Vector2 old = texturePixels;
        texturePixels = new Vector2(width, height);
        Rect f = frame.uvRect;
        if (f.width != 0f && f.height != 0f && old.x != 0f && old.y != 0f)
        {
            worldPerUV.x = quadWidth / (f.width * old.x) * width;
            worldPerUV.y = quadHeight / (f.height * old.y) * height;
        }
    }

    public void SetTexturePixels(Texture texture)
    {
        if (texture != null)
            SetTexturePixels(texture.width, texture.height);
    }

    public void RefreshTexturePixels()
    {
        Material material = null;
        if (batched)
        {
            if (quadMesh != null)
                material = quadMesh.Material;
        }
        else
        {
            Renderer ownRenderer = renderer;
            if (ownRenderer != null)
                material = ownRenderer.sharedMaterial;
        }
        if (material != null && material.mainTexture != null)
            SetTexturePixels(material.mainTexture);
    }

    // The quad mesh's shared preparation at Init: the applied UVs once from the frame, the inset,
    // then sizing from the camera (pixel-perfect) or from the stored size.
    internal void PrepareQuad(Texture texture, OwnQuadMesh own)
    {
        if (!uvsReady)
        {
            ResetAppliedUVs();
            uvsReady = true;
        }
        SetPixelInset(pixelInset);
        if (matchScreenPixels)
        {
            if (own != null && texture == null && own.ownRenderer != null && own.ownRenderer.sharedMaterial != null)
                texture = own.ownTexture = own.ownRenderer.sharedMaterial.GetTexture(TextureProperty);
            if (texture != null)
                SetTexturePixels(texture);
            UseCamera(viewCamera != null ? viewCamera : Camera.main);
        }
        else if (!startHidden)
        {
            Resize(quadWidth, quadHeight);
        }
    }

    // The applied UVs and the frame from a texel rectangle: its origin the lower-left corner (y
    // counted down from the texture's top), its extent the size (the static and multi-frame sprites).
    protected void SetFrameFromPixels(Vector2 origin, Vector2 extent)
    {
        Vector2 corner = PixelToUVPoint(origin);
        Vector2 size = PixelsToUVSize(extent);
        appliedUVs = Rect.MinMaxRect(corner.x, corner.y, corner.x + size.x, corner.y + size.y);
        frame.uvRect = appliedUVs;
    }

    // The pixel-rectangle sprites' shared steps (static and multi-frame sprites): a new origin for
    // the shown rectangle, a copied rectangle shown at the source's size, and the set-up with a
    // size and a material that takes the UVs from the pixels again.
    protected void MovePixelOrigin(Vector2 origin, Vector2 extent)
    {
        SetFrameFromPixels(origin, extent);
        SetPixelInset(pixelInset);
        if (matchScreenPixels || sizeFromFrame)
            ApplySizing();
    }

    protected void ShowCopiedRect(SpriteRoot source)
    {
        ResetAppliedUVs();
        SetPixelInset(source.pixelInset);
        if (matchScreenPixels || sizeFromFrame)
            ApplySizing();
        else
            Resize(source.quadWidth, source.quadHeight);
    }

    protected void ConfigureQuad(float width, float height, Material material)
    {
        quadWidth = width;
        quadHeight = height;
        uvsReady = false;
        if (!batched)
            ((OwnQuadMesh)quadMesh).Material = material;
        InitQuad();
    }

    // A new size for the shown rectangle from its lower-left corner, less the UV margin given.
    protected void ResizePixelRect(Vector2 extent, Vector2 margin)
    {
        Vector2 size = PixelsToUVSize(extent);
        appliedUVs = new Rect(appliedUVs.x, appliedUVs.y, size.x - margin.x, size.y - margin.y);
        frame.uvRect = appliedUVs;
        if (matchScreenPixels || sizeFromFrame)
            ApplySizing();
    }

    // A new game object of that name at that position (and rotation) with a sprite of the kind added.
    protected static T NewSpriteObject<T>(string name, Vector3 position) where T : SpriteRoot
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        return (T)go.AddComponent(typeof(T));
    }

    protected static T NewSpriteObject<T>(string name, Vector3 position, Quaternion rotation) where T : SpriteRoot
    {
        T sprite = NewSpriteObject<T>(name, position);
        sprite.transform.rotation = rotation;
        return sprite;
    }
}
