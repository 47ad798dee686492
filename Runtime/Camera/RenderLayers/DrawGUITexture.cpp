// DrawGUITexture: the quad and nine-slice texture rectangles, the shared GUI texture material and the
// scale of textures padded to power-of-two sides.
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"

#include "Runtime/Camera/BuiltinShader.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"

#include <algorithm>
#include <cmath>

// Draws a textured rectangle as one quad or, when a border is set, as a four by four grid whose
// border strips keep their pixel size while the middle stretches. The short overloads end in the
// full one, which writes vertices and indices into a chunk of the device's dynamic buffer, puts
// the texture on the material's sheet and draws the chunk pass by pass. A shared material, loaded
// on demand and held in a global, serves calls that bring none.
const uint16_t kGUIQuadIndices[6] = {0, 2, 1, 1, 2, 3};
// The cell starting at vertex a uses a, a + 4, a + 1 and a + 1, a + 4, a + 5; the last cell, a =
// 10, gives 10, 14, 11, 11, 14, 15.
const uint16_t kGUINineSliceIndices[54] = {
    0, 4,  1, 1,  4,  5,  1, 5,  2,  2,  5,  6,  2,  6,  3,  3,  6,  7,  4,  8,  5,  5,  8,  9,  5,  9,  6,
    6, 9, 10, 6, 10,  7,  7, 10, 11, 8,  12, 9,  9,  12, 13, 9,  13, 10, 10, 13, 14, 10, 14, 11, 11, 14, 15};

namespace
{
constexpr int kGUITextureHideFlags = 13;

PPtr<Talmar::Material> gMaterial;
PPtr<Shader> gShader;

// Clearing the lowest set bit of a power of two leaves 0: 64 & 63 is 0, while 96 & 95 is 64. Zero
// would pass that test too, hence v > 0.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

// Does nothing while the material still resolves; if it is gone or the shader was not found, the
// next call tries again.
void LoadGUITextureMaterial()
{
    if (gMaterial.Deref() != nullptr)
        return;
    Shader* shader = GetBuiltinShader("Internal-GUITexture.shader");
    gShader = shader;
    if (shader != nullptr)
        gMaterial = Talmar::Material::CreateMaterial(*shader, kGUITextureHideFlags);
}
} // namespace

float RoundGUIPixel(float v) { return std::floor(v + 0.5F); }

Talmar::Material* GetGUITextureMaterial()
{
    LoadGUITextureMaterial();
    return gMaterial.Deref();
}

Shader* GetGUITextureShader()
{
    LoadGUITextureMaterial();
    return gShader.Deref();
}

void ForgetGUITextureMaterial()
{
    gMaterial = nullptr;
    gShader = nullptr;
}

