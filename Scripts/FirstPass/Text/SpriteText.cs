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
public class SpriteText : MonoBehaviour, ICameraUser, IEditTimeSync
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

    // ---- composition ----

    // Colour-tag openers: "RGBA(r,g,b,a)" with four numbers 0..1, and "[#RRGGBB]" or "[#RRGGBBAA]".
    public static readonly string CommaTagOpener;
    public static readonly string HexTagOpener;
    public const char CommaTagCloser = ')';
    public const char HexTagCloser = ']';
    // Appended to a text cut to one line.
    public const string OneLineSuffix = "...";
    static readonly char[] NewlineSeparator;
    static readonly char[] CommaSeparator;

    static SpriteText()
    {
        CommaTagOpener = "RGBA(";
        HexTagOpener = "[#";
        NewlineSeparator = new[] { '\n' };
        CommaSeparator = new[] { ',' };
    }

    // Working values of one composition.
    [System.NonSerialized] float room;
    [System.NonSerialized] int lastSpaceShown;
    [System.NonSerialized] int lastSpaceSource;
    [System.NonSerialized] int lastSpaceStripped;
    [System.NonSerialized] char maskChar;

    float WorldPerFontUnit { get { return worldPerFontPixel * advanceScale; } }

    public void ComposeText(string value)
    {
        colorStarts.Clear();
        tagStarts.Clear();
        tagColors.Clear();
        lineBreaks.Clear();
        room = wrapWidth;
        lastSpaceShown = -1;
        lastSpaceSource = -1;
        lastSpaceStripped = -1;
        text = value;
        if (string.IsNullOrEmpty(value) || bitmapFont == null)
        {
            strippedText = shownText = "";
            return;
        }
        string v = value.IndexOf('\t') >= 0 ? value.Replace("\t", tabSpaces) : value;
        if (colorTagsEnabled)
        {
            FindTags(v, CommaTagOpener);
            FindTags(v, HexTagOpener);
        }
        if (string.IsNullOrEmpty(passwordMask))
            passwordMask = DefaultMask;
        maskChar = passwordMask[0];
        if (tagStarts.Count == 0)
            ComposePlain(v);
        else
            ComposeTagged(v);
        colorDirty = true;
    }

    void FindTags(string v, string opener)
    {
        for (int at = v.IndexOf(opener, System.StringComparison.Ordinal); at >= 0;
             at = at + 1 < v.Length ? v.IndexOf(opener, at + 1, System.StringComparison.Ordinal) : -1)
            tagStarts.Add(at);
    }

    void ComposePlain(string v)
    {
        strippedText = v;
        shownBuilder.Length = 0;
        if (wrapWidth > 0f && multiline)
        {
            for (int i = 0; i < v.Length; i++)
                WrapStep(v, i, false);
            shownText = shownBuilder.ToString();
        }
        else if (maskMode)
        {
            shownBuilder.Append(maskChar, v.Length);
            shownText = shownBuilder.ToString();
        }
        else
        {
            shownBuilder.Append(v);
            shownText = v;
        }
        if (!multiline)
        {
            TruncateToOneLine();
            shownText = shownBuilder.ToString();
        }
        GrowCharColors();
        for (int j = 0; j < charColors.Length; j++)
            charColors[j] = tint;
    }

    void ComposeTagged(string v)
    {
        tagStarts.Sort();
        tagStarts.Add(-1);
        strippedBuilder.Length = 0;
        shownBuilder.Length = 0;
        int k = 0, i = 0;
        bool wrap = wrapWidth > 0f && multiline;
        while (i < v.Length)
        {
            // A tag that starts inside an earlier tag's payload was consumed with it.
            while (tagStarts[k] >= 0 && tagStarts[k] < i)
                k++;
            if (i == tagStarts[k])
            {
                if (string.CompareOrdinal(v, i, CommaTagOpener, 0, CommaTagOpener.Length) == 0)
                    i = ReadTag(v, i, CommaTagOpener.Length, CommaTagCloser, true);
                else if (string.CompareOrdinal(v, i, HexTagOpener, 0, HexTagOpener.Length) == 0)
                    i = ReadTag(v, i, HexTagOpener.Length, HexTagCloser, false);
                k++;
            }
            else if (wrap)
            {
                WrapStep(v, i, true);
                i++;
            }
            else
            {
                int end = tagStarts[k] < 0 ? v.Length : tagStarts[k];
                strippedBuilder.Append(v, i, end - i);
                if (maskMode)
                {
                    for (int c = i; c < end; c++)
                        if (bitmapFont.HasGlyph(v[c]))
                            shownBuilder.Append(maskChar);
                }
                else
                {
                    shownBuilder.Append(v, i, end - i);
                }
                i = end;
            }
        }
        if (colorStarts.Count == 0)
        {
            colorStarts.Add(0);
            tagColors.Add(tint);
        }
        if (!multiline)
            TruncateToOneLine();
        strippedText = strippedBuilder.ToString();
        shownText = shownBuilder.ToString();
        GrowCharColors();
        // Where several tags stand at one shown position, the last of them holds.
        Color current = tint;
        k = 0;
        for (int j = 0; j < shownText.Length; j++)
        {
            while (k < colorStarts.Count && colorStarts[k] == j)
                current = tagColors[k++];
            charColors[j] = current;
        }
    }

    // Reads the tag opened at start: its colour applies from the current shown position. Answers
    // the index after its closer (the end of v when it has none).
    int ReadTag(string v, int start, int openerLength, char closer, bool commaForm)
    {
        int i = start + openerLength;
        int close = v.IndexOf(closer, start);
        int n = close - i;
        if (close < 0 || n < 0)
            n = v.Length - i;
        colorStarts.Add(shownBuilder.Length);
        string payload = v.Substring(i, n);
        tagColors.Add(commaForm ? ParseCommaColor(payload) : ParseHexColor(payload));
        return i + n + 1;
    }

    void GrowCharColors()
    {
        if (charColors.Length < shownText.Length)
            charColors = new Color[shownText.Length];
    }

    // One character through word wrapping: appended (masked), its width spent, and the line broken
    // when it overflows.
    void WrapStep(string v, int i, bool tagged)
    {
        char c = v[i];
        if (char.IsWhiteSpace(c))
        {
            if (c == '\n')
                room = wrapWidth;
            lastSpaceShown = shownBuilder.Length;
            lastSpaceSource = i;
            lastSpaceStripped = tagged ? strippedBuilder.Length : i;
        }
        shownBuilder.Append(maskMode && c != '\n' ? maskChar : c);
        if (tagged)
            strippedBuilder.Append(c);
        if (i == lastSpaceSource + 1 || i <= 0)
            room -= bitmapFont.Advance(c) * WorldPerFontUnit;
        else
            room -= bitmapFont.AdvanceAfter(v[i - 1], c) * WorldPerFontUnit;
        if (room >= 0f)
            return;
        if (i == lastSpaceSource)
            room = wrapWidth;
        else
            room = wrapWidth - bitmapFont.MeasureWidth(shownBuilder, lastSpaceShown + 1, shownBuilder.Length - 1) * WorldPerFontUnit;
        if (room < 0f && shownBuilder.Length > 0)
        {
            // The word alone is wider than the line: c starts the next line.
            shownBuilder.Insert(shownBuilder.Length - 1, '\n');
            room = wrapWidth - bitmapFont.Advance(c) * WorldPerFontUnit;
            int position = tagged ? strippedBuilder.Length - 1 : i;
            lineBreaks.Add(new NewlineInsertInfo { position = position, insertedChars = 1 });
            if (tagged)
            {
                for (int k = colorStarts.Count - 1; k >= 0 && colorStarts[k] > position; k--)
                    colorStarts[k] += 1;
            }
        }
        else if (lastSpaceShown >= 0 && shownBuilder[lastSpaceShown] != '\n')
        {
            shownBuilder[lastSpaceShown] = '\n';
            lineBreaks.Add(new NewlineInsertInfo { position = lastSpaceStripped, insertedChars = 0 });
        }
    }

    public Color ParseCommaColor(string payload)
    {
        string[] parts = payload.Split(CommaSeparator);
        if (parts.Length != 4)
            return tint;
        var rgba = new float[4];
        for (int p = 0; p < 4; p++)
        {
            if (!float.TryParse(parts[p], NumberStyles.Float, CultureInfo.InvariantCulture, out rgba[p]))
                return tint;
        }
        return new Color(tint.r * rgba[0], tint.g * rgba[1], tint.b * rgba[2], tint.a * rgba[3]);
    }

    public Color ParseHexColor(string payload)
    {
        if (payload.Length < 6)
            return tint;
        int r, g, b, a = 255;
        if (!HexPair(payload, 0, out r) || !HexPair(payload, 2, out g) || !HexPair(payload, 4, out b))
            return tint;
        if (payload.Length == 8 && !HexPair(payload, 6, out a))
            return tint;
        return new Color(tint.r * r / 255f, tint.g * g / 255f, tint.b * b / 255f, tint.a * a / 255f);
    }

    static bool HexPair(string s, int at, out int value)
    {
        return int.TryParse(s.Substring(at, 2), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out value);
    }

    float BuilderWidth(int first, int last)
    {
        return bitmapFont.MeasureWidth(shownBuilder, first, last) * WorldPerFontUnit;
    }

    // Cuts the shown builder to its first line, and to wrapWidth with the suffix.
    public void TruncateToOneLine()
    {
        for (int i = 0; i < shownBuilder.Length; i++)
        {
            if (shownBuilder[i] == '\n')
            {
                shownBuilder.Length = i;
                shownBuilder.Append(OneLineSuffix);
                break;
            }
        }
        if (wrapWidth > 0f && BuilderWidth(0, shownBuilder.Length - 1) > wrapWidth)
        {
            float suffixWidth = bitmapFont.MeasureWidth(OneLineSuffix) * WorldPerFontUnit;
            int n = 0;
            float w;
            do
            {
                n++;
                w = BuilderWidth(0, shownBuilder.Length - 1 - n);
            } while (w + suffixWidth > wrapWidth && w != 0f);
            if (n > shownBuilder.Length)
                n = shownBuilder.Length;
            shownBuilder.Length -= n;
            shownBuilder.Append(OneLineSuffix);
        }
        if (maskMode)
        {
            for (int i = 0; i < shownBuilder.Length; i++)
                shownBuilder[i] = maskChar;
        }
    }

    public int CountLines()
    {
        int lines = 1;
        for (int i = 0; i < shownText.Length; i++)
            if (shownText[i] == '\n')
                lines++;
        return lines;
    }

    // The line (from 1) holding the shown index, its first and last index; answers the number of
    // lines. A newline belongs to the line after it; an index outside the text to the last line.
    public int LocateLine(int index, out int line, out int first, out int last)
    {
        int current = 1, found = -1, newlineAt = -1;
        bool lastSet = false;
        first = 0;
        last = 0;
        for (int p = 0; p < shownText.Length; p++)
        {
            if (shownText[p] == '\n')
            {
                if (current == found && !lastSet)
                {
                    last = System.Math.Max(0, p - 1);
                    lastSet = true;
                }
                newlineAt = p;
                current++;
            }
            if (p == index)
            {
                found = current;
                first = newlineAt + 1;
            }
        }
        if (!lastSet)
            last = shownText.Length - 1;
        if (found < 0)
        {
            found = current;
            first = System.Math.Max(0, System.Math.Min(newlineAt + 1, shownText.Length - 1));
        }
        line = found;
        return current;
    }

    public int StrippedToShownIndex(int index)
    {
        int r = index;
        for (int b = 0; b < lineBreaks.Count && lineBreaks[b].position <= index; b++)
            r += lineBreaks[b].insertedChars;
        return r;
    }

    public int ShownToStrippedIndex(int index)
    {
        int r = index;
        for (int b = 0; b < lineBreaks.Count && lineBreaks[b].position <= index; b++)
            r -= lineBreaks[b].insertedChars;
        return r;
    }

    public float MeasureWidth(string value)
    {
        if (bitmapFont == null)
            return 0f;
        return bitmapFont.MeasureWidth(value) * WorldPerFontUnit;
    }

    // ---- mesh and placement ----

    public void RebuildMesh()
    {
        if (ownMesh == null)
            MakeMesh();
        if (bitmapFont == null)
            return;
        if (builtShownText.Length < 15 && !clipDirty && !colorDirty && layoutDirty && builtShownText == shownText)
            return;
        bool grew = false;
        bool singleLine = false;
        if (shownText.Length == 0)
        {
            ClearQuads();
        }
        else
        {
            if (shownText.Length > quadCapacity)
            {
                GrowBuffers();
                grew = true;
            }
            if (isClipped)
            {
                clipDirty = false;
                localClipRect = Rect3D.Transformed(clipRegion, transform.worldToLocalMatrix).ToRect();
            }
            if (layoutDirty)
            {
                shownLines = null;
                if (shownText.IndexOf('\n') < 0)
                    singleLine = true;
                else
                    shownLines = shownText.Split(NewlineSeparator);
            }
            if (singleLine || shownLines == null || shownLines.Length == 1)
                LayoutSingleLine();
            else
                LayoutLines(shownLines);
            placedTopLeft = cornerTopLeft;
            placedBottomRight = cornerBottomRight;
            if (isClipped)
            {
                Rect r = localClipRect;
                cornerTopLeft.x = Mathf.Max(r.x, cornerTopLeft.x);
                cornerTopLeft.y = Mathf.Min(r.y + r.height, cornerTopLeft.y);
                cornerBottomRight.x = Mathf.Min(r.x + r.width, cornerBottomRight.x);
                cornerBottomRight.y = Mathf.Max(r.y, cornerBottomRight.y);
            }
        }
        layoutDirty = false;
        builtShownText = shownText;
        if (ownMesh != null)
        {
            if (grew)
                ownMesh.Clear();
            ownMesh.vertices = quadVertices;
            ownMesh.uv = quadUVs;
            ownMesh.colors = quadColors;
            ownMesh.triangles = quadTriangles;
            if (grew)
                ownMesh.RecalculateNormals();
            ownMesh.RecalculateBounds();
        }
        NotifyOwner();
    }

    // The owning control fits its collider (when it asks to) and then, a sprite control, its edges.
    // The refit is a script call: the control may be gone after it.
    void NotifyOwner()
    {
        var spriteControl = ownerControl as SpriteControlBase;
        if (spriteControl != null)
        {
            if (spriteControl.fitColliderToText)
                spriteControl.UpdateCollider();
            if (spriteControl != null)
                spriteControl.FindOuterEdges();
            return;
        }
        var textControl = ownerControl as TextControlBase;
        if (textControl != null && textControl.fitColliderToText)
            textControl.UpdateCollider();
    }

    public void GrowBuffers()
    {
        int n = shownText.Length;
        quadVertices = new Vector3[4 * n];
        quadUVs = new Vector2[4 * n];
        quadColors = new Color[4 * n];
        quadTriangles = new int[6 * n];
        for (int k = 0; k < n; k++)
        {
            int v = 4 * k, t = 6 * k;
            quadTriangles[t] = v;
            quadTriangles[t + 1] = v + 3;
            quadTriangles[t + 2] = v + 1;
            quadTriangles[t + 3] = v + 3;
            quadTriangles[t + 4] = v + 2;
            quadTriangles[t + 5] = v + 1;
        }
        quadCapacity = n;
    }

    public void ClearQuads()
    {
        if (quadVertices == null)
            GrowBuffers();
        for (int i = 0; i < quadVertices.Length; i++)
        {
            quadVertices[i] = Vector3.zero;
            quadColors[i] = tint;
        }
        cornerTopLeft = cornerBottomRight = placedTopLeft = placedBottomRight = Vector3.zero;
    }

    public void CollapseQuad(int charIndex)
    {
        int v = 4 * charIndex;
        if (v < 0 || v + 3 >= quadVertices.Length)
            return;
        quadVertices[v] = quadVertices[v + 1] = quadVertices[v + 2] = quadVertices[v + 3] = Vector3.zero;
    }

    void CollapseFrom(int charIndex)
    {
        for (int k = charIndex; k < quadCapacity; k++)
            CollapseQuad(k);
    }

    // The block's top-left corner relative to the transform origin, for a block h high and w wide.
    public Vector3 AnchorOffset(float height, float width)
    {
        float x = 0f, y = 0f;
        switch (blockAnchor)
        {
            case BLOCK_ANCHOR.TopMiddle: x = -width / 2f; break;
            case BLOCK_ANCHOR.TopRight: x = -width; break;
            case BLOCK_ANCHOR.MiddleLeft: y = height / 2f; break;
            case BLOCK_ANCHOR.Middle: x = -width / 2f; y = height / 2f; break;
            case BLOCK_ANCHOR.MiddleRight: x = -width; y = height / 2f; break;
            case BLOCK_ANCHOR.BottomLeft: y = height; break;
            case BLOCK_ANCHOR.BottomMiddle: x = -width / 2f; y = height; break;
            case BLOCK_ANCHOR.BottomRight: x = -width; y = height; break;
        }
        return new Vector3(x, y, depthOffset);
    }

    static bool AnchorKnown(BLOCK_ANCHOR anchor) { return anchor >= BLOCK_ANCHOR.TopLeft && anchor <= BLOCK_ANCHOR.BottomRight; }

    public void LayoutSingleLine()
    {
        if (bitmapFont == null)
            return;
        float h = bitmapFont.pixelSize * worldPerFontPixel;
        float w = bitmapFont.MeasureWidth(shownText) * WorldPerFontUnit;
        blockWidth = w;
        Vector3 start = AnchorOffset(h, w);
        cornerTopLeft = start;
        cornerBottomRight = new Vector3(start.x + w, start.y - h, 0f);
        PlaceRun(start, shownText, 0);
        CollapseFrom(shownText.Length);
    }

    public void LayoutLines(string[] lines)
    {
        int n = lines.Length;
        var widths = new float[n];
        float widest = 0f;
        for (int i = 0; i < n; i++)
        {
            widths[i] = bitmapFont.MeasureWidth(lines[i]) * WorldPerFontUnit;
            if (widths[i] > widest)
                widest = widths[i];
        }
        blockWidth = widest;
        float height = textHeight * n + (lineStep - textHeight) * (n - 1);
        Vector3 start;
        if (AnchorKnown(blockAnchor))
        {
            start = AnchorOffset(height, widest);
            cornerTopLeft = start;
            cornerBottomRight = new Vector3(start.x + widest, start.y - height, depthOffset);
        }
        else
        {
            start = Vector3.zero;
        }
        float f;
        switch (justify)
        {
            case LINE_JUSTIFY.Left: f = 0f; break;
            case LINE_JUSTIFY.Center: f = 0.5f; break;
            case LINE_JUSTIFY.Right: f = 1f; break;
            default: f = -1f; break;
        }
        int c = 0;
        for (int i = 0; i < n; i++)
        {
            if (f >= 0f)
                PlaceRun(new Vector3(start.x + (widest - widths[i]) * f, start.y, start.z), lines[i], c);
            c += lines[i].Length + 1;
            CollapseQuad(c - 1);
            start.y -= lineStep;
        }
        CollapseFrom(c);
    }

    public void PlaceRun(Vector3 start, string line, int firstChar)
    {
        if (line.Length == 0)
            return;
        float unit = worldPerFontPixel;
        float advanceUnit = WorldPerFontUnit;
        Vector3 pen = start;
        FontGlyph glyph = bitmapFont.GetGlyph(line[0]);
        if (glyph != null)
            PlaceGlyph(4 * firstChar, firstChar, pen + new Vector3(glyph.xOffset * unit, glyph.yOffset * unit, 0f), glyph);
        else
            CollapseQuad(firstChar);
        for (int i = 1; i < line.Length; i++)
        {
            if (glyph != null)
                pen.x += glyph.advance * advanceUnit;
            glyph = bitmapFont.GetGlyph(line[i]);
            int k = firstChar + i;
            if (glyph == null)
            {
                // A character without a glyph takes no room and shows nothing.
                CollapseQuad(k);
                continue;
            }
            pen.x += glyph.KerningAfter(line[i - 1]) * advanceUnit;
            PlaceGlyph(4 * k, k, pen + new Vector3(glyph.xOffset * unit, glyph.yOffset * unit, 0f), glyph);
        }
    }

    public void PlaceGlyph(int vertexIndex, int charIndex, Vector3 pen, FontGlyph glyph)
    {
        int b = vertexIndex;
        Rect uv = glyph.uvRect;
        Vector3 v0 = pen;
        Vector3 v1 = new Vector3(pen.x, pen.y - uv.height * texelWorldSize.y, pen.z);
        Vector3 v2 = v1 + new Vector3(uv.width * texelWorldSize.x, 0f, 0f);
        Vector3 v3 = new Vector3(v2.x, pen.y, v2.z);
        Vector2 uv0 = new Vector2(uv.x, uv.y + uv.height);
        Vector2 uv1 = new Vector2(uv.x, uv.y);
        Vector2 uv2 = new Vector2(uv.x + uv.width, uv.y);
        Vector2 uv3 = new Vector2(uv.x + uv.width, uv.y + uv.height);
        if (isClipped)
            ClipQuad(ref v0, ref v1, ref v2, ref v3, ref uv0, ref uv1, ref uv2, ref uv3);
        quadVertices[b] = v0;
        quadVertices[b + 1] = v1;
        quadVertices[b + 2] = v2;
        quadVertices[b + 3] = v3;
        quadUVs[b] = uv0;
        quadUVs[b + 1] = uv1;
        quadUVs[b + 2] = uv2;
        quadUVs[b + 3] = uv3;
        Color color = charIndex < charColors.Length ? charColors[charIndex] : tint;
        quadColors[b] = quadColors[b + 1] = quadColors[b + 2] = quadColors[b + 3] = color;
    }

    // Cuts a glyph quad at one edge of the local clip rectangle per axis, moving its UVs with it.
    void ClipQuad(ref Vector3 v0, ref Vector3 v1, ref Vector3 v2, ref Vector3 v3,
                  ref Vector2 uv0, ref Vector2 uv1, ref Vector2 uv2, ref Vector2 uv3)
    {
        Rect r = localClipRect;
        float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
        if (v0.x < left)
        {
            if (v2.x < left)
            {
                v0.x = v1.x = v2.x;
                return;
            }
            float t = (left - v0.x) / (v2.x - v0.x);
            v0.x = v1.x = left;
            float u = Mathf.Lerp(uv0.x, uv2.x, t);
            uv0.x = uv1.x = u;
        }
        else if (v2.x > right)
        {
            if (v0.x > right)
            {
                v2.x = v3.x = v0.x;
                return;
            }
            float t = (right - v0.x) / (v2.x - v0.x);
            v2.x = v3.x = right;
            float u = Mathf.Lerp(uv0.x, uv2.x, t);
            uv2.x = uv3.x = u;
        }
        if (v0.y > top)
        {
            if (v2.y > top)
            {
                v0.y = v3.y = v2.y;
                return;
            }
            float t = (v0.y - top) / (v0.y - v1.y);
            v0.y = v3.y = top;
            float v = Mathf.Lerp(uv0.y, uv1.y, t);
            uv0.y = uv3.y = v;
        }
        else if (v2.y < bottom)
        {
            if (v0.y < bottom)
            {
                v1.y = v2.y = v0.y;
                return;
            }
            float t = (v0.y - bottom) / (v0.y - v1.y);
            v1.y = v2.y = bottom;
            float v = Mathf.Lerp(uv0.y, uv1.y, t);
            uv1.y = uv2.y = v;
        }
    }

    // ---- camera and scale ----

    public virtual void UseCamera(Camera camera)
    {
        if (camera == null || !hasStarted)
            return;
        screenPixels = new Vector2(camera.pixelWidth, camera.pixelHeight);
        if (!Application.isPlaying && screenPixels.x == 0f)
            return;
        viewCamera = camera;
        if (screenPlacer != null)
            screenPlacer.UseCamera(camera);
        MeasureScreenPixel(camera);
        if (Application.isPlaying || !hiddenSetting)
            ApplyScreenScale();
    }

    // The world length of one screen pixel at the text's depth in front of the camera.
    void MeasureScreenPixel(Camera camera)
    {
        Transform eye = camera.transform;
        float d = Vector3.Dot(eye.forward, transform.position - eye.position);
        worldPerScreenPixel = Vector3.Distance(camera.ScreenToWorldPoint(new Vector3(0f, 1f, d)),
                                               camera.ScreenToWorldPoint(new Vector3(0f, 0f, d)));
    }

    public void ApplyScreenScale()
    {
        if (bitmapFont == null)
            return;
        if (matchScreenPixels)
        {
            textHeight = bitmapFont.pixelSize * worldPerScreenPixel;
            worldPerFontPixel = worldPerScreenPixel;
            texelWorldSize = worldPerFontPixel * texturePixels;
        }
        lineStep = lineHeightScale * bitmapFont.lineHeight * worldPerFontPixel;
        RebuildMesh();
    }

    // ---- geometry queries ----

    public float BaselineY(int lineCount, int lineNumber)
    {
        float t = lineStep - bitmapFont.baseline * worldPerFontPixel;
        float h = textHeight * lineCount + (lineStep - textHeight) * (lineCount - 1);
        switch (blockAnchor)
        {
            case BLOCK_ANCHOR.TopLeft:
            case BLOCK_ANCHOR.TopMiddle:
            case BLOCK_ANCHOR.TopRight:
                return -lineNumber * lineStep + t;
            case BLOCK_ANCHOR.MiddleLeft:
            case BLOCK_ANCHOR.Middle:
            case BLOCK_ANCHOR.MiddleRight:
                return h / 2f - lineNumber * lineStep + t;
            case BLOCK_ANCHOR.BottomLeft:
            case BLOCK_ANCHOR.BottomMiddle:
            case BLOCK_ANCHOR.BottomRight:
                return h - lineNumber * lineStep + t;
        }
        return 0f;
    }

    public float BaselineHeight() { return bitmapFont == null ? 0f : bitmapFont.baseline * worldPerFontPixel; }

    public float LineStep() { return lineStep; }

    // Where an insertion point before shown character i stands, in world space.
    public Vector3 CaretPosition(int index)
    {
        if (bitmapFont == null)
            return Vector3.zero;
        if (builtShownText.Length == 0)
            return transform.TransformPoint(new Vector3(AnchorOffset(BaselineHeight(), 0f).x, BaselineY(1, 1), depthOffset));
        int s = index < shownText.Length ? 1 : 0;
        int line, first, last;
        int count = LocateLine(index, out line, out first, out last);
        int j = System.Math.Min(index, shownText.Length - 1);
        // An index on a newline belongs to the end of the line before it.
        if (j < first)
            LocateLine(j - 1, out line, out first, out last);
        float x = bitmapFont.MeasureWidth(shownText, first, j - s) * WorldPerFontUnit;
        float l = bitmapFont.MeasureWidth(shownText, first, last) * WorldPerFontUnit;
        float w = blockWidth;
        int column = (int)blockAnchor % 3;
        if (AnchorKnown(blockAnchor))
        {
            if (column == 0)
            {
                if (justify == LINE_JUSTIFY.Center) x += w / 2f - l / 2f;
                else if (justify == LINE_JUSTIFY.Right) x += w - l;
            }
            else if (column == 1)
            {
                if (justify == LINE_JUSTIFY.Left) x -= w / 2f;
                else if (justify == LINE_JUSTIFY.Right) x += w / 2f - l;
                else x -= l / 2f;
            }
            else
            {
                if (justify == LINE_JUSTIFY.Left) x -= w;
                else if (justify == LINE_JUSTIFY.Center) x -= w / 2f + l / 2f;
                else x -= l;
            }
        }
        return transform.TransformPoint(new Vector3(x, BaselineY(count, line), depthOffset));
    }

    // The shown index whose insertion point lies nearest a world point.
    public int NearestCaretIndex(Vector3 point)
    {
        Vector3 p = transform.InverseTransformPoint(point);
        int n = CountLines();
        int first = 0;
        if (n > 1 && bitmapFont != null)
        {
            int best = 1;
            float bestDistance = float.PositiveInfinity;
            float half = BaselineHeight() * 0.5f;
            for (int k = 1; k <= n; k++)
            {
                float distance = Mathf.Abs(p.y - (BaselineY(n, k) + half));
                if (distance < bestDistance)
                {
                    bestDistance = distance;
                    best = k;
                }
            }
            for (int newlines = 0, i = 0; newlines < best - 1 && i < shownText.Length; i++)
            {
                if (shownText[i] == '\n' && ++newlines == best - 1)
                    first = i + 1;
            }
        }
        int r = first;
        for (int i = first; i < shownText.Length && shownText[i] != '\n'; i++)
        {
            if (char.IsWhiteSpace(shownText[i]))
                continue;
            r = i + 1;
            int v = 4 * i;
            if (quadVertices == null || v + 2 >= quadVertices.Length)
                continue;
            if (quadVertices[v].x + 0.5f * (quadVertices[v + 2].x - quadVertices[v].x) >= p.x)
            {
                r = i;
                break;
            }
        }
        return r;
    }

    public Vector3 NearestCaret(Vector3 point, out int index)
    {
        index = NearestCaretIndex(point);
        return CaretPosition(index);
    }

    public Vector3 CornerTopLeft() { return cornerTopLeft; }
    public Vector3 CornerBottomRight() { return cornerBottomRight; }

    public Vector3 PlacedTopLeft()
    {
        if (!hasStarted)
            Start();
        return placedTopLeft;
    }

    public Vector3 PlacedBottomRight()
    {
        if (!hasStarted)
            Start();
        return placedBottomRight;
    }

    public Vector3 GetCenter()
    {
        return new Vector3(cornerTopLeft.x + 0.5f * (cornerBottomRight.x - cornerTopLeft.x),
                           cornerTopLeft.y - 0.5f * (cornerTopLeft.y - cornerBottomRight.y), depthOffset);
    }

    public Vector3[] GetVertices() { return quadVertices ?? new Vector3[0]; }

    public float BlockWidth() { return blockWidth; }

    public float BlockScreenWidth()
    {
        if (viewCamera == null)
            return 0f;
        MeasureScreenPixel(viewCamera);
        return worldPerScreenPixel == 0f ? 0f : blockWidth / worldPerScreenPixel;
    }

    public float MeasureScreenWidth(string value)
    {
        if (viewCamera == null || bitmapFont == null)
            return 0f;
        MeasureScreenPixel(viewCamera);
        return worldPerScreenPixel == 0f ? 0f : MeasureWidth(value) / worldPerScreenPixel;
    }

    public Vector2 PixelsToUVSize(Vector2 pixels)
    {
        if (texturePixels.x == 0f || texturePixels.y == 0f)
            return Vector2.zero;
        return new Vector2(pixels.x / texturePixels.x, pixels.y / texturePixels.y);
    }

    public Vector2 PixelsToUVSize(int x, int y) { return PixelsToUVSize(new Vector2(x, y)); }

    public Vector2 PixelToUVPoint(Vector2 pixel)
    {
        if (texturePixels.x == 0f || texturePixels.y == 0f)
            return Vector2.zero;
        return new Vector2(pixel.x / (texturePixels.x - 1f), 1f - pixel.y / (texturePixels.y - 1f));
    }

    public Vector2 PixelToUVPoint(int x, int y) { return PixelToUVPoint(new Vector2(x, y)); }
}
