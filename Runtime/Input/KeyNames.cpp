// The key-name table: fixed names for keyboard keys and mouse buttons, formatted joystick names.
#include "Runtime/Input/KeyNames.h"

#include "Runtime/Utilities/LogAssert.h"

#include <map>
#include <mutex>

namespace
{
// A function-local static is constructed on first call, so a static initializer in another file
// can look up names without depending on initialization order.
std::map<KeyCode, std::string>& CodeToName()
{
    static std::map<KeyCode, std::string> table;
    return table;
}
std::map<std::string, KeyCode>& NameToCode()
{
    static std::map<std::string, KeyCode> table;
    return table;
}
bool gKeyNamesBuilt = false;
int gKeyNamesBuildCount = 0;
std::once_flag gKeyNamesOnce;

// Fills the code-to-name table first and then inverts it, so the two directions agree. Codes that
// get no entry, such as 37, 65 to 90 and 297 to 299, simply have no name.
void FillKeyNames()
{
    std::map<KeyCode, std::string>& names = CodeToName();

    names[8] = "backspace";
    names[9] = "tab";
    names[12] = "clear";
    names[13] = "return";
    names[19] = "pause";
    names[27] = "escape";
    names[32] = "space";
    // Printable ASCII keys carry their own character as the name ('%' has none).
    for (int c = 33; c <= 64; ++c)
        if (c != 37)
            names[c] = std::string(1, static_cast<char>(c));
    // Codes 65 to 90 are skipped: letter keys are known by their lowercase codes, so "a" gives 97
    // while "A" is not found.
    for (int c = 91; c <= 96; ++c)
        names[c] = std::string(1, static_cast<char>(c));
    for (int c = 97; c <= 122; ++c)
        names[c] = std::string(1, static_cast<char>(c));
    names[127] = "delete";
    for (int c = 160; c <= 255; ++c)
        names[c] = FormatString("world %d", c - 160);
    // The brackets keep keypad digits apart from the top-row ones: "1" is code 49, "[1]" is code
    // 257.
    for (int c = 256; c <= 265; ++c)
        names[c] = FormatString("[%d]", c - 256);

    // In this list and the ones below, the position decides the code: "[.]" is 266 and "equals" is
    // 272. Inserting an entry shifts the codes of all later ones in its list.
    static const char* const kKeypad[] = {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"};
    for (int i = 0; i < 7; ++i)
        names[266 + i] = kKeypad[i];
    static const char* const kArrows[] = {"up", "down", "right", "left"};
    for (int i = 0; i < 4; ++i)
        names[273 + i] = kArrows[i];
    static const char* const kNavigation[] = {"insert", "home", "end", "page up", "page down"};
    for (int i = 0; i < 5; ++i)
        names[277 + i] = kNavigation[i];
    for (int i = 0; i < 15; ++i)
        names[282 + i] = FormatString("f%d", i + 1);
    // These 23 names fill 300 to 322, right up to "mouse 0" at 323. A further entry would land on
    // a mouse button code and be overwritten by the loop that follows.
    static const char* const kModifiers[] = {
        "numlock",   "caps lock", "scroll lock", "right shift", "left shift",   "right ctrl",
        "left ctrl", "right alt", "left alt",    "right cmd",   "left cmd",     "left super",
        "right super", "alt gr",  "compose",     "help",        "print screen", "sys req",
        "break",     "menu",      "power",       "euro",        "undo"};
    for (int i = 0; i < 23; ++i)
        names[300 + i] = kModifiers[i];
    for (int i = 0; i < 7; ++i)
        names[kMouseButtonKeyCode + i] = FormatString("mouse %d", i);

    for (int joystick = 0; joystick < kJoystickNameCount; ++joystick)
    {
        for (int button = 0; button < kJoystickButtonsPerJoystick; ++button)
        {
            // Joystick 2, button 3 is 330 + 20 * 2 + 3 = 373. The highest code, joystick 9 button
            // 19, is 529, the last one below kKeyCodeCount, so more joysticks or buttons need a
            // larger count.
            const int code = kJoystickButtonKeyCode + kJoystickButtonsPerJoystick * joystick + button;
            if (joystick == 0)
                names[code] = FormatString("joystick button %d", button);
            else
                names[code] = FormatString("joystick %d button %d", joystick, button);
        }
    }

    std::map<std::string, KeyCode>& codes = NameToCode();
    codes.clear();
    // The map is walked in rising code order and insert keeps an existing entry, so if two codes
    // ever shared a name, the lower code would win.
    for (const auto& entry : names)
        codes.insert(std::make_pair(entry.second, entry.first));
}
} // namespace

void InitKeyNames()
{
    // The built flag keeps the tables from being filled twice; call_once makes that hold even if a
    // worker thread asks for a name while the main thread builds them.
    std::call_once(gKeyNamesOnce, [] {
        if (gKeyNamesBuilt)
            return;
        gKeyNamesBuilt = true;
        FillKeyNames();
        ++gKeyNamesBuildCount;
    });
}

KeyCode StringToKeyCode(const std::string& name)
{
    InitKeyNames();
    // The tables are not written after the build, so lookups need no lock once InitKeyNames has
    // returned.
    const std::map<std::string, KeyCode>& codes = NameToCode();
    std::map<std::string, KeyCode>::const_iterator found = codes.find(name);
    return found == codes.end() ? 0 : found->second;
}

std::string KeyCodeToString(KeyCode code)
{
    InitKeyNames();
    const std::map<KeyCode, std::string>& names = CodeToName();
    std::map<KeyCode, std::string>::const_iterator found = names.find(code);
    return found == names.end() ? std::string() : found->second;
}

// Does not trigger the build itself, so it returns 0 until a lookup or InitKeyNames has run.
int GetKeyNameTableBuildCount()
{
    return gKeyNamesBuildCount;
}
