// Checks the binding tests share, through the test runtime's engine image.
#include "Tests/Runtime/Export/BindingChecks.h"

#include "Tests/Managed/ManagedTestRuntime.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/metadata.h>
#include <mono/metadata/object.h>

// Looks managed classes up by name in the test image and holds native tables and structs against
// Mono's metadata for them. The group check calls each table function, strips the class prefix and
// compares the rest with the list built here; the layout check compares a size and a set of field
// offsets. Neither starts the runtime, so a test does that first. A fatal assertion leaves only
// the helper it stands in, and the calling test runs on.
std::vector<std::string> DeclaredInternalCalls(const char* className)
{
    const uint32_t kInternalCallImplementation = 0x1000;
    std::vector<std::string> declared;
    MonoClass* klass = mono_class_from_name(GetTestEngineImage(), "TalmarEngine", className);
    // An unknown class gives an empty list, which then differs from the names of a group that
    // registers calls.
    if (klass == nullptr)
        return declared;
    void* iterator = nullptr;
    // Mono keeps its place in the iterator, which has to start as null. Names come without
    // signatures, so overloads show up as equal entries.
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        uint32_t implementation = 0;
        mono_method_get_flags(method, &implementation);
        if ((implementation & kInternalCallImplementation) != 0)
            declared.push_back(mono_method_get_name(method));
    }
    return declared;
}

void ExpectGroupsMatchTheirManagedClasses(std::initializer_list<BindingGroup> groups)
{
    for (const BindingGroup& group : groups)
    {
        size_t count = 0;
        const InternalCallEntry* entries = group.table(count);
        EXPECT_EQ(group.count, count) << group.className;
        const std::string prefix = std::string("TalmarEngine.") + group.className + "::";
        std::vector<std::string> registered;
        for (size_t i = 0; i < count; ++i)
        {
            const std::string name = entries[i].name;
            // Fatal, because the cut below assumes the prefix is there. For Light it is 20
            // characters long.
            ASSERT_EQ(prefix, name.substr(0, prefix.size())) << name;
            registered.push_back(name.substr(prefix.size()));
        }
        // Vectors compare element by element, so a swapped pair fails as much as a missing call.
        EXPECT_EQ(DeclaredInternalCalls(group.className), registered) << group.className;
    }
}

void ExpectLayout(const char* className, size_t size, std::initializer_list<FieldOffset> fields)
{
    MonoClass* klass = mono_class_from_name(GetTestEngineImage(), "TalmarEngine", className);
    ASSERT_NE(nullptr, klass) << className;
    uint32_t alignment = 0;
    // The value size leaves out the object header, while the field offsets below include it.
    EXPECT_EQ((int)size, mono_class_value_size(klass, &alignment)) << className;
    for (const FieldOffset& f : fields)
    {
        MonoClassField* field = mono_class_get_field_from_name(klass, f.name);
        ASSERT_NE(nullptr, field) << className << "." << f.name;
        // Field offsets of a value type count the object header that a boxed copy would carry.
        EXPECT_EQ(f.offset + sizeof(MonoObject*) * 2, (size_t)mono_field_get_offset(field))
            << className << "." << f.name;
    }
}
