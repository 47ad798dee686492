// TrailRenderer: recording and expiring points, visibility and autodestruction, bounds, the stored
// form and the per-camera ribbon.
#include "Runtime/Filters/Misc/TrailRenderer.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Misc/StripDrawing.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

// Records where the object has been in two parallel lists, newest first, and draws them as a
// camera-facing ribbon. A transform change only sets a flag; UpdateRenderer consumes it, expiring
// points at the back, adding at the front and choosing the visibility from the count. Between
// draws the world box only grows, and each successful Render replaces it with the box of what was
// drawn.
IMPLEMENT_CLASS_HAS_INIT(TrailRenderer)
IMPLEMENT_OBJECT_SERIALIZE(TrailRenderer)

namespace
{
void OnTrailTransformChanged(void* receiver, int, MessageData&)
{
    static_cast<TrailRenderer*>(static_cast<Object*>(receiver))->OnTransformChanged();
}
} // namespace

TrailRenderer::TrailRenderer(BaseAllocator* allocator, ObjectCreationMode mode)
    : Renderer(kRendererTrail, allocator, mode)
{
    // Hidden until UpdateRenderer finds more than two points.
    SetVisible(false);
}

void TrailRenderer::InitializeClass()
{
    RegisterMessageHandler(ClassID(TrailRenderer), kTransformChanged, &OnTrailTransformChanged, ClassID_int);
}

void TrailRenderer::Reset()
{
    Super::Reset();
    const ColorRGBA32 white(255, 255, 255, 255);
    m_Colors.keys[0] = m_Colors.keys[1] = m_Colors.keys[2] = m_Colors.keys[3] = white;
    m_Colors.keys[4] = ColorRGBA32(255, 255, 255, 0);
    m_Time = 5.0F;
    m_MinVertexDistance = 0.1F;
    m_TransformChanged = true;
    m_Positions.clear();
    m_TimeStamps.clear();
}

void TrailRenderer::UpdateRenderer()
{
    Super::UpdateRenderer();
    TimeManager* time = GetTimeManagerPtr();
    const float now = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0F;
    // The oldest point is at the back, so the loop can stop at the first survivor. With m_Time 5,
    // a point stamped 10 goes once now passes 15. Both lists must be popped together to stay
    // parallel.
    while (!m_TimeStamps.empty() && m_TimeStamps.back() + m_Time < now)
    {
        m_TimeStamps.pop_back();
        m_Positions.pop_back();
    }
    Transform* transform = GetTransformPtr();
    if (m_TransformChanged && transform != nullptr)
    {
        const Vector3f p = transform->GetPosition();
        // Squared lengths are compared, so a distance of 0.1 is tested as 0.01. An empty list
        // takes the point regardless of distance.
        if (m_Positions.empty() || SqrMagnitude(m_Positions.front() - p) > m_MinVertexDistance * m_MinVertexDistance)
        {
            m_Positions.push_front(p);
            m_TimeStamps.push_front(now);
        }
        MinMaxAABB box(m_AABB);
        // The list cannot be empty here, since an empty one has just received p. After a move too
        // short to record, this is the previous point.
        box.Encapsulate(m_Positions.front());
        m_AABB = AABB(box);
    }
    BoundsChanged();
    if (m_Positions.size() > 2)
    {
        SetVisible(true);
        // Arms the autodestruction: only a trail that has once been long enough to show can
        // destroy its object, so a new one is not removed before it has moved.
        if (m_AutodestructState != 0)
            m_AutodestructState = 2;
    }
    else
    {
        if (m_AutodestructState == 2 && IsWorldPlaying())
            if (Talmar::GameObject* go = GetGameObjectPtr())
                DestroyObjectDelayed(go, -100.0F);
        SetVisible(false);
    }
    SetDirty(true);
    m_TransformChanged = false;
}

void TrailRenderer::Render(int, const ShaderChannelBinding& channels)
{
    const int count = static_cast<int>(m_Positions.size());
    if (count <= 1)
        return;
    StripPointScratch scratch(count);
    Vector3f* points = scratch.Get();
    std::copy(m_Positions.begin(), m_Positions.end(), points);
    // The newest recorded point may lag behind by up to the minimum distance, so the copy's first
    // point is moved to the object itself. The recorded list stays as it is.
    if (Transform* transform = GetTransformPtr())
        points[0] = transform->GetPosition();
    MinMaxAABB box;
    m_Parameters.bounds = &box;
    m_Parameters.gradient = &m_Colors;
    const bool drawn = DrawCameraFacingStrip(m_Parameters, points, count, channels);
    // Both pointers are lent for the one call; box is a local, so its address must not outlive
    // this method.
    m_Parameters.bounds = nullptr;
    m_Parameters.gradient = nullptr;
    if (!drawn)
        return;
    m_AABB = AABB(box);
    // The margin leaves room for the ribbon's width around its centre line.
    m_AABB.Expand(std::max(m_Parameters.startWidth, m_Parameters.endWidth));
}

void TrailRenderer::GetLocalAABB(AABB& out)
{
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
    {
        out = m_AABB;
        return;
    }
    // m_AABB is in world space, so position and rotation are undone here; scale is not.
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    InverseTransformAABB(m_AABB, position, rotation, out);
}
