// The value sequences of the observed components' state bodies (Transform in local space, rigid
// body in world space, animation states), coded by a packer; write mode takes the values in,
// read mode hands back what was read.
#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

class BitstreamPacker;
class SyncedAnimation;
class SyncedRigidbody;

// Tolerances of the delta coding.
const float kPositionTolerance = 0.00001F;
const float kRotationTolerance = 0.0001F;
const float kAnimationTolerance = 0.01F;

// Local position, local rotation (x, y, z, w), local scale.
void SerializeTransformLayout(BitstreamPacker& packer, Vector3f& position, Quaternionf& rotation, Vector3f& scale);
// Position, rotation, velocity and angular velocity; after reading the four are set in that order.
void SerializeRigidbodyLayout(BitstreamPacker& packer, SyncedRigidbody& body);
// The states are built first when there are none; then per state, in state order (no count is
// sent), enabled, weight and time (as a float). After reading each state is enabled or disabled,
// its weight stored and its time set.
void SerializeAnimationLayout(BitstreamPacker& packer, SyncedAnimation& animation);
