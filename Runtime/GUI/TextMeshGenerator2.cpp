// TextMeshGenerator2: the cache, the layout with word wrap and tabs, cursor queries and drawing.
#include "Runtime/GUI/TextMeshGenerator2.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextQuadBuilder.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
using GeneratorCache = std::vector<std::unique_ptr<TextMeshGenerator2>>;

// Never destroyed by an exit handler: each generator destroys its mesh through the object registry
// and the graphics device, which static destruction may have taken down first. DiscardAll (the
// player's shutdown) empties it in order; whatever is left at exit stays to the process's end.
GeneratorCache& Cache()
{
    static GeneratorCache* cache = new GeneratorCache();
    return *cache;
}

// Without a time manager the frame counts as 0, so callers can stamp and compare frames without a
// check.
int CurrentFrame()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFrameCount() : 0;
}

// Generators keep the font's instance ID rather than a pointer, so an ID that no longer leads to a
// font falls back to the default font here. The result can still be null, and the callers test for
// that.
Font* ResolveFont(int instanceID)
{
    if (Font* font = dynamic_pptr_cast<Font>(Object::IDToPointer(instanceID)))
        return font;
    return TextQuadBuilder::GetDefaultFont();
}

// Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
float Round(float v) { return std::floor(v + 0.5F); }
} // namespace

// ---- The cache ----

TextMeshGenerator2& TextMeshGenerator2::Lookup(const UInt16* text, int length, Font* font, int alignment,
                                               float wrapWidth, float tabWidth, int fontSize, int fontStyle)
{
    // Resolved before the key is built, so a null font and the default font passed explicitly
    // share one generator.
    if (font == nullptr)
        font = TextQuadBuilder::GetDefaultFont();
    if (text == nullptr || length < 0)
        length = 0;
    bool overridden = false;
    // Size and style are zeroed before the search, so requests for a non-dynamic font that differ
    // in nothing else find the same generator.
    if (font == nullptr || !font->IsDynamic())
    {
        overridden = fontSize != 0 || fontStyle != 0;
        fontSize = 0;
        fontStyle = 0;
    }
    const int fontID = font != nullptr ? font->GetInstanceID() : 0;
    GeneratorCache& cache = Cache();
    for (const std::unique_ptr<TextMeshGenerator2>& cached : cache)
    {
        TextMeshGenerator2& g = *cached;
        // The sizes must be compared before std::equal, which reads as many characters from text
        // as the cached string holds. The widths are matched exactly, with no tolerance.
        if (g.m_FontID == fontID && (alignment == 9 || g.m_Alignment == alignment) && g.m_WrapWidth == wrapWidth &&
            g.m_TabWidth == tabWidth && (int)g.m_Text.size() == length &&
            std::equal(g.m_Text.begin(), g.m_Text.end(), text) && g.m_FontSize == fontSize &&
            g.m_FontStyle == fontStyle)
        {
            g.m_LastUsedFrame = CurrentFrame();
            return g;
        }
    }
    // Reached only on a miss, so a text that stays cached does not repeat the warning at every
    // lookup.
    if (overridden)
        WarningString("Font size and style overrides are only supported for dynamic fonts.");
    std::unique_ptr<TextMeshGenerator2> made(new TextMeshGenerator2());
    made->m_Text.assign(text, text + length);
    made->m_FontID = fontID;
    made->m_Alignment = alignment == 9 ? 0 : alignment;
    made->m_WrapWidth = wrapWidth;
    made->m_TabWidth = tabWidth;
    made->m_FontSize = fontSize;
    made->m_FontStyle = fontStyle;
    made->Generate();
    // The cache owns generators through pointers, so a returned reference survives the vector's
    // growth. It ends when DropUnused or DiscardAll destroys the generator.
    cache.push_back(std::move(made));
    return *cache.back();
}

void TextMeshGenerator2::DropUnused()
{
    const int frame = CurrentFrame();
    GeneratorCache& cache = Cache();
    // Walking backwards keeps the erase simple: only entries already checked move down. A
    // generator last stamped in frame 10 stays through frame 15 and goes in frame 16.
    for (size_t i = cache.size(); i-- > 0;)
        if (frame - cache[i]->m_LastUsedFrame >= kFramesKept)
            cache.erase(cache.begin() + (std::ptrdiff_t)i);
}

void TextMeshGenerator2::DiscardAll()
{
    GeneratorCache& cache = Cache();
    while (!cache.empty())
        cache.pop_back();
}

int TextMeshGenerator2::GetCacheSize() { return (int)Cache().size(); }

