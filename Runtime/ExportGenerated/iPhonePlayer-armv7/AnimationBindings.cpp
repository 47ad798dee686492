// Internal calls of the animation group: keyframe curves held by managed curve objects, animation
// events made by scripts or lent to event callbacks, clips, the animation component and its states.
// Structs (keys, boxes) cross by pointer, in the native layout the managed structs share.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AnimationBindings.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptLookup.h"
#include "Runtime/Utilities/Allocator.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/object.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The first field of a curve holder and of a state wrapper: the native record's address.
template <class T> T*& FirstFieldPointer(MonoObject* managed)
{
    // A managed object's own fields start right after the MonoObject header, which holds two
    // pointers, so on 32-bit armv7 the field lies at byte 8. The result is a reference, which lets
    // Init and Cleanup write the field as well as read it. T is not checked: the caller must know
    // what kind of record the holder carries.
    return *reinterpret_cast<T**>(reinterpret_cast<char*>(managed) + sizeof(MonoObject));
}

// A getter (and a setter) of a receiver's native object: `Resolve` finds it as `o` (raising the
// null-reference exception when it is missing, and then the getter answers the type's zero); `Get`
// reads it, `Set` writes `value` to it.
#define TALMAR_GETTER(Class, Native, Resolve, Name, Type, Get)                                                         \
    Type Class##_get_##Name(MonoObject* self)                                                                          \
    {                                                                                                                  \
        Native* o = Resolve(self);                                                                                     \
        return o != nullptr ? (Type)(Get) : static_cast<Type>(0);                                                      \
    }
// Adds a setter to the getter above. Set is pasted as the body of an if, so it has to be a single
// statement, and it refers to the native object as o and to the new value as value. With a missing
// receiver the setter raises through Resolve and changes nothing.
#define TALMAR_PROPERTY(Class, Native, Resolve, Name, Type, Get, Set)                                                  \
    TALMAR_GETTER(Class, Native, Resolve, Name, Type, Get)                                                             \
    void Class##_set_##Name(MonoObject* self, Type value)                                                              \
    {                                                                                                                  \
        if (Native* o = Resolve(self))                                                                                 \
            Set;                                                                                                       \
    }

// ---- AnimationCurve ----

AnimationCurve* Curve(MonoObject* self)
{
    // A null receiver and a holder whose pointer was cleared by Cleanup end the same way. The
    // raise call is followed by a normal return, so each caller has to test the result and leave
    // without touching the curve.
    AnimationCurve* curve = self != nullptr ? FirstFieldPointer<AnimationCurve>(self) : nullptr;
    if (curve == nullptr)
        RaiseNullReferenceException();
    return curve;
}

// Raises the index exception (empty message) for an index outside the keys.
bool CheckKeyIndex(const AnimationCurve& curve, int index)
{
    // With three keys the indices 0 to 2 pass, while -1 and 3 raise. On an empty curve no index
    // passes.
    if (index >= 0 && index < curve.GetKeyCount())
        return true;
    RaiseIndexOutOfRangeExceptionFormat("%s", "");
    return false;
}