// The image sizes passed in just choose the branch; the ratio comes from the texture's own data
// and device sizes.
void SetGUITextureOnSheet(Lumenform::PropertySheet& sheet, Texture& texture, int imageWidth, int imageHeight,
                          const Vector2f& otherwiseScale)
{
    const FastPropertyName& name = MainTexName();
    sheet.SetTexture(name, &texture);
    Lumenform::PropertySheet::TextureProperty* property = sheet.GetTextureProperty(name);
    if (property == nullptr || property->texEnv == nullptr)
        return;
    if (texture.GetDimension() == kTexDim2D && (!IsPowerOfTwo(imageWidth) || !IsPowerOfTwo(imageHeight)))
    {
        // Bind the padded copy, where the image fills only part of the device texture, and scale the
        // coordinates to that part (the main device texture holds the image stretched to full size).
        const int skip = texture.HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
        const int deviceWidth = texture.GetGLWidth() >> skip;
        const int deviceHeight = texture.GetGLHeight() >> skip;
        // An image 100 wide in a 128-wide device texture gives 0.78125. With 3 mips skipped it is
        // 12 / 16 = 0.75, since the shift drops remainders. A device side shifted down to 0 gives
        // 1.
        float sx = deviceWidth != 0 ? static_cast<float>(texture.GetDataWidth() >> skip) / deviceWidth : 1.0F;
        float sy = deviceHeight != 0 ? static_cast<float>(texture.GetDataHeight() >> skip) / deviceHeight : 1.0F;
        sx *= texture.GetUVScaleX();
        sy *= texture.GetUVScaleY();
        property->texEnv->OverrideTexture(texture.GetUnscaledTextureID(), sx, sy);
        property->texEnv->SetScale(1.0F, 1.0F);
        property->texEnv->SetOffset(0.0F, 0.0F);
        if (property->scaleOffset != nullptr)
            *property->scaleOffset = Vector4f(sx, sy, 0.0F, 0.0F);
        return;
    }
    sheet.SetTextureScale(name, otherwiseScale.x, otherwiseScale.y);
    sheet.SetTextureOffset(name, 0.0F, 0.0F);
    if (property->scaleOffset != nullptr)
        *property->scaleOffset = Vector4f(otherwiseScale.x, otherwiseScale.y, 0.0F, 0.0F);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Talmar::Material* material)
{
    LoadGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (material == nullptr)
        material = gMaterial.Deref();
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    if (material == nullptr || vbo == nullptr)
        return;

    // One non-zero border is enough for the grid; a strip whose border is 0 collapses to no width.
    const bool nineSlice = leftBorder != 0 || rightBorder != 0 || topBorder != 0 || bottomBorder != 0;
    const int side = nineSlice ? 4 : 2;
    const uint32_t vertexCount = nineSlice ? 16 : 4;
    const uint32_t indexCount = nineSlice ? 54 : 6;
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!vbo->AcquireChunk(kGUITextureChannels, vertexCount, indexCount, kDynamicVBOTriangles, &vertexMemory,
                           &indexMemory))
        return;

    const float W = static_cast<float>(texture->GetDataWidth());
    const float H = static_cast<float>(texture->GetDataHeight());
    const Rectf& R = screenRect;
    const Rectf& Q = sourceRect;
    // Both edges are rounded, not the width, so rectangles sharing an edge still meet: x 0.4 and
    // width 10.3 give 0 and 11.
    const float x0 = RoundGUIPixel(R.x);
    const float x3 = RoundGUIPixel(R.x + R.width);
    // Rows start at the y + height edge. With y 10, height 100, bottom border 12 and top border 8
    // they lie at 110, 98, 18 and 10.
    const float y0 = RoundGUIPixel(R.y + R.height);
    const float y3 = RoundGUIPixel(R.y);
    const float xs[4] = {x0, x0 + leftBorder, x3 - rightBorder, x3};
    // Borders count pixels of the whole texture, whatever the source rectangle: 16 pixels of a
    // 64-wide texture take 0.25.
    const float us[4] = {Q.x, Q.x + leftBorder / W, Q.x + Q.width - rightBorder / W, Q.x + Q.width};
    const float ys[4] = {y0, y0 - bottomBorder, y3 + topBorder, y3};
    const float vs[4] = {Q.y, Q.y + bottomBorder / H, Q.y + Q.height - topBorder / H, Q.y + Q.height};
    // The quad uses the outer columns and rows only.
    const int pick2[2] = {0, 3};
    const int pick4[4] = {0, 1, 2, 3};
    const int* pick = nineSlice ? pick4 : pick2;

    GUITextureVertex* v = static_cast<GUITextureVertex*>(vertexMemory);
    // Column runs fastest, the order in which both index tables number the vertices.
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column, ++v)
        {
            v->position = Vector3f(xs[pick[column]], ys[pick[row]], 0.0F);
            v->color = color;
            v->uv = Vector2f(us[pick[column]], vs[pick[row]]);
        }
    const uint16_t* indices = nineSlice ? kGUINineSliceIndices : kGUIQuadIndices;
    std::copy(indices, indices + indexCount, static_cast<uint16_t*>(indexMemory));
    vbo->CommitChunk(vertexCount, indexCount);

    // Must precede SetPass, so that the passes are set with this texture and scale.
    SetGUITextureOnSheet(material->GetProperties(), *texture, texture->GetDataWidth(), texture->GetDataHeight(),
                         Vector2f(texture->GetUVScaleX(), texture->GetUVScaleY()));
    for (int pass = 0; pass < material->GetPassCount(); ++pass)
        if (const ShaderChannelBinding* channels = material->SetPass(pass))
            vbo->DrawChunk(*channels, indexCount / 3);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Talmar::Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0F, 0.0F, 1.0F, 1.0F), leftBorder, rightBorder, topBorder,
                   bottomBorder, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Talmar::Material* material)
{
    DrawGUITexture(screenRect, texture, 0, 0, 0, 0, color, material);
}
