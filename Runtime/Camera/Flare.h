// Flare: the lens-flare asset: one texture cut into image cells by a fixed layout, and the sprites
// (elements) placed along the line from the source to the centre of the view.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <vector>

class ShaderChannelBinding;
class Texture;

struct FlareElement
{
    DECLARE_SERIALIZE_NO_PPTR(FlareElement)

    UInt32 m_ImageIndex = 0;
    float m_Position = 0.0F; // 0 at the source, 1 at the view centre
    float m_Size = 0.5F;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 0);
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;
};

// Corners of one element's quad (position, colour, first texture coordinate).
struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float uv[2];
};

class Flare : public NamedObject
{
    REGISTER_DERIVED_CLASS(Flare, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Flare)
public:
    Flare(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}

    // One element (image 0 at the source, size 0.5, white of alpha 0, light colour, zoom, fade), fog
    // on, layout 0.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // Draws every element for a source at the camera-space position with the brightness and colour,
    // through the pass bindings; the device's view matrix is the identity.
    void Render(const Vector3f& position, float brightness, const ColorRGBAf& color, const ShaderChannelBinding& channels);
    // The quads Render draws (4 vertices per element), for a texture half texel of (hx, hy).
    void BuildQuads(const Vector3f& position, float brightness, const ColorRGBAf& color, FlareVertex* out);
    // The image rectangle of the layout in texture coordinates: left, right, top, bottom.
    static void GetImageRect(int layout, int image, float hx, float hy, float rect[4]);

    Texture* GetTexture() const;
    const PPtr<Texture>& GetTexturePPtr() const { return m_FlareTexture; }
    void SetTexture(Texture* texture);
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool useFog) { m_UseFog = useFog; }
    std::vector<FlareElement>& GetElements() { return m_Elements; }

private:
    void UpdateHalfTexel();

    std::vector<FlareElement> m_Elements;
    PPtr<Texture> m_FlareTexture;
    int m_TextureLayout = 0;
    bool m_UseFog = true;
    float m_HalfTexel[2] = {-1.0F, -1.0F};
};

template <class TransferFunction> void FlareElement::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ImageIndex, "m_ImageIndex", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_Position, "m_Position", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_Size, "m_Size", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_Color, "m_Color", static_cast<TransferMetaFlags>(2048));
    TRANSFER(m_UseLightColor);
    TRANSFER(m_Rotate);
    TRANSFER(m_Zoom);
    TRANSFER(m_Fade);
    transfer.Align();
}

template <class TransferFunction> void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_Elements, "m_Elements", static_cast<TransferMetaFlags>(2048));
    TRANSFER(m_UseFog);
    transfer.Align();
}
