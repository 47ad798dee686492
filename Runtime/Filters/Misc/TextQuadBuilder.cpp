// TextQuadBuilder: line measuring, the layout box and the quads.
#include "Runtime/Filters/Misc/TextQuadBuilder.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>

namespace
{
// Turns a string into textured quads by measuring each line, deriving a box and pen origin from
// the widest line and the anchor, then walking the code units with a moving pen. GetBounds and
// Build both go through LayoutBox, so the box a caller asks for matches the quads written later
// with the same settings. The public settings are read afresh on each call; between calls only the
// default font is kept.
PPtr<Font> gDefaultFont;

// Rounds to the nearest whole unit with halves going up: 2.5 gives 3 and -2.5 gives -2.
float Snap(float v) { return std::floor(v + 0.5F); }
} // namespace

Font* TextQuadBuilder::GetDefaultFont()
{
    // Found once and kept for the run; looked up again only while it could not be found.
    if (Font* font = gDefaultFont.Deref())
        return font;
    Font* font = GetBuiltinResourceManager().GetResource<Font>("Arial.ttf");
    gDefaultFont = font;
    return font;
}

void TextQuadBuilder::SetFont(Font* font) { m_Font = font; }

Font* TextQuadBuilder::GetFont() const
{
    if (Font* font = m_Font.Deref())
        return font;
    return GetDefaultFont();
}

void TextQuadBuilder::SetText(const std::string& utf8)
{
    m_Text.clear();
    if (!ConvertUTF8ToUTF16(utf8, m_Text))
        m_Text.clear();
}

// At the limit Build writes 4 * 16383 = 65532 vertices, so the highest index is 65531 and still
// fits UInt16.
int TextQuadBuilder::GetLength() const { return std::min((int)m_Text.size(), kMaxLength); }

float TextQuadBuilder::GetLineHeight() const
{
    Font* font = GetFont();
    return font != nullptr ? characterScale * (lineSpacing * font->GetLineStep(fontSize)) : 0.0F;
}

float TextQuadBuilder::NextTabStop(float x) const
{
    float q = x / tabWidth;
    // trunc rounds towards zero, so a negative quotient is first moved down by almost one to act
    // like floor. With tabWidth 4, x = 5 gives 8, and x = -1 gives q = -0.25, then about -1.25,
    // truncated to -1, so the stop is 0.
    if (q < 0.0F)
        q -= 0.99999994F;
    return tabWidth * (std::trunc(q) + 1.0F);
}

std::pair<float, int> TextQuadBuilder::MeasureLine(int start) const
{
    const int length = GetLength();
    // An empty line has no width but still moves one index on, which carries the caller's loop
    // past the newline.
    if (start >= length || m_Text[(size_t)start] == 10)
        return {0.0F, start + 1};
    Font* font = GetFont();
    float widest = 0.0F;
    float pending = 0.0F; // in builder units: spaces and tabs count only when a glyph follows
    int i = start;
    for (; i < length && m_Text[(size_t)i] != 10; ++i)
    {
        const UInt16 c = m_Text[(size_t)i];
        const float advance = font != nullptr ? font->GetAdvance(c, fontSize, fontStyle) * characterScale : 0.0F;
        if (c == 9)
            // Measured as it is laid out: the pen moves to the next tab stop.
            pending = NextTabStop(widest + pending) - widest;
        else if (c == 32)
            pending += advance;
        else
        {
            // Held-back space is added only here, so trailing blanks never widen a line. With
            // glyph advances of 10 and a space of 5, "a b" measures 25 and "a " measures 10.
            widest = widest + pending + advance;
            pending = 0.0F;
        }
    }
    // Skips the newline that ended the line. On the last line this may be length + 1, which ends
    // LayoutBox's loop just as well.
    return {widest, i + 1};
}

void TextQuadBuilder::LayoutBox(float& x0, float& y0, float& widest, AABB& box) const
{
    const int length = GetLength();
    // Comes ahead of the measuring below, and Build calls LayoutBox before it reads advances or
    // rectangles, so every layout starts with this request.
    if (Font* font = GetFont())
        font->RequestGlyphs(m_Text.data(), (int)m_Text.size(), fontSize, fontStyle);
    // A final newline opens no further line: "a\n" counts one, "a\n\nb" three. Empty text counts
    // none and gives a box without size.
    int lines = 0;
    widest = 0.0F;
    for (int i = 0; i < length; ++lines)
    {
        const std::pair<float, int> line = MeasureLine(i);
        widest = std::max(widest, line.first);
        i = line.second;
    }
    const float height = GetLineHeight() * (float)lines;
    // Anchor 5 gives column 2 and row 1, right and middle: with widest 40 and height 20 the pen
    // starts at (-40, 10) and the box spans -40..0 by -10..10. Values outside 0..8 act as upper
    // left.
    const int column = anchor >= 0 && anchor <= 8 ? anchor % 3 : 0;
    const int row = anchor >= 0 && anchor <= 8 ? anchor / 3 : 0;
    x0 = column == 0 ? 0.0F : column == 1 ? -widest * 0.5F : -widest;
    y0 = row == 0 ? 0.0F : row == 1 ? height * 0.5F : height;
    box.FromMinMax(Vector3f(x0, y0 - height, offsetZ), Vector3f(x0 + widest, y0, offsetZ));
}

