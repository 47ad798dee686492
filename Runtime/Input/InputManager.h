// InputManager: the frame's keyboard, mouse, joystick and text-input state and the virtual axes.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Input/InputAxis.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Quaternion.h"

#include <cstdint>
#include <string>
#include <vector>

class InputManager : public GlobalGameManager
{
public:
    REGISTER_DERIVED_CLASS(InputManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(InputManager)

    enum
    {
        kKeyStateWords = (kKeyCodeCount + 31) / 32,
        kMaxJoysticks = 10,
        kMaxJoystickAxes = 20,
    };

    InputManager(BaseAllocator* allocator, ObjectCreationMode mode);

    // Empties the axis list and the composition text and rebuilds the default axes.
    void Reset() override;
    // Clears the input state after loading.
    void CheckConsistency() override;

    void MakeDefaultAxes();

    // Each frame while playing, before the fixed steps and the scripts' Update: updates every axis
    // in list order with the time manager's delta time.
    void ProcessInput();
    void ProcessInput(float deltaTime);
    // After rendering: clears the per-frame key edges, mouse delta, window movement and typed text.
    void NextFrame();

    void SetKeyState(int key, bool down);
    bool GetKey(int key) const;
    bool GetKeyDown(int key) const;
    bool GetKeyUp(int key) const;
    bool GetAnyKey() const;
    bool GetAnyKeyDown() const;

    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;
    bool GetButton(const std::string& name) const;
    bool GetButtonDown(const std::string& name) const;
    bool GetButtonUp(const std::string& name) const;

    void ClearInputState();

    // 0 for a joystick index >= 10 or an axis index >= 20 (and for negative ones).
    float GetJoystickAxis(int joyNum, int axis) const;
    void SetJoystickAxis(int joyNum, int axis, float value);

    const Vector3f& GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(const Vector3f& delta) { m_MouseDelta = delta; }
    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    const Vector2f& GetWindowMovement() const { return m_WindowMovement; }
    void SetWindowMovement(const Vector2f& movement) { m_WindowMovement = movement; }

    const std::string& GetInputString() const { return m_InputString; }
    void SetInputString(const std::string& text) { m_InputString = text; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }
    const Vector2f& GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool focused) { m_TextFieldInput = focused; }
    bool GetEatKeyPressOnTextFieldFocus() const { return m_EatKeyPressOnTextFieldFocus; }
    void SetEatKeyPressOnTextFieldFocus(bool eat) { m_EatKeyPressOnTextFieldFocus = eat; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }
    bool GetShouldQuit() const { return m_ShouldQuit; }
    void SetShouldQuit(bool quit) { m_ShouldQuit = quit; }

    // No tracking source exists: (0, 0, 0) and (0, 0, 0, 0).
    Vector3f GetDevicePosition() const { return Vector3f(0.0F, 0.0F, 0.0F); }
    Quaternionf GetDeviceRotation() const { return Quaternionf(0.0F, 0.0F, 0.0F, 0.0F); }

    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

private:
    typedef uint32_t KeyBits[kKeyStateWords];
    static bool TestBit(const KeyBits& bits, int key);
    static void AssignBit(KeyBits& bits, int key, bool value);
    static bool AnyBit(const KeyBits& bits);

    std::vector<InputAxis> m_Axes;
    KeyBits m_CurrentKeyState;
    KeyBits m_KeyDownThisFrame;
    KeyBits m_KeyUpThisFrame;
    Vector3f m_MouseDelta;
    Vector2f m_MousePosition;
    Vector2f m_WindowMovement;
    float m_JoystickAxes[kMaxJoysticks][kMaxJoystickAxes];
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos;
    bool m_TextFieldInput;
    bool m_EatKeyPressOnTextFieldFocus;
    int m_IMECompositionMode;
    bool m_ShouldQuit;
};

InputManager& GetInputManager();
InputManager* GetInputManagerPtr();
