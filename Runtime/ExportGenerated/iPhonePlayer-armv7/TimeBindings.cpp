// Internal calls of Time: reads and settings of the time manager's clocks. Without a time manager
// (no player running) the reads give 0 and the settings do nothing.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TimeBindings.h"

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Mono/MonoInternalCalls.h"

namespace
{
// Gives scripts access to the time manager's clocks through one small native function per property
// accessor. A read passes ReadTime a lambda that picks one getter, and ReadTime finds the manager,
// calls the lambda and converts the result. A setting finds the manager itself and forwards the
// value unchanged. The table at the end pairs script names with function addresses, and
// RegisterTimeInternalCalls hands it over. No pointer to the manager is kept between calls.
template <class T, class Read>
T ReadTime(Read read)
{
    TimeManager* time = GetTimeManagerPtr();
    // T() is value-initialised, so the fallback is 0.0F for the float accessors and 0 for the int
    // ones. The cast fixes the result to the accessor's own return type, whatever numeric type the
    // getter yields.
    return time != nullptr ? (T)read(*time) : T();
}

float Time_get_time() { return ReadTime<float>([](TimeManager& t) { return t.GetCurTime(); }); }
float Time_get_timeSinceLevelLoad() { return ReadTime<float>([](TimeManager& t) { return t.GetTimeSinceLevelLoad(); }); }
float Time_get_fixedTime() { return ReadTime<float>([](TimeManager& t) { return t.GetFixedTime(); }); }
float Time_get_deltaTime() { return ReadTime<float>([](TimeManager& t) { return t.GetDeltaTime(); }); }
float Time_get_smoothDeltaTime() { return ReadTime<float>([](TimeManager& t) { return t.GetSmoothDeltaTime(); }); }
float Time_get_realtimeSinceStartup() { return ReadTime<float>([](TimeManager& t) { return t.GetRealtimeSinceStartup(); }); }
int Time_get_frameCount() { return ReadTime<int>([](TimeManager& t) { return t.GetFrameCount(); }); }
int Time_get_renderedFrameCount() { return ReadTime<int>([](TimeManager& t) { return t.GetRenderFrameCount(); }); }
int Time_get_captureFramerate() { return ReadTime<int>([](TimeManager& t) { return t.GetCaptureFramerate(); }); }
float Time_get_timeScale() { return ReadTime<float>([](TimeManager& t) { return t.GetTimeScale(); }); }
float Time_get_fixedDeltaTime() { return ReadTime<float>([](TimeManager& t) { return t.GetFixedDeltaTime(); }); }
float Time_get_maximumDeltaTime() { return ReadTime<float>([](TimeManager& t) { return t.GetMaximumDeltaTime(); }); }

void Time_set_captureFramerate(int rate)
{
    // The rate goes on as given. No range check happens at this level, for this or the other
    // settings.
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetCaptureFramerate(rate);
}
void Time_set_timeScale(float scale)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetTimeScale(scale);
}
void Time_set_fixedDeltaTime(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetFixedDeltaTime(value);
}
void Time_set_maximumDeltaTime(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetMaximumDeltaTime(value);
}

// The cast to const void* drops each function's signature, so the compiler cannot notice a
// mismatch with the script declaration. A change to a parameter or return type here has to be made
// on the script side too.
const InternalCallEntry kTimeBindings[] = {
    {"TalmarEngine.Time::get_time", (const void*)&Time_get_time},
    {"TalmarEngine.Time::get_timeSinceLevelLoad", (const void*)&Time_get_timeSinceLevelLoad},
    {"TalmarEngine.Time::get_fixedTime", (const void*)&Time_get_fixedTime},
    {"TalmarEngine.Time::get_deltaTime", (const void*)&Time_get_deltaTime},
    {"TalmarEngine.Time::get_smoothDeltaTime", (const void*)&Time_get_smoothDeltaTime},
    {"TalmarEngine.Time::get_realtimeSinceStartup", (const void*)&Time_get_realtimeSinceStartup},
    {"TalmarEngine.Time::get_frameCount", (const void*)&Time_get_frameCount},
    {"TalmarEngine.Time::get_renderedFrameCount", (const void*)&Time_get_renderedFrameCount},
    {"TalmarEngine.Time::get_captureFramerate", (const void*)&Time_get_captureFramerate},
    {"TalmarEngine.Time::set_captureFramerate", (const void*)&Time_set_captureFramerate},
    {"TalmarEngine.Time::get_timeScale", (const void*)&Time_get_timeScale},
    {"TalmarEngine.Time::set_timeScale", (const void*)&Time_set_timeScale},
    {"TalmarEngine.Time::get_fixedDeltaTime", (const void*)&Time_get_fixedDeltaTime},
    {"TalmarEngine.Time::set_fixedDeltaTime", (const void*)&Time_set_fixedDeltaTime},
    {"TalmarEngine.Time::get_maximumDeltaTime", (const void*)&Time_get_maximumDeltaTime},
    {"TalmarEngine.Time::set_maximumDeltaTime", (const void*)&Time_set_maximumDeltaTime},
};
} // namespace

void RegisterTimeInternalCalls()
{
    // The array is passed whole, with neither a count nor an end marker, so a new accessor needs
    // just its function and its row.
    AddInternalCalls(kTimeBindings);
}
