using System.Collections.Generic;
using System.Globalization;
using System.Text;
using TalmarEngine;

// Text drawn as one mesh of glyph quads from a bitmap font, with colour tags, wrapping, anchoring,
// clipping and caret placement: the component with its settings and life cycle, the composition that
// turns a text into the string drawn, and the mesh of one quad per shown character.
//
// Fixed texts: the sample text "Text", the default mask "*", the colour-tag openers "RGBA(" (comma
// form, closed by ")") and "[#" (hex form, closed by "]") and the one-line suffix "..."; the clone
// marker and the texture property are the sprites' (SpriteRoot).
public partial class SpriteText : MonoBehaviour, ICameraUser, IEditTimeSync
{
    public enum BLOCK_ANCHOR
    {
        TopLeft = 0, TopMiddle = 1, TopRight = 2,
        MiddleLeft = 3, Middle = 4, MiddleRight = 5,
        BottomLeft = 6, BottomMiddle = 7, BottomRight = 8
    }

    public enum LINE_JUSTIFY { Left = 0, Center = 1, Right = 2 }

    // One line break made by word wrapping.
    public struct NewlineInsertInfo
    {
        public int position;
        public int insertedChars;
    }

    public string text = SampleText;
    public TextAsset fontAsset;
    public float depthOffset;
    public float textHeight = 1f;
    public float advanceScale = 1f;
    public float lineHeightScale = 1.1f;
    public BLOCK_ANCHOR blockAnchor = BLOCK_ANCHOR.TopLeft;
    public LINE_JUSTIFY justify = LINE_JUSTIFY.Left;
    public int tabWidth = 4;
    public Color tint = new Color(1f, 1f, 1f, 1f);
    public bool matchScreenPixels;
    public float wrapWidth;
    public bool multiline = true;
    public bool dropMissingGlyphs = true;
    public bool colorTagsEnabled = true;
    public bool maskMode;
    public string passwordMask = DefaultMask;
    public bool hiddenSetting;
    public bool keepAcrossLevels;
    public bool clipExempt;
    public Camera viewCamera;
    [System.NonSerialized] public object ownerControl;
    [System.NonSerialized] public ScreenPlacement screenPlacer;
    [System.NonSerialized] public BitmapFont bitmapFont;
    [System.NonSerialized] public SpriteTextSnapshot editorSnapshot;
    [System.NonSerialized] public MeshFilter meshFilter;
    [System.NonSerialized] public MeshRenderer meshRenderer;
    [System.NonSerialized] public Mesh authoredMesh;
    [System.NonSerialized] public Mesh ownMesh;
    [System.NonSerialized] public Texture fontTexture;
    [System.NonSerialized] public string strippedText = "";
    [System.NonSerialized] public string shownText = "";
    [System.NonSerialized] public string builtShownText = "";
    [System.NonSerialized] public List<NewlineInsertInfo> lineBreaks = new List<NewlineInsertInfo>();
    [System.NonSerialized] public Color[] charColors = new Color[0];
    [System.NonSerialized] public List<int> colorStarts = new List<int>();
    [System.NonSerialized] public List<int> tagStarts = new List<int>();
    [System.NonSerialized] public List<Color> tagColors = new List<Color>();
    [System.NonSerialized] public StringBuilder shownBuilder = new StringBuilder();
    [System.NonSerialized] public StringBuilder strippedBuilder = new StringBuilder();
    [System.NonSerialized] public string tabSpaces = "    ";
    [System.NonSerialized] public string[] shownLines;
    [System.NonSerialized] public Vector3[] quadVertices;
    [System.NonSerialized] public Vector2[] quadUVs;
    [System.NonSerialized] public Color[] quadColors;
    [System.NonSerialized] public int[] quadTriangles;
    [System.NonSerialized] public int quadCapacity;
    [System.NonSerialized] public float lineStep;
    [System.NonSerialized] public float worldPerFontPixel;
    [System.NonSerialized] public Vector2 texturePixels;
    [System.NonSerialized] public Vector2 texelWorldSize;
    [System.NonSerialized] public Vector2 screenPixels;
    [System.NonSerialized] public float worldPerScreenPixel;
    [System.NonSerialized] public float blockWidth;
    [System.NonSerialized] public Vector3 cornerTopLeft;
    [System.NonSerialized] public Vector3 cornerBottomRight;
    [System.NonSerialized] public Vector3 placedTopLeft;
    [System.NonSerialized] public Vector3 placedBottomRight;
    [System.NonSerialized] public bool isClipped;
    [System.NonSerialized] public bool clipDirty;
    [System.NonSerialized] public Rect3D clipRegion;
    [System.NonSerialized] public Rect localClipRect;
    [System.NonSerialized] public bool layoutDirty = true;
    [System.NonSerialized] public bool colorDirty;
    [System.NonSerialized] public bool isAwake;
    [System.NonSerialized] public bool hasStarted;
    [System.NonSerialized] public bool keepAuthoredMesh;
    [System.NonSerialized] public bool isHidden;

