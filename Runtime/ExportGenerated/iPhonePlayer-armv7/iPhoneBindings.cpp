// Internal calls of the older phone API: touches, acceleration, orientation and location
// (iPhoneInput), device settings and strings (iPhoneSettings), the on-screen keyboard
// (iPhoneKeyboard) and movies and vibration (iPhoneUtils).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/iPhoneBindings.h"

#include "Platform/Device/Settings/IdleTimer.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/Settings/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneLocation.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/InputBindings.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/object.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
// Adapts the script runtime's calls to the player's native functions: the table near the end pairs
// each managed method name with a function here, and the registration function hands that table to
// the runtime. Input, settings, movie and vibration calls keep no state here; they convert
// arguments and results and forward them. Keyboard calls work on a native object whose pointer
// sits inside the managed object: the constructor helper stores it there, the accessors read it,
// and Destroy clears it and queues the deletion. After Destroy, the keyboard accessors find null
// and fall back to empty, false or no action.
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

// ---- iPhoneInput

int iPhoneInput_get_touchCount() { return (int)GetTouchCount(); }
ScriptBool iPhoneInput_get_multiTouchEnabled() { return IsMultiTouchEnabled() ? 1 : 0; }
// Any nonzero byte from the runtime counts as true, while the getters send back exactly 1 or 0.
void iPhoneInput_set_multiTouchEnabled(ScriptBool enabled) { SetMultiTouchEnabled(enabled != 0); }

AccelerationEvent iPhoneInput_GetAccelerationEvent(int index)
{
    // Zeroed first, so the value returned for a refused index is defined.
    AccelerationEvent event = {};
    // The negative test comes before the cast, which makes the comparison with the count unsigned.
    // With 3 events, indices 0 to 2 pass and 3 raises; with no events every index raises.
    if (index < 0 || (unsigned)index >= GetAccelerationEventCount())
    {
        // The return after the raise keeps a bad index from reaching GetAccelerationEvent.
        RaiseTalmarExceptionFormat("Index out of bounds.");
        return event;
    }
    GetAccelerationEvent((unsigned)index, event);
    return event;
}

int iPhoneInput_get_accelerationEventCount() { return (int)GetAccelerationEventCount(); }
Vector3f iPhoneInput_get_acceleration() { return GetAcceleration(); }
int iPhoneInput_get_orientation() { return GetDeviceOrientation(); }

LocationInfo iPhoneInput_get_lastLocation()
{
    // The status affects only the console message: a location is returned either way, so a script
    // that needs a current one has to check locationServiceStatus itself.
    if (GetLocationServiceStatus() != kLocationServiceRunning)
        PrintConsole("%s", "Location service updates are not enabled. Check iPhoneSettings.locationServiceStatus before "
                           "querying last location.\n");
    return GetLastLocation();
}

// ---- iPhoneSettings