// Gives the curve the array's keys in order of time, whatever order the script listed them in:
// keys at times 2, 0 and 1 end up as 0, 1 and 2. A null or empty array leaves the curve without
// keys. Keys with equal times may end up in either order, as std::sort is not stable.
void ReplaceKeys(AnimationCurve& curve, MonoArray* keys)
{
    std::vector<Keyframe> copy;
    if (keys != nullptr)
    {
        // The elements are read straight out of the managed array as native Keyframe records, so
        // the managed struct must keep the same size and field order. Sorting then works on this
        // copy, and the script's own array keeps its order.
        const size_t count = mono_array_length(keys);
        const Keyframe* first = reinterpret_cast<const Keyframe*>(mono_array_addr_with_size(keys, sizeof(Keyframe), 0));
        copy.assign(first, first + count);
    }
    curve.Assign(copy.data(), copy.data() + copy.size());
    std::sort(copy.begin(), copy.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curve.Assign(copy.data(), copy.data() + copy.size());
}

// Runs for a new holder, whose field has no curve yet; that is why it writes the field directly
// and does not go through Curve, which would raise. Null keys leave the curve as its constructor
// made it.
void AnimationCurve_Init(MonoObject* self, MonoArray* keys)
{
    AnimationCurve* curve = NewWithAllocator<AnimationCurve>(GetDefaultAllocator());
    FirstFieldPointer<AnimationCurve>(self) = curve;
    if (curve != nullptr && keys != nullptr)
        ReplaceKeys(*curve, keys);
}

// Called by the finalizer, which may run on the collector's thread: the curve is reachable only
// through this holder, which is being collected, and the default allocator is thread-safe, so the
// curve is freed here. The pointer is cleared so that nothing can reach the freed curve.
void AnimationCurve_Cleanup(MonoObject* self)
{
    // Taken as a reference, so that setting it to null below changes the holder's field and not a
    // local copy.
    AnimationCurve*& curve = FirstFieldPointer<AnimationCurve>(self);
    DeleteWithAllocator(GetDefaultAllocator(), curve);
    curve = nullptr;
}

// Unlike Init, this needs a curve that already exists. Null keys are not skipped here: ReplaceKeys
// turns them into an empty curve.
void AnimationCurve_SetKeys(MonoObject* self, MonoArray* keys)
{
    if (AnimationCurve* curve = Curve(self))
        ReplaceKeys(*curve, keys);
}

MonoArray* AnimationCurve_GetKeys(MonoObject* self)
{
    AnimationCurve* curve = Curve(self);
    if (curve == nullptr)
        return nullptr;
    // The element class must be the managed struct with the layout of the native Keyframe, as the
    // array is filled from the curve's key buffer.
    return NewManagedArrayFromBuffer(curve->GetKeys().data(), curve->GetKeyCount(), GetMonoCommonClasses().keyframe);
}

// A bad receiver or index has already raised its exception when the default Keyframe is returned,
// so that value just fills the return slot.
Keyframe AnimationCurve_GetKey_Internal(MonoObject* self, int index)
{
    AnimationCurve* curve = Curve(self);
    if (curve == nullptr || !CheckKeyIndex(*curve, index))
        return Keyframe();
    return curve->GetKey(index);
}

float AnimationCurve_Evaluate(MonoObject* self, float time)
{
    AnimationCurve* curve = Curve(self);
    // A missing curve gives 0 along with the exception. The index test is not needed here, as time
    // is not an index and goes to the curve unchanged.
    return curve != nullptr ? curve->Evaluate(time) : 0.0F;
}

int AnimationCurve_AddKey(MonoObject* self, float time, float value)
{
    AnimationCurve* curve = Curve(self);
    // Takes just a time and a value, where the call below takes a whole Keyframe. The answer is
    // the curve's own result; -1 also stands for a missing curve, together with the exception.
    return curve != nullptr ? curve->AddKeySimple(time, value) : -1;
}

// The key comes by pointer and is read without a null test, so the caller must pass the address of
// a real key.
int AnimationCurve_INTERNAL_CALL_AddKey_Internal(MonoObject* self, const Keyframe* key)
{
    AnimationCurve* curve = Curve(self);
    return curve != nullptr ? curve->AddKey(*key) : -1;
}

// The index is checked before the key is read, so a bad index leaves the curve as it was and
// answers -1. Otherwise the result is what the curve reports for the moved key, which the caller
// should use in place of the old index.
int AnimationCurve_INTERNAL_CALL_MoveKey(MonoObject* self, int index, const Keyframe* key)
{
    AnimationCurve* curve = Curve(self);
    if (curve == nullptr || !CheckKeyIndex(*curve, index))
        return -1;
    return curve->MoveKey(index, *key);
}

void AnimationCurve_RemoveKey(MonoObject* self, int index)
{
    // Curve must come first: CheckKeyIndex takes a reference, so the null test has to stop the
    // expression before the pointer is dereferenced.
    AnimationCurve* curve = Curve(self);
    if (curve != nullptr && CheckKeyIndex(*curve, index))
        curve->RemoveKey(index);
}

void AnimationCurve_SmoothTangents(MonoObject* self, int index, float weight)
{
    AnimationCurve* curve = Curve(self);
    // Just the index is checked; the weight is handed to the curve as the script gave it.
    if (curve != nullptr && CheckKeyIndex(*curve, index))
        curve->SmoothTangents(index, weight);
}

// length is the number of keys, not a time, and has no setter. The wrap modes cross as plain
// integers and are not range-checked here.
TALMAR_GETTER(AnimationCurve, AnimationCurve, Curve, length, int, o->GetKeyCount())
TALMAR_PROPERTY(AnimationCurve, AnimationCurve, Curve, preWrapMode, int, o->GetPreWrapMode(), o->SetPreWrapMode(value))
TALMAR_PROPERTY(AnimationCurve, AnimationCurve, Curve, postWrapMode, int, o->GetPostWrapMode(), o->SetPostWrapMode(value))

// ---- AnimationEvent ----

const char kEventOutOfScope[] = "Animation Event is out of scope";

// The record for reading; a holder without one (a lent event after its callback) raises.
AnimationEvent* EventToRead(MonoObject* self)
{
    // A null receiver raises the same out-of-scope message as a holder whose event pointer is
    // null.
    AnimationEvent* event = self != nullptr ? GetManagedAnimationEventFields(self).event : nullptr;
    if (event == nullptr)
        RaiseNullReferenceExceptionFormat("%s", kEventOutOfScope);
    return event;
}

// The record for writing: only a script's own event may change.
AnimationEvent* EventToWrite(MonoObject* self)
{
    // The flag is tested before the record, so writing to a lent event raises the modification
    // error even when its record is already gone. A null receiver skips this test and gets its
    // exception from EventToRead.
    if (self != nullptr && GetManagedAnimationEventFields(self).fromScript != 1)
    {
        RaiseTalmarExceptionFormat("%s", "AnimationEvents sent by an Animation Event callback may not modify the "
                                         "AnimationEvent data");
        return nullptr;
    }
    return EventToRead(self);
}

// Fills both holder fields in one assignment. The 1 marks the event as the script's own, and it is
// the value EventToWrite asks for; a holder with another value there can be read but not changed.
void AnimationEvent_ctor(MonoObject* self)
{
    GetManagedAnimationEventFields(self) =
        ManagedAnimationEventFields{NewWithAllocator<AnimationEvent>(GetDefaultAllocator()), 1};
}

// Called by the finalizer (possibly on the collector's thread) for a script's own event: the record
// is reachable only through this holder (clips keep copies), and the default allocator is
// thread-safe, so it is freed here.
void AnimationEvent_Destroy(MonoObject* self)
{
    // A reference to the holder's fields, so the clearing below lasts. After it, a read through
    // this holder raises the out-of-scope exception in place of reaching freed memory.
    ManagedAnimationEventFields& fields = GetManagedAnimationEventFields(self);
    DeleteWithAllocator(GetDefaultAllocator(), fields.event);
    fields.event = nullptr;
}

// Makes the accessor pair for a field that crosses by value. Reading goes through EventToRead and
// writing through EventToWrite, so during a callback a script can read a lent event's field while
// an attempt to set it raises. When the record is missing the getter answers Type(), which is zero
// for the numeric types used here.
#define TALMAR_EVENT_VALUE(Name, Type, Field)                                                                          \
    Type AnimationEvent_get_##Name(MonoObject* self)                                                                   \
    {                                                                                                                  \
        AnimationEvent* event = EventToRead(self);                                                                     \
        return event != nullptr ? event->Field : Type();                                                               \
    }                                                                                                                  \
    void AnimationEvent_set_##Name(MonoObject* self, Type value)                                                       \
    {                                                                                                                  \
        if (AnimationEvent* event = EventToWrite(self))                                                                \
            event->Field = value;                                                                                      \
    }
// The same pair for text. The record holds a native string, so a read makes a managed string from
// it and a write converts the managed one; the getter answers null when the record is missing.
#define TALMAR_EVENT_STRING(Name, Field)                                                                               \
    MonoString* AnimationEvent_get_##Name(MonoObject* self)                                                            \
    {                                                                                                                  \
        AnimationEvent* event = EventToRead(self);                                                                     \
        return event != nullptr ? StdStringToManagedString(event->Field) : nullptr;                                    \
    }                                                                                                                  \
    void AnimationEvent_set_##Name(MonoObject* self, MonoString* value)                                                \
    {                                                                                                                  \
        if (AnimationEvent* event = EventToWrite(self))                                                                \
            event->Field = ManagedStringToStdString(value);                                                            \
    }

// stringParameter and data are two script names for one native field: after a script sets
// stringParameter to "a", reading data gives "a" too. The other names each have a field of their
// own. messageOptions crosses as a plain integer.
TALMAR_EVENT_VALUE(time, float, time)
TALMAR_EVENT_STRING(functionName, functionName)
TALMAR_EVENT_STRING(stringParameter, data)
TALMAR_EVENT_STRING(data, data)
TALMAR_EVENT_VALUE(floatParameter, float, floatParameter)
TALMAR_EVENT_VALUE(intParameter, int, intParameter)
TALMAR_EVENT_VALUE(messageOptions, int, messageOptions)
#undef TALMAR_EVENT_VALUE
#undef TALMAR_EVENT_STRING

MonoObject* AnimationEvent_get_objectReferenceParameter(MonoObject* self)
{
    AnimationEvent* event = EventToRead(self);
    if (event == nullptr)
        return nullptr;
    // The event stores a reference and not a pointer, so the object is found by its instance ID at
    // the time of the read and may be loaded by it.
    return GetManagedWrapper(PPtrDerefInstanceID(event->objectReferenceParameter.GetInstanceID()));
}

// A null or destroyed object stores none.
void AnimationEvent_set_objectReferenceParameter(MonoObject* self, MonoObject* object)
{
    // Resolved as the base class Object, so an engine object of whatever class can be stored. The
    // write check runs first, and a lent event leaves the argument unresolved.
    if (AnimationEvent* event = EventToWrite(self))
        event->objectReferenceParameter = ManagedObjectToNative<Object>(object);
}

MonoObject* AnimationEvent_get_animationState(MonoObject* self)
{
    AnimationEvent* event = EventToRead(self);
    if (event == nullptr)
        return nullptr;
    // The state is not an engine object with an instance ID, so it gets a tracked wrapper that
    // carries its address, of the kind State reads further down.
    return GetOrCreateTrackedWrapper(event->stateSender, GetMonoCommonClasses().animationState);
}

// ---- AnimationClip ----

AnimationClip* Clip(MonoObject* self)
{
    // Null comes back for a null receiver, for a clip that no longer exists and for a wrapper of
    // another class, so these three cases raise the same exception.
    AnimationClip* clip = ManagedObjectToNative<AnimationClip>(self);
    if (clip == nullptr)
        RaiseNullReferenceException();
    return clip;
}

// Builds the native clip for a managed object that a script has just created. The order matters:
// Reset gives the clip its default state, then the clip is tied to self, and AwakeAfterLoad comes
// last, when both halves are in place.
void AnimationClip_ctor(MonoObject* self)
{
    AnimationClip* clip = NewObject<AnimationClip>();
    // Leaves without an exception and without tying anything to self.
    if (clip == nullptr)
        return;
    clip->Reset();
    CreateManagedWrapper(self, clip);
    clip->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// length is the second value of the time range, not the difference of the two: a range from 1 to 3
// gives 3. frameRate reads the clip's sample rate. Neither has a setter in this table, while
// wrapMode can be both read and written.
TALMAR_GETTER(AnimationClip, AnimationClip, Clip, length, float, o->TimeRange().second)
TALMAR_GETTER(AnimationClip, AnimationClip, Clip, frameRate, float, o->GetSampleRate())
TALMAR_PROPERTY(AnimationClip, AnimationClip, Clip, wrapMode, int, o->GetWrapMode(), o->SetWrapMode(value))

void AnimationClip_INTERNAL_get_localBounds(MonoObject* self, AABB* out)
{
    // The caller's box is written just when the clip exists; after the exception it keeps what it
    // held before.
    if (AnimationClip* clip = Clip(self))
        *out = clip->GetBounds();
}

void AnimationClip_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    if (AnimationClip* clip = Clip(self))
        clip->SetBounds(*value);
}

// Works out which class the curve animates before it touches the clip. An engine class is named by
// its class ID alone; a script class needs a script reference as well, as script classes share the
// one ID CLASS_MonoBehaviour.
void AnimationClip_SetCurve(MonoObject* self, MonoString* relativePath, MonoObject* type, MonoString* propertyName,
                            MonoObject* curveHolder)
{
    // Tested here because ManagedClassOfType answers null for a null type and raises nothing.
    if (type == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    MonoClass* klass = ManagedClassOfType(type);
    const int classID = GetEngineClassIDOfManagedClass(klass);
    // Starts as a reference to nothing and stays so for engine classes.
    PPtr<Object> script;
    if (classID == CLASS_MonoBehaviour)
    {
        MonoScript* found = ScriptClassRegistry::FindByClass(klass);
        // An unknown script class is reported in the log and not by an exception, so the script
        // calling SetCurve carries on and the clip is unchanged.
        if (found == nullptr)
        {
            ReportLogEntry("The script class couldn't be found", 0, "Runtime/ExportGenerated/iPhonePlayer-armv7/Animations",
                           160, kError, 0, 0);
            return;
        }
        script = found;
    }
    AnimationClip* clip = Clip(self);
    if (clip == nullptr)
        return;
    // A null curve argument does not raise: it is passed on as a null curve, and SetCurve decides
    // what that means. A holder that has lost its curve is passed on in the same way.
    const AnimationCurve* curve = curveHolder != nullptr ? FirstFieldPointer<AnimationCurve>(curveHolder) : nullptr;
    clip->SetCurve(ManagedStringToStdString(relativePath), classID, script, ManagedStringToStdString(propertyName),
                   curve);
}

void AnimationClip_INTERNAL_CALL_ClearCurves(MonoObject* self)
{
    // Like the other calls that answer nothing, this does no work after a failed lookup; Clip has
    // raised the exception by then.
    if (AnimationClip* clip = Clip(self))
        clip->ClearCurves();
}

void AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity(MonoObject* self)
{
    if (AnimationClip* clip = Clip(self))
        clip->EnsureQuaternionContinuity();
}

void AnimationClip_AddEvent(MonoObject* self, MonoObject* eventHolder)
{
    // The receiver is checked before the argument, so a call in which both are missing raises just
    // for the clip.
    AnimationClip* clip = Clip(self);
    if (clip == nullptr)
        return;
    // The fromScript flag is not looked at, as adding reads the event and does not change it. A
    // lent event can therefore be added while its callback runs; afterwards its record is gone and
    // the out-of-scope exception is raised.
    AnimationEvent* event = eventHolder != nullptr ? GetManagedAnimationEventFields(eventHolder).event : nullptr;
    if (event == nullptr)
    {
        RaiseNullReferenceExceptionFormat("%s", kEventOutOfScope);
        return;
    }
    clip->AddEvent(*event);
}

// ---- Animation ----

Animation* Component(MonoObject* self)
{
    // Despite its general name this resolves an Animation and nothing else; a wrapper of another
    // component class gives null and raises. The calls of this group go through it before they
    // look at their other arguments.
    Animation* animation = ManagedObjectToNative<Animation>(self);
    if (animation == nullptr)
        RaiseNullReferenceException();
    return animation;
}

// A clip argument that must exist.
AnimationClip* ClipArgument(MonoObject* clip)
{
    // The same test as Clip, applied to an argument: a null, destroyed or wrongly typed clip
    // raises here and is not passed on.
    AnimationClip* native = ManagedObjectToNative<AnimationClip>(clip);
    if (native == nullptr)
        RaiseNullReferenceException();
    return native;
}

// Used wherever a call hands a state to a script. The wrapper's first field holds the state's
// address, which is where State looks for it when the script calls back.
MonoObject* StateWrapper(AnimationState* state)
{
    return GetOrCreateTrackedWrapper(state, GetMonoCommonClasses().animationState);
}

MonoObject* Animation_get_clip(MonoObject* self)
{
    Animation* animation = Component(self);
    // The component keeps a reference to its clip, so the lookup by instance ID may load the clip
    // at this point.
    return animation != nullptr ? GetManagedWrapper(PPtrDerefInstanceID(animation->GetClip().GetInstanceID())) : nullptr;
}

void Animation_set_clip(MonoObject* self, MonoObject* clip)
{
    // Stores the wrapper's instance ID without resolving it, so setting a clip does not load it. A
    // null clip becomes ID 0, the reference to nothing, which clears the default clip and raises
    // nothing, unlike the calls that use ClipArgument.
    if (Animation* animation = Component(self))
        animation->SetClip(PPtr<AnimationClip>::FromInstanceID(clip != nullptr ? GetWrapperInstanceID(clip) : 0));
}

// animateOnlyIfVisible is a two-way view of cullingType and has no storage of its own. It reads
// true just for kCullingBasedOnRenderers, so the bounds-based types read as false. Setting it to
// false picks kCullingAlwaysAnimate, which replaces a bounds-based type that was set before. The
// MonoBoolean setters compare with 0, so a nonzero byte counts as true.
TALMAR_PROPERTY(Animation, Animation, Component, playAutomatically, MonoBoolean, o->GetPlayAutomatically(),
                o->SetPlayAutomatically(value != 0))
TALMAR_PROPERTY(Animation, Animation, Component, wrapMode, int, o->GetWrapMode(), o->SetWrapMode(value))
TALMAR_PROPERTY(Animation, Animation, Component, animatePhysics, MonoBoolean, o->GetAnimatePhysics(),
                o->SetAnimatePhysics(value != 0))
TALMAR_PROPERTY(Animation, Animation, Component, cullingType, int, o->GetCullingType(), o->SetCullingType(value))
TALMAR_PROPERTY(Animation, Animation, Component, animateOnlyIfVisible, MonoBoolean,
                o->GetCullingType() == Animation::kCullingBasedOnRenderers,
                o->SetCullingType(value ? Animation::kCullingBasedOnRenderers : Animation::kCullingAlwaysAnimate))
TALMAR_GETTER(Animation, Animation, Component, isPlaying, MonoBoolean, o->IsPlaying())

int Animation_GetClipCount(MonoObject* self)
{
    Animation* animation = Component(self);
    // The count of 0 for a missing component comes with the exception already raised.
    return animation != nullptr ? animation->GetClipCount() : 0;
}

int Animation_GetStateCount(MonoObject* self)
{
    Animation* animation = Component(self);
    // States are counted apart from clips. This is the count that goes with GetStateAtIndex.
    return animation != nullptr ? animation->GetStateCount() : 0;
}

void Animation_INTERNAL_get_localBounds(MonoObject* self, AABB* out)
{
    Animation* animation = Component(self);
    if (animation == nullptr)
        return;
    // Which box is the local bounds depends on how the component is culled: the union of its
    // clips' bounds, or the box set by the user. The other culling types use no box, so the script
    // gets a default AABB and not a leftover value.
    switch (animation->GetCullingType())
    {
    case Animation::kCullingBasedOnClipBounds:
        *out = animation->GetClipBoundsUnion();
        break;
    case Animation::kCullingBasedOnUserBounds:
        *out = animation->GetUserAABB();
        break;
    default:
        *out = AABB();
        break;
    }
}

void Animation_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    if (Animation* animation = Component(self))
    {
        // Setting a box also switches the component to user-bounds culling. Without that switch
        // the getter above would go on answering from the old culling type, and the new box would
        // not be read back.
        animation->SetUserAABB(*value);
        animation->SetCullingType(Animation::kCullingBasedOnUserBounds);
    }
}

void Animation_INTERNAL_CALL_Stop(MonoObject* self)
{
    // Stops the component as a whole; the call below takes a name and stops what goes by it.
    if (Animation* animation = Component(self))
        animation->Stop();
}

void Animation_Internal_StopByName(MonoObject* self, MonoString* name)
{
    // The name is converted after the component is found, so a missing receiver costs no string
    // conversion.
    if (Animation* animation = Component(self))
        animation->StopByName(ManagedStringToStdString(name));
}

void Animation_INTERNAL_CALL_Rewind(MonoObject* self)
{
    // Follows the same split as Stop: this one acts on the whole component, the next on a name.
    if (Animation* animation = Component(self))
        animation->Rewind();
}

void Animation_Internal_RewindByName(MonoObject* self, MonoString* name)
{
    if (Animation* animation = Component(self))
        animation->RewindByName(ManagedStringToStdString(name));
}

void Animation_INTERNAL_CALL_Sample(MonoObject* self)
{
    // Runs the component's sampling at once, at the script's request.
    if (Animation* animation = Component(self))
        animation->Sample();
}

MonoBoolean Animation_IsPlaying(MonoObject* self, MonoString* name)
{
    Animation* animation = Component(self);
    // The && skips the name lookup for a missing component and answers false, and it turns the
    // result into the 0 or 1 that MonoBoolean carries. The isPlaying property asks the same of the
    // component as a whole.
    return animation != nullptr && animation->IsPlayingByName(ManagedStringToStdString(name));
}

// The answer is the component's own report on whether the named animation was started; false can
// also mean a missing receiver, in which case an exception is pending. The mode goes through as a
// plain integer.
MonoBoolean Animation_Play(MonoObject* self, MonoString* name, int mode)
{
    Animation* animation = Component(self);
    return animation != nullptr && animation->Play(ManagedStringToStdString(name), mode);
}

MonoBoolean Animation_PlayDefaultAnimation(MonoObject* self, int mode)
{
    // Needs no name, as the component picks its own default animation.
    Animation* animation = Component(self);
    return animation != nullptr && animation->PlayDefault(mode);
}

void Animation_CrossFade(MonoObject* self, MonoString* name, float fadeLength, int mode)
{
    if (Animation* animation = Component(self))
        animation->CrossFade(ManagedStringToStdString(name), fadeLength, mode);
}

void Animation_Blend(MonoObject* self, MonoString* name, float targetWeight, float fadeLength)
{
    // The weight and the fade length are passed on as given, with no clamping at this level.
    if (Animation* animation = Component(self))
        animation->Blend(ManagedStringToStdString(name), targetWeight, fadeLength);
}

MonoObject* Animation_CrossFadeQueued(MonoObject* self, MonoString* name, float fadeLength, int queue, int mode)
{
    Animation* animation = Component(self);
    if (animation == nullptr)
        return nullptr;
    // The returned wrapper belongs to the state the component answered with, so a script can
    // adjust the queued animation through it.
    return StateWrapper(animation->CrossFadeQueued(ManagedStringToStdString(name), fadeLength, queue, mode));
}

MonoObject* Animation_PlayQueued(MonoObject* self, MonoString* name, int queue, int mode)
{
    Animation* animation = Component(self);
    if (animation == nullptr)
        return nullptr;
    // Plain queued play is a queued cross-fade with a fade length of 0, so both calls share one
    // native path and a change to CrossFadeQueued affects this one too.
    return StateWrapper(animation->CrossFadeQueued(ManagedStringToStdString(name), 0.0F, queue, mode));
}

void Animation_AddClip(MonoObject* self, MonoObject* clip, MonoString* newName, int firstFrame, int lastFrame,
                       MonoBoolean addLoopFrame)
{
    Animation* animation = Component(self);
    if (animation == nullptr)
        return;
    // The clip is resolved after the component has passed, so one call raises at most one of the
    // two exceptions. The frame range goes to the component unchecked, and addLoopFrame is turned
    // from a managed byte into a bool.
    if (AnimationClip* source = ClipArgument(clip))
        animation->AddClip(*source, ManagedStringToStdString(newName), firstFrame, lastFrame, addLoopFrame != 0);
}

// Removes by clip object. RemoveClip2 below removes by name and is registered under its own name.
void Animation_RemoveClip(MonoObject* self, MonoObject* clip)
{
    Animation* animation = Component(self);
    if (animation == nullptr)
        return;
    // A null or destroyed clip raises and the component keeps its clips as they are.
    if (AnimationClip* removed = ClipArgument(clip))
        animation->RemoveClip(*removed);
}

void Animation_RemoveClip2(MonoObject* self, MonoString* name)
{
    if (Animation* animation = Component(self))
        animation->RemoveClipByName(ManagedStringToStdString(name));
}

void Animation_INTERNAL_CALL_SyncLayer(MonoObject* self, int layer)
{
    if (Animation* animation = Component(self))
        animation->SyncLayer(layer);
}

MonoObject* Animation_GetState(MonoObject* self, MonoString* name)
{
    Animation* animation = Component(self);
    // Looks a state up by its name in the component, and wraps what comes back for the script.
    return animation != nullptr ? StateWrapper(animation->GetState(ManagedStringToStdString(name))) : nullptr;
}

MonoObject* Animation_GetStateAtIndex(MonoObject* self, int index)
{
    Animation* animation = Component(self);
    if (animation == nullptr)
        return nullptr;
    // No range test is made here: the component answers null for an index it has no state for, and
    // that null becomes the exception. This keeps the bounds rule in one place, in the component.
    AnimationState* state = animation->GetStateAtIndex(index);
    if (state == nullptr)
    {
        RaiseTalmarExceptionFormat("%s", "Animation State out of bounds!");
        return nullptr;
    }
    return StateWrapper(state);
}

// ---- AnimationState ----

// The state of a wrapper; a null receiver, or a wrapper whose state is gone, raises (empty message).
AnimationState* State(MonoObject* self)
{
    // A state wrapper is read like a curve holder, by the address in its first field, and not
    // through an instance ID as clips and components are. The null test on the receiver comes
    // first, because the field lies at an offset inside the object.
    AnimationState* state = self != nullptr ? FirstFieldPointer<AnimationState>(self) : nullptr;
    if (state == nullptr)
        RaiseNullReferenceException();
    return state;
}

// enabled is read as one bit of the state's flags but written through SetEnabled, so the other
// flags stay out of the script's reach. length and clip have no setter here. name crosses as a
// fresh conversion in both directions, and the modes and the layer cross as plain integers. On a
// missing state the getters for clip and name answer null, the others 0.
TALMAR_PROPERTY(AnimationState, AnimationState, State, enabled, MonoBoolean,
                (o->GetFlags() & AnimationState::kEnabled) != 0, o->SetEnabled(value != 0))
TALMAR_PROPERTY(AnimationState, AnimationState, State, weight, float, o->GetWeight(), o->SetWeight(value))
TALMAR_PROPERTY(AnimationState, AnimationState, State, wrapMode, int, o->GetWrapMode(), o->SetWrapMode(value))
TALMAR_PROPERTY(AnimationState, AnimationState, State, time, float, o->GetTime(), o->SetTime(value))
TALMAR_PROPERTY(AnimationState, AnimationState, State, normalizedTime, float, o->GetNormalizedTime(),
                o->SetNormalizedTime(value))
TALMAR_PROPERTY(AnimationState, AnimationState, State, speed, float, o->GetSpeed(), o->SetSpeed(value))
TALMAR_PROPERTY(AnimationState, AnimationState, State, normalizedSpeed, float, o->GetNormalizedSpeed(),
                o->SetNormalizedSpeed(value))
TALMAR_GETTER(AnimationState, AnimationState, State, length, float, o->GetLength())
TALMAR_PROPERTY(AnimationState, AnimationState, State, layer, int, o->GetLayer(), o->SetLayer(value))
TALMAR_GETTER(AnimationState, AnimationState, State, clip, MonoObject*, GetManagedWrapper(o->GetClip()))
TALMAR_PROPERTY(AnimationState, AnimationState, State, name, MonoString*, StdStringToManagedString(o->GetName()),
                o->SetName(ManagedStringToStdString(value)))
TALMAR_PROPERTY(AnimationState, AnimationState, State, blendMode, int, o->GetBlendMode(), o->SetBlendMode(value))

// A transform argument that must exist.
Transform* TransformArgument(MonoObject* transform)
{
    // Resolved through the wrapper's cached pointer or instance ID, with the class tested, so a
    // wrapper of another component class raises just as null does.
    Transform* native = ManagedObjectToNative<Transform>(transform);
    if (native == nullptr)
        RaiseNullReferenceException();
    return native;
}

// The state is checked first and the transform second, so the state is changed when both exist and
// not otherwise. recursive comes as a managed byte and is compared with 0.
void AnimationState_AddMixingTransform(MonoObject* self, MonoObject* transform, MonoBoolean recursive)
{
    AnimationState* state = State(self);
    if (state == nullptr)
        return;
    if (Transform* mixed = TransformArgument(transform))
        state->AddMixingTransform(*mixed, recursive != 0);
}

void AnimationState_RemoveMixingTransform(MonoObject* self, MonoObject* transform)
{
    AnimationState* state = State(self);
    if (state == nullptr)
        return;
    // Takes no recursive flag: the state gets just the transform to remove.
    if (Transform* mixed = TransformArgument(transform))
        state->RemoveMixingTransform(*mixed);
}

#undef TALMAR_GETTER
#undef TALMAR_PROPERTY

// Ties each managed method name to the native function that serves it. The casts to const void*
// drop the function types, so the compiler cannot notice a mismatch: when a parameter or return
// type changes, the managed declaration has to change with it. The names carry no parameter list,
// so two managed methods need two different names, as with RemoveClip and RemoveClip2. The
// accessors made by the macros are listed one by one, and a property missing here would be defined
// but not registered.
const InternalCallEntry kAnimationBindings[] = {
    {"TalmarEngine.AnimationCurve::Init", (const void*)&AnimationCurve_Init},
    {"TalmarEngine.AnimationCurve::Cleanup", (const void*)&AnimationCurve_Cleanup},
    {"TalmarEngine.AnimationCurve::SetKeys", (const void*)&AnimationCurve_SetKeys},
    {"TalmarEngine.AnimationCurve::GetKeys", (const void*)&AnimationCurve_GetKeys},
    {"TalmarEngine.AnimationCurve::GetKey_Internal", (const void*)&AnimationCurve_GetKey_Internal},
    {"TalmarEngine.AnimationCurve::get_length", (const void*)&AnimationCurve_get_length},
    {"TalmarEngine.AnimationCurve::Evaluate", (const void*)&AnimationCurve_Evaluate},
    {"TalmarEngine.AnimationCurve::AddKey", (const void*)&AnimationCurve_AddKey},
    {"TalmarEngine.AnimationCurve::INTERNAL_CALL_AddKey_Internal", (const void*)&AnimationCurve_INTERNAL_CALL_AddKey_Internal},
    {"TalmarEngine.AnimationCurve::INTERNAL_CALL_MoveKey", (const void*)&AnimationCurve_INTERNAL_CALL_MoveKey},
    {"TalmarEngine.AnimationCurve::RemoveKey", (const void*)&AnimationCurve_RemoveKey},
    {"TalmarEngine.AnimationCurve::SmoothTangents", (const void*)&AnimationCurve_SmoothTangents},
    {"TalmarEngine.AnimationCurve::get_preWrapMode", (const void*)&AnimationCurve_get_preWrapMode},
    {"TalmarEngine.AnimationCurve::get_postWrapMode", (const void*)&AnimationCurve_get_postWrapMode},
    {"TalmarEngine.AnimationCurve::set_preWrapMode", (const void*)&AnimationCurve_set_preWrapMode},
    {"TalmarEngine.AnimationCurve::set_postWrapMode", (const void*)&AnimationCurve_set_postWrapMode},

    {"TalmarEngine.AnimationEvent::.ctor", (const void*)&AnimationEvent_ctor},
    {"TalmarEngine.AnimationEvent::Destroy", (const void*)&AnimationEvent_Destroy},
    {"TalmarEngine.AnimationEvent::get_time", (const void*)&AnimationEvent_get_time},
    {"TalmarEngine.AnimationEvent::set_time", (const void*)&AnimationEvent_set_time},
    {"TalmarEngine.AnimationEvent::get_functionName", (const void*)&AnimationEvent_get_functionName},
    {"TalmarEngine.AnimationEvent::set_functionName", (const void*)&AnimationEvent_set_functionName},
    {"TalmarEngine.AnimationEvent::get_stringParameter", (const void*)&AnimationEvent_get_stringParameter},
    {"TalmarEngine.AnimationEvent::set_stringParameter", (const void*)&AnimationEvent_set_stringParameter},
    {"TalmarEngine.AnimationEvent::get_data", (const void*)&AnimationEvent_get_data},
    {"TalmarEngine.AnimationEvent::set_data", (const void*)&AnimationEvent_set_data},
    {"TalmarEngine.AnimationEvent::get_floatParameter", (const void*)&AnimationEvent_get_floatParameter},
    {"TalmarEngine.AnimationEvent::set_floatParameter", (const void*)&AnimationEvent_set_floatParameter},
    {"TalmarEngine.AnimationEvent::get_intParameter", (const void*)&AnimationEvent_get_intParameter},
    {"TalmarEngine.AnimationEvent::set_intParameter", (const void*)&AnimationEvent_set_intParameter},
    {"TalmarEngine.AnimationEvent::get_messageOptions", (const void*)&AnimationEvent_get_messageOptions},
    {"TalmarEngine.AnimationEvent::set_messageOptions", (const void*)&AnimationEvent_set_messageOptions},
    {"TalmarEngine.AnimationEvent::get_objectReferenceParameter", (const void*)&AnimationEvent_get_objectReferenceParameter},
    {"TalmarEngine.AnimationEvent::set_objectReferenceParameter", (const void*)&AnimationEvent_set_objectReferenceParameter},
    {"TalmarEngine.AnimationEvent::get_animationState", (const void*)&AnimationEvent_get_animationState},

    {"TalmarEngine.AnimationClip::.ctor", (const void*)&AnimationClip_ctor},
    {"TalmarEngine.AnimationClip::get_length", (const void*)&AnimationClip_get_length},
    {"TalmarEngine.AnimationClip::get_frameRate", (const void*)&AnimationClip_get_frameRate},
    {"TalmarEngine.AnimationClip::get_wrapMode", (const void*)&AnimationClip_get_wrapMode},
    {"TalmarEngine.AnimationClip::set_wrapMode", (const void*)&AnimationClip_set_wrapMode},
    {"TalmarEngine.AnimationClip::INTERNAL_get_localBounds", (const void*)&AnimationClip_INTERNAL_get_localBounds},
    {"TalmarEngine.AnimationClip::INTERNAL_set_localBounds", (const void*)&AnimationClip_INTERNAL_set_localBounds},
    {"TalmarEngine.AnimationClip::SetCurve", (const void*)&AnimationClip_SetCurve},
    {"TalmarEngine.AnimationClip::INTERNAL_CALL_ClearCurves", (const void*)&AnimationClip_INTERNAL_CALL_ClearCurves},
    {"TalmarEngine.AnimationClip::INTERNAL_CALL_EnsureQuaternionContinuity",
     (const void*)&AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity},
    {"TalmarEngine.AnimationClip::AddEvent", (const void*)&AnimationClip_AddEvent},

    {"TalmarEngine.Animation::get_clip", (const void*)&Animation_get_clip},
    {"TalmarEngine.Animation::set_clip", (const void*)&Animation_set_clip},
    {"TalmarEngine.Animation::get_playAutomatically", (const void*)&Animation_get_playAutomatically},
    {"TalmarEngine.Animation::set_playAutomatically", (const void*)&Animation_set_playAutomatically},
    {"TalmarEngine.Animation::get_wrapMode", (const void*)&Animation_get_wrapMode},
    {"TalmarEngine.Animation::set_wrapMode", (const void*)&Animation_set_wrapMode},
    {"TalmarEngine.Animation::get_animatePhysics", (const void*)&Animation_get_animatePhysics},
    {"TalmarEngine.Animation::set_animatePhysics", (const void*)&Animation_set_animatePhysics},
    {"TalmarEngine.Animation::get_cullingType", (const void*)&Animation_get_cullingType},
    {"TalmarEngine.Animation::set_cullingType", (const void*)&Animation_set_cullingType},
    {"TalmarEngine.Animation::get_animateOnlyIfVisible", (const void*)&Animation_get_animateOnlyIfVisible},
    {"TalmarEngine.Animation::set_animateOnlyIfVisible", (const void*)&Animation_set_animateOnlyIfVisible},
    {"TalmarEngine.Animation::INTERNAL_get_localBounds", (const void*)&Animation_INTERNAL_get_localBounds},
    {"TalmarEngine.Animation::INTERNAL_set_localBounds", (const void*)&Animation_INTERNAL_set_localBounds},
    {"TalmarEngine.Animation::INTERNAL_CALL_Stop", (const void*)&Animation_INTERNAL_CALL_Stop},
    {"TalmarEngine.Animation::Internal_StopByName", (const void*)&Animation_Internal_StopByName},
    {"TalmarEngine.Animation::INTERNAL_CALL_Rewind", (const void*)&Animation_INTERNAL_CALL_Rewind},
    {"TalmarEngine.Animation::Internal_RewindByName", (const void*)&Animation_Internal_RewindByName},
    {"TalmarEngine.Animation::INTERNAL_CALL_Sample", (const void*)&Animation_INTERNAL_CALL_Sample},
    {"TalmarEngine.Animation::get_isPlaying", (const void*)&Animation_get_isPlaying},
    {"TalmarEngine.Animation::IsPlaying", (const void*)&Animation_IsPlaying},
    {"TalmarEngine.Animation::Play", (const void*)&Animation_Play},
    {"TalmarEngine.Animation::PlayDefaultAnimation", (const void*)&Animation_PlayDefaultAnimation},
    {"TalmarEngine.Animation::CrossFade", (const void*)&Animation_CrossFade},
    {"TalmarEngine.Animation::Blend", (const void*)&Animation_Blend},
    {"TalmarEngine.Animation::CrossFadeQueued", (const void*)&Animation_CrossFadeQueued},
    {"TalmarEngine.Animation::PlayQueued", (const void*)&Animation_PlayQueued},
    {"TalmarEngine.Animation::AddClip", (const void*)&Animation_AddClip},
    {"TalmarEngine.Animation::RemoveClip", (const void*)&Animation_RemoveClip},
    {"TalmarEngine.Animation::RemoveClip2", (const void*)&Animation_RemoveClip2},
    {"TalmarEngine.Animation::GetClipCount", (const void*)&Animation_GetClipCount},
    {"TalmarEngine.Animation::INTERNAL_CALL_SyncLayer", (const void*)&Animation_INTERNAL_CALL_SyncLayer},
    {"TalmarEngine.Animation::GetState", (const void*)&Animation_GetState},
    {"TalmarEngine.Animation::GetStateCount", (const void*)&Animation_GetStateCount},
    {"TalmarEngine.Animation::GetStateAtIndex", (const void*)&Animation_GetStateAtIndex},

    {"TalmarEngine.AnimationState::get_enabled", (const void*)&AnimationState_get_enabled},
    {"TalmarEngine.AnimationState::set_enabled", (const void*)&AnimationState_set_enabled},
    {"TalmarEngine.AnimationState::get_weight", (const void*)&AnimationState_get_weight},
    {"TalmarEngine.AnimationState::set_weight", (const void*)&AnimationState_set_weight},
    {"TalmarEngine.AnimationState::get_wrapMode", (const void*)&AnimationState_get_wrapMode},
    {"TalmarEngine.AnimationState::set_wrapMode", (const void*)&AnimationState_set_wrapMode},
    {"TalmarEngine.AnimationState::get_time", (const void*)&AnimationState_get_time},
    {"TalmarEngine.AnimationState::set_time", (const void*)&AnimationState_set_time},
    {"TalmarEngine.AnimationState::get_normalizedTime", (const void*)&AnimationState_get_normalizedTime},
    {"TalmarEngine.AnimationState::set_normalizedTime", (const void*)&AnimationState_set_normalizedTime},
    {"TalmarEngine.AnimationState::get_speed", (const void*)&AnimationState_get_speed},
    {"TalmarEngine.AnimationState::set_speed", (const void*)&AnimationState_set_speed},
    {"TalmarEngine.AnimationState::get_normalizedSpeed", (const void*)&AnimationState_get_normalizedSpeed},
    {"TalmarEngine.AnimationState::set_normalizedSpeed", (const void*)&AnimationState_set_normalizedSpeed},
    {"TalmarEngine.AnimationState::get_length", (const void*)&AnimationState_get_length},
    {"TalmarEngine.AnimationState::get_layer", (const void*)&AnimationState_get_layer},
    {"TalmarEngine.AnimationState::set_layer", (const void*)&AnimationState_set_layer},
    {"TalmarEngine.AnimationState::get_clip", (const void*)&AnimationState_get_clip},
    {"TalmarEngine.AnimationState::get_name", (const void*)&AnimationState_get_name},
    {"TalmarEngine.AnimationState::set_name", (const void*)&AnimationState_set_name},
    {"TalmarEngine.AnimationState::get_blendMode", (const void*)&AnimationState_get_blendMode},
    {"TalmarEngine.AnimationState::set_blendMode", (const void*)&AnimationState_set_blendMode},
    {"TalmarEngine.AnimationState::AddMixingTransform", (const void*)&AnimationState_AddMixingTransform},
    {"TalmarEngine.AnimationState::RemoveMixingTransform", (const void*)&AnimationState_RemoveMixingTransform},
};
// Adding or removing an entry stops the build until this number is changed too, which guards
// against a line lost by accident. The 105 is made up of 16 curve, 19 event, 11 clip, 35 component
// and 24 state calls.
static_assert(sizeof(kAnimationBindings) / sizeof(kAnimationBindings[0]) == 105, "the animation group's calls");
} // namespace

// The one function here with a name visible outside the file; the bindings themselves are local to
// it and are reached through the table. It has to run before scripts make their first animation
// call, as that is when the names must already be known.
void RegisterAnimationInternalCalls()
{
    AddInternalCalls(kAnimationBindings);
}
