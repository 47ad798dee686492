/*
 * Draws and measures GUI controls from a style. Draw and DrawWithTextSelection snap the rectangle
 * to whole pixels, pick a state and paint the background, then LayoutContent sizes and places text
 * and image for DrawContent to paint. Text meshes come from the TextMeshGenerator2 lookup, mostly
 * through TextLayoutFor, which drawing, measuring and cursor queries share. Tints and the enabled
 * flag are read from the shared GUIContextState during the call. Fonts and materials sit in
 * file-wide slots, filled on demand and emptied by ForgetGUIStyleResources.
 */
#include "Runtime/GUI/GUIStyle.h"

#include "Runtime/Camera/BuiltinShader.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kGUIMaterialHideFlags = 13;
constexpr float kTabWidth = 16.0F;

PPtr<Font> gDefaultFont;
PPtr<Font> gBuiltinFont;
PPtr<Talmar::Material> gTextMaterial;
PPtr<Talmar::Material> gBlendMaterial;
PPtr<Talmar::Material> gBlitMaterial;

const FastPropertyName& ColorName()
{
    static const FastPropertyName name("_Color");
    return name;
}

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

Font* LoadBuiltinFont()
{
    return GetBuiltinResourceManager().GetResource<Font>("Arial.ttf");
}

// Returns the slot's material, or creates one when the slot yields no object. A missing shader
// leaves the slot unfilled, so the next call tries again.
Talmar::Material* GetOrMakeMaterial(PPtr<Talmar::Material>& slot, const char* shaderName)
{
    if (Talmar::Material* material = slot.Deref())
        return material;
    Shader* shader = GetBuiltinShader(shaderName);
    if (shader == nullptr)
        return nullptr;
    Talmar::Material* material = Talmar::Material::CreateMaterial(*shader, kGUIMaterialHideFlags);
    slot = material;
    InitializeGUIClipTexture();
    return material;
}

float Clamp01(float v)
{
    return std::min(std::max(v, 0.0F), 1.0F);
}
// Halves round upwards for negative values too: 2.5 gives 3 and -2.5 gives -2, so a shape moved by
// whole pixels keeps its rounding.
float Snap(float v)
{
    return std::floor(v + 0.5F);
}

// Halves the alpha alone: 0.8 becomes 0.4 and the colour channels stay as they are.
ColorRGBA HalvedWhenDisabled(ColorRGBA c)
{
    if (!GetGUIContextState().enabled)
        c.a *= 0.5F;
    return c;
}

Rectf Inset(const Rectf& r, const GUIEdges& e)
{
    return Rectf(r.x + (float)e.left, r.y + (float)e.top, r.width - (float)e.left - (float)e.right,
                 r.height - (float)e.top - (float)e.bottom);
}

Vector2f ImagePixelSize(Texture* image)
{
    return image != nullptr ? Vector2f((float)image->GetDataWidth(), (float)image->GetDataHeight())
                            : Vector2f(0.0F, 0.0F);
}

void FillRect(const Rectf& r, const ColorRGBA& color)
{
    if (Texture2D* white = GetBuiltinWhiteTexture())
        DrawGUITexture(r, white, 0, 0, 0, 0, ColorRGBA32(color), GUI::GetBlendMaterial());
}

// Renders the mesh with the shared text material. Colour and texture are set on each call because
// the material may still hold those of the previous text, and both have to be in place before
// SetPass.
void DrawText(TextMeshGenerator2& generator, Font* font, const Rectf& rect, const ColorRGBA& color)
{
    Talmar::Material* material = GetGUITextMaterial();
    if (material == nullptr)
        return;
    material->SetColor(ColorName(), color);
    Texture* texture = nullptr;
    if (font != nullptr)
    {
        texture = font->GetTexture().Deref();
        if (texture == nullptr)
            if (Talmar::Material* fontMaterial = font->GetMaterial().Deref())
                texture = fontMaterial->GetTexture(MainTexName());
    }
    material->SetTexture(MainTexName(), texture);

    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState saved;
    // The view matrix is replaced below to place the text, so the matrices are saved here and put
    // back after the passes; otherwise later drawing would inherit the text's offset and scale.
    saved.Save();
    const Vector2f offset = generator.GetTextOffset(rect);
    const float k = font != nullptr ? 1.0F / font->GetGridTexelScale() : 1.0F;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(offset.x, offset.y, 0.0F));
    view.Scale(Vector3f(k, k, 1.0F));
    device.SetViewMatrix(view);
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
        if (const ShaderChannelBinding* channels = material->SetPass(pass))
            generator.Render(*channels);
    saved.Restore();
}
} // namespace