int iPhoneSettings_get_screenOrientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    // Without a screen manager the answer is 0, which verticalOrientation in turn reads as false.
    return screen != nullptr ? screen->GetScreenOrientation() : 0;
}
// Stores the request that the view controller applies after the frame (turning the view and the
// screen size); the current orientation changes only then, and the request holds over later frames.
// A value outside 0 (none) .. 5 (autorotation) names no orientation and is ignored.
void iPhoneSettings_set_screenOrientation(int orientation)
{
    ScreenManager* screen = GetScreenManagerPtr();
    // A refused value such as -1 or 6 raises nothing and leaves the earlier request in place.
    if (screen != nullptr && orientation >= 0 && orientation <= 5)
        screen->SetRequestedOrientation(orientation);
}
// Only orientation 1 counts as vertical; any other value, including the 0 of a missing manager,
// gives false.
ScriptBool iPhoneSettings_get_verticalOrientation() { return iPhoneSettings_get_screenOrientation() == 1 ? 1 : 0; }
void iPhoneSettings_set_verticalOrientation(ScriptBool vertical)
{
    // Reduces the choice to two values: true asks for 1 and false for 3. Orientations 2 and 4 can
    // be requested only through screenOrientation.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestOrientation(vertical ? 1 : 3);
}
// On iOS the idle timer is what dims and locks an untouched screen, so the property follows it
// without inversion.
ScriptBool iPhoneSettings_get_screenCanDarken() { return IsIdleTimerEnabled() ? 1 : 0; }
void iPhoneSettings_set_screenCanDarken(ScriptBool enabled) { SetIdleTimerEnabled(enabled != 0); }
// This and the next four string properties build a new managed string on every read; nothing is
// cached here.
MonoString* iPhoneSettings_get_uniqueIdentifier() { return NewManagedString(GetDeviceUniqueIdentifier()); }
MonoString* iPhoneSettings_get_name() { return NewManagedString(GetDeviceName()); }
MonoString* iPhoneSettings_get_model() { return NewManagedString(GetDeviceModel()); }
MonoString* iPhoneSettings_get_systemName() { return NewManagedString(GetSystemName()); }
MonoString* iPhoneSettings_get_systemVersion() { return NewManagedString(GetSystemVersion()); }
int iPhoneSettings_get_internetReachability() { return GetInternetReachability(); }
int iPhoneSettings_get_generation() { return GetDeviceGeneration(); }
int iPhoneSettings_get_locationServiceStatus() { return GetLocationServiceStatus(); }
ScriptBool iPhoneSettings_get_locationServiceEnabledByUser() { return IsLocationServiceEnabledByUser() ? 1 : 0; }
void iPhoneSettings_StartLocationServiceUpdates(float desiredAccuracy, float updateDistance)
{
    // Accuracy and distance filter are set before the start, so the updates begin with the values
    // this call was given. Neither value is range-checked here.
    SetLocationDesiredAccuracy(desiredAccuracy);
    SetLocationDistanceFilter(updateDistance);
    StartLocationServiceUpdates();
}
void iPhoneSettings_StopLocationServiceUpdates() { StopLocationServiceUpdates(); }

// ---- iPhoneKeyboard: the managed object's first field holds the KeyboardOnScreen.

struct KeyboardArguments
{
    // Scripts pass the address of this record, so the order and width of its fields must match the
    // managed declaration; a field moved on one side only would be read as another. On armv7 it is
    // two 4-byte references and five 4-byte words, 28 bytes without padding.
    MonoString* text;
    MonoString* placeholder;
    std::uint32_t keyboardType;
    // The flags are whole 32-bit words, unlike the one-byte ScriptBool used elsewhere; nonzero
    // means true.
    std::uint32_t autocorrection;
    std::uint32_t multiline;
    std::uint32_t secure;
    std::uint32_t alert;
};

// Returns a reference to the slot, so callers can both read and replace the pointer. The slot
// begins right after the MonoObject header, so the managed class must keep this field first. The
// object itself must not be null, as nothing here tests it.
KeyboardOnScreen*& KeyboardField(MonoObject* self)
{
    return *reinterpret_cast<KeyboardOnScreen**>(reinterpret_cast<char*>(self) + sizeof(MonoObject));
}

// Has the plain void* signature the release queue takes. The cast must name the same type that
// Destroy queued, so that the right destructor runs when the unique_ptr leaves scope.
void DeleteKeyboard(void* keyboard)
{
    std::unique_ptr<KeyboardOnScreen> owned(static_cast<KeyboardOnScreen*>(keyboard));
}

void iPhoneKeyboard_InternalConstructorHelper(MonoObject* self, KeyboardArguments* arguments)
{
    // Works off releases queued by earlier finalisers, so discarded keyboards go before a new one
    // is made.
    ReleaseQueuedScriptHandles();
    // The constructor's order differs from the record's: the placeholder is second in the record
    // but goes last here.
    auto keyboard = std::make_unique<KeyboardOnScreen>(
        ManagedStringToStdString(arguments->text), (int)arguments->keyboardType, arguments->autocorrection != 0,
        arguments->multiline != 0, arguments->secure != 0, arguments->alert != 0,
        ManagedStringToStdString(arguments->placeholder));
    // Ownership moves to the managed object only once construction has succeeded; if it throws,
    // the field is untouched and the unique_ptr cleans up. The helper is meant to run once per
    // object, since it does not look at a pointer already stored.
    KeyboardField(self) = keyboard.release();
}

