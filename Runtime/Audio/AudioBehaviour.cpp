// AudioBehaviour: the audio components' common base and its velocity update rule.
#include "Runtime/Audio/AudioBehaviour.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(AudioBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(AudioBehaviour)

int AudioBehaviour::SettleVelocityUpdateMode(int& mode) const
{
    if (mode == kVelocityUpdateAuto)
        if (Talmar::GameObject* go = GetGameObjectPtr())
            mode = AudioManager::GetVelocityUpdateMode(*go);
    return mode;
}
