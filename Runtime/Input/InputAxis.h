// InputAxis: one named virtual axis fed by keys, mouse movement, a joystick axis or window movement.
#pragma once

#include "Runtime/Input/KeyNames.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <string>

class InputManager;

class InputAxis
{
public:
    enum Type
    {
        kKeyOrMouseButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
        kWindowMovement = 3,
    };

    DECLARE_SERIALIZE(InputAxis)

    InputAxis();
    explicit InputAxis(const std::string& name);
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // Recomputes value and rawValue for this frame; dt is the frame's delta time.
    virtual void Update(const InputManager& input, float dt);

    // rawValue for key axes, the scaled value for the other types.
    float GetRawValue() const { return type == kKeyOrMouseButton ? rawValue : value; }
    float GetValue() const { return value; }
    const std::string& GetName() const { return m_Name; }

    bool IsUsingKey(int button) const; // one of the four buttons
    void Clear() { value = rawValue = 0.0F; }

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    KeyCode positiveButton;
    KeyCode negativeButton;
    KeyCode altPositiveButton;
    KeyCode altNegativeButton;
    int joyNum;
    int type;
    float value;
    float rawValue;
    int axis;
    float gravity;
    float dead;
    float sensitivity;
    bool snap;
    bool invert;

private:
    void ApplyGravity(float dt);
};

// Stored buttons are key names; transfers keep codes in memory and names in data.
template <class TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");

    std::string negative = KeyCodeToString(negativeButton);
    std::string positive = KeyCodeToString(positiveButton);
    std::string altNegative = KeyCodeToString(altNegativeButton);
    std::string altPositive = KeyCodeToString(altPositiveButton);
    transfer.Transfer(negative, "negativeButton", kSettingFlag);
    transfer.Transfer(positive, "positiveButton", kSettingFlag);
    transfer.Transfer(altNegative, "altNegativeButton");
    transfer.Transfer(altPositive, "altPositiveButton");
    if (transfer.IsReading())
    {
        // A name that is not in the table leaves the button unassigned.
        negativeButton = StringToKeyCode(negative);
        positiveButton = StringToKeyCode(positive);
        altNegativeButton = StringToKeyCode(altNegative);
        altPositiveButton = StringToKeyCode(altPositive);
    }

    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kSettingFlag);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type", kSettingFlag);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}
