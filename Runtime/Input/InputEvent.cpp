// InputEvent: initialisation, copying and ownership of the command name.
#include "Runtime/Input/InputEvent.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Gives each event its own heap copy of the command name, so the destructor can free it without
// affecting other events. CopyFieldsFrom leaves the name to its two callers, because assignment
// has an old name to free and the copy constructor has none. CopyName returns null for a null name
// and also when malloc fails, which leaves the event without a name.
char* CopyName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t length = std::strlen(name);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy != nullptr)
        std::memcpy(copy, name, length + 1);
    return copy;
}
} // namespace

void InputEvent::Init()
{
    type = kIgnore;
    mousePosition = Vector2f(0.0F, 0.0F);
    delta = Vector2f(0.0F, 0.0F);
    button = 0;
    modifiers = 0;
    pressure = 0.0F;
    clickCount = 0;
    character = 0;
    keyCode = 0;
    // The pointer must already be null or come from malloc here; clearing it afterwards prevents a
    // second free in the destructor.
    std::free(commandName);
    commandName = nullptr;
}

void InputEvent::CopyFieldsFrom(const InputEvent& other)
{
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
}

InputEvent::InputEvent(const InputEvent& other)
{
    CopyFieldsFrom(other);
    commandName = CopyName(other.commandName);
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    // Copy the source's name before the old one goes, so assigning a record to itself keeps it.
    char* name = CopyName(other.commandName);
    CopyFieldsFrom(other);
    std::free(commandName);
    commandName = name;
    return *this;
}

InputEvent::~InputEvent()
{
    std::free(commandName);
}

void InputEvent::SetCommandName(const char* name)
{
    // Copied before the free, so passing the event's own commandName works.
    char* copy = CopyName(name);
    std::free(commandName);
    commandName = copy;
}
