// The native GUI style: how one kind of control looks in each interaction state. It chooses the
// state to draw, draws its background stretched with fixed borders, lays text (through the text-mesh
// cache) and an optional image out inside the padding, draws text cursors, selections and
// input-method composition underlines, and answers the layout's size questions. Everything is drawn
// in the coordinates of the current GUI group, whose projection the clip stack has set.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

class Font;
class Texture;
class Texture2D;
class TextMeshGenerator2;
namespace Talmar
{
class Material;
}

// UTF-16 text: the units, their count, and whether the view owns them (internal calls make
// non-owning views of managed strings; a null string is the empty text).
struct WideText
{
    const UInt16* text = nullptr;
    int length = 0;
    bool owns = false;

    bool IsEmpty() const { return text == nullptr || length <= 0; }
};

struct StyleAppearance
{
    PPtr<Texture2D> background;
    ColorRGBA textColor{0.0F, 0.0F, 0.0F, 1.0F};
};

// Left, right, top, bottom.
struct GUIEdges
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Where the content of a style lands in a rectangle, and in which colours.
struct GUIContentLayout
{
    TextMeshGenerator2* generator = nullptr; // null without text
    Rectf area;                              // the rectangle minus the padding
    Vector2f contentSize{0.0F, 0.0F};
    Rectf textRect;  // drawn when its width is above 0
    Rectf imageRect; // drawn when its width is above 0
    ColorRGBA textColor;
    ColorRGBA imageColor;
};

struct GUIStyle
{
    StyleAppearance normal, hover, active, focused;
    StyleAppearance onNormal, onHover, onActive, onFocused;
    GUIEdges border;
    GUIEdges margin;
    GUIEdges padding;
    GUIEdges overflow;
    PPtr<Font> font;
    int alignment = 0;
    bool wordWrap = false;
    int textClipping = 0;
    int imagePosition = 0;
    Vector2f contentOffset{0.0F, 0.0F};
    Vector2f clipOffset{0.0F, 0.0F};
    float fixedWidth = 0.0F;
    float fixedHeight = 0.0F;
    int fontSize = 0;
    int fontStyle = 0;

    // The state a control with these flags is drawn in.
    const StyleAppearance& ChooseState(bool hover, bool active, bool on, bool focus) const;
    // The generator laying the text out for the rectangle, or null for an image-only style.
    TextMeshGenerator2* TextLayoutFor(const Rectf& rect, const WideText& text, Texture* image) const;

    // The content's layout in the (snapped) rectangle for the state.
    GUIContentLayout LayoutContent(const Rectf& rect, const WideText& text, Texture* image,
                                   const StyleAppearance& state) const;

    void Draw(const Rectf& position, const WideText& text, Texture* image, bool hover, bool active, bool on,
              bool focus) const;
    void DrawWithTextSelection(const Rectf& position, const WideText& text, Texture* image, bool hover,
                               bool active, bool on, bool focus, bool drawAsComposition, int first, int last,
                               const ColorRGBA& cursorColor, const ColorRGBA& selectionColor) const;
    void DrawCursor(const Rectf& position, const WideText& text, Texture* image, int index,
                    const ColorRGBA& cursorColor) const;

    Vector2f CalcSize(const WideText& text, Texture* image) const;
    float CalcHeight(const WideText& text, Texture* image, float width) const;
    void CalcMinMaxWidth(const WideText& text, Texture* image, float& minWidth, float& maxWidth) const;
    float GetLineHeight() const;
    Vector2f GetCursorPixelPosition(const Rectf& position, const WideText& text, Texture* image,
                                    int index) const;
    int GetCursorStringIndex(const Rectf& position, const WideText& text, Texture* image,
                             const Vector2f& point) const;

    // The default GUI font: null stores the built-in "Arial.ttf" (0 when it cannot be loaded).
    static void SetDefaultFont(Font* font);

  private:
    // The state's background, grown by the overflow and tinted by the GUI colours (halved when disabled).
    void DrawBackground(const Rectf& rect, const StyleAppearance& state) const;
    void DrawContent(const Rectf& rect, const WideText& text, Texture* image,
                     const StyleAppearance& state) const;
    void DrawSelection(const Rectf& rect, const WideText& text, Texture* image, int first, int last,
                       const ColorRGBA& cursorColor, const ColorRGBA& selectionColor) const;
    void DrawComposition(const Rectf& rect, const WideText& text, Texture* image, int first, int last,
                         const StyleAppearance& state) const;
    // With text clipping on: the clip rect cut to the content area moved by the offsets; restores
    // the previous one when the scope ends.
    bool ClipToContent(const Rectf& area, Rectf& saved) const;
};

// The style's font, else the default GUI font, else the built-in "Arial.ttf"; null when none loads.
Font* LoadDefaultGUIFont(const GUIStyle& style);

// The shared GUI materials, made on first use from their built-in shaders (hide flags 13); each
// makes the clip texture when it is created. Null when the shader is missing.
Talmar::Material* GetGUITextMaterial();
namespace GUI
{
Talmar::Material* GetBlendMaterial();
Talmar::Material* GetBlitMaterial();
} // namespace GUI
// Forgets the materials and fonts (tests that restart graphics).
void ForgetGUIStyleResources();
