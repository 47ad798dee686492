// Touch slots, acceleration queue, gyroscope read-outs, device orientation and multitouch.
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"

#include "Platform/Device/GLContext.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
const int kTouchSlotCount = 16;

struct TouchSlot
{
    Touch touch;
    const PlatformTouch* platformTouch;
    std::uint32_t frameStamp;
    // Held in double precision: a float loses milliseconds after a day of uptime. Scripts never
    // see it, only the time delta computed from it.
    double timestamp;
    std::int32_t deferredEnd;
};

TouchSlot gSlots[kTouchSlotCount];
std::uint32_t gInputFrame = 0;

Vector3f gAcceleration(0, 0, 0);
std::vector<AccelerationEvent> gAccelerationEvents;
std::uint32_t gLastAccelerationFrame = 0;
double gLastAccelerationTimestamp = -1.0;

// The platform's device orientation and its notifications.
int gPlatformDeviceOrientation = 1;
bool gOrientationNotificationsOn = false;

// The GL view stands for the application window the shell stored; multiple touch is on from its creation.
void* gApplicationWindow = nullptr;
bool gHasGLView = false;
bool gMultipleTouchEnabled = true;

// The emulated motion manager and the platform source behind it.
struct MotionState
{
    bool managerExists = false;
    bool unsupported = false;
    float requestedInterval = 1.0F / 30.0F;
    float appliedInterval = 0.0F;
    double platformGyroInterval = 0.0;
    double platformMotionInterval = 0.0;
    MotionSample readOut;
};
MotionState gMotion;
struct MotionSource
{
    bool hasClass = false;
    bool hasGyro = false;
    bool hasGyroData = false;
    bool hasDeviceMotion = false;
    MotionSample sample;
};
MotionSource gMotionSource;

bool IsEndPhase(int phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

void ResetSlot(TouchSlot& slot, int phase)
{
    slot.touch.deltaPos = Vector2f(0, 0);
    slot.touch.deltaTime = 0.0F;
    slot.touch.tapCount = 0;
    slot.deferredEnd = 0;
    slot.touch.phase = phase;
}

bool Contains(const PlatformTouchSet& set, const PlatformTouch* touch)
{
    return std::find(set.begin(), set.end(), touch) != set.end();
}

Vector2f ToScreen(const Vector2f& viewPoint)
{
    const float scale = GetScreenScale();
    return ViewPointToScreen(Vector2f(viewPoint.x * scale, viewPoint.y * scale));
}
} // namespace

// ---- start-up and shutdown

void InputInit()
{
    gInputFrame = 1;
    InitTouchSlots();
    ClearAccelerationEvents();
}

void InputShutdown()
{
    InitTouchSlots();
    ClearAccelerationEvents();
    StopDeviceOrientationNotifications();
}

void InitTouchSlots()
{
    for (int i = 0; i < kTouchSlotCount; ++i)
    {
        TouchSlot& slot = gSlots[i];
        slot.touch.id = i;
        slot.platformTouch = nullptr;
        slot.frameStamp = 0;
        slot.touch.phase = kTouchCanceled;
        slot.deferredEnd = 0;
    }
}

// ---- touches

Vector2f ViewPointToScreen(const Vector2f& viewPoint)
{
    int height = 0;
    if (ScreenManager* screen = GetScreenManagerPtr())
        height = screen->GetHeight();
    else
    {
        int width = 0;
        GetShellSurfaceSize(&width, &height);
    }
    return Vector2f(viewPoint.x, static_cast<float>(height) - viewPoint.y);
}

void OnTouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    ProcessTouchEvents(touches, allTouches);
}

void OnTouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    ProcessTouchEvents(touches, allTouches);
}

void OnTouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    ProcessTouchEvents(touches, allTouches);
}

void OnTouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    ProcessTouchEvents(touches, allTouches);
}

