// LineRenderer: points and settings, bounds, the stored form and the per-camera ribbon.
#include "Runtime/Filters/Misc/LineRenderer.h"

#include "Runtime/Filters/Misc/StripDrawing.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

// Keeps a list of points and draws them as one ribbon for the current camera. Setters that affect
// the shape only mark m_BoundsDirty, and UpdateRenderer announces the change later, so several
// edits cost one announcement. Render brings the points into world space and passes them to
// DrawCameraFacingStrip with the shared m_Parameters. A line needs two points to be visible: the
// constructor hides it, and Reset, AwakeAfterLoad and SetVertexCount set the visibility again.
IMPLEMENT_CLASS(LineRenderer)
IMPLEMENT_OBJECT_SERIALIZE(LineRenderer)

LineRenderer::LineRenderer(BaseAllocator* allocator, ObjectCreationMode mode)
    : Renderer(kRendererLine, allocator, mode)
{
    SetVisible(false);
}

void LineRenderer::Reset()
{
    Super::Reset();
    m_Positions = {Vector3f(0, 0, 0), Vector3f(0, 0, 1)};
    m_UseWorldSpace = true;
    m_Parameters.m_StartColor = ColorRGBA32(255, 255, 255, 255);
    m_Parameters.m_EndColor = ColorRGBA32(255, 255, 255, 255);
    SetVisible(true);
}

void LineRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    SetVisible(m_Positions.size() > 1);
    if ((mode & kDidLoadFromDisk) == 0)
        m_BoundsDirty = true;
}

void LineRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    if (m_BoundsDirty)
    {
        BoundsChanged();
        m_BoundsDirty = false;
    }
}

void LineRenderer::SetUseWorldSpace(bool world)
{
    m_UseWorldSpace = world;
    m_BoundsDirty = true;
    SetDirty(true);
}

void LineRenderer::SetPosition(int index, const Vector3f& position)
{
    m_BoundsDirty = true;
    SetDirty(true);
    if (index < 0 || index >= static_cast<int>(m_Positions.size()))
    {
        ErrorString("LineRenderer.SetPosition index out of bounds!");
        return;
    }
    m_Positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetVertexCount(int count)
{
    if (count > kMaxVertexCount)
    {
        ErrorStringObject(
            FormatString("LineRenderer '%s': vertex count %d is more than the %d points a line can have",
                         GetName(), count, kMaxVertexCount),
            this);
        return;
    }
    // Clamped before the cast to size_t, where -1 would become a huge size.
    count = std::max(count, 0);
    m_BoundsDirty = true;
    SetDirty(true);
    // Shrinking drops points from the end; growing leaves the existing points as they are.
    m_Positions.resize(static_cast<size_t>(count), Vector3f::zero);
    SetVisible(count > 1);
}

void LineRenderer::SetWidth(float start, float end)
{
    m_Parameters.startWidth = start;
    m_Parameters.endWidth = end;
    m_BoundsDirty = true;
}

void LineRenderer::SetColors(const ColorRGBA& start, const ColorRGBA& end)
{
    // Stored with 8 bits per channel. Colours do not affect the box, so the bounds are not marked.
    m_Parameters.m_StartColor = ColorRGBA32::FromColorRGBAf(start);
    m_Parameters.m_EndColor = ColorRGBA32::FromColorRGBAf(end);
}

// The caller provides room for m_Positions.size() points. Without a transform, local points are
// passed on unchanged.
void LineRenderer::GetWorldPoints(Vector3f* out) const
{
    Transform* transform = m_UseWorldSpace ? nullptr : GetTransformPtr();
    for (size_t i = 0; i < m_Positions.size(); ++i)
        out[i] = transform != nullptr ? transform->TransformPoint(m_Positions[i]) : m_Positions[i];
}

void LineRenderer::Render(int, const ShaderChannelBinding& channels)
{
    const int count = static_cast<int>(m_Positions.size());
    if (count <= 1)
        return;
    StripPointScratch scratch(count);
    GetWorldPoints(scratch.Get());
    // The strip builder gets a throwaway box. It lives on this stack frame, so the pointer is
    // cleared after the draw and m_Parameters keeps no dangling address.
    MinMaxAABB unused;
    m_Parameters.bounds = &unused;
    m_Parameters.gradient = nullptr;
    DrawCameraFacingStrip(m_Parameters, scratch.Get(), count, channels);
    m_Parameters.bounds = nullptr;
}

void LineRenderer::GetWorldAABB(AABB& out)
{
    MinMaxAABB box;
    Transform* transform = m_UseWorldSpace ? nullptr : GetTransformPtr();
    const Matrix4x4f toWorld = transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f();
    for (const Vector3f& p : m_Positions)
        box.Encapsulate(transform != nullptr ? toWorld.MultiplyPoint3(p) : p);
    // With no points the box was never extended, and the zero box is returned in its place.
    out = box.IsNonEmpty() ? AABB(box) : AABB::zero;
}

void LineRenderer::GetLocalAABB(AABB& out)
{
    MinMaxAABB box;
    // The reverse of GetWorldAABB: the transform is needed only when the points are stored in
    // world space, and local points go into the box as they are.
    Transform* transform = m_UseWorldSpace ? GetTransformPtr() : nullptr;
    const Matrix4x4f toLocal = transform != nullptr ? transform->GetWorldToLocalMatrix() : Matrix4x4f();
    for (const Vector3f& p : m_Positions)
        box.Encapsulate(transform != nullptr ? toLocal.MultiplyPoint3(p) : p);
    out = box.IsNonEmpty() ? AABB(box) : AABB::zero;
}
