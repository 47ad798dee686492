// Key codes of keys, mouse buttons and joystick buttons, and the one table between codes and names.
#pragma once

#include <string>

// Integer identity of a key: 0 (no key) to 529.
typedef int KeyCode;

enum
{
    kKeyCodeCount = 530,           // codes 0..529
    kMouseButtonKeyCode = 323,     // "mouse 0"; mouse button b is 323 + b (b 0..6)
    kJoystickButtonKeyCode = 330,  // "joystick button 0"; joystick J button B is 330 + 20 * J + B
    kJoystickButtonsPerJoystick = 20,
    kJoystickNameCount = 10,       // J = 0 (any joystick) .. 9
};

// Fills the code-to-name and name-to-code tables once per process; later calls do nothing.
void InitKeyNames();

// Exact, case-sensitive lookup; 0 when the name is not in the table. Builds the tables when needed.
KeyCode StringToKeyCode(const std::string& name);
// The name of a code; "" when the code has no name.
std::string KeyCodeToString(KeyCode code);

// How many times the tables have been filled in this process (1 after the first use).
int GetKeyNameTableBuildCount();