// Reached from the finaliser: the native request is deleted later on the main thread.
void iPhoneKeyboard_Destroy(MonoObject* self)
{
    KeyboardOnScreen* keyboard = KeyboardField(self);
    // Cleared before the release is queued, so later calls on this object see null and a second
    // Destroy queues nothing.
    KeyboardField(self) = nullptr;
    if (keyboard != nullptr)
        QueueScriptHandleRelease(&DeleteKeyboard, keyboard);
}

MonoString* iPhoneKeyboard_get_text(MonoObject* self)
{
    KeyboardOnScreen* keyboard = KeyboardField(self);
    // A destroyed keyboard gives an empty string, not null. The c_str() pointer is used within the
    // same expression, so it stays valid even if GetText returns a temporary.
    return NewManagedString(keyboard != nullptr ? keyboard->GetText().c_str() : "");
}
void iPhoneKeyboard_set_text(MonoObject* self, MonoString* text)
{
    // Text set after Destroy is dropped without an exception.
    if (KeyboardOnScreen* keyboard = KeyboardField(self))
        keyboard->SetText(ManagedStringToStdString(text));
}
// The object contributes only the null test: IsKeyboardActive takes no argument, so two live
// iPhoneKeyboard objects read the same state. The done property works the same way.
ScriptBool iPhoneKeyboard_get_active(MonoObject* self) { return KeyboardField(self) != nullptr && IsKeyboardActive(); }
void iPhoneKeyboard_set_active(MonoObject* self, ScriptBool active)
{
    // Unlike the getter, this acts on the object's own KeyboardOnScreen.
    if (KeyboardOnScreen* keyboard = KeyboardField(self))
        keyboard->SetActive(active != 0);
}
ScriptBool iPhoneKeyboard_get_done(MonoObject* self) { return KeyboardField(self) != nullptr && IsKeyboardDone(); }
// Static from here on: hideInput, the autorotation flags, area and visible take no object and so
// apply to all keyboards alike.
ScriptBool iPhoneKeyboard_get_hideInput() { return GetKeyboardHideInput() ? 1 : 0; }
void iPhoneKeyboard_set_hideInput(ScriptBool hide) { SetKeyboardHideInput(hide != 0); }
// The numbers 1 to 4 select which orientation's flag is meant; each getter must use the same
// number as its setter below.
ScriptBool iPhoneKeyboard_get_autorotateToPortrait() { return GetKeyboardAutorotation(1); }
ScriptBool iPhoneKeyboard_get_autorotateToPortraitUpsideDown() { return GetKeyboardAutorotation(2); }
ScriptBool iPhoneKeyboard_get_autorotateToLandscapeLeft() { return GetKeyboardAutorotation(3); }
ScriptBool iPhoneKeyboard_get_autorotateToLandscapeRight() { return GetKeyboardAutorotation(4); }
void iPhoneKeyboard_set_autorotateToPortrait(ScriptBool on) { SetKeyboardAutorotation(1, on != 0); }
void iPhoneKeyboard_set_autorotateToPortraitUpsideDown(ScriptBool on) { SetKeyboardAutorotation(2, on != 0); }
void iPhoneKeyboard_set_autorotateToLandscapeLeft(ScriptBool on) { SetKeyboardAutorotation(3, on != 0); }
void iPhoneKeyboard_set_autorotateToLandscapeRight(ScriptBool on) { SetKeyboardAutorotation(4, on != 0); }
Rectf iPhoneKeyboard_get_area() { return GetKeyboardArea(); }
ScriptBool iPhoneKeyboard_get_visible() { return IsKeyboardVisible() ? 1 : 0; }

// ---- iPhoneUtils

unsigned char ColorByte(float channel)
{
    // Clamping comes first because converting a float outside the byte's range is undefined.
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, 1.0
    // gives 255.5 and so 255, and 2.0 is clamped to 255 as well.
    return (unsigned char)(std::clamp(channel, 0.0F, 1.0F) * 255.0F + 0.5F);
}

