// The kit's spring record, shared by the wheel's suspension and the joints. For a wheel: force =
// spring x (compression - targetValue x travel) + damper x compression speed; for a joint the
// target is the rest angle or distance.
#pragma once

#include "Platform/Physics/NxFoundation.h"

struct NxSpringDesc
{
    NxReal spring = 0.0F;
    NxReal damper = 0.0F;
    NxReal targetValue = 0.0F;

    bool isValid() const;
};
