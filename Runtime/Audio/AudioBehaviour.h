// AudioBehaviour: the abstract base of the audio listener and the audio source; it adds nothing to
// Behaviour but its place in the class tree.
#pragma once

#include "Runtime/GameCode/Behaviour.h"

class AudioBehaviour : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioBehaviour, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioBehaviour)
public:
    AudioBehaviour(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) { m_Enabled = 1; }
};

template <class TransferFunction> void AudioBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
