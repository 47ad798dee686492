// TextQuadBuilder: lays a string out with a font and writes it as textured quads (four vertices per
// code unit, two triangles per visible glyph) into the caller's storage, with its layout box. A
// short-lived value that GUIText and TextMesh fill with their settings for each use.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <string>
#include <utility>
#include <vector>

class Font;

// One vertex of a text quad: position, then texture coordinates (20 bytes).
struct TextVertex
{
    Vector3f position;
    Vector2f uv;
};

class TextQuadBuilder
{
public:
    // At most this many code units are laid out, so that 4 vertices each stay within 16-bit
    // indices; callers size their buffers by GetLength().
    static constexpr int kMaxLength = 16383;

    // The built-in font "Arial.ttf" (null when the built-in resources have none).
    static Font* GetDefaultFont();

    // Null selects the default font.
    void SetFont(Font* font);
    // The font set, else the default font; null when neither is available.
    Font* GetFont() const;
    // UTF-8; an illegal sequence leaves the text empty.
    void SetText(const std::string& utf8);
    const std::vector<UInt16>& GetText() const { return m_Text; }
    // The number of code units laid out: the text's, at most kMaxLength.
    int GetLength() const;

    float GetLineHeight() const;
    float NextTabStop(float x) const;
    // (width of the line starting at start, index after it).
    std::pair<float, int> MeasureLine(int start) const;
    AABB GetBounds() const;
    // Writes up to 4 * GetLength() vertices and 6 * GetLength() indices; returns the counts written.
    void Build(TextVertex* vertices, UInt16* indices, int& vertexCount, int& indexCount, AABB& bounds) const;

    float offsetZ = 0.0F;
    SInt16 alignment = 0; // 0 left, 1 centre, 2 right
    SInt16 anchor = 0;    // 0..8: upper/middle/lower x left/centre/right
    float characterScale = 1.0F;
    float lineSpacing = 0.0F;
    float tabWidth = 0.0F;
    bool pixelCorrect = false;
    int fontSize = 0;
    int fontStyle = 0;

private:
    // The pen origin for the anchor and the layout's widest line and height.
    void LayoutBox(float& x0, float& y0, float& widest, AABB& box) const;

    std::vector<UInt16> m_Text;
    PPtr<Font> m_Font;
};
