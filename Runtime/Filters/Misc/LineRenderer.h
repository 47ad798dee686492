// LineRenderer (class 120): a polyline drawn as a flat ribbon that always faces the camera, with a
// width and a colour running from start to end; its points in world space or in its transform's.
#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Misc/CameraFacingStrip.h"

#include <vector>

class LineRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(LineRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(LineRenderer)
public:
    LineRenderer(BaseAllocator* allocator, ObjectCreationMode mode);

    static void InitializeClass() {}
    static void CleanupClass() {}

    // ---- Object slots.
    // Points (0, 0, 0) and (0, 0, 1) in world space, white at both ends; the widths stay.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Announces a pending bounds change once.
    void UpdateRenderer() override;

    // ---- BaseRenderer operations.
    void Render(int subsetIndex, const ShaderChannelBinding& channels) override;
    // The box of the points without the width, in world space and in the transform's space.
    void GetWorldAABB(AABB& out) override;
    void GetLocalAABB(AABB& out) override;

    // ---- Settings.
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world);
    // An index outside the list logs "LineRenderer.SetPosition index out of bounds!" and changes nothing.
    void SetPosition(int index, const Vector3f& position);
    // A negative count counts as 0; new points start at the origin. A count above kMaxVertexCount is
    // refused with an error naming the line's game object, and the points stay as they were.
    void SetVertexCount(int count);
    // Two strip vertices per point: the most points whose strip a 16-bit index can still address.
    static constexpr int kMaxVertexCount = 32767;
    int GetVertexCount() const { return static_cast<int>(m_Positions.size()); }
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    void SetWidth(float start, float end);
    void SetColors(const ColorRGBA& start, const ColorRGBA& end);
    const LineParameters& GetParameters() const { return m_Parameters; }

private:
    // The points in world space.
    void GetWorldPoints(Vector3f* out) const;

    bool m_BoundsDirty = false;
    bool m_UseWorldSpace = true;
    LineParameters m_Parameters;
    std::vector<Vector3f> m_Positions;
};

template <class TransferFunction> void LineRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags flags = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Positions, "m_Positions", flags);
    transfer.Transfer(m_Parameters, "m_Parameters", flags);
    transfer.Transfer(m_UseWorldSpace, "m_UseWorldSpace");
}
