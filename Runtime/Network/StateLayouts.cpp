// The value sequences of the observed components' state bodies.
#include "Runtime/Network/StateLayouts.h"

#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/SyncedAnimation.h"
#include "Runtime/Network/SyncedRigidbody.h"

// Codes each state body as a bare sequence of values, with the same code for both directions: the
// packer takes each local value when writing and may replace it when reading. Transform values go
// back to the caller by reference, while the rigid body and animation setters run only in read
// mode. No names or counts are sent, so the order of the Serialize calls is the format and must be
// the same on both ends.
void SerializeTransformLayout(BitstreamPacker& packer, Vector3f& position, Quaternionf& rotation, Vector3f& scale)
{
    packer.Serialize(position, kPositionTolerance);
    packer.Serialize(rotation, kRotationTolerance);
    packer.Serialize(scale, kPositionTolerance);
}

void SerializeRigidbodyLayout(BitstreamPacker& packer, SyncedRigidbody& body)
{
    // Read mode starts from the body's own values, so a value a short body lacks stays as it is.
    Vector3f position = body.GetPosition();
    Quaternionf rotation = body.GetRotation();
    Vector3f velocity = body.GetVelocity();
    Vector3f angularVelocity = body.GetAngularVelocity();
    packer.Serialize(position, kPositionTolerance);
    packer.Serialize(rotation, kRotationTolerance);
    packer.Serialize(velocity, kPositionTolerance);
    packer.Serialize(angularVelocity, kPositionTolerance);
    if (!packer.IsReading())
        return;
    // Reached only in read mode, so sending a state never writes to the physics body.
    body.SetPosition(position);
    body.SetRotation(rotation);
    body.SetVelocity(velocity);
    body.SetAngularVelocity(angularVelocity);
}

void SerializeAnimationLayout(BitstreamPacker& packer, SyncedAnimation& animation)
{
    // Must come before the count is taken; a component without states would otherwise give 0 and
    // code nothing.
    animation.BuildAnimationStates();
    // This is the local count, so both ends need equally many states: a sender with 3 writes 9
    // values, of which a receiver with 2 reads 6.
    const int count = animation.GetStateCount();
    for (int i = 0; i < count; ++i)
    {
        bool enabled = animation.GetStateEnabled(i);
        float weight = animation.GetStateWeight(i);
        float time = static_cast<float>(animation.GetStateTime(i));
        packer.Serialize(enabled);
        packer.Serialize(weight, kAnimationTolerance);
        packer.Serialize(time, kAnimationTolerance);
        if (!packer.IsReading())
            continue;
        animation.SetStateEnabled(i, enabled);
        animation.SetStateWeight(i, weight);
        animation.SetStateTime(i, time);
    }
}
