// Flare: defaults, stored form, the image layouts and the element quads.
#include "Runtime/Camera/Flare.h"

#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <cmath>

// Turns a flare asset into quads, one per element, in a dynamic vertex chunk. Render reserves the
// chunk, BuildQuads fills in four vertices per element, and GetImageRect picks each element's part
// of the texture. The half texel size is worked out on demand in BuildQuads; -1 marks it as
// unknown after loading or a call to SetTexture.
IMPLEMENT_CLASS(Flare)
IMPLEMENT_OBJECT_SERIALIZE(Flare)

namespace
{
// Has to agree with the fields of FlareVertex, because the chunk is written through that struct.
const uint32_t kFlareChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// The render settings' fog at a distance: 0 without fog, else 1 - e^(-(density * distance)^2).
float FogAmount(float distance)
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    if (settings == nullptr || !settings->GetUseFog())
        return 0.0F;
    // The product is squared below, so the sign of the distance does not matter. Density 0.01 at
    // distance 100 gives f = 1 and a fog amount of about 0.63.
    const float f = settings->GetFogDensity() * distance;
    return 1.0F - std::exp(-(f * f));
}
} // namespace

void Flare::Reset()
{
    Super::Reset();
    m_Elements.assign(1, FlareElement());
    m_UseFog = true;
    m_TextureLayout = 0;
}

void Flare::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    m_HalfTexel[0] = m_HalfTexel[1] = -1.0F;
}

Texture* Flare::GetTexture() const { return m_FlareTexture.Deref(); }

void Flare::SetTexture(Texture* texture)
{
    m_FlareTexture = PPtr<Texture>(texture);
    m_HalfTexel[0] = m_HalfTexel[1] = -1.0F;
}

void Flare::UpdateHalfTexel()
{
    if (m_HalfTexel[0] != -1.0F)
        return;
    const Texture* texture = GetTexture();
    m_HalfTexel[0] = texture != nullptr ? 0.5F * texture->GetTexelSizeX() : 0.0F;
    m_HalfTexel[1] = texture != nullptr ? 0.5F * texture->GetTexelSizeY() : 0.0F;
}

void Flare::GetImageRect(int layout, int image, float hx, float hy, float rect[4])
{
    float left, right, top, bottom;
    if (layout == 0 || layout == 1)
    {
        if (layout == 0 && image == 0)
        {
            left = hx, right = 1 - hx, top = hy, bottom = 0.5F - hy;
        }
        else if (layout == 0)
        {
            // Images 1 to 4 share the lower half in two columns and two rows. Image 4 gives c = 1
            // and r = 1: 0.5 to 1 across and 0.75 to 1 down, less the half texel inset.
            const int c = (image - 1) % 2, r = (image - 1) / 2;
            left = c / 2.0F + hx, right = (c + 1) / 2.0F - hx;
            top = 0.5F + r / 4.0F + hy, bottom = 0.5F + (r + 1) / 4.0F - hy;
        }
        else if (image == 0)
        {
            left = 0, right = 1 - hx, top = 0, bottom = 0.5F - hy;
        }
        else if (image == 1)
        {
            left = 0, right = 0.5F - hx, top = 0.5F, bottom = 0.75F - hy;
        }
        else if (image == 2)
        {
            left = 0, right = 0.5F - hx, top = 0.75F, bottom = 1 - hy;
        }
        else
        {
            // From image 3 on, cells a quarter wide and an eighth high fill the lower right row by
            // row; image 6 starts at 0.75 across and 0.625 down, before the inset.
            const int c = (image - 3) % 2, r = (image - 3) / 2;
            left = 0.5F + c / 4.0F + hx, right = 0.5F + (c + 1) / 4.0F - hx;
            top = 0.5F + r / 8.0F + hy, bottom = 0.5F + (r + 1) / 8.0F - hy;
        }
    }
    else
    {
        // A grid of k x k cells; a layout below 0 counts as the smallest grid.
        const int k = layout >= 2 ? layout - 1 : 1;
        // Layout 3 gives k = 2, so image 3 falls at c = 1, r = 1, the bottom right cell.
        const int c = image % k, r = image / k;
        left = static_cast<float>(c) / k + hx, right = static_cast<float>(c + 1) / k - hx;
        top = static_cast<float>(r) / k + hy, bottom = static_cast<float>(r + 1) / k - hy;
    }
    rect[0] = left;
    rect[1] = right;
    rect[2] = top;
    rect[3] = bottom;
}

