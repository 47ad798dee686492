using System.Collections.Generic;
using System.Globalization;
using System.Text;
using TalmarEngine;

// Sprite text's mesh: one glyph quad per shown character, anchored and justified, and the camera
// that sizes it.
public partial class SpriteText
{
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
}
