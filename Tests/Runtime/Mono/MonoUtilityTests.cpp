// Invocation from native code: argument binding, the reflection fallback, error texts and the
// logging of script exceptions with their location.
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
MonoClass* InvocationClass()
{
    return GetMonoManager().FindClass("Invocation", "Fixtures");
}

std::string ReadLog()
{
    MonoClass* klass = InvocationClass();
    MonoClassField* field = mono_class_get_field_from_name(klass, "log");
    MonoString* value = nullptr;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass), field, &value);
    return ManagedStringToStdString(value);
}

void ClearLog()
{
    MonoClass* klass = InvocationClass();
    MonoClassField* field = mono_class_get_field_from_name(klass, "log");
    mono_field_static_set_value(mono_class_vtable(mono_domain_get(), klass), field, NewManagedString(""));
}

MonoObject* NewInvocation()
{
    MonoObject* o = mono_object_new(mono_domain_get(), InvocationClass());
    return o;
}

MonoMethod* Method(const char* name, int params)
{
    return mono_class_get_method_from_name(InvocationClass(), name, params);
}
} // namespace

TEST(MonoInvocation, ArgumentsBindByTypeOrFallBackToReflection)
{
    MonoObject* target = NewInvocation();
    int32_t i = 5;
    int16_t s = 6;
    float f = 1.5f;
    MonoObject* boxedInt = mono_value_box(mono_domain_get(), mono_get_int32_class(), &i);
    MonoObject* boxedShort = mono_value_box(mono_domain_get(), mono_get_int16_class(), &s);
    MonoObject* boxedFloat = mono_value_box(mono_domain_get(), mono_get_single_class(), &f);
    MonoObject* behaviour = mono_object_new(mono_domain_get(), GetMonoCommonClasses().monoBehaviour);

    ClearLog();
    LogCapture capture;
    InvokeManagedMethod(nullptr, target, Method("NoArgs", 0), nullptr);
    InvokeManagedMethod(nullptr, target, Method("TakeInt", 1), boxedInt);
    // A short is not bound to an int parameter directly: reflection widens it.
    InvokeManagedMethod(nullptr, target, Method("TakeInt", 1), boxedShort);
    InvokeManagedMethod(nullptr, target, Method("TakeString", 1), (MonoObject*)NewManagedString("text"));
    InvokeManagedMethod(nullptr, target, Method("TakeObject", 1), boxedFloat);
    InvokeManagedMethod(nullptr, target, Method("TakeBehaviour", 1), behaviour);
    EXPECT_EQ(ReadLog(), "noargs;int 5;int 6;string text;object 1.5;behaviour;");
    EXPECT_EQ(capture.Count(), 0u);

    // A float for an int parameter goes to reflection too, which refuses it: the exception is logged.
    InvokeManagedMethod(nullptr, target, Method("TakeInt", 1), boxedFloat);
    EXPECT_EQ(ReadLog(), "noargs;int 5;int 6;string text;object 1.5;behaviour;");
    ASSERT_EQ(capture.Count(), 1u);
    EXPECT_EQ(capture.Entries()[0].mode, 0x20104);

    MonoObject* result = InvokeManagedMethod(InvocationClass(), nullptr, Method("Echo", 1), (MonoObject*)NewManagedString("hi"));
    EXPECT_EQ(ManagedStringToStdString((MonoString*)result), "echo hi");
}

TEST(MonoInvocation, RefusedCallsReportTheirReason)
{
    MonoObject* target = NewInvocation();
    int32_t i = 1;
    MonoObject* boxedInt = mono_value_box(mono_domain_get(), mono_get_int32_class(), &i);
    struct
    {
        MonoClass* klass;
        MonoObject* instance;
        MonoMethod* method;
        MonoObject* argument;
        const char* message;
    } cases[] = {
        {nullptr, target, nullptr, nullptr, "Failed to call function because it was null"},
        {nullptr, nullptr, Method("NoArgs", 0), nullptr, "Failed to call function NoArgs because the instance was null"},
        {nullptr, nullptr, Method("Echo", 1), boxedInt, "Failed to call function Echo because the class was null"},
        {nullptr, target, Method("Two", 2), boxedInt,
         "Failed to call function Two of class Invocation\nCalling function Two with 1 parameter but the function requires 2."},
        {nullptr, target, Method("TakeInt", 1), nullptr,
         "Failed to call function TakeInt of class Invocation\nCalling function TakeInt with no parameters but the function requires 1."},
    };
    for (const auto& c : cases)
    {
        LogCapture capture;
        EXPECT_EQ(InvokeManagedMethod(c.klass, c.instance, c.method, c.argument), nullptr);
        ASSERT_EQ(capture.Count(), 1u) << c.message;
        EXPECT_EQ(capture.Entries()[0].message, c.message);
        EXPECT_EQ(capture.Entries()[0].mode, kError);
    }
    LogCapture capture;
    EXPECT_EQ(InvokeStaticMethodByName("NoSuchClass", "Run", nullptr), nullptr);
    EXPECT_TRUE(capture.Contains("Couldn't call method Run because the class NoSuchClass couldn't be found."));
}