    public const string SampleText = "Text";
    public const string DefaultMask = "*";

    // ---- virtual slots, in slot order ----

    public virtual void RefreshCamera() { UseCamera(viewCamera); }

    public virtual Camera ViewCamera
    {
        get { return viewCamera; }
        set
        {
            viewCamera = value;
            UseCamera(value);
        }
    }

    public virtual void SyncHookA() { EditorSync(); }
    public virtual void SyncHookB() { EditorSync(); }

    // The edit-time check: while not playing, settings edited in place are applied again.
    public virtual void EditorSync()
    {
        if (Application.isPlaying)
            return;
        if (screenPixels.x == 0f || screenPixels.y == 0f)
            Start();
        if (editorSnapshot == null)
        {
            editorSnapshot = new SpriteTextSnapshot();
            editorSnapshot.Capture(this);
        }
        editorSnapshot.Normalize(this);
        if (!editorSnapshot.Changed(this))
            return;
        layoutDirty = true;
        Prepare();
        builtShownText = "";
        ComposeText(text);
        ApplyScreenScale();
        editorSnapshot.Capture(this);
    }

    public virtual void SetHidden(bool hidden)
    {
        isHidden = hidden;
        if (meshRenderer != null)
            meshRenderer.enabled = !hidden;
    }

    public virtual void Copy(SpriteText s)
    {
        depthOffset = s.depthOffset;
        textHeight = s.textHeight;
        lineHeightScale = s.lineHeightScale;
        lineStep = s.lineStep;
        blockAnchor = s.blockAnchor;
        justify = s.justify;
        tabWidth = s.tabWidth;
        multiline = s.multiline;
        wrapWidth = s.wrapWidth;
        dropMissingGlyphs = s.dropMissingGlyphs;
        colorTagsEnabled = s.colorTagsEnabled;
        maskMode = s.maskMode;
        passwordMask = s.passwordMask;
        clipExempt = s.clipExempt;
        fontTexture = s.fontTexture;
        if (fontTexture != null)
            SetTexturePixels(fontTexture);
        fontAsset = s.fontAsset;
        bitmapFont = FontCache.Get(fontAsset);
        // The texture's size counts only once there is a font: measured again now that there is one.
        if (fontTexture != null)
            SetTexturePixels(fontTexture);
        RecomputeLineStep();
        tint = s.tint;
        ComposeText(s.text);
        matchScreenPixels = s.matchScreenPixels;
        UseCamera(s.viewCamera);
        hiddenSetting = s.hiddenSetting;
        isHidden = s.isHidden;
        SetHidden(isHidden);
    }

    public virtual void ReleaseMesh() { DestroyOwnMesh(); }

    // A label takes its running animations and its mesh with it: a destroyed control's caption, or
    // every label of a level at its unload, leaves nothing behind. The animations go first: their
    // completed handlers may set the text again, which would build a new mesh.
    public void OnDestroy()
    {
        StopSubjectAnimations();
        ReleaseMesh();
    }

    public virtual void StopSubjectAnimations()
    {
        if (!Application.isPlaying || !AnimationRunner.Exists)
            return;
        AnimationRunner.Instance.StopSubject(gameObject);
        AnimationRunner.Instance.StopSubject(this);
    }

