// Internal calls of Input: keys, buttons, axes, mouse and text input of the input manager. Codes
// outside the key table and names that name no key raise; without an input manager every query
// answers false or 0.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/InputBindings.h"

#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>

// Answers the input calls of scripts, each through a small function listed in one table. Keys,
// mouse, buttons, axes and text go through the input manager, which is looked up afresh on each
// call and may be null; touches, acceleration, orientation and the gyroscope go straight to the
// platform functions. Key calls work in two steps: the code or name is checked, which may raise,
// and QueryKey then reads the state. Raising only leaves an exception pending, so each failing
// path must still return a value. Scripts can reach these functions once
// RegisterInputInternalCalls has handed over the table.
Touch Input_GetTouch(int index)
{
    Touch touch = {};
    // Zeroed first, so the out-of-range return below hands back a defined record.
    if (index < 0 || (unsigned)index >= GetTouchCount())
    {
        // With two touches, indices 0 and 1 pass and 2 ends here; with no touches, every index
        // does. The sign test comes before the cast because the count is unsigned.
        RaiseTalmarExceptionFormat("Index out of bounds.");
        return touch;
    }
    // The count and the touch are fetched by separate calls, so an index that passed the range
    // test can still fail here.
    if (!GetTouch((unsigned)index, touch))
    {
        RaiseTalmarExceptionFormat("Internal error.");
        // Returns a fresh zero record, not the local one, which the failed call may have partly
        // filled.
        return Touch {};
    }
    return touch;
}

namespace
{
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

// Selects which of the three key states QueryKey reads, so the int, string and mouse variants
// share one range and null check.
enum KeyQuery
{
    kHeld,
    kPressed,
    kReleased,
};

// Never raises: a missing manager or a code outside the table is simply false. Callers that owe
// the script an exception must check the code before calling.
bool QueryKey(int key, KeyQuery query)
{
    const InputManager* input = GetInputManagerPtr();
    // Code 0 is refused here although CheckKeyCode accepts it, so a script asking for key 0 gets
    // false with no exception.
    if (input == nullptr || key <= 0 || key >= kKeyCodeCount)
        return false;
    switch (query)
    {
        case kHeld: return input->GetKey(key);
        case kPressed: return input->GetKeyDown(key);
        // Handles kReleased; as the default branch, it would also catch any query added to the
        // enum without a case of its own.
        default: return input->GetKeyUp(key);
    }
}

// False and a pending TalmarException for codes outside 0..529.
bool CheckKeyCode(int key)
{
    // Tests the code alone, before the manager is looked up, so an invalid code raises even when
    // there is no input manager.
    if (key >= 0 && key < kKeyCodeCount)
        return true;
    RaiseTalmarExceptionFormat("Invalid KeyCode enum.");
    return false;
}

// The code of the name; 0 with a pending TalmarException when no key has that name.
int KeyCodeOfName(MonoString* name)
{
    // Kept in a local because the message below still needs the characters through c_str().
    std::string text = ManagedStringToStdString(name);
    int key = StringToKeyCode(text);
    // 0 serves as the not-found mark, so a name that maps to code 0 would be reported as unknown
    // too.
    if (key == 0)
        RaiseTalmarExceptionFormat("Input Key named: %s is unknown", text.c_str());
    return key;
}

// The int variants check the code first and return 0 at once with the exception pending; QueryKey
// runs for codes 0 to 529 only.
ScriptBool Input_GetKeyInt(int key)
{
    if (!CheckKeyCode(key))
        return 0;
    return QueryKey(key, kHeld);
}
ScriptBool Input_GetKeyDownInt(int key)
{
    if (!CheckKeyCode(key))
        return 0;
    return QueryKey(key, kPressed);
}
ScriptBool Input_GetKeyUpInt(int key)
{
    if (!CheckKeyCode(key))
        return 0;
    return QueryKey(key, kReleased);
}
// The string variants differ from the int ones only in where the code comes from; on 0 the
// exception is already pending, so they just return.
ScriptBool Input_GetKeyString(MonoString* name)
{
    int key = KeyCodeOfName(name);
    if (key == 0)
        return 0;
    return QueryKey(key, kHeld);
}
ScriptBool Input_GetKeyDownString(MonoString* name)
{
    int key = KeyCodeOfName(name);
    if (key == 0)
        return 0;
    return QueryKey(key, kPressed);
}
ScriptBool Input_GetKeyUpString(MonoString* name)
{
    int key = KeyCodeOfName(name);
    if (key == 0)
        return 0;
    return QueryKey(key, kReleased);
}

// Mouse button b is key 323 + b; codes past the key table answer false instead of reading beyond it.
ScriptBool Input_GetMouseButton(int button)
{
    // Button 0 reads key 323 and button 1 key 324. Button 206 reaches 529, the last code in the
    // table, and 207 gives 530, which QueryKey answers with false and no exception.
    return QueryKey(kMouseButtonKeyCode + button, kHeld);
}
ScriptBool Input_GetMouseButtonDown(int button)
{
    return QueryKey(kMouseButtonKeyCode + button, kPressed);
}
ScriptBool Input_GetMouseButtonUp(int button)
{
    return QueryKey(kMouseButtonKeyCode + button, kReleased);
}

ScriptBool Input_get_anyKey()
{
    const InputManager* input = GetInputManagerPtr();
    // The && stops at a null manager, so the call on the right is reached only with a valid
    // pointer.
    return input != nullptr && input->GetAnyKey();
}
ScriptBool Input_get_anyKeyDown()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetAnyKeyDown();
}

