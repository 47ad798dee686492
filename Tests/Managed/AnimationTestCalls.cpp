// Internal calls of the managed test host for the animation tests: stepping a component's time,
// the two fields of a managed event as the engine reads them, and a location record made natively.
#include "Tests/Managed/AnimationTestCalls.h"

#include "PlatformDependent/iPhonePlayer/iPhoneLocation.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoInternalCalls.h"

#include <mono/metadata/object.h>

#include <cstdint>

namespace
{
// Advances the component to the time manager's current time plus the seconds (the time its states
// were started at, as the test host's time does not move).
void AnimationNative_Advance(MonoObject* animation, double seconds)
{
    if (Animation* native = ManagedObjectToNative<Animation>(animation))
    {
        TimeManager* time = GetTimeManagerPtr();
        native->AdvanceToTime((time != nullptr ? time->GetCurTime() : 0.0) + seconds);
    }
}

// The event holder's record address and source flag, read where the engine reads them.
void AnimationNative_EventHolderFields(MonoObject* event, int64_t* pointer, int* fromScript)
{
    const ManagedAnimationEventFields& fields = GetManagedAnimationEventFields(event);
    *pointer = (int64_t)(intptr_t)fields.event;
    *fromScript = fields.fromScript;
}

// A record with distinct values in every field, a time stamp that needs double precision.
LocationInfo AnimationNative_MakeLocation()
{
    return LocationInfo{1.5F, -2.25F, 300.0F, 4.0F, 5.0F, 1700000000.123456};
}
} // namespace

void AddAnimationTestInternalCalls()
{
    AddInternalCall("TalmarTests.AnimationNative::Advance", (const void*)&AnimationNative_Advance);
    AddInternalCall("TalmarTests.AnimationNative::EventHolderFields", (const void*)&AnimationNative_EventHolderFields);
    AddInternalCall("TalmarTests.AnimationNative::MakeLocation", (const void*)&AnimationNative_MakeLocation);
}
