// The managed Event carries the native input-event record in place, right after the object header,
// and the managed IDList keeps its native list's address as its first field: the native side reads
// and writes both directly.
#include "Runtime/Input/InputEvent.h"
#include "Tests/Managed/ManagedTestRuntime.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstddef>

namespace
{
// Gives null for a class the image does not have, so callers assert on the result before using it.
// The runtime must be started first.
MonoClass* EngineClass(const char* name)
{
    return mono_class_from_name(GetTestEngineImage(), "TalmarEngine", name);
}

// Offset of a field counted from the end of the object header, so that it compares directly with
// offsetof on a native struct. Mono's own offset includes the header, hence the subtraction.
size_t FieldOffset(MonoClass* klass, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    EXPECT_NE(nullptr, field) << name;
    // A missing field has already failed above; the largest size_t then matches no expected
    // offset, and the null field is never passed on to Mono.
    return field ? (size_t)mono_field_get_offset(field) - sizeof(MonoObject) : (size_t)-1;
}
} // namespace

TEST(GUIManagedLayoutTest, EventDataIsTheInputEventRecord)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    MonoClass* klass = EngineClass("Event");
    ASSERT_NE(nullptr, klass);
    // The instance size includes the header. Equality means that Event has no room for a managed
    // field beyond the native record.
    EXPECT_EQ(sizeof(MonoObject) + sizeof(InputEvent), (size_t)mono_class_instance_size(klass));
    struct Expected
    {
        const char* field;
        size_t offset;
    } const expected[] = {
        {"m_Type", offsetof(InputEvent, type)},
        {"m_PointerPosition", offsetof(InputEvent, mousePosition)},
        {"m_PointerDelta", offsetof(InputEvent, delta)},
        {"m_Button", offsetof(InputEvent, button)},
        {"m_Modifiers", offsetof(InputEvent, modifiers)},
        {"m_AuxValue", offsetof(InputEvent, pressure)},
        {"m_ClickTally", offsetof(InputEvent, clickCount)},
        {"m_Character", offsetof(InputEvent, character)},
        {"m_KeyCode", offsetof(InputEvent, keyCode)},
        {"m_CommandName", offsetof(InputEvent, commandName)},
    };
    // The managed and native names differ for several fields, such as m_AuxValue for pressure, so
    // the table pairs them by position in memory.
    for (const Expected& e : expected)
        EXPECT_EQ(e.offset, FieldOffset(klass, e.field)) << e.field;
}

TEST(GUIManagedLayoutTest, IDListAndStyleKeepTheirNativeAddressFirst)
{
    ASSERT_TRUE(StartManagedTestRuntime());
    // Offset 0 is the first byte after the header, so no other instance field, inherited or own,
    // may come before m_Ptr.
    for (const char* name : {"IDList", "GUIStyle"})
    {
        MonoClass* klass = EngineClass(name);
        ASSERT_NE(nullptr, klass) << name;
        EXPECT_EQ(0u, FieldOffset(klass, "m_Ptr")) << name;
    }
}