// Tries the style's font, then the set default, then the cached built-in font. A failed load
// caches null, so a later call that gets this far loads and logs again.
Font* LoadDefaultGUIFont(const GUIStyle& style)
{
    if (Font* font = style.font.Deref())
        return font;
    if (Font* font = gDefaultFont.Deref())
        return font;
    if (Font* font = gBuiltinFont.Deref())
        return font;
    Font* font = LoadBuiltinFont();
    gBuiltinFont = font;
    if (font == nullptr)
        ReportLogEntryString("Couldn't load default font or font material!", 0, __FILE__, __LINE__, kLog);
    return font;
}

void GUIStyle::SetDefaultFont(Font* font)
{
    gDefaultFont = font != nullptr ? font : LoadBuiltinFont();
}

Talmar::Material* GetGUITextMaterial()
{
    return GetOrMakeMaterial(gTextMaterial, "Internal-GUITextureClipText.shader");
}
Talmar::Material* GUI::GetBlendMaterial()
{
    return GetOrMakeMaterial(gBlendMaterial, "Internal-GUITextureClip.shader");
}
Talmar::Material* GUI::GetBlitMaterial()
{
    return GetOrMakeMaterial(gBlitMaterial, "Internal-GUITextureBlit.shader");
}

// Empties the slots without destroying the objects. Materials and the built-in font are fetched
// again on next use, but a font given to SetDefaultFont has to be set again.
void ForgetGUIStyleResources()
{
    gDefaultFont = nullptr;
    gBuiltinFont = nullptr;
    gTextMaterial = nullptr;
    gBlendMaterial = nullptr;
    gBlitMaterial = nullptr;
}

// Later checks override earlier ones: hover, then focus, then active. A state counts only if its
// background resolves, so one with just a text colour is passed over. For example, a hovered and
// active control whose active state has no background is drawn with hover.
const StyleAppearance& GUIStyle::ChooseState(bool isHover, bool isActive, bool on, bool focus) const
{
    auto qualifies = [](const StyleAppearance* s)
    { return s != nullptr && s->background.Deref() != nullptr; };
    const bool enabled = GetGUIContextState().enabled;
    const StyleAppearance* h = on ? &onHover : &hover;
    const StyleAppearance* f = on ? &onFocused : &focused;
    const StyleAppearance* a = on ? &onActive : &active;
    const StyleAppearance* choice = nullptr;
    if (isHover && qualifies(h))
        choice = h;
    if (focus)
    {
        if (qualifies(f))
            choice = f;
        else if (qualifies(h))
            choice = h;
    }
    // Active needs hover as well, so a control held while the pointer is outside it does not look
    // pressed.
    if (isActive && isHover && qualifies(a))
        choice = a;
    if (on)
    {
        if (!enabled || !qualifies(choice))
            choice = &onNormal;
        return qualifies(choice) ? *choice : normal;
    }
    if (!enabled)
        choice = &normal;
    return qualifies(choice) ? *choice : normal;
}

