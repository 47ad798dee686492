// The classes and clips the animation component fuzz programs use: game objects with transforms,
// the component, its manager, the notification manager, and two clips (a looping walk with events on the root and a child,
// and a once-mode wave) made once.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/NotificationManager.h"
#include "fuzz/AnimationComponent/AnimationComponentFuzzSeeds.h"

namespace
{
template <class T> void Register()
{
    if (!ObjectIsClassRegistered(T::GetClassIDStatic()))
        T::RegisterClass(); // and the classes below it
}

AnimationClip* MakeClip(const char* name, int wrapMode, const char* path)
{
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    clip->SetName(name);
    clip->SetWrapMode(wrapMode);
    Keyframe keys[2] = {Keyframe(0.0F, 0.0F), Keyframe(1.0F, 2.0F)};
    AnimationCurve curve;
    curve.Assign(keys, keys + 2);
    clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "localPosition.x", &curve);
    clip->SetCurve(path, CLASS_Transform, PPtr<Object>(), "localRotation.y", &curve);
    clip->SetCurve(path, CLASS_Transform, PPtr<Object>(), "localScale.z", &curve);
    AnimationEvent event;
    event.functionName = "Step";
    for (float t : {0.0F, 0.5F, 1.0F})
    {
        event.time = t;
        clip->AddEvent(event);
    }
    clip->SetBounds(AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)));
    return clip;
}
} // namespace

AnimationClip* const* PrepareAnimationComponentClasses()
{
    static AnimationClip* clips[2] = {nullptr, nullptr};
    if (clips[0] != nullptr)
        return clips;
    Register<Transform>();
    Register<GameObject>();
    Register<AnimationClip>();
    Register<Animation>();
    Register<AnimationManager>();
    Register<NotificationManager>(); // bound targets are watched for their destruction
    Animation::InitializeClass();
    clips[0] = MakeClip("walk", AnimationState::kWrapLoop, "Arm");
    clips[1] = MakeClip("wave", AnimationState::kWrapOnce, "Arm/Hand");
    return clips;
}
