// GUIText: resolving font and material, the builder's settings, the screen rectangle and the draw.
#include "Runtime/Camera/RenderLayers/GUIText.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextQuadBuilder.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

// Lays out a string as textured quads, draws it over a camera and measures the rectangle it
// covers. Draw and GetScreenRect both take their font from ResolveFontAndMaterial and their layout
// settings from SetupBuilder, so the measured box and the drawn glyphs come from the same layout.
// Each then places the result in whole pixels or in viewport fractions, depending on
// m_PixelCorrect, and the constants of the two methods have to stay in step. The built-in font
// found by one element is shared with the others through gDefaultFont.
IMPLEMENT_CLASS(GUIText)
IMPLEMENT_OBJECT_SERIALIZE(GUIText)

template <class TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    const TransferMetaFlags shown = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Text, "m_Text", shown);
    // The string can have any length, so the stream is realigned before the 16-bit fields; the
    // pair of them and the closing bool are padded in the same way.
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor", shown);
    transfer.Transfer(m_Alignment, "m_Alignment", shown);
    transfer.Align();
    TRANSFER(m_PixelOffset);
    TRANSFER(m_LineSpacing);
    TRANSFER(m_TabSize);
    TRANSFER(m_Font);
    TRANSFER(m_Material);
    TRANSFER(m_FontSize);
    TRANSFER(m_FontStyle);
    TRANSFER(m_PixelCorrect);
    transfer.Align();
}

namespace
{
// Position and first texture coordinate.
constexpr uint32_t kTextChannels = (1u << 0) | (1u << 3);

// The built-in font, kept once loaded (also when its material was missing); a failed load is
// retried at the next need.
PPtr<Font> gDefaultFont;

// Where an element stands, read once per draw or measurement. The defaults serve an element
// without a Transform: position zero and scale one.
struct Placement
{
    Vector3f position = Vector3f::zero;
    Vector3f scale = Vector3f::one;
};

Placement PlacementOf(const GUIText& text)
{
    Placement p;
    if (const Transform* transform = text.GetTransformPtr())
    {
        p.position = transform->GetPosition();
        p.scale = transform->GetLossyScale();
    }
    return p;
}
} // namespace

// Text, font, material, font size and font style are not touched here.
void GUIText::Reset()
{
    Super::Reset();
    m_Anchor = 0;
    m_Alignment = 0;
    m_PixelOffset = Vector2f(0.0F, 0.0F);
    m_LineSpacing = 1.0F;
    m_TabSize = 4.0F;
    m_PixelCorrect = true;
}

// Fills the pair step by step: the element's own references first, then the font's material, then
// the built-in font for whichever half is still missing. An element with its own material but no
// font therefore keeps that material and draws the built-in font with it.
std::pair<Font*, Talmar::Material*> GUIText::ResolveFontAndMaterial() const
{
    Font* font = m_Font.Deref();
    Talmar::Material* material = m_Material.Deref();
    if (material == nullptr && font != nullptr)
        material = font->GetMaterial().Deref();
    // Returning here keeps the built-in font from being loaded for elements that do not need it.
    if (font != nullptr && material != nullptr)
        return {font, material};

    Font* fallback = gDefaultFont.Deref();
    if (fallback == nullptr)
    {
        fallback = TextQuadBuilder::GetDefaultFont();
        if (fallback == nullptr)
        {
            LogString("Couldn't load default font!");
            return {nullptr, nullptr};
        }
        gDefaultFont = fallback;
        if (fallback->GetMaterial().Deref() == nullptr)
        {
            LogString("Couldn't load default font material!");
            return {nullptr, nullptr};
        }
    }
    if (font == nullptr)
        font = fallback;
    if (material == nullptr)
        material = fallback->GetMaterial().Deref();
    return {font, material};
}

void GUIText::SetMaterial(Talmar::Material* material) { m_Material = material; }

void GUIText::SetFont(Font* font) { m_Font = font; }

// Asks the builder for the built-in font directly, without reading or filling gDefaultFont.
Font* GUIText::GetFont() const
{
    if (Font* font = m_Font.Deref())
        return font;
    return TextQuadBuilder::GetDefaultFont();
}

Talmar::Material* GUIText::GetMaterial()
{
    Talmar::Material* material = GetDrawMaterial();
    if (material == nullptr)
        material = GetBuiltinResourceManager().GetResource<Talmar::Material>("Font.mat");
    Talmar::Material* instance = Talmar::Material::GetInstantiatedMaterial(material, this);
    // Once stored, the instance is what ResolveFontAndMaterial finds first, so later draws use it.
    // When the call hands back the material it was given, there is nothing new to store.
    if (instance != nullptr && instance != material)
        m_Material = instance;
    return instance;
}

void GUIText::SetupBuilder(TextQuadBuilder& builder, Font& font) const
{
    builder.SetFont(&font);
    builder.SetText(m_Text);
    builder.offsetZ = 0.0F;
    builder.alignment = m_Alignment;
    builder.anchor = m_Anchor;
    // The factor 0.1 applies only to text that is neither pixel-correct nor set in a grid font;
    // pixel-correct text takes 1 with either kind of font.
    builder.characterScale = !m_PixelCorrect && !font.IsGridFont() ? 0.1F : 1.0F;
    builder.lineSpacing = m_LineSpacing;
    // The tab size counts tab advances of the font: a size of 4 with an advance of 8 gives tabs 32
    // units wide.
    builder.tabWidth = m_TabSize * font.GetTabAdvance();
    builder.pixelCorrect = m_PixelCorrect;
    builder.fontSize = m_FontSize;
    builder.fontStyle = m_FontStyle;
}