// Without word wrap the rectangle and image have no effect; with it, the wrap width is the padded
// width less the room taken by an image beside the text. Null comes back just for a word-wrapped
// style with imagePosition 2, so callers check for it.
TextMeshGenerator2* GUIStyle::TextLayoutFor(const Rectf& rect, const WideText& text, Texture* image) const
{
    Font* current = LoadDefaultGUIFont(*this);
    if (!wordWrap)
        return &TextMeshGenerator2::Lookup(text.text, text.IsEmpty() ? 0 : text.length, current, alignment,
                                           0.0F, kTabWidth, fontSize, fontStyle);
    if (imagePosition == 2)
        return nullptr;
    const Rectf content = Inset(rect, padding);
    float wrapWidth = content.width;
    if (imagePosition == 0 && image != nullptr)
    {
        const Vector2f size = ImagePixelSize(image);
        if (size.x > 0.0F && size.y > 0.0F)
        {
            // The image is shrunk to fit but not enlarged. A 32 by 32 image in a 100 by 16 content
            // area scales by 0.5 and takes 16, leaving 84 for the text.
            const float s = Clamp01(std::min(content.width / size.x, content.height / size.y));
            wrapWidth -= Snap(size.x * s);
        }
    }
    const bool ownFont = font.Deref() != nullptr;
    return &TextMeshGenerator2::Lookup(text.text, text.IsEmpty() ? 0 : text.length, current, alignment,
                                       wrapWidth, kTabWidth, ownFont ? fontSize : 0, ownFont ? fontStyle : 0);
}

void GUIStyle::DrawBackground(const Rectf& rect, const StyleAppearance& state) const
{
    Texture2D* background = state.background.Deref();
    if (background == nullptr)
        return;
    const GUIContextState& gui = GetGUIContextState();
    const ColorRGBA tint = HalvedWhenDisabled(gui.color * gui.backgroundColor);
    // The overflow grows the drawn area without changing the content layout: x 10 and width 50
    // with overflow 3 left and 2 right draws from x 7 with width 55.
    const Rectf grown(rect.x - (float)overflow.left, rect.y - (float)overflow.top,
                      rect.width + (float)overflow.left + (float)overflow.right,
                      rect.height + (float)overflow.top + (float)overflow.bottom);
    DrawGUITexture(grown, background, border.left, border.right, border.top, border.bottom, ColorRGBA32(tint),
                   GUI::GetBlendMaterial());
}

void GUIStyle::Draw(const Rectf& position, const WideText& text, Texture* image, bool isHover, bool isActive,
                    bool on, bool focus) const
{
    const float width = fixedWidth != 0.0F ? fixedWidth : position.width;
    const float height = fixedHeight != 0.0F ? fixedHeight : position.height;
    // Snaps both edges and takes the size between them, so controls that share an edge meet
    // without gap or overlap: x 0.4 and width 10.3 give edges 0 and 11, a width of 11, where
    // rounding the width alone would give 10.
    const float left = Snap(position.x), top = Snap(position.y);
    const Rectf rect(left, top, Snap(position.x + width) - left, Snap(position.y + height) - top);
    const StyleAppearance& state = ChooseState(isHover, isActive, on, focus);
    DrawBackground(rect, state);
    DrawContent(rect, text, image, state);
}

void GUIStyle::DrawWithTextSelection(const Rectf& position, const WideText& text, Texture* image,
                                     bool isHover, bool isActive, bool on, bool focus, bool drawAsComposition,
                                     int first, int last, const ColorRGBA& cursorColor,
                                     const ColorRGBA& selectionColor) const
{
    const float width = fixedWidth != 0.0F ? fixedWidth : position.width;
    const float height = fixedHeight != 0.0F ? fixedHeight : position.height;
    const Rectf rect(Snap(position.x), Snap(position.y), Snap(width), Snap(height));
    const StyleAppearance& state = ChooseState(isHover, isActive, on, focus);
    DrawBackground(rect, state);
    if (focus)
    {
        if (drawAsComposition)
        {
            // The composed text gets underlines; the call after it passes the same index twice,
            // which makes DrawSelection draw a cursor there.
            DrawComposition(rect, text, image, first, last, state);
            DrawSelection(rect, text, image, last, last, cursorColor, selectionColor);
        }
        else
            DrawSelection(rect, text, image, first, last, cursorColor, selectionColor);
    }
    // Content comes last so that the text lies over the selection fill.
    DrawContent(rect, text, image, state);
}

