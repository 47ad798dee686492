// InputEvent: the one record in which a mouse, key or GUI event travels.
#pragma once

#include "Runtime/Math/Vector2.h"

#include <cstdint>

// The field order and widths are shared with the managed Event object's payload; the engine copies
// records between the two field by field, so do not reorder.
struct InputEvent
{
    enum Type
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kRepaint = 7,
        kLayout = 8,
        kIgnore = 11,
        kUsed = 12,
    };
    enum Modifiers
    {
        kShift = 0x01,
    };

    int32_t type;
    Vector2f mousePosition; // pixels, y from the top of the screen
    Vector2f delta;
    int32_t button;
    int32_t modifiers;
    float pressure;
    int32_t clickCount;
    uint16_t character; // UTF-16 unit
    int16_t keyCode;
    char* commandName;  // owned NUL-terminated copy, or null

    InputEvent() : commandName(nullptr) { Init(); }
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    // type 11 (ignore), every number 0, no command name (an owned name is released).
    void Init();
    // Replaces the command name with a copy of name (null clears it).
    void SetCommandName(const char* name);

private:
    void CopyFieldsFrom(const InputEvent& other);
};
