// GUITexture: the element's rectangle, its nine-slice draw and its property sheet.
#include "Runtime/Camera/RenderLayers/GUITexture.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include "External/lumenform/Library/PropertySheet.h"

#include <algorithm>

// Draws a texture as a grid of four by four vertices whose outer cells keep the border sizes in
// pixels. The shader and material are shared by the elements, while the texture settings sit in a
// property sheet of the element's own. Draw compares the texture's present size and mip skip with
// the cached ones and rebuilds the sheet first when they differ, so a change to the image itself
// is picked up at the next draw. RebuildSheet reads the cached size, so the cache has to be
// updated before it is called.
IMPLEMENT_CLASS_HAS_INIT(GUITexture)
IMPLEMENT_OBJECT_SERIALIZE(GUITexture)

template <class TransferFunction> void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags shown = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Texture, "m_Texture", shown);
    transfer.Transfer(m_Color, "m_Color", shown);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

namespace
{
// A texture without mip levels has none to skip, so the global limit does not count for it.
int MipSkipOf(const Texture& texture) { return texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0; }
} // namespace

// The cached width and height start at zero, so the first draw of a texture with a real size finds
// a difference and rebuilds the sheet.
GUITexture::GUITexture(BaseAllocator* allocator, ObjectCreationMode mode)
    : GUIElement(allocator, mode), m_CachedSkip(Texture::GetMasterTextureLimit())
{
}

GUITexture::~GUITexture() = default;

void GUITexture::CleanupClass() { ForgetGUITextureMaterial(); }

// The texture reference and the sheet are not touched here.
void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(0.5F, 0.5F, 0.5F, 0.5F);
    m_PixelInset = Rectf();
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
}

void GUITexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Loading fills m_Texture without SetTexture, so the cached size can still be zero here; Draw
    // then notices the difference and rebuilds with the real size.
    RebuildSheet();
}

Texture* GUITexture::GetTexture() const { return m_Texture.Deref(); }

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = texture;
    if (texture != nullptr)
    {
        // Cached before the rebuild below, which passes these values on to the sheet. With a null
        // texture the old size stays.
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedSkip = MipSkipOf(*texture);
    }
    else
        m_CachedSkip = Texture::GetMasterTextureLimit();
    RebuildSheet();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    RebuildSheet();
}

void GUITexture::RebuildSheet()
{
    Shader* shader = GetGUITextureShader();
    Texture* texture = m_Texture.Deref();
    if (texture == nullptr)
        return;
    // Without the shader a plain sheet is made, so the texture settings still have somewhere to
    // go.
    m_Sheet = shader != nullptr ? shader->CreatePropertySheet() : std::make_unique<Lumenform::PropertySheet>();
    SetGUITextureOnSheet(*m_Sheet, *texture, m_CachedWidth, m_CachedHeight, Vector2f(1.0F, 1.0F));
}

// The scale gives the size as a fraction of the camera, and the inset is added in pixels. With a
// camera 800 wide, position 0.5, scale 0.25 and an inset of x 10 and width 20, x is 10 + 300 = 310
// and the width is 500 + 30 - 310 = 220. At scale zero the inset alone sets the size.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    Vector3f P = Vector3f::zero;
    Vector3f S = Vector3f::one;
    if (const Transform* transform = GetTransformPtr())
    {
        P = transform->GetPosition();
        S = transform->GetLossyScale();
    }
    const Rectf& I = m_PixelInset;
    const Rectf& C = cameraRect;
    Rectf r;
    r.x = I.x + C.width * (P.x - S.x * 0.5F);
    r.width = C.width * (P.x + S.x * 0.5F) + (I.x + I.width) - r.x;
    r.y = (P.y - S.y * 0.5F) * C.height + I.y;
    r.height = C.height * (P.y + S.y * 0.5F) + (I.height + I.y) - r.y;
    return r;
}

void GUITexture::Draw(const Rectf& cameraRect)
{
    Texture* texture = m_Texture.Deref();
    if (texture == nullptr)
        return;
    const int width = texture->GetDataWidth();
    const int height = texture->GetDataHeight();
    const int skip = MipSkipOf(*texture);
    if (width != m_CachedWidth || height != m_CachedHeight || skip != m_CachedSkip)
    {
        m_CachedWidth = width;
        m_CachedHeight = height;
        m_CachedSkip = skip;
        RebuildSheet();
    }

    DeviceMatricesState saved;
    // Every path from here on must reach Restore, which is why a failed chunk skips a block
    // instead of returning.
    saved.Save();
    LoadPixelMatrix(Rectf(0.0F, 0.0F, cameraRect.width, cameraRect.height), true);

    const Rectf R = GetScreenRect(cameraRect);
    const ColorRGBA32 color = ColorRGBA32::FromColorRGBAf(m_Color);
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    // Nine cells of two triangles take 54 indices over 16 shared vertices.
    if (vbo != nullptr &&
        vbo->AcquireChunk(kGUITextureChannels, 16, 54, kDynamicVBOTriangles, &vertexMemory, &indexMemory))
    {
        const float W = static_cast<float>(width);
        const float H = static_cast<float>(height);
        const float x0 = RoundGUIPixel(R.x);
        // The far edge is rounded as a position of its own, not as the rounded near edge plus a
        // width, so elements that share an edge meet on the same pixel.
        const float x3 = RoundGUIPixel(R.x + R.width);
        const float y0 = RoundGUIPixel(R.y);
        const float y3 = RoundGUIPixel(R.y + R.height);
        // With edges at 100 and 300 and borders of 8 and 12, the columns are 100, 108, 288 and
        // 300. On a texture 64 wide they take u 0, 0.125, 0.8125 and 1, so each border shows its
        // texels one to one.
        const float xs[4] = {x0, x0 + m_LeftBorder, x3 - m_RightBorder, x3};
        const float us[4] = {0.0F, m_LeftBorder / W, 1.0F - m_RightBorder / W, 1.0F};
        // The first row is the bottom one, so the bottom border goes with v = 0.
        const float ys[4] = {y0, y0 + m_BottomBorder, y3 - m_TopBorder, y3};
        const float vs[4] = {0.0F, m_BottomBorder / H, 1.0F - m_TopBorder / H, 1.0F};
        GUITextureVertex* v = static_cast<GUITextureVertex*>(vertexMemory);
        // The index table relies on this order: the vertex at a given row and column has the
        // number row * 4 + column.
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column, ++v)
            {
                v->position = Vector3f(xs[column], ys[row], 0.0F);
                v->color = color;
                v->uv = Vector2f(us[column], vs[row]);
            }
        std::copy(kGUINineSliceIndices, kGUINineSliceIndices + 54, static_cast<uint16_t*>(indexMemory));
        // Committed before the shader and material are tested, so an acquired chunk is closed even
        // when nothing can be drawn from it.
        vbo->CommitChunk(16, 54);

        Shader* shader = GetGUITextureShader();
        Talmar::Material* material = GetGUITextureMaterial();
        if (shader != nullptr && material != nullptr && m_Sheet != nullptr)
            for (int pass = 0; pass < material->GetPassCount(); ++pass)
                if (const ShaderChannelBinding* channels = shader->SetPass(0, pass, m_Sheet.get()))
                    vbo->DrawChunk(*channels, 18);
    }
    saved.Restore();
}