    // The wake-up half: font, material, texture and mesh, from the settings.
    public virtual void Prepare()
    {
        screenPlacer = (ScreenPlacement)GetComponent(typeof(ScreenPlacement));
        if (screenPlacer != null)
            screenPlacer.UseCamera(viewCamera);
        bool haveManager = (fontAsset == null || (meshRenderer != null && meshRenderer.sharedMaterial == null)) &&
                           UIManager.Exists();
        if (fontAsset == null && haveManager)
            fontAsset = UIManager.Instance.defaultFont;
        if (meshRenderer != null)
        {
            if (meshRenderer.sharedMaterial == null && haveManager)
                meshRenderer.sharedMaterial = UIManager.Instance.defaultFontMaterial;
            if (meshRenderer.sharedMaterial != null)
                fontTexture = meshRenderer.sharedMaterial.GetTexture(SpriteRoot.TextureProperty);
        }
        if (fontTexture == null && Application.isPlaying)
            Debug.LogWarning("Sprite text \"" + name + "\" has no font texture: its material has none.");
        if (fontAsset != null)
        {
            bitmapFont = FontCache.Get(fontAsset);
            if (bitmapFont == null)
                Debug.LogWarning("Sprite text \"" + name + "\" has no font: \"" + fontAsset.name + "\" gave none.");
        }
        else if (Application.isPlaying)
        {
            Debug.LogWarning("Sprite text \"" + name + "\" has no font asset.");
        }
        if (ownMesh == null)
            MakeMesh();
        if (keepAcrossLevels)
            KeepAcrossLevels = true;
        if (fontTexture != null)
            SetTexturePixels(fontTexture);
        tabSpaces = new string(' ', CheckedTabWidth());
    }

    // The widest tab a label may ask for; a tab of more spaces than a line holds is damaged data.
    public const int MaxTabWidth = 32;
    const int DefaultTabWidth = 4;

    // tabWidth as read, when it lies within 0 to MaxTabWidth; any other (a damaged stored word) is
    // refused with one message, and the default width takes its place.
    int CheckedTabWidth()
    {
        if (tabWidth >= 0 && tabWidth <= MaxTabWidth)
            return tabWidth;
        Debug.LogError("Sprite text \"" + name + "\": the tab width " + tabWidth + " is outside 0 to " + MaxTabWidth +
                       "; " + DefaultTabWidth + " is used.");
        tabWidth = DefaultTabWidth;
        return tabWidth;
    }

    public virtual void Start()
    {
        if (hasStarted)
            return;
        hasStarted = true;
        if (Application.isPlaying && !keepAuthoredMesh && authoredMesh != null)
        {
            Destroy(authoredMesh);
            authoredMesh = null;
        }
        if (viewCamera == null)
        {
            if (UIManager.Exists() && UIManager.Instance.uiCameras.Length > 0)
                viewCamera = UIManager.Instance.uiCameras[0].camera;
            else
                viewCamera = Camera.main;
        }
        UseCamera(viewCamera);
        ComposeText(text);
        colorDirty = true;
        RebuildMesh();
    }

    public virtual void Awake()
    {
        if (isAwake)
            return;
        isAwake = true;
        if (name.EndsWith(SpriteRoot.CloneSuffix, System.StringComparison.Ordinal))
            keepAuthoredMesh = true;
        meshFilter = (MeshFilter)GetComponent(typeof(MeshFilter));
        meshRenderer = (MeshRenderer)GetComponent(typeof(MeshRenderer));
        if (meshFilter != null)
        {
            authoredMesh = meshFilter.sharedMesh;
            meshFilter.sharedMesh = null;
        }
        Prepare();
    }

    // A new mesh for the text, handed to the filter.
    void MakeMesh()
    {
        if (meshFilter == null)
            return;
        ownMesh = new Mesh();
        meshFilter.sharedMesh = ownMesh;
        if (keepAcrossLevels)
            DontDestroyOnLoad(ownMesh);
    }

    // ---- text and appearance ----

    public string Text
    {
        get { return text; }
        set
        {
            if (!isAwake)
                Awake();
            // Without a font the text is not taken: the label keeps what it had.
            if (bitmapFont == null)
                return;
            if (!hasStarted)
                Start();
            layoutDirty = true;
            ComposeText(dropMissingGlyphs ? bitmapFont.DropMissingGlyphs(value) : value);
            RebuildMesh();
        }
    }