ScriptBool Input_GetButton(MonoString* name)
{
    const InputManager* input = GetInputManagerPtr();
    // The managed name is converted only when a manager exists; without one it is not looked at,
    // so even an unknown name gives false.
    return input != nullptr && input->GetButton(ManagedStringToStdString(name));
}
ScriptBool Input_GetButtonDown(MonoString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetButtonDown(ManagedStringToStdString(name));
}
ScriptBool Input_GetButtonUp(MonoString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetButtonUp(ManagedStringToStdString(name));
}
float Input_GetAxis(MonoString* name)
{
    const InputManager* input = GetInputManagerPtr();
    // Without a manager the axis reads 0.0, the same value as an axis at rest, so scripts cannot
    // tell the two apart.
    return input != nullptr ? input->GetAxis(ManagedStringToStdString(name)) : 0.0F;
}
float Input_GetAxisRaw(MonoString* name)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? input->GetAxisRaw(ManagedStringToStdString(name)) : 0.0F;
}

// Input reset has nothing to do on this platform.
void Input_ResetInputAxes()
{
    ResetInputAxesPlatform();
}

MonoArray* Input_GetJoystickNames()
{
    // Hands back a string array of length 0, so script loops over the names run zero times without
    // a null test.
    return NewManagedArray(mono_get_string_class(), 0);
}

Vector3f Input_get_mousePosition()
{
    const InputManager* input = GetInputManagerPtr();
    Vector2f position = input != nullptr ? input->GetMousePosition() : Vector2f(0.0F, 0.0F);
    // The manager keeps a 2D position; scripts receive a 3D vector whose z is 0 in every case.
    return Vector3f(position.x, position.y, 0.0F);
}

Vector3f Input_GetPosition(int)
{
    // The index is ignored: every value gives the zero vector and none raises.
    return Vector3f(0.0F, 0.0F, 0.0F);
}
Quaternionf Input_GetRotation(int)
{
    // All four components are 0, which is not the identity rotation; that would need w = 1.
    return Quaternionf(0.0F, 0.0F, 0.0F, 0.0F);
}

MonoString* Input_get_inputString()
{
    const InputManager* input = GetInputManagerPtr();
    // The c_str() pointer is used within the same full expression, so it stays valid even if the
    // getter returns a temporary string.
    return NewManagedString(input != nullptr ? input->GetInputString().c_str() : "");
}
MonoString* Input_get_compositionString()
{
    const InputManager* input = GetInputManagerPtr();
    return NewManagedString(input != nullptr ? input->GetCompositionString().c_str() : "");
}
void Input_INTERNAL_get_compositionCursorPos(Vector2f* result)
{
    // The result is written on both paths, so the caller's vector is defined even without a
    // manager.
    const InputManager* input = GetInputManagerPtr();
    *result = input != nullptr ? input->GetCompositionCursorPos() : Vector2f(0.0F, 0.0F);
}
void Input_INTERNAL_set_compositionCursorPos(const Vector2f* value)
{
    // Without a manager the new position is dropped silently; nothing is stored for later.
    if (InputManager* input = GetInputManagerPtr())
        input->SetCompositionCursorPos(*value);
}
int Input_get_imeCompositionMode()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? input->GetIMECompositionMode() : 0;
}
void Input_set_imeCompositionMode(int mode)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetIMECompositionMode(mode);
}

