// TextMeshGenerator2: the GUI's text-mesh cache. One generator lays one string out with one font and
// one set of settings into a mesh of quads plus a cursor position before every character, and is
// kept in a global cache so that the next request with the same key reuses it. Generators nobody
// used for six frames are dropped once per frame; the cache is flushed when fonts change or levels
// load.
#pragma once

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <vector>

class Font;
class Mesh;
class ShaderChannelBinding;

class TextMeshGenerator2
{
public:
    // At most this many slots (characters plus the end of the text) are laid out: 4 vertices each
    // stay within 16-bit indices.
    static constexpr int kMaxSlots = 16383;
    // Generators unused for this many frames are dropped.
    static constexpr int kFramesKept = 6;

    // The cached generator of the key, made and generated on a miss. A null font is the default font;
    // alignment 9 matches a generator of any alignment (a miss builds alignment 0).
    static TextMeshGenerator2& Lookup(const UInt16* text, int length, Font* font, int alignment, float wrapWidth,
                                      float tabWidth, int fontSize, int fontStyle);
    static void DropUnused();
    static void DiscardAll();
    static int GetCacheSize();

    ~TextMeshGenerator2();
    TextMeshGenerator2(const TextMeshGenerator2&) = delete;
    TextMeshGenerator2& operator=(const TextMeshGenerator2&) = delete;

    // The origin of the text inside the rectangle, by the alignment.
    Vector2f GetTextOffset(const Rectf& rect) const;
    // The position in front of the character (clamped to the cursor positions), plus the offset.
    Vector2f GetCursorPosition(const Rectf& rect, int index) const;
    int GetCursorIndexAtPosition(const Rectf& rect, const Vector2f& point) const;
    // Draws the mesh with the current pass's channels and stamps the generator as used.
    void Render(const ShaderChannelBinding& channels);

    const Rectf& GetExtents() const { return m_Extents; }
    float GetExtentsWidth() const { return m_Extents.width; }
    float GetExtentsHeight() const { return m_Extents.height; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_Cursors; }
    Mesh* GetMesh() const;
    int GetAlignment() const { return m_Alignment; }
    int GetLastUsedFrame() const { return m_LastUsedFrame; }

private:
    TextMeshGenerator2() = default;
    // Lays the text out into the mesh, the cursor positions and the extents.
    void Generate();
    // Moves the vertices and cursors of slots [start, start + count) by the line's alignment.
    void ShiftLine(std::vector<Vector3f>& vertices, int start, int count, float lineWidth);
    float LineHeight(const Font& font) const;

    float m_WrapWidth = 0.0F;
    int m_Alignment = 0;
    float m_TabWidth = 0.0F;
    int m_FontID = 0;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    Rectf m_Extents;
    std::vector<UInt16> m_Text;
    int m_MeshID = 0; // owned, a hidden engine object
    std::vector<Vector2f> m_Cursors;
    int m_LastUsedFrame = 0;
};
