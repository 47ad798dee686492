// Starts the engine and the scripting runtime once for a test process.
#include "Tests/Managed/ManagedTestRuntime.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/tokentype.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
bool gStarted = false;
std::string gBundle;

std::string EnvOr(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

void CopyWithSymbols(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    std::error_code ignored;
    fs::copy_file(from + ".mdb", to + ".mdb", fs::copy_options::overwrite_existing, ignored);
}
} // namespace

MonoImage* GetTestEngineImage()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager ? manager->GetEngineImage() : nullptr;
}

MonoImage* GetTestAssemblyImage()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager && manager->GetAssemblyNames().size() > 2
               ? manager->GetAssemblyImage(static_cast<int>(manager->GetAssemblyNames().size()) - 1)
               : nullptr;
}

const std::string& GetTestBundleFolder()
{
    return gBundle;
}

void RemoveTestBundleFolder()
{
    std::error_code ignored;
    if (!gBundle.empty())
        std::filesystem::remove_all(gBundle, ignored);
}

bool StartManagedTestRuntime(const std::string& testAssembly)
{
    std::vector<std::string> assemblies;
    if (!testAssembly.empty())
        assemblies.push_back(testAssembly);
    return StartManagedTestRuntime(assemblies);
}

bool StartManagedTestRuntime(const std::vector<std::string>& assemblies)
{
    if (gStarted)
        return GetTestEngineImage() != nullptr;
    gStarted = true;
    namespace fs = std::filesystem;
    std::string built = EnvOr("TALMAR_BINARY_DIR", TALMAR_TEST_BINARY_DIR) + "/Data/Managed";
    gBundle = (fs::temp_directory_path() / ("talmar-managed-tests-" + std::to_string(getpid()))).string();
    fs::create_directories(gBundle + "/Managed");
    CopyWithSymbols(built + "/TalmarEngine.dll", gBundle + "/Managed/TalmarEngine.dll");
    // The script dialect's runtime library, which test assemblies reference.
    if (fs::exists(built + "/TalmarScript.Lang.dll"))
        CopyWithSymbols(built + "/TalmarScript.Lang.dll", gBundle + "/Managed/TalmarScript.Lang.dll");
    std::vector<std::string> names = {"TalmarEngine.dll", ""};
    for (const std::string& assembly : assemblies)
    {
        std::string file = fs::path(assembly).filename().string();
        CopyWithSymbols(assembly, gBundle + "/Managed/" + file);
        names.push_back(file);
    }
    SetApplicationBaseFolder(gBundle);

    InitializeEngineNoGraphics();
    SetManagerInContext(ManagerContext::kDelayedCallManager, NewObject<DelayedCallManager>());
    // Scripts run in a playing world, as in the player (Destroy refuses to work otherwise), and the
    // engine calls them through their direct entries, as the player's module registration asks.
    SetIsWorldPlaying(true);
    SetDirectCallsEnabled(true);
    if (!InitializeMonoRuntime({gBundle + "/Managed"}, gBundle + "/Managed"))
        return false;
    MonoManager* manager = NewObject<MonoManager>();
    manager->SetAssemblyNames(names);
    manager->AwakeAfterLoad(kDidLoadFromDisk);
    // Stack traces show paths relative to the source tree.
    if (MonoMethod* setFolder = manager->FindEngineMethod("StackTraceUtility", "SetProjectFolder"))
    {
        std::string folder = EnvOr("TALMAR_SOURCE_DIR", TALMAR_TEST_SOURCE_DIR) + "/";
        void* args[1] = {NewManagedString(folder.c_str())};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(setFolder, nullptr, args, &exception);
    }
    return GetTestEngineImage() != nullptr;
}

std::string DescribeManagedException(MonoObject* exception)
{
    MonoMethod* extract = GetMonoCommonClasses().extractStringFromException;
    if (extract != nullptr)
    {
        MonoString* message = nullptr;
        MonoString* trace = nullptr;
        void* args[3] = {exception, &message, &trace};
        MonoObject* inner = nullptr;
        mono_runtime_invoke(extract, nullptr, args, &inner);
        if (inner == nullptr)
            return ManagedStringToStdString(message) + "\n" + ManagedStringToStdString(trace);
    }
    MonoObject* inner = nullptr;
    return ManagedStringToStdString(mono_object_to_string(exception, &inner));
}

namespace
{
// One managed test method run as a GoogleTest test: a fresh instance for an instance method, and a
// failure with the exception's message and stack trace when it throws.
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
} // namespace

int RegisterManagedTests(MonoImage* image, MonoClass* testAttribute, const char* suitePrefix)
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
            std::string suite = std::string(suitePrefix) + "." + mono_class_get_name(klass);
            std::string name = mono_method_get_name(method);
            testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [klass, method]() -> testing::Test* { return new ManagedTest(klass, method); });
            count++;
        }
    }
    return count;
}
