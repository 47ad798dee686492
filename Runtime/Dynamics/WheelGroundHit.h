// WheelHit: where a wheel collider touches the ground, as the script's WheelGroundHit carries it (the
// same fields in the same order, with the collider as the native component).
#pragma once

#include "Runtime/Math/Vector3.h"

class Collider;

struct WheelHit
{
    Vector3f point{0, 0, 0};
    Vector3f normal{0, 0, 0};
    Vector3f forwardDir{0, 0, 0};
    Vector3f sidewaysDir{0, 0, 0};
    float force = 0.0F;
    float forwardSlip = 0.0F;
    float sidewaysSlip = 0.0F;
    Collider* collider = nullptr;
};
