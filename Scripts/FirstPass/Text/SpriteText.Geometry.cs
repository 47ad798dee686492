using System.Collections.Generic;
using System.Globalization;
using System.Text;
using TalmarEngine;

// Sprite text's geometry queries: baselines, caret positions, corners and the pixel and UV
// conversions.
public partial class SpriteText
{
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
