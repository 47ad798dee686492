// Wind zones, their global list and summed wind, and the tree component that passes the wind to
// its renderer.
#include "Runtime/Terrain/Wind.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <cmath>

// Turns the listed wind zones into one four-part wind value for a box and writes it into a mesh
// renderer's property block. Zones link themselves into one global list when attached and unlink
// when detached or destroyed. Before a draw, a message handler passes control to the tree, which
// sums the zones' wind at its renderer's world bounds. Only the current time and the zones' own
// fields feed the sum, so nothing is carried between frames.
IMPLEMENT_CLASS(WindZone)
IMPLEMENT_OBJECT_SERIALIZE(WindZone)
IMPLEMENT_CLASS_HAS_INIT(Tree)
IMPLEMENT_OBJECT_SERIALIZE(Tree)

WindZoneList& GetWindZones()
{
    static WindZoneList zones;
    return zones;
}

WindZone::WindZone(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode), m_Node(this) {}

WindZone::~WindZone()
{
    // The list links the node embedded in the zone, so a destroyed zone must not stay linked.
    m_Node.RemoveFromList();
}

void WindZone::AttachToManager()
{
    GetWindZones().push_back(m_Node);
}

void WindZone::DetachFromManager()
{
    m_Node.RemoveFromList();
}

Vector4f WindZone::ComputeWindForce(const AABB& box, float t) const
{
    const Vector3f& c = box.GetCenter();
    // Position shifts the phase by 0.1 per unit in x and z, so trees apart do not sway in step. At
    // frequency 0.01 the fastest cosine repeats after 200 seconds.
    const float phase = c.x * 0.1F + t * 3.1415927F * m_WindPulseFrequency + c.z * 0.1F;
    float pulse = 1.0F + (std::cos(phase) + std::cos(0.375F * phase) + std::cos(0.05F * phase)) * 0.333F *
                             m_WindPulseMagnitude;
    const Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
    if (transform == nullptr)
        return Vector4f(0, 0, 0, 0);
    Vector3f d;
    if (m_Mode == kDirectional)
        d = transform->GetRotation() * Vector3f(0, 0, 1);
    else
    {
        const Vector3f p = transform->GetPosition();
        const Vector3f lo = box.GetMin(), hi = box.GetMax();
        float s = 0.0F;
        for (int k = 0; k < 3; ++k)
        {
            // Per-axis gap between the zone and the box, zero inside it; the squares sum to the
            // squared distance to the nearest point.
            const float outside = p[k] < lo[k] ? lo[k] - p[k] : (p[k] > hi[k] ? p[k] - hi[k] : 0.0F);
            s += outside * outside;
        }
        // Falls off with squared distance: radius 20 and a gap of 10 give 1 - 100 / 400 = 0.75.
        const float a = 1.0F - s / (m_Radius * m_Radius);
        // Written negated so that the NaN of a zero radius inside the box also ends here.
        if (!(a > 0.0F))
            return Vector4f(0, 0, 0, 0);
        d = Vector3f(c.x, c.y + box.GetExtent().y * 0.5F, c.z) - p;
        pulse *= a;
    }
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A zone at the very point it would blow at has no direction: it adds no wind.
    if (!(length > 0.0F))
        return Vector4f(0, 0, 0, 0);
    d = d / length;
    return Vector4f(d.x * m_WindMain * pulse, d.y * m_WindMain * pulse, d.z * m_WindMain * pulse,
                    m_WindTurbulence * pulse);
}

Vector4f ComputeWindVector(WindZoneList& zones, const AABB& box, float t)
{
    Vector4f sum(0, 0, 0, 0);
    for (ListNode<WindZone>& node : zones)
    {
        const Vector4f w = node->ComputeWindForce(box, t);
        // Opposed zones cancel in x, y and z, while their turbulence in w still adds up.
        sum = Vector4f(sum.x + w.x, sum.y + w.y, sum.z + w.z, sum.w + w.w);
    }
    return sum;
}

Vector4f ComputeWindVector(WindZoneList& zones, const AABB& box)
{
    const TimeManager* time = GetTimeManagerPtr();
    return ComputeWindVector(zones, box, time != nullptr ? (float)time->GetTimeSinceLevelLoad() : 0.0F);
}

// ---- Tree.

namespace
{
void TreeWillRenderObject(void* receiver, int, MessageData&)
{
    static_cast<Tree*>(receiver)->OnWillRenderObject();
}
} // namespace

void Tree::InitializeClass()
{
    RegisterMessageHandler(ClassID(Tree), kWillRenderObject, &TreeWillRenderObject, 0);
}

int Tree::GetSupportedMessages()
{
    return kSupportsWillRenderObject;
}

void Tree::OnWillRenderObject()
{
    static const FastPropertyName wind("_Wind");
    MeshRenderer* renderer = GetGameObjectPtr() != nullptr ? GetGameObject().QueryComponent<MeshRenderer>() : nullptr;
    if (renderer == nullptr)
        return;
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    const Vector4f value = ComputeWindVector(GetWindZones(), bounds);
    MaterialPropertyBlock& block = renderer->GetPropertyBlock();
    // Drops every value set on this block earlier, not just the wind.
    block.Clear();
    block.AddVector(wind, value);
}