// Measures the text, scales the image into the room left, aligns the combined block in the padded
// area, then splits it into two rectangles. imagePosition 0 puts the image left of the text, 1
// puts it above, 2 shows the image alone and 3 the text alone.
GUIContentLayout GUIStyle::LayoutContent(const Rectf& rect, const WideText& text, Texture* image,
                                         const StyleAppearance& state) const
{
    GUIContentLayout out;
    const Rectf area = Inset(rect, padding);
    out.area = area;
    Vector2f textSize(0.0F, 0.0F), imageSize(0.0F, 0.0F);
    TextMeshGenerator2* generator = nullptr;
    if (imagePosition != 2 && !text.IsEmpty())
    {
        generator = TextLayoutFor(rect, text, image);
        if (generator != nullptr)
            textSize = Vector2f(generator->GetExtentsWidth(), generator->GetExtentsHeight());
    }
    if (image != nullptr && imagePosition != 3)
        imageSize = ImagePixelSize(image);

    Vector2f contentSize(0.0F, 0.0F);
    auto scaleImage = [&](float s)
    {
        imageSize.x = Snap(s * imageSize.x);
        imageSize.y = Snap(s * imageSize.y);
    };
    switch (imagePosition)
    {
    case 0:
        // The text keeps its size and the image gives way: in a 100 by 20 area with text 60 wide,
        // an 80 by 20 image scales by min(40/80, 1) = 0.5 to 40 by 10. Text wider than the area
        // brings the scale to 0, and DrawContent then skips the image.
        if (imageSize.x > 0.0F)
            scaleImage(Clamp01(std::min((area.width - textSize.x) / imageSize.x, area.height / imageSize.y)));
        contentSize = Vector2f(imageSize.x + textSize.x, std::max(imageSize.y, textSize.y));
        break;
    case 1:
        if (imageSize.x > 0.0F)
            scaleImage(Clamp01(std::min(area.width / imageSize.x, (area.height - textSize.y) / imageSize.y)));
        contentSize = Vector2f(std::max(imageSize.x, textSize.x), imageSize.y + textSize.y);
        break;
    case 2:
        if (imageSize.x > 0.0F)
            scaleImage(std::min(std::min(area.width / imageSize.x, area.height / imageSize.y), 1.0F));
        contentSize = imageSize;
        break;
    case 3:
        contentSize = textSize;
        break;
    default:
        break;
    }

    float h = 0.0F, v = 0.0F;
    // Alignment counts row by row through a 3 by 3 grid: 5 gives h = 2/2 = 1 and v = 1/2 = 0.5,
    // the right edge at middle height. Values outside 0 to 8 stay at the top left.
    if (alignment >= 0 && alignment <= 8)
    {
        h = (float)(alignment % 3) / 2.0F;
        v = (float)(alignment / 3) / 2.0F;
    }
    const float x0 = Snap((area.width - contentSize.x) * h + area.x + contentOffset.x);
    const float y0 = Snap((area.height - contentSize.y) * v + area.y + contentOffset.y);

    const GUIContextState& gui = GetGUIContextState();
    out.textColor = HalvedWhenDisabled(state.textColor * gui.color * gui.contentColor);
    out.imageColor = HalvedWhenDisabled(gui.color * gui.contentColor);

    Rectf& imageRect = out.imageRect;
    Rectf& textRect = out.textRect;
    switch (imagePosition)
    {
    case 0:
        imageRect = Rectf(x0, y0 + (contentSize.y - imageSize.y) * 0.5F, imageSize.x, imageSize.y);
        // Leaves one pixel between image and text; without an image the text starts at x0.
        textRect = Rectf(imageSize.x > 0.0F ? x0 + imageSize.x + 1.0F : x0,
                         y0 + (contentSize.y - textSize.y) * 0.5F, textSize.x, textSize.y);
        break;
    case 1:
    case 2:
        imageRect = Rectf(Snap(x0 + (contentSize.x - imageSize.x) * 0.5F), y0, imageSize.x, imageSize.y);
        if (imagePosition == 1)
            textRect = Rectf(Snap(x0 + (contentSize.x - textSize.x) * 0.5F), y0 + imageSize.y, textSize.x,
                             textSize.y);
        break;
    case 3:
        textRect = Rectf(x0, y0, textSize.x, textSize.y);
        break;
    default:
        break;
    }

    out.generator = generator;
    out.contentSize = contentSize;
    return out;
}

