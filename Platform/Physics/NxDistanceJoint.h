// Kit distance joints: the distance between the two anchors kept within a minimum and a maximum,
// with a spring pulling the anchors towards the spring's target distance.
#pragma once

#include "Platform/Physics/NxJoint.h"

enum NxDistanceJointFlag
{
    NX_DJF_MAX_DISTANCE_ENABLED = 1,
    NX_DJF_MIN_DISTANCE_ENABLED = 2,
    NX_DJF_SPRING_ENABLED = 4,
};

struct NxDistanceJointDesc : NxJointDesc
{
    NxDistanceJointDesc() : NxJointDesc(NX_JOINT_DISTANCE) {}
    // Distances, spring and damper not negative; with both distances enabled, minimum <= maximum.
    bool isValid() const override;

    NxReal maxDistance = 0.0F;
    NxReal minDistance = 0.0F;
    NxSpringDesc spring;
    NxU32 flags = 0;
};

class NxDistanceJoint : public NxJoint
{
public:
    virtual void saveToDesc(NxDistanceJointDesc& desc) const = 0;
    // Applies a valid description (actors and frames included); an invalid one is refused.
    virtual void loadFromDesc(const NxDistanceJointDesc& desc) = 0;
};