// The mesh is found by its ID, so one that is already gone, or was never made, is simply skipped.
TextMeshGenerator2::~TextMeshGenerator2()
{
    if (Object* mesh = Object::IDToPointer(m_MeshID))
        DestroyObject(mesh);
}

Mesh* TextMeshGenerator2::GetMesh() const { return dynamic_pptr_cast<Mesh>(Object::IDToPointer(m_MeshID)); }

// ---- Layout ----

float TextMeshGenerator2::LineHeight(const Font& font) const { return Round(font.GetLineStep(m_FontSize)); }

void TextMeshGenerator2::ShiftLine(std::vector<Vector3f>& vertices, int start, int count, float lineWidth)
{
    const int column = m_Alignment >= 0 && m_Alignment <= 8 ? m_Alignment % 3 : 0;
    if (column == 0 || count <= 0)
        return;
    const float dx = column == 2 ? -lineWidth : Round(-0.5F * lineWidth);
    for (int j = start; j < start + count; ++j)
    {
        for (int k = 0; k < 4; ++k)
            vertices[(size_t)(4 * j + k)].x += dx;
        m_Cursors[(size_t)j].x += dx;
    }
}

// The layout keeps (in the order of the algorithm): pen x, y; line width W; widest line M; line
// start s; word start k; the x where the current space run began wx; the x after the last space ax;
// the space run r; the width of the current word w.
void TextMeshGenerator2::Generate()
{
    Font* font = ResolveFont(m_FontID);
    if (font != nullptr)
        font->RequestGlyphs(m_Text.data(), (int)m_Text.size(), m_FontSize, m_FontStyle);
    int n = (int)m_Text.size();
    // The extra slot is the end of the text, which gives the cursor a position after the last
    // character.
    int slots = n + 1;
    // 16383 slots need 65532 vertices, while one more would need 65536. A text of 20000 characters
    // is therefore cut to its first 16382 plus the end slot. The wider type keeps the product from
    // overflowing.
    if (4 * (long long)slots > 65535)
    {
        n = kMaxSlots - 1;
        slots = kMaxSlots;
    }
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
    {
        mesh = CreateObjectFromCode<Mesh>();
        // The cursors are still empty at this point, a state the queries check for.
        if (mesh == nullptr)
            return;
        mesh->SetHideFlags(kHideAndDontSave);
        m_MeshID = mesh->GetInstanceID();
    }
    else
        mesh->Clear();
    // Each slot gets four vertices, spaces and line breaks included, so character i is found at 4
    // * i. Only glyphs add indices, so the other slots draw nothing.
    std::vector<Vector3f> vertices((size_t)(4 * slots));
    std::vector<Vector2f> uvs((size_t)(4 * slots));
    m_Cursors.assign((size_t)slots, Vector2f());
    const int h = m_Alignment >= 0 && m_Alignment <= 8 ? m_Alignment % 3 : 0;

    // Reused between generations: GUI texts are short, and this runs on the main thread only.
    static std::vector<UInt16> indices;
    indices.clear();
    indices.reserve((size_t)(6 * n));

    const float L = font != nullptr ? LineHeight(*font) : 0.0F;
    const bool wrapping = m_WrapWidth != 0.0F;
    float x = 0, y = 0, W = 0, M = 0, wx = 0, ax = 0, r = 0, w = 0;
    int s = 0, k = 0;
    auto placeSlot = [&](int i) {
        for (int q = 0; q < 4; ++q)
            vertices[(size_t)(4 * i + q)] = Vector3f(x, y, 0.0F);
    };
    // The extra round at i == n closes the last line just as a line feed would. That is why y ends
    // as the number of lines times L, and an empty text is still one line high.
    for (int i = 0; i <= n; ++i)
    {
        m_Cursors[(size_t)i] = Vector2f(x, y);
        const int c = i < n ? m_Text[(size_t)i] : -1;
        if (c == -1 || c == 10)
        {
            placeSlot(i);
            k = i + 1;
            // The line feed's own slot belongs to the line it ends, hence the + 1. ax, wx and w
            // are left stale here: a space, a tab or the one-word break sets them again before a
            // wrap reads them.
            ShiftLine(vertices, s, i + 1 - s, W);
            M = std::max(M, W);
            y += L;
            x = 0, r = 0, W = 0;
            s = i + 1;
            continue;
        }
        if (font == nullptr)
        {
            placeSlot(i);
            continue;
        }
        // A space never wraps, so a run of them may pass the wrap width. Its advance waits in r
        // and joins W only when a glyph follows, which keeps trailing spaces out of the width used
        // for alignment.
        if (c == 32)
        {
            placeSlot(i);
            const float a = font->GetAdvance(32, m_FontSize, m_FontStyle);
            if (r == 0)
                wx = x;
            k = i + 1;
            x += a;
            r += a;
            ax = x;
            w = 0;
            continue;
        }
        if (c == 9)
        {
            if (r == 0)
                wx = x;
            // The next stop lies strictly past the pen: with stops every 40, x = 30 goes to 40 and
            // x = 40 goes to 80.
            const float t = m_TabWidth != 0.0F ? std::floor(x / m_TabWidth) + 1.0F : 1.0F;
            // With a wrap width of 100 and stops every 40, a tab at x = 85 would reach 120, so the
            // line ends and the next one starts at x = 40.
            if (wrapping && t * m_TabWidth > m_WrapWidth)
            {
                ShiftLine(vertices, s, i - s, W);
                M = std::max(M, W);
                y += L;
                x = m_TabWidth;
                W = m_TabWidth;
                s = k = i + 1;
                r = 0;
                placeSlot(i);
            }
            else
            {
                x = t * m_TabWidth;
                placeSlot(i);
                W = x;
                r = 0;
                w = 0;
                ax = x;
                // The word starts after the tab, so a later wrap leaves the tab on its line.
                k = i + 1;
            }
            continue;
        }
        Rectf vert, uv;
        bool flipped = false;
        font->GetGlyphRects(c, m_FontSize, m_FontStyle, vert, uv, flipped);
        const float a = Round(font->GetAdvance(c, m_FontSize, m_FontStyle));
        const float vx = Round(vert.x), vy = Round(vert.y), vw = Round(vert.width), vh = Round(vert.height);
        // The cursor was stored before this, so kerning moves the glyph but not the cursor in
        // front of it.
        if (i > 0 && !font->IsKerningListEmpty())
            if (const float* offset = font->FindKerningPair(m_Text[(size_t)i - 1], c))
                x += *offset;
        // Lines advance towards larger y while the glyph's rectangle is measured the other way, so
        // its offset and height are subtracted.
        Vector3f* v = &vertices[(size_t)(4 * i)];
        v[0] = Vector3f(x + vx, y - vy, 0.0F);
        v[1] = Vector3f(x + vx + vw, y - vy, 0.0F);
        v[2] = Vector3f(x + vx + vw, y - vy - vh, 0.0F);
        v[3] = Vector3f(x + vx, y - vy - vh, 0.0F);
        Vector2f* t = &uvs[(size_t)(4 * i)];
        // A flipped glyph lies transposed in the texture: corners 0 and 2 trade coordinates, while
        // 1 and 3 stay the same.
        if (!flipped)
        {
            t[0] = Vector2f(uv.x, uv.y + uv.height);
            t[1] = Vector2f(uv.x + uv.width, uv.y + uv.height);
            t[2] = Vector2f(uv.x + uv.width, uv.y);
        }
        else
        {
            t[0] = Vector2f(uv.x + uv.width, uv.y);
            t[1] = Vector2f(uv.x + uv.width, uv.y + uv.height);
            t[2] = Vector2f(uv.x, uv.y + uv.height);
        }
        t[3] = Vector2f(uv.x, uv.y);
        const UInt16 base = (UInt16)(4 * i);
        const UInt16 quad[6] = {(UInt16)(base + 1), (UInt16)(base + 2), base, (UInt16)(base + 2), (UInt16)(base + 3), base};
        indices.insert(indices.end(), quad, quad + 6);
        // Past the wrap width the line breaks before the current word; a line of one word breaks
        // right before this character, even when it is the line's first (a glyph wider than the
        // wrap width then goes down alone, under an empty line).
        if (wrapping && x + a > m_WrapWidth)
        {
            // With no earlier break point on the line, this character becomes the word to move.
            // Setting ax to x brings it to the start of the next line.
            if (k == s)
            {
                w = 0;
                k = i;
                wx = ax = x;
            }
            ShiftLine(vertices, s, k - s, wx);
            // Take "ab cd" with glyphs 10 wide, a space of 5 and a wrap width of 40. At d, x is 35
            // and 45 is too wide. The first line is aligned by wx = 20, then c and d move left by
            // ax = 25 to x = 0 and 10, one line down. They are aligned later, when their own line
            // ends.
            for (int j = k; j <= i; ++j)
            {
                for (int q = 0; q < 4; ++q)
                {
                    vertices[(size_t)(4 * j + q)].x -= ax;
                    vertices[(size_t)(4 * j + q)].y += L;
                }
                m_Cursors[(size_t)j] += Vector2f(-ax, L);
            }
            // The widest line counts the line's width up to the break, the moved word's characters
            // laid out so far included; the line itself is aligned by its width before the space.
            M = std::max(M, W);
            s = k;
            x -= ax;
            y += L;
            // Holds the moved characters before this one; the current advance is added below.
            W = w;
            ax = 0;
        }
        x += a;
        w += a;
        W += r + a;
        r = 0;
    }
    const float width = Round(M);
    // The rectangle starts where the widest line does after the shift: for a width of 40, at 0,
    // -20 or -40.
    m_Extents = Rectf(h == 0 ? 0.0F : h == 1 ? -Round(0.5F * M) : -width, 0.0F, width, y);

    mesh->SetVertices(vertices.data(), (int)vertices.size());
    mesh->SetUV(uvs.data(), (int)uvs.size());
    mesh->SetIndices(indices.data(), (int)indices.size(), 0, kMeshIndices16Bit);
    mesh->SetChannelsDirty(true, true);
}

