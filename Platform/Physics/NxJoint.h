// Kit joints as the reports see them: the joint-break report names the joint, whose user data is
// the engine's joint component. The kinds of joint and their descriptions arrive with the joints.
#pragma once

#include "Platform/Physics/NxFoundation.h"

class NxJoint
{
public:
    virtual ~NxJoint() = default;
    void* userData = nullptr;
};
