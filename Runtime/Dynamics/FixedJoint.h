// FixedJoint: the joint that welds its body to the connected body or to the world at the relative
// pose the two have when the kit joint is made; no settings of its own, anchor and axis not saved.
#pragma once

#include "Runtime/Dynamics/Joint.h"

class FixedJoint : public Talmar::Joint
{
    REGISTER_DERIVED_CLASS(FixedJoint, Joint)
    DECLARE_OBJECT_SERIALIZE(FixedJoint)
public:
    FixedJoint(BaseAllocator* allocator, ObjectCreationMode mode);

    void SetAxis(const Vector3f& axis) override;
    void SetAnchor(const Vector3f& anchor) override;
    void Create() override;
};