// ---- Queries ----

Vector2f TextMeshGenerator2::GetTextOffset(const Rectf& rect) const
{
    // Alignments outside the grid place the text at the origin and ignore the rectangle. Otherwise
    // the quotient picks top, middle or bottom. Alignment 5 in a rectangle at (10, 20) sized 100
    // by 50, with text 30 high, gives (110, 30).
    if (m_Alignment < 0 || m_Alignment > 8)
        return Vector2f();
    const float H = m_Extents.height;
    const int column = m_Alignment % 3, row = m_Alignment / 3;
    const float x = column == 0 ? Round(rect.x) : column == 1 ? Round(rect.x + 0.5F * rect.width)
                                                              : Round(rect.x + rect.width);
    const float y = row == 0 ? Round(rect.y)
                    : row == 1 ? std::floor((rect.y + (rect.y + rect.height) - H) * 0.5F + 0.5F)
                               : Round(rect.y + rect.height - H);
    return Vector2f(x, y);
}

Vector2f TextMeshGenerator2::GetCursorPosition(const Rectf& rect, int index) const
{
    if (m_Cursors.empty())
        return GetTextOffset(rect);
    index = index < 0 ? 0 : std::min(index, (int)m_Cursors.size() - 1);
    return m_Cursors[(size_t)index] + GetTextOffset(rect);
}

