// GUIText: a screen-space text element: a string laid out with a font by the text quad builder
// straight into the device's dynamic buffer on every draw, over every GUI layer's camera. Its
// Transform places it in viewport units; pixel-correct text keeps the font's pixel size, snapped to
// whole pixels, and other text scales with the viewport and the Transform's scale.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Math/Vector2.h"

#include <string>
#include <utility>

class Font;
class TextQuadBuilder;
namespace Talmar
{
class Material;
}

class GUIText : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUIText, GUIElement)
    DECLARE_OBJECT_SERIALIZE(GUIText)
public:
    GUIText(BaseAllocator* allocator, ObjectCreationMode mode) : GUIElement(allocator, mode) {}

    void Reset() override;

    void Draw(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // The font and material to draw with: the element's own, the font's default material, else the
    // built-in "Arial.ttf" and its material. Both null when the built-in font (or its material)
    // cannot be had.
    std::pair<Font*, Talmar::Material*> ResolveFontAndMaterial() const;
    Talmar::Material* GetDrawMaterial() const { return ResolveFontAndMaterial().second; }
    void SetupBuilder(TextQuadBuilder& builder, Font& font) const;

    // The script's material: this element's own instance of the draw material (else of the built-in
    // "Font.mat"), made on first request and stored as the element's material.
    Talmar::Material* GetMaterial();
    void SetMaterial(Talmar::Material* material);
    // The font set, else the built-in font.
    Font* GetFont() const;
    void SetFont(Font* font);
    // Stores the reference as given, without loading the font (it loads when next used).
    void SetFontReference(PPtr<Font> font) { m_Font = font; }

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    SInt16 GetAnchor() const { return m_Anchor; }
    void SetAnchor(SInt16 anchor) { m_Anchor = anchor; }
    SInt16 GetAlignment() const { return m_Alignment; }
    void SetAlignment(SInt16 alignment) { m_Alignment = alignment; }
    const Vector2f& GetPixelOffset() const { return m_PixelOffset; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float size) { m_TabSize = size; }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    int GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    bool GetPixelCorrect() const { return m_PixelCorrect; }
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }

private:
    std::string m_Text;
    SInt16 m_Anchor = 0;
    SInt16 m_Alignment = 0;
    Vector2f m_PixelOffset = Vector2f(0.0F, 0.0F);
    float m_LineSpacing = 1.0F;
    float m_TabSize = 4.0F;
    PPtr<Font> m_Font;
    PPtr<Talmar::Material> m_Material;
    int m_FontSize = 0;
    int m_FontStyle = 0;
    bool m_PixelCorrect = true;
};
