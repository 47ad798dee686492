// ParticleRenderer (class 26): draws the particles of the emitter beside it as one quad each, built in
// the camera's eye space into the device's dynamic buffer: billboards, stretched quads or quads in
// fixed planes, limited to a share of the viewport width, with sprite-sheet frames over each life.
#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

#include <vector>

class ParticleEmitter;

// Render modes (the stored m_StretchParticles).
enum ParticleRenderMode
{
    kParticleBillboard = 0,
    kParticleForwardStretch = 1,
    kParticleSortedBillboard = 2,
    kParticleStretched = 3,
    kParticleHorizontalBillboard = 4,
    kParticleVerticalBillboard = 5,
};

// The sprite-sheet animation: tiles across and down, and how often a particle runs through them.
struct UVAnimation
{
    DECLARE_SERIALIZE_NO_PPTR(UVAnimation)
    int xTile = 1;
    int yTile = 1;
    float cycles = 1.0F;
};

// One drawn particle vertex: eye-space position, normal (0, 0, 1), colour and first texture coordinate.
struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(ParticleVertex) == 36, "particle vertices are 36 bytes");

class ParticleRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(ParticleRenderer)
public:
    ParticleRenderer(BaseAllocator* allocator, ObjectCreationMode mode);

    static void InitializeClass() {}
    static void CleanupClass() {}

    // ---- Object slots.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    // Visible while the emitter has particles, with fresh bounds; then the renderer behaviour.
    void UpdateRenderer() override;

    // ---- BaseRenderer operations.
    void Render(int subsetIndex, const ShaderChannelBinding& channels) override;
    void GetWorldAABB(AABB& out) override;
    void GetLocalAABB(AABB& out) override;

    // ---- The sprite-sheet frames.
    void RecalculateUVFrames();
    void SetUVAnimationXTile(int tiles);
    void SetUVAnimationYTile(int tiles);
    void SetUVAnimationCycles(float cycles);
    // A copy of the rectangles; a count whose bytes would overflow (or a negative one) empties the table.
    void SetUVFrames(const Rectf* frames, int count);
    const std::vector<Rectf>& GetUVFrames() const { return m_UVFrames; }
    const UVAnimation& GetUVAnimation() const { return m_UVAnimation; }

    float m_CameraVelocityScale = 0.0F;
    int m_StretchParticles = kParticleBillboard;
    float m_LengthScale = 2.0F;
    float m_VelocityScale = 0.0F;
    float m_MaxParticleSize = 0.25F;

private:
    // The box of the particles (and in mode 3 their tails) in simulation space, grown by the largest size.
    bool GetSimulationBounds(ParticleEmitter& emitter, MinMaxAABB& out) const;
    void GetBounds(AABB& out, bool world);

    UVAnimation m_UVAnimation;
    std::vector<Rectf> m_UVFrames; // empty: the whole texture
};

template <class TransferFunction> void UVAnimation::Transfer(TransferFunction& transfer)
{
    const TransferMetaFlags shown = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(xTile, "x Tile", shown);
    transfer.Transfer(yTile, "y Tile", shown);
    transfer.Transfer(cycles, "cycles", shown);
}

template <class TransferFunction> void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", static_cast<TransferMetaFlags>(0x800));
    transfer.Transfer(m_LengthScale, "m_LengthScale", static_cast<TransferMetaFlags>(0x800));
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_UVAnimation, "UV Animation");
}