void ProcessTouchEvents(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    const std::uint32_t frame = gInputFrame;
    for (TouchSlot& slot : gSlots)
    {
        if (slot.frameStamp < frame && IsEndPhase(slot.touch.phase))
            slot.platformTouch = nullptr;
    }

    for (const PlatformTouch* t : touches)
    {
        if (t == nullptr)
            continue;
        TouchSlot* slot = nullptr;
        for (TouchSlot& candidate : gSlots)
        {
            if (candidate.platformTouch == t && candidate.deferredEnd == 0 &&
                (candidate.frameStamp < frame || !IsEndPhase(candidate.touch.phase)))
            {
                slot = &candidate;
                break;
            }
        }
        if (slot == nullptr)
        {
            for (TouchSlot& candidate : gSlots)
            {
                if (candidate.platformTouch == nullptr)
                {
                    slot = &candidate;
                    slot->platformTouch = t;
                    break;
                }
            }
        }
        if (slot == nullptr)
            continue; // all sixteen slots are taken

        const int phase = t->phase;
        if (phase == kTouchBegan)
        {
            slot->timestamp = t->timestamp;
            ResetSlot(*slot, phase);
        }
        else if (slot->frameStamp < frame)
            ResetSlot(*slot, phase);
        else if (IsEndPhase(phase))
        {
            // An end in the interval of the touch's began is shown one frame later.
            if (slot->touch.phase == kTouchBegan)
                slot->deferredEnd = phase;
            else
                slot->touch.phase = phase;
        }
        else if (phase == kTouchMoved && slot->touch.phase == kTouchStationary)
            slot->touch.phase = kTouchMoved;

        const Vector2f position = ToScreen(t->location);
        const Vector2f previous = ToScreen(t->previousLocation);
        slot->touch.pos = position;
        slot->touch.deltaPos += position - previous;
        slot->touch.tapCount = t->tapCount;
        const double elapsed = t->timestamp - slot->timestamp;
        if (elapsed > 0.0)
            slot->touch.deltaTime += static_cast<float>(elapsed);
        slot->frameStamp = frame;
        slot->timestamp = t->timestamp;
        if (slot->touch.deltaTime < 0.0F)
            slot->touch.deltaTime = 0.0F;
        if (slot->timestamp < 0.0)
            slot->timestamp = 0.0;
    }

    for (TouchSlot& slot : gSlots)
    {
        if (slot.platformTouch == nullptr || IsEndPhase(slot.touch.phase) || slot.deferredEnd != 0)
            continue;
        if (!Contains(allTouches, slot.platformTouch))
        {
            slot.touch.phase = kTouchCanceled;
            ReportLogEntry("Stale touch detected!", 0, "PlatformDependent/iPhonePlayer/iPhoneInputImpl", 235, 1, 0, 0);
        }
    }
}

void TouchesNextFrame()
{
    const std::uint32_t frame = gInputFrame;
    for (TouchSlot& slot : gSlots)
    {
        if (slot.frameStamp < frame && slot.platformTouch != nullptr && !IsEndPhase(slot.touch.phase) &&
            slot.deferredEnd != 0)
        {
            slot.touch.phase = slot.deferredEnd;
            slot.deferredEnd = 0;
            slot.frameStamp = frame;
            slot.touch.deltaPos = Vector2f(0, 0);
        }
    }
    for (TouchSlot& slot : gSlots)
    {
        if (slot.frameStamp < frame && slot.platformTouch != nullptr && !IsEndPhase(slot.touch.phase))
        {
            slot.frameStamp = frame;
            slot.touch.phase = kTouchStationary;
            slot.touch.deltaPos = Vector2f(0, 0);
        }
    }
    gInputFrame = frame + 1;
    UpdateMouseEmulation();
}

std::uint32_t GetTouchCount()
{
    std::uint32_t count = 0;
    for (const TouchSlot& slot : gSlots)
    {
        if (slot.frameStamp == gInputFrame - 1 && slot.platformTouch != nullptr)
            ++count;
    }
    return count;
}

bool GetTouch(unsigned index, Touch& out)
{
    unsigned seen = 0;
    for (const TouchSlot& slot : gSlots)
    {
        if (slot.frameStamp != gInputFrame - 1 || slot.platformTouch == nullptr)
            continue;
        if (seen == index)
        {
            out = slot.touch;
            return true;
        }
        ++seen;
    }
    return false;
}

std::uint32_t GetActiveTouchCount()
{
    std::uint32_t count = 0;
    for (const TouchSlot& slot : gSlots)
    {
        if (slot.platformTouch != nullptr && !IsEndPhase(slot.touch.phase))
            ++count;
    }
    return count;
}

bool IsPlatformTouchInSlots(const PlatformTouch* touch)
{
    for (const TouchSlot& slot : gSlots)
        if (slot.platformTouch == touch)
            return true;
    return false;
}

std::uint32_t GetInputFrameNumber()
{
    return gInputFrame;
}

// ---- acceleration

void AddAccelerationSample(float x, float y, float z, double timestamp)
{
    if (gLastAccelerationFrame != gInputFrame)
        ClearAccelerationEvents();
    AccelerationEvent event;
    event.acc = Vector3f(x, y, z);
    event.deltaTime =
        gLastAccelerationTimestamp > 0.0 ? static_cast<float>(timestamp - gLastAccelerationTimestamp) : 0.0F;
    gAccelerationEvents.push_back(event);
    gAcceleration = Vector3f(x, y, z);
    gLastAccelerationTimestamp = timestamp;
    gLastAccelerationFrame = gInputFrame;
}

void ClearAccelerationEvents()
{
    gAccelerationEvents.clear(); // keeps its capacity
    gAcceleration = Vector3f(0, 0, 0);
}

Vector3f GetAcceleration()
{
    return gAcceleration;
}

std::uint32_t GetAccelerationEventCount()
{
    return static_cast<std::uint32_t>(gAccelerationEvents.size());
}