    public string StrippedText { get { return strippedText; } }
    public string ShownText { get { return shownText; } }

    public void SetTint(Color color)
    {
        tint = color;
        colorDirty = true;
        Text = text;
    }

    public Color Tint
    {
        get { return tint; }
        set { SetTint(value); }
    }

    public void SetTextHeight(float height)
    {
        if (bitmapFont == null)
            return;
        matchScreenPixels = false;
        textHeight = height;
        if (fontTexture != null)
            SetTexturePixels(fontTexture);
        RecomputeLineStep();
        Relayout();
    }

    public void SetLineHeightScale(float scale)
    {
        lineHeightScale = scale;
        RecomputeLineStep();
        Relayout();
    }

    public BLOCK_ANCHOR BlockAnchor
    {
        get { return blockAnchor; }
        set
        {
            blockAnchor = value;
            Relayout();
        }
    }

    public void SetBlockAnchor(BLOCK_ANCHOR anchor) { BlockAnchor = anchor; }

    public LINE_JUSTIFY Justify
    {
        set
        {
            justify = value;
            Relayout();
        }
    }

    public float AdvanceScale
    {
        get { return advanceScale; }
        set
        {
            advanceScale = value;
            Relayout();
        }
    }

    public void SetFont(TextAsset asset, Material material)
    {
        fontAsset = asset;
        SetFont(FontCache.Get(asset), material);
    }

    public void SetFont(BitmapFont font, Material material)
    {
        if (!isAwake)
            Awake();
        if (font != null)
            fontAsset = font.sourceAsset;
        bitmapFont = font;
        if (meshRenderer != null)
            meshRenderer.sharedMaterial = material;
        fontTexture = material != null ? material.GetTexture(SpriteRoot.TextureProperty) : null;
        if (fontTexture != null)
            SetTexturePixels(fontTexture);
        RecomputeLineStep();
        ApplyScreenScale();
        Relayout();
    }

    public void SetTexturePixels(int width, int height)
    {
        if (bitmapFont == null)
            return;
        texturePixels = new Vector2(width, height);
        worldPerFontPixel = textHeight / bitmapFont.pixelSize;
        texelWorldSize = worldPerFontPixel * texturePixels;
    }

    public void SetTexturePixels(Texture texture) { SetTexturePixels(texture.width, texture.height); }

    public void Relayout()
    {
        layoutDirty = true;
        ComposeText(text);
        RebuildMesh();
    }

    void RecomputeLineStep()
    {
        if (bitmapFont != null)
            lineStep = lineHeightScale * bitmapFont.lineHeight * worldPerFontPixel;
    }

    public bool IsHidden() { return isHidden; }

    public bool KeepAcrossLevels
    {
        get { return keepAcrossLevels; }
        set
        {
            // Once kept, always kept: the engine cannot take the promise back.
            if (!value)
                return;
            DontDestroyOnLoad(this);
            if (ownMesh != null)
                DontDestroyOnLoad(ownMesh);
            keepAcrossLevels = true;
        }
    }

    public object OwnerControl
    {
        get { return ownerControl; }
        set { ownerControl = value; }
    }

    public void MatchOwnerHidden()
    {
        var control = ownerControl as SpriteControlBase;
        if (control != null)
            SetHidden(control.IsHidden());
    }

    public void DestroyOwnMesh()
    {
        if (!Application.isPlaying || ownMesh == null)
            return;
        Destroy(ownMesh);
        ownMesh = null;
    }

    public void ReapplyCamera() { UseCamera(viewCamera); }

    // ---- clipping ----

    public Rect3D ClipRegion
    {
        get { return clipRegion; }
        set
        {
            if (clipExempt)
                return;
            clipRegion = value;
            isClipped = true;
            clipDirty = true;
            RebuildMesh();
        }
    }

    public bool IsClipped
    {
        get { return isClipped; }
        set
        {
            if (clipExempt)
                return;
            if (value && !isClipped)
            {
                isClipped = true;
                clipDirty = true;
                RebuildMesh();
            }
            else if (!value && isClipped)
            {
                ClearClip();
            }
        }
    }

    public void ClearClip()
    {
        if (clipExempt)
            return;
        isClipped = false;
        clipDirty = true;
        RebuildMesh();
    }
}