AABB TextQuadBuilder::GetBounds() const
{
    float x0 = 0.0F, y0 = 0.0F, widest = 0.0F;
    AABB box;
    LayoutBox(x0, y0, widest, box);
    return box;
}

void TextQuadBuilder::Build(TextVertex* vertices, UInt16* indices, int& vertexCount, int& indexCount,
                            AABB& bounds) const
{
    float x0 = 0.0F, y0 = 0.0F, widest = 0.0F;
    LayoutBox(x0, y0, widest, bounds);
    vertexCount = 0;
    indexCount = 0;
    Font* font = GetFont();
    if (font == nullptr)
        return;
    const bool snap = pixelCorrect && !font->IsGridFont();
    const float lineHeight = GetLineHeight();
    float penX = x0, penY = y0;
    auto put = [&](int at, float x, float y) {
        vertices[at].position = Vector3f(snap ? Snap(x) : x, snap ? Snap(y) : y, offsetZ);
    };
    // Blanks and newlines collapse to four vertices at one point and get no indices. This keeps
    // the vertices of code unit i at 4 * i.
    auto putAtPen = [&]() {
        for (int k = 0; k < 4; ++k)
            put(vertexCount + k, penX, penY);
        vertexCount += 4;
    };
    bool lineStart = true;
    const int length = GetLength();
    for (int i = 0; i < length; ++i)
    {
        const UInt16 c = m_Text[(size_t)i];
        if (lineStart)
        {
            // Each line is shifted inside the widest one: with widest 100 and width 60, centre
            // moves the pen by 20 and right by 40.
            const float width = MeasureLine(i).first;
            if (alignment == 1)
                penX += (widest - width) * 0.5F;
            else if (alignment == 2)
                penX += widest - width;
        }
        lineStart = false;
        if (c == 32)
        {
            putAtPen();
            penX += font->GetAdvance(32, fontSize, fontStyle) * characterScale;
            continue;
        }
        if (c == 9)
        {
            // Stops are counted from the box's left edge, so the anchor does not move them
            // relative to the text.
            penX = x0 + NextTabStop(penX - x0);
            putAtPen();
            continue;
        }
        if (c == 10)
        {
            penX = x0;
            penY -= lineHeight;
            putAtPen();
            lineStart = true;
            continue;
        }
        Rectf vert, uv;
        bool flipped = false;
        font->GetGlyphRects(c, fontSize, fontStyle, vert, uv, flipped);
        const float vx = vert.x * characterScale, vy = vert.y * characterScale;
        const float vw = vert.width * characterScale, vh = vert.height * characterScale;
        if (i > 0 && !font->IsKerningListEmpty())
            if (const float* offset = font->FindKerningPair(m_Text[(size_t)i - 1], c))
                penX += characterScale * *offset;
        const int n = vertexCount;
        put(n, penX + vx, penY + vy);
        put(n + 1, penX + vx + vw, penY + vy);
        put(n + 2, penX + vx + vw, penY + vy + vh);
        put(n + 3, penX + vx, penY + vy + vh);
        // A flipped glyph swaps the texture corners of vertices 0 and 2 while 1 and 3 keep theirs,
        // which mirrors the image across the diagonal through 1 and 3.
        vertices[n].uv = flipped ? Vector2f(uv.x + uv.width, uv.y) : Vector2f(uv.x, uv.y + uv.height);
        vertices[n + 1].uv = Vector2f(uv.x + uv.width, uv.y + uv.height);
        vertices[n + 2].uv = flipped ? Vector2f(uv.x, uv.y + uv.height) : Vector2f(uv.x + uv.width, uv.y);
        vertices[n + 3].uv = Vector2f(uv.x, uv.y);
        const UInt16 base = (UInt16)n;
        // The two triangles, 1-2-0 and 2-3-0, share the edge between vertices 0 and 2.
        const UInt16 quad[6] = {(UInt16)(base + 1), (UInt16)(base + 2), base, (UInt16)(base + 2), (UInt16)(base + 3), base};
        std::copy(quad, quad + 6, indices + indexCount);
        indexCount += 6;
        vertexCount += 4;
        penX += font->GetAdvance(c, fontSize, fontStyle) * characterScale;
        // Rounding the pen after each glyph keeps fractions of advances from adding up along the
        // line.
        if (snap)
            penX = Snap(penX);
    }
}