void GUIStyle::DrawContent(const Rectf& rect, const WideText& text, Texture* image,
                           const StyleAppearance& state) const
{
    const GUIContentLayout layout = LayoutContent(rect, text, image, state);
    const Rectf& area = layout.area;
    const Vector2f& contentSize = layout.contentSize;
    Rectf saved;
    bool clipped = false;
    // Content that fits leaves the clip rect alone. Otherwise the new rect is intersected with the
    // current one, so the content stays inside the enclosing clip, and the saved rect is put back
    // at the end because later drawing shares it.
    if (textClipping != 0 && (contentSize.x > area.width || contentSize.y > area.height))
    {
        saved = GetGUIClipRect();
        SetGUIClipRect(
            RectIntersection(Rectf(area.x + contentOffset.x + clipOffset.x,
                                   area.y + contentOffset.y + clipOffset.y, area.width, area.height),
                             saved));
        clipped = true;
    }
    if (layout.generator != nullptr && layout.textRect.width > 0.0F)
        DrawText(*layout.generator, LoadDefaultGUIFont(*this), layout.textRect, layout.textColor);
    if (image != nullptr && layout.imageRect.width > 0.0F)
        DrawGUITexture(layout.imageRect, image, 0, 0, 0, 0, ColorRGBA32(layout.imageColor),
                       GUI::GetBlendMaterial());
    if (clipped)
        SetGUIClipRect(saved);
}

// Returns true when it changed the clip rect; the caller then has to pass saved back to
// SetGUIClipRect. With textClipping 0, saved is left untouched.
bool GUIStyle::ClipToContent(const Rectf& area, Rectf& saved) const
{
    if (textClipping == 0)
        return false;
    saved = GetGUIClipRect();
    Rectf cut = RectIntersection(area, saved);
    cut.x += contentOffset.x + clipOffset.x;
    cut.y += contentOffset.y + clipOffset.y;
    SetGUIClipRect(cut);
    return true;
}

// Draws a cursor when first equals last, otherwise a selection made of up to three rectangles. The
// indices may come in either order. Nothing is drawn while the GUI is disabled.
void GUIStyle::DrawSelection(const Rectf& rect, const WideText& text, Texture* image, int first, int last,
                             const ColorRGBA& cursorColor, const ColorRGBA& selectionColor) const
{
    const GUIContextState& gui = GetGUIContextState();
    if (!gui.enabled)
        return;
    const float lineHeight = GetLineHeight();
    const Rectf area = Inset(rect, padding);
    Rectf saved;
    const bool clipped = ClipToContent(area, saved);
    // GetCursorPixelPosition adds clipOffset, which is taken off again here to match the drawn
    // text: LayoutContent moves that by contentOffset alone.
    auto position = [&](int index) { return GetCursorPixelPosition(rect, text, image, index) - clipOffset; };
    if (first == last)
    {
        Vector2f p = position(first);
        // A cursor after the last character would fall outside when it sits on the right edge: at
        // 100 with the edge at 100, it is drawn at 99.
        if (first == text.length && p.x >= rect.x + rect.width)
            p.x -= 1.0F;
        FillRect(Rectf(p.x, p.y, 1.0F, lineHeight), cursorColor * gui.color);
    }
    else
    {
        const ColorRGBA color = selectionColor * gui.color;
        const Vector2f a = position(std::min(first, last));
        const Vector2f b = position(std::max(first, last));
        if (a.y == b.y)
            FillRect(Rectf(a.x, a.y, b.x - a.x + 1.0F, lineHeight), color);
        else
        {
            // Over several lines, the first runs to the area's right edge, one block covers the
            // lines between, and the last ends at b. With line height 16, a.y 0 and b.y 48 the
            // block is 32 high; for adjacent lines its height is 0.
            FillRect(Rectf(a.x, a.y, area.x + area.width - a.x, lineHeight), color);
            FillRect(Rectf(area.x, a.y + lineHeight, area.width, b.y - a.y - lineHeight), color);
            if (b.x != area.x)
                FillRect(Rectf(area.x, b.y, b.x - area.x + 1.0F, lineHeight), color);
        }
    }
    if (clipped)
        SetGUIClipRect(saved);
}

