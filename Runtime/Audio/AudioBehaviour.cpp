// AudioBehaviour: the class registration of the audio components' common base.
#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(AudioBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(AudioBehaviour)
