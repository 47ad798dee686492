// SpringJoint: the joint that keeps the distance between the anchor on its body and the anchor on
// the connected body (or a point in the world) between a minimum and a maximum, with a spring and a
// damper. Only the anchors matter; the axis is not saved.
#pragma once

#include "Runtime/Dynamics/Joint.h"

struct NxDistanceJointDesc;

class SpringJoint : public Talmar::Joint
{
    REGISTER_DERIVED_CLASS(SpringJoint, Joint)
    DECLARE_OBJECT_SERIALIZE(SpringJoint)
public:
    SpringJoint(BaseAllocator* allocator, ObjectCreationMode mode);

    // Minimum 0, maximum 0.5, spring 2, damper 0.2.
    void Reset() override;
    void SetAxis(const Vector3f& axis) override;
    void SetAnchor(const Vector3f& anchor) override;
    void Create() override;

    float GetSpring() const { return m_Spring; }
    void SetSpring(float spring);
    float GetDamper() const { return m_Damper; }
    void SetDamper(float damper);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);

private:
    // The larger of the two distances is always the kit's maximum.
    void FillDistances(NxDistanceJointDesc& desc) const;

    float m_MinDistance = 0.0F;
    float m_MaxDistance = 0.0F;
    float m_Spring = 0.0F;
    float m_Damper = 0.0F;
};
