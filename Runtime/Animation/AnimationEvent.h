// AnimationEvent: a script call at a time of a clip, with its parameters, and its delivery to the
// scripts of the animated game object.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"

#include <string>

class Animation;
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

    // Calls the method named functionName on every script of the animation's game object (enabled
    // or not), with no argument or the one parameter its signature asks for; false when the game
    // object is inactive.
    static bool Fire(AnimationEvent& event, AnimationState& state, Animation* animation);
};

// The fields of a managed TalmarEngine.AnimationEvent right after the runtime's object header (the
// managed class declares the same two, in this order): the record, and 1 when a script made the
// record and owns it, 0 when the record is a clip's, lent to an event callback.
struct ManagedAnimationEventFields
{
    AnimationEvent* event;
    int fromScript;
};
// The fields of a managed event object (not null).
ManagedAnimationEventFields& GetManagedAnimationEventFields(void* managedEvent);
