// Wind for trees: WindZone, a behaviour that blows either along its forward axis everywhere or
// outwards from its position up to a radius, with a slow pulse; the global list of enabled zones and
// the summed wind over a box; and Tree, the component that hands that wind to its mesh renderer's
// material as "_Wind" just before the renderer is drawn.
#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"
#include "Runtime/Utilities/LinkedList.h"

class AABB;

class WindZone : public Behaviour
{
    REGISTER_DERIVED_CLASS(WindZone, Behaviour)
    DECLARE_OBJECT_SERIALIZE(WindZone)
public:
    enum
    {
        kDirectional = 0, // any other mode is spherical
    };

    WindZone(BaseAllocator* allocator, ObjectCreationMode mode);
    ~WindZone() override;

    // Joins or leaves the global list of zones.
    void AttachToManager() override;
    void DetachFromManager() override;

    // This zone's wind for the box at time t (seconds); all zero for a spherical zone that does not
    // reach the box.
    Vector4f ComputeWindForce(const AABB& box, float t) const;

    // Plain values: read and stored as they are, effective at the next wind computation.
    int GetMode() const { return m_Mode; }
    void SetMode(int value) { m_Mode = value; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float value) { m_Radius = value; }
    float GetWindMain() const { return m_WindMain; }
    void SetWindMain(float value) { m_WindMain = value; }
    float GetWindTurbulence() const { return m_WindTurbulence; }
    void SetWindTurbulence(float value) { m_WindTurbulence = value; }
    float GetWindPulseMagnitude() const { return m_WindPulseMagnitude; }
    void SetWindPulseMagnitude(float value) { m_WindPulseMagnitude = value; }
    float GetWindPulseFrequency() const { return m_WindPulseFrequency; }
    void SetWindPulseFrequency(float value) { m_WindPulseFrequency = value; }

private:
    int m_Mode = kDirectional;
    float m_Radius = 20.0F;
    float m_WindMain = 1.0F;
    float m_WindTurbulence = 1.0F;
    float m_WindPulseMagnitude = 0.5F;
    float m_WindPulseFrequency = 0.01F;
    ListNode<WindZone> m_Node;
};

typedef List<WindZone> WindZoneList;

// The zones that are enabled on active game objects, in the order they were attached.
WindZoneList& GetWindZones();
// The sum of the zones' wind for the box at the time since the level was loaded.
Vector4f ComputeWindVector(WindZoneList& zones, const AABB& box);
// The same at a given time.
Vector4f ComputeWindVector(WindZoneList& zones, const AABB& box, float t);

class Tree : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(Tree, Component)
    DECLARE_OBJECT_SERIALIZE(Tree)
public:
    Tree(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}

    // Registers the receiver of "OnWillRenderObject".
    static void InitializeClass();
    static void CleanupClass() {}

    // Asks for "OnWillRenderObject".
    int GetSupportedMessages() override;
    // The wind at the first mesh renderer's world bounds becomes the only value of its property
    // block, as "_Wind"; without a mesh renderer nothing happens.
    void OnWillRenderObject();
};

template <class TransferFunction> void WindZone::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Mode);
    TRANSFER(m_Radius);
    TRANSFER(m_WindMain);
    TRANSFER(m_WindTurbulence);
    TRANSFER(m_WindPulseMagnitude);
    TRANSFER(m_WindPulseFrequency);
}

template <class TransferFunction> void Tree::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