void Flare::BuildQuads(const Vector3f& p, float brightness, const ColorRGBAf& sourceColor, FlareVertex* out)
{
    UpdateHalfTexel();
    // Direction from the view axis to the source, for rotating elements. Close to the axis the
    // length is too small to divide by, so a fixed direction is used.
    Vector3f d(p.x, p.y, 0);
    const float lengthSquared = p.x * p.x + p.y * p.y;
    if (lengthSquared > 0.00001F)
        d = d / std::sqrt(lengthSquared);
    else
        d = Vector3f(1, 0, 0);
    if (m_UseFog)
        brightness *= 1.0F - FogAmount(p.z);

    for (const FlareElement& element : m_Elements)
    {
        float rect[4];
        GetImageRect(m_TextureLayout, static_cast<int>(element.m_ImageIndex), m_HalfTexel[0], m_HalfTexel[1], rect);
        const float left = rect[0], right = rect[1];
        // Layout rectangles count down from the top of the image, while these coordinates count up
        // from the bottom.
        const float v = 1.0F - rect[2], w = 1.0F - rect[3];
        // Scaling by depth cancels the perspective shrink, so the source's distance does not
        // change the size on screen.
        const float halfSize = p.z * element.m_Size * (element.m_Zoom ? 0.01F * brightness : 0.01F);
        float a = halfSize, b = halfSize;
        if (element.m_Rotate)
        {
            // The corners now form a square with one diagonal along d. As 1.4 is close to the
            // square root of 2, it stays about as large as the unrotated one.
            a = 1.4F * halfSize * d.x;
            b = 1.4F * halfSize * d.y;
        }
        // For a source at x = 4, position 0 stays at 4, position 1 reaches the axis at 0 and
        // position 1.5 lands at -2 on the other side; the depth remains p.z.
        const Vector3f c = p * (1.0F - element.m_Position) + Vector3f(0, 0, p.z) * element.m_Position;
        ColorRGBAf tint = element.m_Color;
        // Brightness dims an element with its own colour in any case, but one tinted by the light
        // only when it fades.
        if (element.m_UseLightColor)
        {
            tint = tint * sourceColor;
            if (element.m_Fade)
                tint = tint * brightness;
        }
        else
            tint = tint * brightness;
        const ColorRGBA32 color = ColorRGBA32::FromColorRGBAf(tint);
        const float corners[4][4] = {{c.x - a, c.y - b, right, v},
                                     {c.x + b, c.y - a, left, v},
                                     {c.x + a, c.y + b, left, w},
                                     {c.x - b, c.y + a, right, w}};
        for (const auto& corner : corners)
        {
            out->position = Vector3f(corner[0], corner[1], c.z);
            out->color = color;
            out->uv[0] = corner[2];
            out->uv[1] = corner[3];
            ++out;
        }
    }
}

void Flare::Render(const Vector3f& position, float brightness, const ColorRGBAf& color, const ShaderChannelBinding& channels)
{
    if (m_Elements.empty())
        return;
    DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
    if (vbo == nullptr)
        return;
    const uint32_t vertexCount = static_cast<uint32_t>(m_Elements.size() * 4);
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo->AcquireChunk(kFlareChannels, vertexCount, 0, kDynamicVBOQuads, &vertices, &indices))
        return;
    BuildQuads(position, brightness, color, static_cast<FlareVertex*>(vertices));
    vbo->CommitChunk(vertexCount, 0);
    vbo->DrawChunk(channels, static_cast<uint32_t>(m_Elements.size() * 2));
}
