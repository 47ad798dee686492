using System.Collections.Generic;
using System.Text;
using TalmarEngine;

// Text drawn as one mesh of glyph quads from a bitmap font, with colour tags, wrapping, anchoring,
// clipping and caret placement.
[ContractShell]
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

    public string text = "Text";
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
    public string passwordMask = "*";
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

    // Virtual slots, in slot order.
    public virtual void RefreshCamera() { ContractShellAttribute.NotBuilt("SpriteText.RefreshCamera"); }
    public virtual void UseCamera(Camera camera) { ContractShellAttribute.NotBuilt("SpriteText.UseCamera"); }

    public virtual Camera ViewCamera
    {
        get { return ContractShellAttribute.NotBuilt<Camera>("SpriteText.ViewCamera"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.ViewCamera"); }
    }

    public virtual void SyncHookA() { ContractShellAttribute.NotBuilt("SpriteText.SyncHookA"); }
    public virtual void SyncHookB() { ContractShellAttribute.NotBuilt("SpriteText.SyncHookB"); }
    public virtual void EditorSync() { ContractShellAttribute.NotBuilt("SpriteText.EditorSync"); }
    public virtual void SetHidden(bool hidden) { ContractShellAttribute.NotBuilt("SpriteText.SetHidden"); }
    public virtual void Copy(SpriteText s) { ContractShellAttribute.NotBuilt("SpriteText.Copy"); }
    public virtual void ReleaseMesh() { ContractShellAttribute.NotBuilt("SpriteText.ReleaseMesh"); }
    public virtual void StopSubjectAnimations() { ContractShellAttribute.NotBuilt("SpriteText.StopSubjectAnimations"); }
    public virtual void Prepare() { ContractShellAttribute.NotBuilt("SpriteText.Prepare"); }
    public virtual void Start() { ContractShellAttribute.NotBuilt("SpriteText.Start"); }
    public virtual void Awake() { ContractShellAttribute.NotBuilt("SpriteText.Awake"); }

    // Text and appearance.
    public string Text
    {
        get { return ContractShellAttribute.NotBuilt<string>("SpriteText.Text"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.Text"); }
    }

    public string StrippedText { get { return ContractShellAttribute.NotBuilt<string>("SpriteText.StrippedText"); } }
    public string ShownText { get { return ContractShellAttribute.NotBuilt<string>("SpriteText.ShownText"); } }
    public void SetTint(Color color) { ContractShellAttribute.NotBuilt("SpriteText.SetTint"); }

    public Color Tint
    {
        get { return ContractShellAttribute.NotBuilt<Color>("SpriteText.Tint"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.Tint"); }
    }

    public void SetTextHeight(float height) { ContractShellAttribute.NotBuilt("SpriteText.SetTextHeight"); }
    public void SetLineHeightScale(float scale) { ContractShellAttribute.NotBuilt("SpriteText.SetLineHeightScale"); }

    public BLOCK_ANCHOR BlockAnchor
    {
        get { return ContractShellAttribute.NotBuilt<BLOCK_ANCHOR>("SpriteText.BlockAnchor"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.BlockAnchor"); }
    }

    public void SetBlockAnchor(BLOCK_ANCHOR anchor) { ContractShellAttribute.NotBuilt("SpriteText.SetBlockAnchor"); }
    public LINE_JUSTIFY Justify { set { ContractShellAttribute.NotBuilt("SpriteText.Justify"); } }

    public float AdvanceScale
    {
        get { return ContractShellAttribute.NotBuilt<float>("SpriteText.AdvanceScale"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.AdvanceScale"); }
    }

    public void SetFont(TextAsset asset, Material material) { ContractShellAttribute.NotBuilt("SpriteText.SetFont"); }
    public void SetFont(BitmapFont font, Material material) { ContractShellAttribute.NotBuilt("SpriteText.SetFont"); }
    public void SetTexturePixels(int width, int height) { ContractShellAttribute.NotBuilt("SpriteText.SetTexturePixels"); }
    public void SetTexturePixels(Texture texture) { ContractShellAttribute.NotBuilt("SpriteText.SetTexturePixels"); }
    public void Relayout() { ContractShellAttribute.NotBuilt("SpriteText.Relayout"); }
    public bool IsHidden() { return ContractShellAttribute.NotBuilt<bool>("SpriteText.IsHidden"); }

    public bool KeepAcrossLevels
    {
        get { return ContractShellAttribute.NotBuilt<bool>("SpriteText.KeepAcrossLevels"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.KeepAcrossLevels"); }
    }

    public object OwnerControl
    {
        get { return ContractShellAttribute.NotBuilt<object>("SpriteText.OwnerControl"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.OwnerControl"); }
    }

    public void MatchOwnerHidden() { ContractShellAttribute.NotBuilt("SpriteText.MatchOwnerHidden"); }
    public void DestroyOwnMesh() { ContractShellAttribute.NotBuilt("SpriteText.DestroyOwnMesh"); }
    public void ReapplyCamera() { ContractShellAttribute.NotBuilt("SpriteText.ReapplyCamera"); }

    // Clipping.
    public Rect3D ClipRegion
    {
        get { return ContractShellAttribute.NotBuilt<Rect3D>("SpriteText.ClipRegion"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.ClipRegion"); }
    }

    public bool IsClipped
    {
        get { return ContractShellAttribute.NotBuilt<bool>("SpriteText.IsClipped"); }
        set { ContractShellAttribute.NotBuilt("SpriteText.IsClipped"); }
    }

    public void ClearClip() { ContractShellAttribute.NotBuilt("SpriteText.ClearClip"); }

    // Composition.
    public void ComposeText(string value) { ContractShellAttribute.NotBuilt("SpriteText.ComposeText"); }
    public Color ParseCommaColor(string payload) { return ContractShellAttribute.NotBuilt<Color>("SpriteText.ParseCommaColor"); }
    public Color ParseHexColor(string payload) { return ContractShellAttribute.NotBuilt<Color>("SpriteText.ParseHexColor"); }
    public void TruncateToOneLine() { ContractShellAttribute.NotBuilt("SpriteText.TruncateToOneLine"); }
    public int CountLines() { return ContractShellAttribute.NotBuilt<int>("SpriteText.CountLines"); }
    public int LocateLine(int index, out int line, out int first, out int last) { line = first = last = 0; return ContractShellAttribute.NotBuilt<int>("SpriteText.LocateLine"); }
    public int StrippedToShownIndex(int index) { return ContractShellAttribute.NotBuilt<int>("SpriteText.StrippedToShownIndex"); }
    public int ShownToStrippedIndex(int index) { return ContractShellAttribute.NotBuilt<int>("SpriteText.ShownToStrippedIndex"); }
    public float MeasureWidth(string value) { return ContractShellAttribute.NotBuilt<float>("SpriteText.MeasureWidth"); }

    // Mesh and placement.
    public void RebuildMesh() { ContractShellAttribute.NotBuilt("SpriteText.RebuildMesh"); }
    public void GrowBuffers() { ContractShellAttribute.NotBuilt("SpriteText.GrowBuffers"); }
    public void ClearQuads() { ContractShellAttribute.NotBuilt("SpriteText.ClearQuads"); }
    public void CollapseQuad(int charIndex) { ContractShellAttribute.NotBuilt("SpriteText.CollapseQuad"); }
    public Vector3 AnchorOffset(float height, float width) { return ContractShellAttribute.NotBuilt<Vector3>("SpriteText.AnchorOffset"); }
    public void LayoutSingleLine() { ContractShellAttribute.NotBuilt("SpriteText.LayoutSingleLine"); }
    public void LayoutLines(string[] lines) { ContractShellAttribute.NotBuilt("SpriteText.LayoutLines"); }
    public void PlaceRun(Vector3 start, string line, int firstChar) { ContractShellAttribute.NotBuilt("SpriteText.PlaceRun"); }
    public void PlaceGlyph(int vertexIndex, int charIndex, Vector3 pen, FontGlyph glyph) { ContractShellAttribute.NotBuilt("SpriteText.PlaceGlyph"); }
    public void ApplyScreenScale() { ContractShellAttribute.NotBuilt("SpriteText.ApplyScreenScale"); }
    public float BaselineY(int lineCount, int lineNumber) { return ContractShellAttribute.NotBuilt<float>("SpriteText.BaselineY"); }
    public float BaselineHeight() { return ContractShellAttribute.NotBuilt<float>("SpriteText.BaselineHeight"); }
    public float LineStep() { return ContractShellAttribute.NotBuilt<float>("SpriteText.LineStep"); }
    public Vector3 CaretPosition(int index) { return ContractShellAttribute.NotBuilt<Vector3>("SpriteText.CaretPosition"); }
    public int NearestCaretIndex(Vector3 point) { return ContractShellAttribute.NotBuilt<int>("SpriteText.NearestCaretIndex"); }
    public Vector3 NearestCaret(Vector3 point, out int index) { index = 0; return ContractShellAttribute.NotBuilt<Vector3>("SpriteText.NearestCaret"); }
    public Vector3 CornerTopLeft() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteText.CornerTopLeft"); }
    public Vector3 CornerBottomRight() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteText.CornerBottomRight"); }
    public Vector3 PlacedTopLeft() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteText.PlacedTopLeft"); }
    public Vector3 PlacedBottomRight() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteText.PlacedBottomRight"); }
    public Vector3 GetCenter() { return ContractShellAttribute.NotBuilt<Vector3>("SpriteText.GetCenter"); }
    public Vector3[] GetVertices() { return ContractShellAttribute.NotBuilt<Vector3[]>("SpriteText.GetVertices"); }
    public float BlockWidth() { return ContractShellAttribute.NotBuilt<float>("SpriteText.BlockWidth"); }
    public float BlockScreenWidth() { return ContractShellAttribute.NotBuilt<float>("SpriteText.BlockScreenWidth"); }
    public float MeasureScreenWidth(string value) { return ContractShellAttribute.NotBuilt<float>("SpriteText.MeasureScreenWidth"); }
    public Vector2 PixelsToUVSize(Vector2 pixels) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteText.PixelsToUVSize"); }
    public Vector2 PixelsToUVSize(int x, int y) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteText.PixelsToUVSize"); }
    public Vector2 PixelToUVPoint(Vector2 pixel) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteText.PixelToUVPoint"); }
    public Vector2 PixelToUVPoint(int x, int y) { return ContractShellAttribute.NotBuilt<Vector2>("SpriteText.PixelToUVPoint"); }
}
