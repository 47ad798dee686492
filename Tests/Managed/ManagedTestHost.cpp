// The managed test host: starts the runtime once, loads the test assembly and registers every
// method marked [TalmarTests.Test] as its own GoogleTest test (and so its own ctest test). A test
// fails with the exception's message and managed stack trace.
#include "Tests/Managed/ManagedTestRuntime.h"

#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/tokentype.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// ---- internal calls of TalmarTests.Native ----
int gDestructorsRun = 0;
struct DestructorProbe
{
    std::string text = "alive";
    ~DestructorProbe() { gDestructorsRun++; }
};
int gFakeNative = 0;

void Native_BindWrapper(MonoObject* wrapper, int instanceID)
{
    SetWrapperFields(wrapper, instanceID, &gFakeNative);
}
void Native_KillWrapper(MonoObject* wrapper)
{
    SetWrapperFields(wrapper, 0, nullptr);
}
int Native_RaiseNullReference()
{
    DestructorProbe probe;
    RaiseNullReferenceException();
    return 0;
}
int Native_RaiseTalmarException(MonoString* message)
{
    DestructorProbe probe;
    std::string text = ManagedStringToStdString(message);
    RaiseTalmarExceptionFormat("%s", text.c_str());
    return 0;
}
int Native_RaiseIndexOutOfRange(int length)
{
    std::string text((size_t)length, 'x');
    RaiseIndexOutOfRangeExceptionFormat("%s", text.c_str());
    return 0;
}
int Native_DestructorsRun()
{
    return gDestructorsRun;
}
MonoString* Native_RoundTripString(MonoString* s)
{
    return NewManagedString(ManagedStringToStdString(s).c_str());
}
MonoArray* Native_ToUtf8(MonoString* s)
{
    std::string bytes = ManagedStringToStdString(s);
    MonoArray* array = NewManagedArray(mono_get_byte_class(), bytes.size());
    if (!bytes.empty())
        std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.data(), bytes.size());
    return array;
}

void AddTestInternalCalls()
{
    AddInternalCall("TalmarTests.Native::BindWrapper", (const void*)&Native_BindWrapper);
    AddInternalCall("TalmarTests.Native::KillWrapper", (const void*)&Native_KillWrapper);
    AddInternalCall("TalmarTests.Native::RaiseNullReference", (const void*)&Native_RaiseNullReference);
    AddInternalCall("TalmarTests.Native::RaiseTalmarException", (const void*)&Native_RaiseTalmarException);
    AddInternalCall("TalmarTests.Native::RaiseIndexOutOfRange", (const void*)&Native_RaiseIndexOutOfRange);
    AddInternalCall("TalmarTests.Native::DestructorsRun", (const void*)&Native_DestructorsRun);
    AddInternalCall("TalmarTests.Native::RoundTripString", (const void*)&Native_RoundTripString);
    AddInternalCall("TalmarTests.Native::ToUtf8", (const void*)&Native_ToUtf8);
}

// ---- one managed test ----
class ManagedTest : public testing::Test
{
public:
    ManagedTest(MonoClass* klass, MonoMethod* method) : m_Class(klass), m_Method(method) {}
    void TestBody() override
    {
        MonoObject* instance = nullptr;
        if (mono_signature_is_instance(mono_method_signature(m_Method)))
        {
            instance = mono_object_new(mono_domain_get(), m_Class);
            mono_runtime_object_init(instance);
        }
        MonoObject* exception = nullptr;
        mono_runtime_invoke(m_Method, instance, nullptr, &exception);
        if (exception != nullptr)
            FAIL() << DescribeManagedException(exception);
    }

private:
    MonoClass* m_Class;
    MonoMethod* m_Method;
};

int RegisterManagedTests(MonoImage* image, MonoClass* testAttribute)
{
    int count = 0;
    int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row < rows; row++) // row 0 is <Module>
    {
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | (uint32_t)(row + 1));
        if (klass == nullptr)
            continue;
        void* iter = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iter))
        {
            MonoCustomAttrInfo* attrs = mono_custom_attrs_from_method(method);
            bool isTest = attrs && mono_custom_attrs_has_attr(attrs, testAttribute);
            if (attrs)
                mono_custom_attrs_free(attrs);
            if (!isTest)
                continue;
            std::string suite = std::string("Managed.") + mono_class_get_name(klass);
            std::string name = mono_method_get_name(method);
            testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [klass, method]() -> testing::Test* { return new ManagedTest(klass, method); });
            count++;
        }
    }
    return count;
}
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AddTestInternalCalls();
    if (!StartManagedTestRuntime())
    {
        fprintf(stderr, "The scripting runtime or the engine assembly could not be started\n");
        return 1;
    }
    const char* path = argc > 1 ? argv[1] : TALMAR_MANAGED_TEST_ASSEMBLY;
    MonoImage* tests = LoadTestAssembly(path);
    MonoClass* testAttribute = tests ? mono_class_from_name(tests, "TalmarTests", "TestAttribute") : nullptr;
    if (testAttribute == nullptr)
    {
        fprintf(stderr, "No test assembly at %s\n", path);
        return 1;
    }
    RegisterManagedTests(tests, testAttribute);
    return RUN_ALL_TESTS();
}