// A binary search, which relies on the cursors being sorted by line and then by x. An order of -1
// continues among later slots and 1 among earlier ones. Within a line the nearest cursor wins:
// with cursors at 0, 10 and 20, x = 14 gives slot 1 and x = 16 gives slot 2.
int TextMeshGenerator2::GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const
{
    if (m_Cursors.empty())
        return 0;
    const Vector2f p = point - GetTextOffset(rect);
    Font* font = ResolveFont(m_FontID);
    const float L = font != nullptr ? LineHeight(*font) : 0.0F;
    const int last = (int)m_Cursors.size() - 1;
    int lo = 0, hi = last;
    while (lo <= hi)
    {
        const int mid = (lo + hi) / 2;
        const Vector2f c = m_Cursors[(size_t)mid];
        int order = 0;
        if (p.y - L >= c.y)
            order = -1;
        else if (p.y < c.y)
            order = 1;
        else
        {
            const Vector2f next = m_Cursors[(size_t)std::min(mid + 1, last)];
            // A neighbour on another line is replaced by a far-off x, so the last slot of a line
            // also takes points well to its right, and the first takes those to its left.
            const float nextX = next.y == c.y ? next.x : 10000.0F;
            if (p.x > (c.x + nextX) * 0.5F)
                order = -1;
            else
            {
                const Vector2f prev = m_Cursors[(size_t)std::max(mid - 1, 0)];
                const float prevX = prev.y == c.y ? prev.x : -10000.0F;
                order = p.x < (c.x + prevX) * 0.5F ? 1 : 0;
            }
        }
        if (order == 0)
            return mid;
        if (order > 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    // A point above the text or before the first cursor drives hi to -1, which becomes 0; one
    // below the text leaves hi at the last slot.
    return std::max(hi, 0);
}

void TextMeshGenerator2::Render(const ShaderChannelBinding& channels)
{
    if (Mesh* mesh = GetMesh())
        DrawMeshSubset(channels, *mesh, 0);
    // Drawing counts as use, so a generator that is drawn without a new Lookup is kept by
    // DropUnused.
    m_LastUsedFrame = CurrentFrame();
}