// Shared by both movie calls, which differ only in isURL: whether the string is a path or a URL.
// The colour pointer is read without a test and must not be null.
void PlayMovie(MonoString* path, const ColorRGBAf* color, int controlMode, int scalingMode, bool isURL)
{
    // Byte order is red, green, blue, alpha. The array lives on this stack frame, so it is valid
    // only until PlayMovie returns.
    unsigned char bytes[4] = {ColorByte(color->r), ColorByte(color->g), ColorByte(color->b), ColorByte(color->a)};
    PlayFullScreenMovie(ManagedStringToStdString(path), bytes, controlMode, scalingMode, isURL);
}
void iPhoneUtils_INTERNAL_CALL_PlayMovie(MonoString* path, const ColorRGBAf* color, int controlMode, int scalingMode)
{
    PlayMovie(path, color, controlMode, scalingMode, false);
}
void iPhoneUtils_INTERNAL_CALL_PlayMovieURL(MonoString* url, const ColorRGBAf* color, int controlMode, int scalingMode)
{
    PlayMovie(url, color, controlMode, scalingMode, true);
}
void iPhoneUtils_Vibrate() { Vibrate(); }

// Each name must match the managed class and method exactly, since Mono finds internal calls by
// name. The casts to const void* drop the signatures, so the compiler cannot notice a parameter or
// return type that differs from the managed declaration; change both sides together. GetTouch has
// no function of its own here and uses Input_GetTouch from the Input bindings.
const InternalCallEntry kiPhoneBindings[] = {
    {"TalmarEngine.iPhoneInput::GetTouch", (const void*)&Input_GetTouch},
    {"TalmarEngine.iPhoneInput::get_touchCount", (const void*)&iPhoneInput_get_touchCount},
    {"TalmarEngine.iPhoneInput::get_multiTouchEnabled", (const void*)&iPhoneInput_get_multiTouchEnabled},
    {"TalmarEngine.iPhoneInput::set_multiTouchEnabled", (const void*)&iPhoneInput_set_multiTouchEnabled},
    {"TalmarEngine.iPhoneInput::GetAccelerationEvent", (const void*)&iPhoneInput_GetAccelerationEvent},
    {"TalmarEngine.iPhoneInput::get_accelerationEventCount", (const void*)&iPhoneInput_get_accelerationEventCount},
    {"TalmarEngine.iPhoneInput::get_acceleration", (const void*)&iPhoneInput_get_acceleration},
    {"TalmarEngine.iPhoneInput::get_orientation", (const void*)&iPhoneInput_get_orientation},
    {"TalmarEngine.iPhoneInput::get_lastLocation", (const void*)&iPhoneInput_get_lastLocation},
    {"TalmarEngine.iPhoneSettings::get_screenOrientation", (const void*)&iPhoneSettings_get_screenOrientation},
    {"TalmarEngine.iPhoneSettings::set_screenOrientation", (const void*)&iPhoneSettings_set_screenOrientation},
    {"TalmarEngine.iPhoneSettings::get_verticalOrientation", (const void*)&iPhoneSettings_get_verticalOrientation},
    {"TalmarEngine.iPhoneSettings::set_verticalOrientation", (const void*)&iPhoneSettings_set_verticalOrientation},
    {"TalmarEngine.iPhoneSettings::get_screenCanDarken", (const void*)&iPhoneSettings_get_screenCanDarken},
    {"TalmarEngine.iPhoneSettings::set_screenCanDarken", (const void*)&iPhoneSettings_set_screenCanDarken},
    {"TalmarEngine.iPhoneSettings::get_uniqueIdentifier", (const void*)&iPhoneSettings_get_uniqueIdentifier},
    {"TalmarEngine.iPhoneSettings::get_name", (const void*)&iPhoneSettings_get_name},
    {"TalmarEngine.iPhoneSettings::get_model", (const void*)&iPhoneSettings_get_model},
    {"TalmarEngine.iPhoneSettings::get_systemName", (const void*)&iPhoneSettings_get_systemName},
    {"TalmarEngine.iPhoneSettings::get_systemVersion", (const void*)&iPhoneSettings_get_systemVersion},
    {"TalmarEngine.iPhoneSettings::get_internetReachability", (const void*)&iPhoneSettings_get_internetReachability},
    {"TalmarEngine.iPhoneSettings::get_generation", (const void*)&iPhoneSettings_get_generation},
    {"TalmarEngine.iPhoneSettings::get_locationServiceStatus", (const void*)&iPhoneSettings_get_locationServiceStatus},
    {"TalmarEngine.iPhoneSettings::get_locationServiceEnabledByUser", (const void*)&iPhoneSettings_get_locationServiceEnabledByUser},
    {"TalmarEngine.iPhoneSettings::StartLocationServiceUpdates", (const void*)&iPhoneSettings_StartLocationServiceUpdates},
    {"TalmarEngine.iPhoneSettings::StopLocationServiceUpdates", (const void*)&iPhoneSettings_StopLocationServiceUpdates},
    {"TalmarEngine.iPhoneKeyboard::iPhoneKeyboard_InternalConstructorHelper", (const void*)&iPhoneKeyboard_InternalConstructorHelper},
    {"TalmarEngine.iPhoneKeyboard::Destroy", (const void*)&iPhoneKeyboard_Destroy},
    {"TalmarEngine.iPhoneKeyboard::get_text", (const void*)&iPhoneKeyboard_get_text},
    {"TalmarEngine.iPhoneKeyboard::set_text", (const void*)&iPhoneKeyboard_set_text},
    {"TalmarEngine.iPhoneKeyboard::get_active", (const void*)&iPhoneKeyboard_get_active},
    {"TalmarEngine.iPhoneKeyboard::set_active", (const void*)&iPhoneKeyboard_set_active},
    {"TalmarEngine.iPhoneKeyboard::get_done", (const void*)&iPhoneKeyboard_get_done},
    {"TalmarEngine.iPhoneKeyboard::get_hideInput", (const void*)&iPhoneKeyboard_get_hideInput},
    {"TalmarEngine.iPhoneKeyboard::set_hideInput", (const void*)&iPhoneKeyboard_set_hideInput},
    {"TalmarEngine.iPhoneKeyboard::get_autorotateToPortrait", (const void*)&iPhoneKeyboard_get_autorotateToPortrait},
    {"TalmarEngine.iPhoneKeyboard::get_autorotateToPortraitUpsideDown", (const void*)&iPhoneKeyboard_get_autorotateToPortraitUpsideDown},
    {"TalmarEngine.iPhoneKeyboard::get_autorotateToLandscapeLeft", (const void*)&iPhoneKeyboard_get_autorotateToLandscapeLeft},
    {"TalmarEngine.iPhoneKeyboard::get_autorotateToLandscapeRight", (const void*)&iPhoneKeyboard_get_autorotateToLandscapeRight},
    {"TalmarEngine.iPhoneKeyboard::set_autorotateToPortrait", (const void*)&iPhoneKeyboard_set_autorotateToPortrait},
    {"TalmarEngine.iPhoneKeyboard::set_autorotateToPortraitUpsideDown", (const void*)&iPhoneKeyboard_set_autorotateToPortraitUpsideDown},
    {"TalmarEngine.iPhoneKeyboard::set_autorotateToLandscapeLeft", (const void*)&iPhoneKeyboard_set_autorotateToLandscapeLeft},
    {"TalmarEngine.iPhoneKeyboard::set_autorotateToLandscapeRight", (const void*)&iPhoneKeyboard_set_autorotateToLandscapeRight},
    {"TalmarEngine.iPhoneKeyboard::get_area", (const void*)&iPhoneKeyboard_get_area},
    {"TalmarEngine.iPhoneKeyboard::get_visible", (const void*)&iPhoneKeyboard_get_visible},
    {"TalmarEngine.iPhoneUtils::INTERNAL_CALL_PlayMovie", (const void*)&iPhoneUtils_INTERNAL_CALL_PlayMovie},
    {"TalmarEngine.iPhoneUtils::INTERNAL_CALL_PlayMovieURL", (const void*)&iPhoneUtils_INTERNAL_CALL_PlayMovieURL},
    {"TalmarEngine.iPhoneUtils::Vibrate", (const void*)&iPhoneUtils_Vibrate},
};
} // namespace

// The one function here visible outside, as the rest sits in an unnamed namespace. It has to run
// before a script makes any of these calls, or Mono finds no function under the name.
void RegisteriPhoneInternalCalls()
{
    AddInternalCalls(kiPhoneBindings);
}