// The rectangle is in window pixels. Empty text, or no font at all, gives a default-constructed
// rectangle.
Rectf GUIText::GetScreenRect(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return Rectf();
    Font* font = ResolveFontAndMaterial().first;
    if (font == nullptr)
        return Rectf();
    TextQuadBuilder builder;
    SetupBuilder(builder, *font);
    const AABB box = builder.GetBounds();
    const float cx = box.GetCenter().x, cy = box.GetCenter().y;
    const float ex = box.GetExtent().x, ey = box.GetExtent().y;
    const Placement p = PlacementOf(*this);
    // The render manager's window; the camera's rectangle where there is no render manager.
    const RenderManager* manager = GetRenderManagerPtr();
    const Rectf window = manager != nullptr ? manager->GetWindowRect() : cameraRect;
    if (m_PixelCorrect)
    {
        // Adding 0.5 before the floor rounds to the nearest whole pixel: position 0.5 in a window
        // 801 wide with no offset gives floor(401.0) = 401.
        const float px = std::floor(p.position.x * window.width + m_PixelOffset.x + 0.5F);
        const float py = std::floor(p.position.y * window.height + m_PixelOffset.y + 0.5F);
        // Divides the font's texel scale out of the layout: with a scale of 2, k is 0.5, and a box
        // with a half-width of 40 becomes 40 pixels wide.
        const float k = 1.0F / font->GetGridTexelScale();
        return Rectf(cx * k + px - ex * k, cy * k + py - ey * k, 2.0F * ex * k, 2.0F * ey * k);
    }
    // The 0.05 must match the view matrix in Draw, or the rectangle no longer fits the text. At
    // scale 1 a half-width of 10 becomes 0.5, which spans the whole width of the window.
    const float sx = p.scale.x * 0.05F, sy = p.scale.y * 0.05F;
    // The pixel offset becomes a viewport fraction first: 80 pixels on a camera 800 wide add 0.1.
    const float centreX = cx * sx + m_PixelOffset.x / cameraRect.width + p.position.x;
    const float centreY = cy * sy + m_PixelOffset.y / cameraRect.height + p.position.y;
    const float extentX = ex * sx, extentY = ey * sy;
    return Rectf((centreX - extentX) * window.width, (centreY - extentY) * window.height,
                 2.0F * extentX * window.width, 2.0F * extentY * window.height);
}

void GUIText::Draw(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return;
    const std::pair<Font*, Talmar::Material*> resolved = ResolveFontAndMaterial();
    Font* font = resolved.first;
    Talmar::Material* material = resolved.second;
    // Either half of the pair can be null, so both are tested.
    if (font == nullptr || material == nullptr)
        return;
    Shader* shader = material->GetShader();

    TextQuadBuilder builder;
    SetupBuilder(builder, *font);
    // Sized by the laid-out length: the builder cuts long texts to fit 16-bit indices.
    const int length = builder.GetLength();
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    // Each character reserves four vertices and six indices, so a length of 5 asks for 20 and 30.
    // Giving up here needs no clean-up, because the device matrices have not been saved or changed
    // yet.
    if (length <= 0 || vbo == nullptr ||
        !vbo->AcquireChunk(kTextChannels, static_cast<uint32_t>(length) * 4, static_cast<uint32_t>(length) * 6,
                           kDynamicVBOTriangles, &vertexMemory, &indexMemory))
        return;
    int vertexCount = 0;
    int indexCount = 0;
    AABB bounds;
    builder.Build(static_cast<TextVertex*>(vertexMemory), static_cast<UInt16*>(indexMemory), vertexCount, indexCount,
                  bounds);
    // Commits what the builder reports as written, not what was reserved, and has to come before
    // the chunk is drawn.
    vbo->CommitChunk(static_cast<uint32_t>(vertexCount), static_cast<uint32_t>(indexCount));

    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState saved;
    // Both branches below replace the device's matrices. No return may be added between here and
    // Restore, or the next element would draw with this one's.
    saved.Save();
    const Placement p = PlacementOf(*this);
    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        // The matrix spans the camera's size from zero, so the x and y of the camera rectangle
        // play no part in the placement.
        LoadPixelMatrix(Rectf(0.0F, 0.0F, cameraRect.width, cameraRect.height), true);
        const float k = 1.0F / font->GetGridTexelScale();
        view.SetTranslate(std::floor(p.position.x * cameraRect.width + m_PixelOffset.x + 0.5F),
                          std::floor(p.position.y * cameraRect.height + m_PixelOffset.y + 0.5F), 0.0F);
        // Scaling after the translation shrinks the glyphs only; the translation keeps its
        // whole-pixel value.
        view.Scale(Vector3f(k, k, 1.0F));
    }
    else
    {
        Matrix4x4f projection;
        // The projection runs from 0 to 1 on both axes, so the translation below is given in
        // viewport fractions.
        projection.SetOrtho(0.0F, 1.0F, 0.0F, 1.0F, -1.0F, 100.0F);
        device.SetProjectionMatrix(projection);
        view.SetTranslate(p.position.x + m_PixelOffset.x / cameraRect.width,
                          p.position.y + m_PixelOffset.y / cameraRect.height, 0.0F);
        view.Scale(Vector3f(p.scale.x * 0.05F, p.scale.y * 0.05F, 1.0F));
    }
    device.SetViewMatrix(view);
    // A pass that yields no channels is skipped and the others still draw. The chunk takes
    // triangles, so 30 indices are passed as 10.
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
        if (const ShaderChannelBinding* channels = material->SetPassWithShader(pass, shader, 0))
            vbo->DrawChunk(*channels, static_cast<uint32_t>(indexCount) / 3);
    saved.Restore();
}
