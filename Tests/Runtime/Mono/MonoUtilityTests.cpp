// Invocation from native code: argument binding, the reflection fallback, error texts and the
// logging of script exceptions with their location.
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
// Each call asks the manager for the class by name and namespace, so no class pointer is kept
// here. The helpers below and most of the tests take their fixture class from it.
MonoClass* InvocationClass()
{
    return GetMonoManager().FindClass("Invocation", "Fixtures");
}

// Reads the fixture's static "log" field through the class's vtable in the current domain. Script
// methods append entries that end in ";", so one string comparison checks which methods ran, with
// which arguments and in what order.
std::string ReadLog()
{
    MonoClass* klass = InvocationClass();
    MonoClassField* field = mono_class_get_field_from_name(klass, "log");
    MonoString* value = nullptr;
    mono_field_static_get_value(mono_class_vtable(mono_domain_get(), klass), field, &value);
    return ManagedStringToStdString(value);
}

// The static field outlives a single test because all tests share one runtime, so a test that
// compares the whole log resets it first. When setting a reference field the string object itself
// is passed, whereas ReadLog passes the address of a variable to receive it.
void ClearLog()
{
    MonoClass* klass = InvocationClass();
    MonoClassField* field = mono_class_get_field_from_name(klass, "log");
    mono_field_static_set_value(mono_class_vtable(mono_domain_get(), klass), field, NewManagedString(""));
}

// mono_object_new only allocates: no managed constructor runs, so the instance fields start out
// zeroed.
MonoObject* NewInvocation()
{
    MonoObject* o = mono_object_new(mono_domain_get(), InvocationClass());
    return o;
}

// The lookup goes by name and parameter count, not by parameter types. A name or count that
// doesn't match gives null, which InvokeManagedMethod reports as a null function rather than
// calling anything.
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
    // Boxing copies each value into a managed object that carries its class. That class is what
    // separates the int, the short and the float when they are offered to the same int parameter
    // below.
    MonoObject* boxedInt = mono_value_box(mono_domain_get(), mono_get_int32_class(), &i);
    MonoObject* boxedShort = mono_value_box(mono_domain_get(), mono_get_int16_class(), &s);
    MonoObject* boxedFloat = mono_value_box(mono_domain_get(), mono_get_single_class(), &f);
    MonoObject* behaviour = mono_object_new(mono_domain_get(), GetMonoCommonClasses().monoBehaviour);

    ClearLog();
    // Opened before the first call, so the later count of 0 covers all six invocations, including
    // the short that goes through reflection.
    LogCapture capture;
    InvokeManagedMethod(nullptr, target, Method("NoArgs", 0), nullptr);
    InvokeManagedMethod(nullptr, target, Method("TakeInt", 1), boxedInt);
    // A short is not bound to an int parameter directly: reflection widens it.
    InvokeManagedMethod(nullptr, target, Method("TakeInt", 1), boxedShort);
    InvokeManagedMethod(nullptr, target, Method("TakeString", 1), (MonoObject*)NewManagedString("text"));
    // The parameter is a plain object, so the box is handed over as it is and the script sees a
    // float: "object 1.5".
    InvokeManagedMethod(nullptr, target, Method("TakeObject", 1), boxedFloat);
    InvokeManagedMethod(nullptr, target, Method("TakeBehaviour", 1), behaviour);
    EXPECT_EQ(ReadLog(), "noargs;int 5;int 6;string text;object 1.5;behaviour;");
    EXPECT_EQ(capture.Count(), 0u);

    // A float for an int parameter goes to reflection too, which refuses it: the exception is logged.
    InvokeManagedMethod(nullptr, target, Method("TakeInt", 1), boxedFloat);
    // The unchanged log shows that the method body never ran with the refused argument.
    EXPECT_EQ(ReadLog(), "noargs;int 5;int 6;string text;object 1.5;behaviour;");
    ASSERT_EQ(capture.Count(), 1u);
    // The same mode as for an exception thrown by a script (see
    // ScriptExceptionIsLoggedWithStackTraceAndLocation). Calls that are refused before any
    // invocation carry kError instead.
    EXPECT_EQ(capture.Entries()[0].mode, 0x20104);

    // A static method has no instance, so the class has to be given. With both null the same call
    // is refused, as the Echo row of the next test shows.
    MonoObject* result = InvokeManagedMethod(InvocationClass(), nullptr, Method("Echo", 1), (MonoObject*)NewManagedString("hi"));
    EXPECT_EQ(ManagedStringToStdString((MonoString*)result), "echo hi");
}

