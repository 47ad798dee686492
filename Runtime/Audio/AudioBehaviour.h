// AudioBehaviour: the common base of the audio listener and the audio source, and the rule that
// decides when both send their velocity.
#pragma once

#include "Runtime/GameCode/Behaviour.h"

class AudioBehaviour : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioBehaviour, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioBehaviour)
public:
    // Velocity update modes of listeners and sources.
    enum
    {
        kVelocityUpdateAuto = 0,       // decided at the next update
        kVelocityUpdateFixed = 1,      // in the fixed step (under a rigid body)
        kVelocityUpdateEveryFrame = 2, // every frame
    };

    AudioBehaviour(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) { m_Enabled = 1; }

protected:
    // An automatic mode becomes the manager's answer for the game object (fixed under a rigid body,
    // else every frame) and is kept; the mode in force is returned.
    int SettleVelocityUpdateMode(int& mode) const;
};

template <class TransferFunction> void AudioBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