// The stored byte of the text-field focus switch.
ScriptBool gEatKeyPressOnTextFieldFocus = 1;
ScriptBool Input_get_eatKeyPressOnTextFieldFocus()
{
    return gEatKeyPressOnTextFieldFocus;
}
void Input_set_eatKeyPressOnTextFieldFocus(ScriptBool value)
{
    // Any nonzero byte is stored as 1, so a script that passes 2 reads back 1. The value lives in
    // this file's variable, so it works without an input manager.
    gEatKeyPressOnTextFieldFocus = value != 0;
}

// ---- touches, acceleration and the device

int Input_get_touchCount()
{
    // The count becomes signed for the script; Input_GetTouch does the reverse cast after ruling
    // out negative indices.
    return (int)GetTouchCount();
}

int Input_get_accelerationEventCount()
{
    return (int)GetAccelerationEventCount();
}

AccelerationEvent Input_GetAccelerationEvent(int index)
{
    AccelerationEvent event = {};
    // Same range rule as for touches: with three events, indices 0 to 2 pass and 3 raises.
    if (index < 0 || (unsigned)index >= GetAccelerationEventCount())
    {
        RaiseTalmarExceptionFormat("Index out of bounds.");
        return event;
    }
    // No failure check follows, unlike for touches; the record was zeroed above, so fields this
    // call leaves alone read as 0.
    GetAccelerationEvent((unsigned)index, event);
    return event;
}

Vector3f Input_get_acceleration()
{
    return GetAcceleration();
}

int Input_get_deviceOrientation()
{
    return GetDeviceOrientation();
}

ScriptBool Input_get_multiTouchEnabled()
{
    return IsMultiTouchEnabled() ? 1 : 0;
}
void Input_set_multiTouchEnabled(ScriptBool enabled)
{
    // Reduces the script's byte to a real bool; the getter turns the bool back into exactly 1 or
    // 0.
    SetMultiTouchEnabled(enabled != 0);
}

// ---- gyroscope (one, index 0)

ScriptBool Input_get_isGyroAvailable()
{
    return IsGyroAvailable() ? 1 : 0;
}
int Input_mainGyroIndex_Internal()
{
    return GetMainGyro();
}
// The gyroscope functions keep an index parameter to match the script signature but leave it
// unnamed and unused, so any index reaches the same device.
ScriptBool Gyroscope_getEnabled_Internal(int)
{
    return IsGyroEnabled() ? 1 : 0;
}
void Gyroscope_setEnabled_Internal(int, ScriptBool enabled)
{
    SetGyroEnabled(enabled != 0);
}
float Gyroscope_getUpdateInterval_Internal(int)
{
    return GetGyroUpdateInterval();
}
void Gyroscope_setUpdateInterval_Internal(int, float interval)
{
    SetGyroUpdateInterval(interval);
}
Quaternionf Gyroscope_attitude_Internal(int)
{
    return GetAttitude();
}
Vector3f Gyroscope_rotationRate_Internal(int)
{
    return GetGyroRotationRate();
}
Vector3f Gyroscope_rotationRateUnbiased_Internal(int)
{
    return GetGyroRotationRateUnbiased();
}
Vector3f Gyroscope_gravity_Internal(int)
{
    return GetGravity();
}
Vector3f Gyroscope_userAcceleration_Internal(int)
{
    return GetUserAcceleration();
}