TEST(MonoInvocation, ScriptExceptionIsLoggedWithStackTraceAndLocation)
{
    MonoObject* target = NewInvocation();
    SetWrapperFields(target, 4242, target);
    LogCapture capture;
    EXPECT_EQ(InvokeManagedMethodByName(target, "Throw", nullptr), nullptr);
    ASSERT_EQ(capture.Count(), 1u);
    const CapturedLogEntry e = capture.Entries()[0];
    EXPECT_EQ(e.mode, 0x20104);
    EXPECT_EQ(e.instanceID, 4242);
    EXPECT_EQ(e.message.rfind("InvalidOperationException: thrown by script", 0), 0u) << e.message;
    EXPECT_NE(e.stackTrace.find("Fixtures.Invocation.Throw ()"), std::string::npos) << e.stackTrace;
    EXPECT_NE(e.file.find("InvocationScripts.cs"), std::string::npos) << e.file;
    EXPECT_EQ(e.line, 17);
    SetWrapperFields(target, 0, nullptr);
}

TEST(MonoInvocation, FileAndLineComeFromTheFirstLocatedFrame)
{
    struct
    {
        const char* trace;
        bool found;
        const char* file;
        long line;
    } cases[] = {
        {"A:B ()\nC:D () (at Assets/Game/Player.cs:42)\nE:F () (at x.cs:1)\n", true, "Assets/Game/Player.cs", 42},
        {"A:B () (at C:/proj/x.cs:7)\n", true, "C:/proj/x.cs", 7},
        {"A:B () (at nowhere)\nC:D () (at y.cs:3)\n", true, "y.cs", 3},
        {"A:B ()\n", false, "", -1},
    };
    for (const auto& c : cases)
    {
        std::string file;
        long line = -1;
        EXPECT_EQ(ExtractFileAndLine(c.trace, file, line), c.found) << c.trace;
        if (c.found)
        {
            EXPECT_EQ(file, c.file);
            EXPECT_EQ(line, c.line);
        }
    }
}

TEST(MonoInvocation, NativeConstructorGetsThePointerAndDirectEntriesMatchRuntimeInvoke)
{
    MonoClass* ctorClass = GetMonoManager().FindClass("NativeCtor", "Fixtures");
    int marker = 0;
    unsigned handle = NewManagedObjectWithNativeCtor(&marker, ctorClass);
    EXPECT_NE(handle, 0u);
    MonoClassField* last = mono_class_get_field_from_name(ctorClass, "last");
    int64_t value = 0;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), ctorClass), last, &value);
    EXPECT_EQ(value, (int64_t)(intptr_t)&marker);
    mono_gchandle_free(handle);

    MonoObject* target = NewInvocation();
    MonoMethod* noArgs = Method("NoArgs", 0);
    EXPECT_EQ(GetDirectEntry(noArgs), nullptr) << "off until switched on";
    SetDirectCallsEnabled(true);
    DirectEntry entry = GetDirectEntry(noArgs);
    SetDirectCallsEnabled(false);
    ASSERT_NE(entry, nullptr);
    ClearLog();
    MonoObject* exception = nullptr;
    InvokeWithDirectEntry(noArgs, entry, target, &exception);
    InvokeWithDirectEntry(noArgs, nullptr, target, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(ReadLog(), "noargs;noargs;");
    // A thrown exception lands in the slot on the direct path too.
    SetDirectCallsEnabled(true);
    MonoMethod* throwing = Method("Throw", 0);
    InvokeWithDirectEntry(throwing, GetDirectEntry(throwing), target, &exception);
    SetDirectCallsEnabled(false);
    EXPECT_NE(exception, nullptr);
}
