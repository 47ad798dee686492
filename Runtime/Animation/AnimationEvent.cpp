// The stored form of an animation event.
#include "Runtime/Animation/AnimationEvent.h"

#include "Runtime/Serialize/TransferFunctions.h"

template <class TransferFunction> void AnimationEvent::Transfer(TransferFunction& transfer)
{
    TRANSFER(time);
    TRANSFER(functionName);
    TRANSFER(data);
    TRANSFER(objectReferenceParameter);
    TRANSFER(floatParameter);
    TRANSFER(intParameter);
    TRANSFER(messageOptions);
}

INSTANTIATE_TEMPLATE_TRANSFER(AnimationEvent)
