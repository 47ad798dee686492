// TrailRenderer (class 96): a fading ribbon behind a moving game object. Positions are recorded at
// most once per update when the object moved far enough, each lives a fixed time, and the ribbon is
// drawn like a line from the object to the oldest point with a five-colour gradient.
#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Misc/AutodestructFlag.h"
#include "Runtime/Filters/Misc/CameraFacingStrip.h"
#include "Runtime/Geometry/AABB.h"

#include <list>

class TrailRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(TrailRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(TrailRenderer)
public:
    TrailRenderer(BaseAllocator* allocator, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass() {}

    // ---- Object slots.
    // Four opaque whites fading to a transparent white; 5 seconds; 0.1 apart; points emptied.
    void Reset() override;
    // Expires old points, records the current position when it moved, and drives the visibility and
    // the autodestruction.
    void UpdateRenderer() override;

    // ---- BaseRenderer operations.
    void Render(int subsetIndex, const ShaderChannelBinding& channels) override;
    void GetWorldAABB(AABB& out) override { out = m_AABB; }
    void GetLocalAABB(AABB& out) override;

    // ---- Settings.
    float GetTime() const { return m_Time; }
    void SetTime(float time) { m_Time = time; }
    float GetStartWidth() const { return m_Parameters.startWidth; }
    void SetStartWidth(float width) { m_Parameters.startWidth = width; }
    float GetEndWidth() const { return m_Parameters.endWidth; }
    void SetEndWidth(float width) { m_Parameters.endWidth = width; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    bool GetAutodestruct() const { return m_AutodestructState != 0; }
    void SetAutodestruct(bool on) { m_AutodestructState = on ? 1 : 0; }
    const Gradient& GetColors() const { return m_Colors; }
    void SetColor(int index, ColorRGBA32 color) { m_Colors.keys[index] = color; }

    int GetPositionCount() const { return static_cast<int>(m_Positions.size()); }
    const std::list<Vector3f>& GetPositions() const { return m_Positions; }
    void OnTransformChanged() { m_TransformChanged = true; }

private:
    bool m_TransformChanged = false;
    LineParameters m_Parameters;
    std::list<Vector3f> m_Positions; // newest first
    std::list<float> m_TimeStamps;   // one per position, newest first
    float m_Time = 0.0F;
    float m_MinVertexDistance = 0.0F;
    Gradient m_Colors;
    AABB m_AABB;
    int m_AutodestructState = 0;
};

template <class TransferFunction> void TrailRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags flags = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Time, "m_Time", flags);
    transfer.Transfer(m_Parameters.startWidth, "m_StartWidth", flags);
    transfer.Transfer(m_Parameters.endWidth, "m_EndWidth", flags);
    transfer.Transfer(m_Colors, "m_Colors", flags);
    transfer.Transfer(m_MinVertexDistance, "m_MinVertexDistance");
    TransferAutodestructFlag(transfer, m_AutodestructState, "m_Autodestruct");
}