void GetAccelerationEvent(unsigned index, AccelerationEvent& out)
{
    // Callers compare the index with the count first.
    out = gAccelerationEvents[index];
}

// ---- device orientation

int GetDeviceOrientation()
{
    if (!gOrientationNotificationsOn)
        gOrientationNotificationsOn = true;
    return gPlatformDeviceOrientation;
}

void StopDeviceOrientationNotifications()
{
    gOrientationNotificationsOn = false;
}

bool AreDeviceOrientationNotificationsOn()
{
    return gOrientationNotificationsOn;
}

void SetPlatformDeviceOrientation(int orientation)
{
    gPlatformDeviceOrientation = orientation;
}

// ---- the GL view and multitouch

void SetApplicationWindow(void* window)
{
    // Headless the window is null but the view and its touches exist all the same.
    gApplicationWindow = window;
    gHasGLView = true;
}

void* FindGLView()
{
    if (!gHasGLView)
        return nullptr;
    return gApplicationWindow ? gApplicationWindow : static_cast<void*>(&gHasGLView);
}

void SetMultiTouchEnabled(bool enabled)
{
    if (FindGLView())
        gMultipleTouchEnabled = enabled;
}

bool IsMultiTouchEnabled()
{
    return FindGLView() ? gMultipleTouchEnabled : false;
}

// ---- gyroscope and device motion

void SetPlatformMotionSource(bool hasMotionManagerClass, bool hasGyro)
{
    gMotionSource.hasClass = hasMotionManagerClass;
    gMotionSource.hasGyro = hasMotionManagerClass && hasGyro;
}

void SetPlatformGyroSample(const MotionSample& sample, bool hasGyroData, bool hasDeviceMotion)
{
    gMotionSource.sample = sample;
    gMotionSource.hasGyroData = hasGyroData;
    gMotionSource.hasDeviceMotion = hasDeviceMotion;
}

void ResetGyroscopeForTests()
{
    gMotion = MotionState();
    gMotionSource = MotionSource();
}

void StartGyroscope()
{
    if (gMotion.managerExists || gMotion.unsupported)
        return;
    if (!gMotionSource.hasClass)
    {
        gMotion.unsupported = true;
        return;
    }
    if (gMotionSource.hasGyro)
    {
        gMotion.managerExists = true;
        gMotion.appliedInterval = gMotion.requestedInterval;
        gMotion.platformGyroInterval = gMotion.appliedInterval;
        gMotion.platformMotionInterval = gMotion.appliedInterval;
    }
    else
        gMotion.unsupported = true; // the manager made to ask is released again
}

void SetGyroEnabled(bool enabled)
{
    if (enabled)
    {
        StartGyroscope();
        return;
    }
    if (!gMotion.managerExists)
        return;
    gMotion.platformGyroInterval = 1.0;
    gMotion.platformMotionInterval = 1.0;
    gMotion.managerExists = false;
    gMotion.appliedInterval = 0.0F;
}

void SetGyroUpdateInterval(float seconds)
{
    const float lowest = 0.016666668F;
    if (!(seconds >= lowest)) // NaN too
        seconds = lowest;
    if (seconds > 1.0F)
        seconds = 1.0F;
    gMotion.requestedInterval = seconds;
    if (gMotion.managerExists)
    {
        gMotion.appliedInterval = seconds;
        gMotion.platformGyroInterval = seconds;
        gMotion.platformMotionInterval = seconds;
    }
}

bool IsGyroAvailable()
{
    return gMotion.managerExists && gMotionSource.hasGyro;
}

void UpdateGyroscope()
{
    MotionSample out;
    if (gMotion.managerExists)
    {
        if (gMotionSource.hasGyroData)
            out.rotationRate = gMotionSource.sample.rotationRate;
        if (gMotionSource.hasDeviceMotion)
        {
            out.attitude = gMotionSource.sample.attitude;
            out.unbiasedRotationRate = gMotionSource.sample.unbiasedRotationRate;
            out.userAcceleration = gMotionSource.sample.userAcceleration;
            out.gravity = gMotionSource.sample.gravity;
        }
    }
    gMotion.readOut = out;
}

bool IsGyroEnabled()
{
    return gMotion.managerExists;
}

float GetGyroUpdateInterval()
{
    return gMotion.appliedInterval;
}

Vector3f GetGyroRotationRate()
{
    return gMotion.readOut.rotationRate;
}

Vector3f GetGyroRotationRateUnbiased()
{
    return gMotion.readOut.unbiasedRotationRate;
}

Vector3f GetGravity()
{
    return gMotion.readOut.gravity;
}

Vector3f GetUserAcceleration()
{
    return gMotion.readOut.userAcceleration;
}

Quaternionf GetAttitude()
{
    return gMotion.readOut.attitude;
}

void ResetInputAxesPlatform()
{
}

void PlatformPauseHook()
{
}
