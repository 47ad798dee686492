// The device-input layer: sixteen touch slots filled from the platform's touch callbacks, the
// accelerometer queue, the gyroscope and device-motion read-outs, device orientation and the
// multitouch switch; and the mouse emulation derived from the touches once per frame.
#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

struct InputEvent;

enum TouchPhase
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

// One touch as scripts see it (copied whole to the managed record of the same layout).
struct Touch
{
    std::int32_t id;
    Vector2f pos;
    Vector2f deltaPos;
    float deltaTime;
    std::int32_t tapCount;
    std::int32_t phase;
};
static_assert(sizeof(Touch) == 32, "Touch is copied to scripts byte for byte");

// The platform's touch object: what one finger reports, kept alive by the platform for as long as
// the finger touches (see iPhoneTouchSource.h). Locations are in view points, origin top left.
struct PlatformTouch
{
    int phase = kTouchBegan;
    Vector2f location;
    Vector2f previousLocation;
    int tapCount = 1;
    double timestamp = 0.0; // seconds
};
typedef std::vector<const PlatformTouch*> PlatformTouchSet;

struct AccelerationEvent
{
    Vector3f acc;
    float deltaTime;
};

// ---- start-up and shutdown
void InputInit();
void InputShutdown();
void InitTouchSlots();

// ---- touches
void OnTouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches);
void OnTouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches);
void OnTouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches);
void OnTouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches);
void ProcessTouchEvents(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches);
// The per-frame step, then the mouse emulation.
void TouchesNextFrame();
std::uint32_t GetTouchCount();
bool GetTouch(unsigned index, Touch& out);
std::uint32_t GetActiveTouchCount();
// Whether a slot still holds the platform touch.
bool IsPlatformTouchInSlots(const PlatformTouch* touch);
// The input frame number (tests).
std::uint32_t GetInputFrameNumber();
// A view point (origin top left, points) to screen pixels (origin bottom left).
Vector2f ViewPointToScreen(const Vector2f& viewPoint);

// ---- acceleration
void AddAccelerationSample(float x, float y, float z, double timestamp);
void ClearAccelerationEvents();
Vector3f GetAcceleration();
std::uint32_t GetAccelerationEventCount();
void GetAccelerationEvent(unsigned index, AccelerationEvent& out);

// ---- device orientation: 0 unknown, 1 portrait, 2 upside down, 3/4 landscape left/right, 5/6 face up/down
int GetDeviceOrientation();
void StopDeviceOrientationNotifications();
bool AreDeviceOrientationNotificationsOn();
// The platform's side: the orientation the device reports (1 until told otherwise).
void SetPlatformDeviceOrientation(int orientation);

// ---- the GL view and multitouch
void SetApplicationWindow(void* window);
// The GL view (null before the shell stored its window).
void* FindGLView();
void SetMultiTouchEnabled(bool enabled);
bool IsMultiTouchEnabled();

// ---- gyroscope and device motion
void StartGyroscope();
void SetGyroEnabled(bool enabled);
void SetGyroUpdateInterval(float seconds);
bool IsGyroAvailable();
void UpdateGyroscope();
bool IsGyroEnabled(); // a motion manager exists
float GetGyroUpdateInterval(); // the applied interval
Vector3f GetGyroRotationRate();
Vector3f GetGyroRotationRateUnbiased();
Vector3f GetGravity();
Vector3f GetUserAcceleration();
Quaternionf GetAttitude();
inline int GetMainGyro() { return 0; }

// The motion source the platform side offers: whether a gyroscope exists, and the latest samples
// (set by a configured or scripted source). Read by the emulated motion manager.
struct MotionSample
{
    Vector3f rotationRate = Vector3f(0, 0, 0);
    Vector3f unbiasedRotationRate = Vector3f(0, 0, 0);
    Vector3f gravity = Vector3f(0, 0, 0);
    Vector3f userAcceleration = Vector3f(0, 0, 0);
    Quaternionf attitude = Quaternionf(0, 0, 0, 1);
};
void SetPlatformMotionSource(bool hasMotionManagerClass, bool hasGyro);
void SetPlatformGyroSample(const MotionSample& sample, bool hasGyroData, bool hasDeviceMotion);
// Tests: forget the motion manager and the unsupported flag.
void ResetGyroscopeForTests();

void ResetInputAxesPlatform();
void PlatformPauseHook();

// ---- mouse emulation (called by TouchesNextFrame)
void UpdateMouseEmulation();
void MakeTouchMouseEvent(InputEvent& out);
void PostTouchMouseEvents();
// Where the emulated mouse events go (the GUI manager's queue); none set: dropped.
void SetTouchMouseEventQueue(void (*queueEvent)(const InputEvent& event));
// A key press of the desktop keyboard (or of the input file) into the same queue as a key-down
// event: its engine key code, its character (0 for a key that types none) and the emulated mouse's
// position, as the GUI reads every event.
void QueueKeyDownEvent(int keyCode, int character);
// The character a key press types into a GUI text field: Return and keypad Enter give 10, Tab 9,
// the printable ASCII keys their character (letters upper case with Shift); every other key 0.
int CharacterOfKey(int keyCode, bool shift);
// Tests: the module state back to zero.
void ResetMouseEmulationForTests();
