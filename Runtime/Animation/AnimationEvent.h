// AnimationEvent: a script call at a time of a clip, with its parameters.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"

#include <string>

class AnimationState;

struct AnimationEvent
{
    DECLARE_SERIALIZE(AnimationEvent)

    float time = 0.0F; // seconds from the clip's start
    std::string functionName;
    std::string data; // the string parameter
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0.0F;
    int intParameter = 0;
    int messageOptions = 0;          // kept and copied, not interpreted here
    AnimationState* stateSender = nullptr; // the firing state while the event is delivered; not serialized
};