// Pairs each managed method name with its function. The casts to const void* erase the signatures,
// so the compiler cannot notice a parameter list that differs from the managed declaration; change
// both together. A function missing here is unreachable from scripts unless other code calls it.
const InternalCallEntry kInputBindings[] = {
    {"TalmarEngine.Input::GetKeyInt", (const void*)&Input_GetKeyInt},
    {"TalmarEngine.Input::GetKeyDownInt", (const void*)&Input_GetKeyDownInt},
    {"TalmarEngine.Input::GetKeyUpInt", (const void*)&Input_GetKeyUpInt},
    {"TalmarEngine.Input::GetKeyString", (const void*)&Input_GetKeyString},
    {"TalmarEngine.Input::GetKeyDownString", (const void*)&Input_GetKeyDownString},
    {"TalmarEngine.Input::GetKeyUpString", (const void*)&Input_GetKeyUpString},
    {"TalmarEngine.Input::GetMouseButton", (const void*)&Input_GetMouseButton},
    {"TalmarEngine.Input::GetMouseButtonDown", (const void*)&Input_GetMouseButtonDown},
    {"TalmarEngine.Input::GetMouseButtonUp", (const void*)&Input_GetMouseButtonUp},
    {"TalmarEngine.Input::get_anyKey", (const void*)&Input_get_anyKey},
    {"TalmarEngine.Input::get_anyKeyDown", (const void*)&Input_get_anyKeyDown},
    {"TalmarEngine.Input::GetButton", (const void*)&Input_GetButton},
    {"TalmarEngine.Input::GetButtonDown", (const void*)&Input_GetButtonDown},
    {"TalmarEngine.Input::GetButtonUp", (const void*)&Input_GetButtonUp},
    {"TalmarEngine.Input::GetAxis", (const void*)&Input_GetAxis},
    {"TalmarEngine.Input::GetAxisRaw", (const void*)&Input_GetAxisRaw},
    {"TalmarEngine.Input::ResetInputAxes", (const void*)&Input_ResetInputAxes},
    {"TalmarEngine.Input::GetJoystickNames", (const void*)&Input_GetJoystickNames},
    {"TalmarEngine.Input::get_mousePosition", (const void*)&Input_get_mousePosition},
    {"TalmarEngine.Input::GetPosition", (const void*)&Input_GetPosition},
    {"TalmarEngine.Input::GetRotation", (const void*)&Input_GetRotation},
    {"TalmarEngine.Input::get_inputString", (const void*)&Input_get_inputString},
    {"TalmarEngine.Input::get_compositionString", (const void*)&Input_get_compositionString},
    {"TalmarEngine.Input::INTERNAL_get_compositionCursorPos", (const void*)&Input_INTERNAL_get_compositionCursorPos},
    {"TalmarEngine.Input::INTERNAL_set_compositionCursorPos", (const void*)&Input_INTERNAL_set_compositionCursorPos},
    {"TalmarEngine.Input::get_imeCompositionMode", (const void*)&Input_get_imeCompositionMode},
    {"TalmarEngine.Input::set_imeCompositionMode", (const void*)&Input_set_imeCompositionMode},
    {"TalmarEngine.Input::get_eatKeyPressOnTextFieldFocus", (const void*)&Input_get_eatKeyPressOnTextFieldFocus},
    {"TalmarEngine.Input::set_eatKeyPressOnTextFieldFocus", (const void*)&Input_set_eatKeyPressOnTextFieldFocus},
    {"TalmarEngine.Input::get_touchCount", (const void*)&Input_get_touchCount},
    {"TalmarEngine.Input::GetTouch", (const void*)&Input_GetTouch},
    {"TalmarEngine.Input::get_accelerationEventCount", (const void*)&Input_get_accelerationEventCount},
    {"TalmarEngine.Input::GetAccelerationEvent", (const void*)&Input_GetAccelerationEvent},
    {"TalmarEngine.Input::get_acceleration", (const void*)&Input_get_acceleration},
    {"TalmarEngine.Input::get_deviceOrientation", (const void*)&Input_get_deviceOrientation},
    {"TalmarEngine.Input::get_multiTouchEnabled", (const void*)&Input_get_multiTouchEnabled},
    {"TalmarEngine.Input::set_multiTouchEnabled", (const void*)&Input_set_multiTouchEnabled},
    {"TalmarEngine.Input::get_isGyroAvailable", (const void*)&Input_get_isGyroAvailable},
    {"TalmarEngine.Input::mainGyroIndex_Internal", (const void*)&Input_mainGyroIndex_Internal},
    {"TalmarEngine.Gyroscope::getEnabled_Internal", (const void*)&Gyroscope_getEnabled_Internal},
    {"TalmarEngine.Gyroscope::setEnabled_Internal", (const void*)&Gyroscope_setEnabled_Internal},
    {"TalmarEngine.Gyroscope::getUpdateInterval_Internal", (const void*)&Gyroscope_getUpdateInterval_Internal},
    {"TalmarEngine.Gyroscope::setUpdateInterval_Internal", (const void*)&Gyroscope_setUpdateInterval_Internal},
    {"TalmarEngine.Gyroscope::attitude_Internal", (const void*)&Gyroscope_attitude_Internal},
    {"TalmarEngine.Gyroscope::rotationRate_Internal", (const void*)&Gyroscope_rotationRate_Internal},
    {"TalmarEngine.Gyroscope::rotationRateUnbiased_Internal", (const void*)&Gyroscope_rotationRateUnbiased_Internal},
    {"TalmarEngine.Gyroscope::gravity_Internal", (const void*)&Gyroscope_gravity_Internal},
    {"TalmarEngine.Gyroscope::userAcceleration_Internal", (const void*)&Gyroscope_userAcceleration_Internal},
};
} // namespace

void RegisterInputInternalCalls()
{
    // The table is passed without a separate count, so adding an entry needs no change here.
    AddInternalCalls(kInputBindings);
}