void GUIStyle::DrawComposition(const Rectf& rect, const WideText& text, Texture* image, int first, int last,
                               const StyleAppearance& state) const
{
    const GUIContextState& gui = GetGUIContextState();
    if (!gui.enabled)
        return;
    const float lineHeight = GetLineHeight();
    const Rectf area = Inset(rect, padding);
    Rectf saved;
    const bool clipped = ClipToContent(area, saved);
    const ColorRGBA color = state.textColor * gui.color * gui.contentColor;
    const Vector2f a = GetCursorPixelPosition(rect, text, image, std::min(first, last)) - clipOffset;
    const Vector2f b = GetCursorPixelPosition(rect, text, image, std::max(first, last)) - clipOffset;
    const float thickness = std::max(0.03F * lineHeight, 1.0F);
    float x = a.x, y = a.y;
    // A line height of 0 would never reach the last line.
    const float step = std::ceil(lineHeight);
    // Each round underlines to the area's right edge and moves to the start of the next line; the
    // last line is drawn after the loop, up to b.x. The 0.01 keeps a tiny rounding difference in y
    // from adding a round.
    while ((double)y < (double)b.y - 0.01 && step > 0.0F)
    {
        FillRect(Rectf(x, y + 0.95F * lineHeight - thickness, area.x + area.width - x + 1.0F, thickness),
                 color);
        y += step;
        x = area.x;
    }
    FillRect(Rectf(x, y + 0.95F * lineHeight - thickness, b.x - x + 1.0F, thickness), color);
    if (clipped)
        SetGUIClipRect(saved);
}

void GUIStyle::DrawCursor(const Rectf& position, const WideText& text, Texture* image, int index,
                          const ColorRGBA& cursorColor) const
{
    const GUIContextState& gui = GetGUIContextState();
    if (!gui.enabled)
        return;
    const Vector2f p = GetCursorPixelPosition(position, text, image, index) - clipOffset;
    FillRect(Rectf(p.x, p.y, 1.0F, GetLineHeight()), cursorColor * gui.color);
}

// Adds up the unscaled content and the padding: text 40 by 16 beside a 20 by 20 image is 60 by 20,
// and padding of 4 on each side makes it 68 by 28. A fixed dimension is returned as it is, with no
// padding added.
Vector2f GUIStyle::CalcSize(const WideText& text, Texture* image) const
{
    if (fixedWidth != 0.0F && fixedHeight != 0.0F)
        return Vector2f(fixedWidth, fixedHeight);
    Vector2f textSize(0.0F, 0.0F);
    if (!text.IsEmpty() && imagePosition != 2)
        if (TextMeshGenerator2* generator = TextLayoutFor(Rectf(), text, image))
            textSize = Vector2f(generator->GetExtentsWidth(), generator->GetExtentsHeight());
    const Vector2f imageSize =
        image != nullptr && imagePosition != 3 ? ImagePixelSize(image) : Vector2f(0.0F, 0.0F);
    Vector2f size(0.0F, 0.0F);
    switch (imagePosition)
    {
    case 0:
        size = Vector2f(imageSize.x + textSize.x, std::max(imageSize.y, textSize.y));
        break;
    case 1:
        size = Vector2f(std::max(imageSize.x, textSize.x), imageSize.y + textSize.y);
        break;
    case 2:
        size = imageSize;
        break;
    case 3:
        size = textSize;
        break;
    default:
        break;
    }
    // Empty content still gets the height of a line, so an empty text field does not collapse to
    // its padding.
    if (text.IsEmpty() && image == nullptr && imagePosition != 2)
        size.y = GetLineHeight();
    return Vector2f(fixedWidth != 0.0F ? fixedWidth : size.x + (float)padding.left + (float)padding.right,
                    fixedHeight != 0.0F ? fixedHeight : size.y + (float)padding.top + (float)padding.bottom);
}