TEST(MonoInvocation, RefusedCallsReportTheirReason)
{
    MonoObject* target = NewInvocation();
    int32_t i = 1;
    MonoObject* boxedInt = mono_value_box(mono_domain_get(), mono_get_int32_class(), &i);
    // Each row breaks one precondition: a method, an instance for an instance method, a class for
    // a static one, and a matching argument count. The messages for a wrong count also name the
    // class and take a second line.
    struct
    {
        MonoClass* klass;
        MonoObject* instance;
        MonoMethod* method;
        // One object stands for the whole argument list: non-null counts as one parameter and null
        // as none. That is why TakeInt with null is reported as called "with no parameters" and
        // not as called with a null argument.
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
        // A new capture for each row keeps the expected count at 1, free of the entries of earlier
        // rows.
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
    // Gives the wrapper an instance ID, which the log entry must carry so that the message can be
    // traced to its object.
    SetWrapperFields(target, 4242, target);
    LogCapture capture;
    EXPECT_EQ(InvokeManagedMethodByName(target, "Throw", nullptr), nullptr);
    ASSERT_EQ(capture.Count(), 1u);
    const CapturedLogEntry e = capture.Entries()[0];
    EXPECT_EQ(e.mode, 0x20104);
    EXPECT_EQ(e.instanceID, 4242);
    // rfind with position 0 matches only at the start, so this is a "starts with" test and the
    // message may go on after the text.
    EXPECT_EQ(e.message.rfind("InvalidOperationException: thrown by script", 0), 0u) << e.message;
    EXPECT_NE(e.stackTrace.find("Fixtures.Invocation.Throw ()"), std::string::npos) << e.stackTrace;
    // The processed text is the one the location comes from; the raw one is kept beside it.
    EXPECT_NE(e.strippedStackTrace.find("Fixtures.Invocation.Throw () (at "), std::string::npos) << e.strippedStackTrace;
    // The raw trace keeps the "[0x" offsets and the processed one drops them, which tells the two
    // texts apart.
    EXPECT_NE(e.stackTrace.find("[0x"), std::string::npos) << e.stackTrace;
    EXPECT_EQ(e.strippedStackTrace.find("[0x"), std::string::npos) << e.strippedStackTrace;
    EXPECT_NE(e.file.find("InvocationScripts.cs"), std::string::npos) << e.file;
    // The line of the throw in the fixture's source, known through the .mdb symbols that main
    // copies beside the assembly. Adding or removing lines above that throw changes this number.
    EXPECT_EQ(e.line, 17);
    // Clears the ID and pointer again so that the wrapper doesn't go on claiming instance 4242
    // after the test.
    SetWrapperFields(target, 0, nullptr);
}

TEST(MonoInvocation, LogLocationIsTheFirstFrameInsideTheApplication)
{
    // The application folder is shared by the whole process, so it is saved here and put back at
    // the end for the tests that follow.
    const std::string savedFolder = GetApplicationFolder();
    SetApplicationBaseFolder("/games/arena");
    struct
    {
        const char* trace;
        // True when the first frame with a location lies outside the application, whether or not a
        // better frame is found later. In the third row Lib.cs and /opt/x.cs are both passed over
        // for Assets/Game.cs:8; in the fourth nothing better follows, so the first location,
        // Lib.cs:40, is kept.
        bool answer;
        const char* file;
        int line;
    } cases[] = {
        {"A:B () (at Assets/Foo.cs:12)\nC:D () (at Assets/Bar.cs:3)\n", false, "Assets/Foo.cs", 12},
        {"A:B () (at /games/arena/Assets/Foo.cs:7)\n", false, "/games/arena/Assets/Foo.cs", 7},
        // An absolute path outside the application: the first later relative frame wins.
        {"A:B () (at /usr/lib/mono/Lib.cs:40)\nC:D () (at /opt/x.cs:2)\nE:F () (at Assets/Game.cs:8)\n", true,
         "Assets/Game.cs", 8},
        {"A:B () (at /usr/lib/mono/Lib.cs:40)\nC:D () (at /opt/x.cs:2)\n", true, "/usr/lib/mono/Lib.cs", 40},
        {"A:B ()\n", false, "", -1},
    };
    for (const auto& c : cases)
    {
        std::string file;
        int line = -1;
        EXPECT_EQ(ExtractLogLocation(c.trace, &line, &file), c.answer) << c.trace;
        EXPECT_EQ(file, c.file) << c.trace;
        EXPECT_EQ(line, c.line) << c.trace;
    }
    SetApplicationBaseFolder("");
    std::string file;
    int line = -1;
    EXPECT_FALSE(ExtractLogLocation("A:B () (at /anywhere/x.cs:5)\n", &line, &file)) << "an empty folder holds every file";
    EXPECT_EQ(file, "/anywhere/x.cs");
    // The checks above are all EXPECT, which do not leave the test, so the folder is restored even
    // when a row fails.
    SetApplicationBaseFolder(savedFolder);
}

TEST(MonoInvocation, ExceptionThatCannotBeDescribedIsReportedAsSuch)
{
    MonoObject* target = NewInvocation();
    LogCapture capture;
    // Describing this exception throws a second one, a FormatException. The call still returns
    // null, and the single entry names the class of the second exception.
    EXPECT_EQ(InvokeManagedMethodByName(target, "ThrowUnreadable", nullptr), nullptr);
    ASSERT_EQ(capture.Count(), 1u) << "the exception itself is not logged";
    const CapturedLogEntry e = capture.Entries()[0];
    EXPECT_EQ(e.message, "Couldn't extract exception string from exception (another exception of class 'FormatException' "
                         "was thrown while processing the stack trace)");
    EXPECT_EQ(e.mode, kError);
    EXPECT_EQ(e.file, "Runtime/Mono/MonoUtility");
    // File and line give the place of the native report, not a script frame. The number is a
    // literal, so it has to change together with the one the report carries.
    EXPECT_EQ(e.line, 351);
    EXPECT_EQ(e.instanceID, 0);
}

TEST(MonoInvocation, NativeConstructorGetsThePointerAndDirectEntriesMatchRuntimeInvoke)
{
    MonoClass* ctorClass = GetMonoManager().FindClass("NativeCtor", "Fixtures");
    int marker = 0;
    // The address of a local serves as the native pointer: the constructor stores what it received
    // in the static "last", where it can be compared. The result is a GC handle, not an object,
    // and must be freed once the test is done with it.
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
    // The entry is fetched while direct calls are on and used after they are off: the switch
    // governs handing out entries, not calling one already obtained.
    DirectEntry entry = GetDirectEntry(noArgs);
    SetDirectCallsEnabled(false);
    // Checked only after the switch is off again, because a failing ASSERT leaves the test at once
    // and would otherwise leave direct calls on for later tests.
    ASSERT_NE(entry, nullptr);
    ClearLog();
    MonoObject* exception = nullptr;
    InvokeWithDirectEntry(noArgs, entry, target, &exception);
    // A null entry selects the runtime's own invoke. Both calls must have the same effect, hence
    // two "noargs;" in the log.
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

// A direct entry is called as (target, exception slot) and its result read from the return
// register: methods of another form (parameters, static, a value-type result other than a boolean)
// get none and go through the runtime's invoke.
TEST(MonoInvocation, DirectEntriesOnlyForTheFormTheyAreCalledIn)
{
    // Stays on for the whole table, since with direct calls off GetDirectEntry gives null and the
    // rows that expect an entry would fail.
    SetDirectCallsEnabled(true);
    struct Case
    {
        const char* method;
        int parameters;
        bool hasEntry;
    };
    const Case cases[] = {
        {"NoArgs", 0, true},     {"GiveBool", 0, true}, {"GiveString", 0, true}, {"TakeInt", 1, false},
        {"Two", 2, false},       {"Echo", 1, false},    {"GiveVector", 0, false}, {"GiveInt", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDirectEntry(Method(c.method, c.parameters)) != nullptr, c.hasEntry) << c.method;
    MonoObject* exception = nullptr;
    MonoObject* given = InvokeWithDirectEntry(Method("GiveString", 0), GetDirectEntry(Method("GiveString", 0)),
                                              NewInvocation(), &exception);
    // Switched off before the ASSERT below, so that a failure there can't leave it on.
    SetDirectCallsEnabled(false);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(ManagedStringToStdString((MonoString*)given), "given");
}

namespace
{
// Lets a static script method describe the array: element type, dimensions and sum of the
// elements. An array is a reference, so args holds the object itself and not its address. If the
// method throws, the text becomes "exception", so the caller's comparison fails instead of reading
// a missing result.
std::string ShapeOf(MonoArray* array)
{
    MonoClass* shape = GetMonoManager().FindClass("ArrayShape", "Fixtures");
    void* args[1] = {array};
    MonoObject* exception = nullptr;
    MonoObject* text = mono_runtime_invoke(mono_class_get_method_from_name(shape, "Of", 1), nullptr, args, &exception);
    return exception == nullptr ? ManagedStringToStdString((MonoString*)text) : "exception";
}
} // namespace

TEST(MonoConversions, ArraysComeFromBuffersOrWithHigherRank)
{
    const float values[3] = {1.5f, -2.0f, 3.25f};
    // 1.5 - 2 + 3.25 = 2.75: the sum shows that the values were copied, not only that the length
    // is right.
    EXPECT_EQ(ShapeOf(NewManagedArrayFromBuffer(values, 3, mono_get_single_class())), "Single[] 3 sum 2.75");
    EXPECT_EQ(ShapeOf(NewManagedArrayFromBuffer(nullptr, 5, mono_get_single_class())), "Single[] 0 sum 0") << "no source";
    // A negative count gives an empty array, as a missing source does. The arrays of higher rank
    // below return null for a negative dimension instead.
    EXPECT_EQ(ShapeOf(NewManagedArrayFromBuffer(values, -1, mono_get_single_class())), "Single[] 0 sum 0");
    const uint8_t bytes[2] = {200, 7};
    // 200 + 7 = 207 holds only if the bytes are read as unsigned; as signed values they would add
    // up to -49.
    EXPECT_EQ(ShapeOf(NewManagedArrayFromBuffer(bytes, 2, mono_get_byte_class())), "Byte[] 2 sum 207");

    // Different dimensions would reveal a swapped order, and the sum of 0 shows that the elements
    // start out zeroed.
    EXPECT_EQ(ShapeOf(NewManagedArray2D(2, 3, mono_get_int32_class())), "Int32[,] 2x3 sum 0");
    EXPECT_EQ(ShapeOf(NewManagedArray3D(4, 1, 2, mono_get_single_class())), "Single[,,] 4x1x2 sum 0");
    // A dimension of 0 is valid and yields a real, empty array; only the negative one below is
    // refused.
    EXPECT_EQ(ShapeOf(NewManagedArray2D(0, 5, mono_get_int32_class())), "Int32[,] 0x5 sum 0");
    EXPECT_EQ(NewManagedArray2D(-1, 5, mono_get_int32_class()), nullptr);
    EXPECT_EQ(NewManagedArray3D(1, 1, 1, nullptr), nullptr);
}

TEST(MonoConversions, BoxedTruthAndEngineClasses)
{
    mono_bool yes = 1, no = 0;
    int32_t one = 1;
    EXPECT_TRUE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &yes)));
    EXPECT_FALSE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_boolean_class(), &no)));
    EXPECT_FALSE(IsBoxedTrue(mono_value_box(mono_domain_get(), mono_get_int32_class(), &one))) << "not a Boolean";
    EXPECT_FALSE(IsBoxedTrue(nullptr));

    MonoManager& manager = GetMonoManager();
    struct
    {
        MonoClass* klass;
        // Expected to be true only for classes of the engine assembly that are neither
        // MonoBehaviour nor derived from it. Engine value types count too; script classes, core
        // library classes and null do not.
        bool engineNonBehaviour;
        const char* what;
    } cases[] = {
        {manager.ClassIDToManagedClass(CLASS_TextAsset), true, "an engine wrapper class"},
        {GetMonoCommonClasses().vector3, true, "an engine value type"},
        {GetMonoCommonClasses().monoBehaviour, false, "MonoBehaviour itself"},
        {InvocationClass(), false, "a script behaviour"},
        {manager.FindClass("TrackedProbe", "Fixtures"), false, "a script class outside the engine"},
        {mono_get_string_class(), false, "a class of the core library"},
        {nullptr, false, "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsEngineNonBehaviourClass(c.klass), c.engineNonBehaviour) << c.what;
}

TEST(MonoConversions, TrackedRecordKeepsOneWrapperBoundToIt)
{
    struct Record
    {
        // Must stay the first member: GetOrCreateTrackedWrapper gets only the record's address and
        // keeps the GC handle at its start. It begins as 0, meaning that no wrapper exists yet.
        uint32_t wrapperHandle = 0;
        int payload = 7;
    } record;
    MonoClass* probe = GetMonoManager().FindClass("TrackedProbe", "Fixtures");
    EXPECT_EQ(GetOrCreateTrackedWrapper(nullptr, probe), nullptr);
    MonoObject* wrapper = GetOrCreateTrackedWrapper(&record, probe);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(record.wrapperHandle, 0u);
    EXPECT_EQ(mono_gchandle_get_target(record.wrapperHandle), wrapper);
    void* bound = nullptr;
    mono_field_get_value(wrapper, mono_class_get_field_from_name(probe, "m_Ptr"), &bound);
    // The link runs both ways: the record holds a handle to the wrapper, and the wrapper's m_Ptr
    // holds the record's address.
    EXPECT_EQ(bound, &record);
    EXPECT_EQ(GetOrCreateTrackedWrapper(&record, probe), wrapper) << "one wrapper per record";
    // The record lives on the stack and nothing else releases its handle, so it is freed here by
    // hand.
    mono_gchandle_free(record.wrapperHandle);
}