float GUIStyle::CalcHeight(const WideText& text, Texture* image, float width) const
{
    if (fixedHeight != 0.0F)
        return fixedHeight;
    float textHeight = 0.0F;
    // The height of 1000 matters only where TextLayoutFor scales an image beside the text: it does
    // not limit the scale unless the image is taller than 1000 less the vertical padding.
    if (TextMeshGenerator2* generator = TextLayoutFor(Rectf(0.0F, 0.0F, width, 1000.0F), text, image))
        textHeight = generator->GetExtentsHeight();
    const float imageHeight = image != nullptr ? (float)image->GetDataHeight() : 0.0F;
    float height = 0.0F;
    switch (imagePosition)
    {
    case 0:
        height = std::max(imageHeight, textHeight);
        break;
    case 1:
        height = imageHeight + textHeight;
        break;
    case 2:
        height = imageHeight;
        break;
    case 3:
        height = textHeight;
        break;
    default:
        break;
    }
    return height + (float)padding.top + (float)padding.bottom;
}

void GUIStyle::CalcMinMaxWidth(const WideText& text, Texture* image, float& minWidth, float& maxWidth) const
{
    if (fixedWidth != 0.0F)
    {
        minWidth = maxWidth = fixedWidth;
        return;
    }
    const bool ownFont = font.Deref() != nullptr;
    // Looks the mesh up directly with wrap width 0, because the maximum is the width of the
    // unwrapped text and TextLayoutFor would wrap it.
    TextMeshGenerator2& generator = TextMeshGenerator2::Lookup(
        text.text, text.IsEmpty() ? 0 : text.length, LoadDefaultGUIFont(*this), alignment, 0.0F, kTabWidth,
        ownFont ? fontSize : 0, ownFont ? fontStyle : 0);
    maxWidth = generator.GetExtentsWidth();
    // Wrapped text may go down to 32, or to its own width if that is smaller: text 100 wide gives
    // 32 to 100, text 20 wide gives 20 to 20.
    minWidth = wordWrap ? std::min(maxWidth, 32.0F) : maxWidth;
    if (image != nullptr)
    {
        const float w = (float)image->GetDataWidth();
        switch (imagePosition)
        {
        case 0:
            minWidth += w;
            maxWidth += w;
            break;
        case 1:
            minWidth = std::max(minWidth, w);
            maxWidth = std::max(maxWidth, w);
            break;
        case 2:
            minWidth = maxWidth = w;
            break;
        default:
            break;
        }
    }
    minWidth += (float)padding.left + (float)padding.right;
    maxWidth += (float)padding.left + (float)padding.right;
}

// Returns 0 when no font loads, which is why DrawComposition tests its step before looping.
float GUIStyle::GetLineHeight() const
{
    Font* current = LoadDefaultGUIFont(*this);
    return current != nullptr ? current->GetLineStep(fontSize) : 0.0F;
}

// Adds both offsets to the mesh's position, and GetCursorStringIndex takes both off the point, so
// the two methods have to change together.
Vector2f GUIStyle::GetCursorPixelPosition(const Rectf& position, const WideText& text, Texture* image,
                                          int index) const
{
    TextMeshGenerator2* generator = TextLayoutFor(position, text, image);
    if (generator == nullptr)
        return Vector2f(0.0F, 0.0F);
    return generator->GetCursorPosition(Inset(position, padding), index) + contentOffset + clipOffset;
}

int GUIStyle::GetCursorStringIndex(const Rectf& position, const WideText& text, Texture* image,
                                   const Vector2f& point) const
{
    TextMeshGenerator2* generator = TextLayoutFor(position, text, image);
    if (generator == nullptr)
        return 0;
    return generator->GetCursorIndexAtPosition(Inset(position, padding), point - contentOffset - clipOffset);
}
