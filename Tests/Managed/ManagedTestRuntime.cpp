// Starts the engine and the scripting runtime once for a test process.
#include "Tests/Managed/ManagedTestRuntime.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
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

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
// Copies the engine assembly and the given test assemblies into a temporary folder named after the
// process, starts the engine without graphics and the runtime on that folder, then turns marked
// managed methods into GoogleTest tests. The start has to come first, because the image getters
// and the class lookup read the mono manager it creates. Registration then needs the test image
// and must be done before GoogleTest runs. The order of the assembly list is shared knowledge: the
// lookups rely on the positions the start gave it.
bool gStarted = false;
std::string gBundle;

std::string EnvOr(const char* name, const char* fallback)
{
    // A variable that is set but empty counts as unset and gives the fallback.
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

void CopyWithSymbols(const std::string& from, const std::string& to)
{
    namespace fs = std::filesystem;
    // A failed copy of the assembly throws, while the .mdb symbol file may be missing: its error
    // goes into a code nobody reads.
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
    // The last name is the test assembly, as callers list it after those it depends on. With five
    // assemblies given there are seven names and the answer is index 6; with none given there are
    // two names and the answer is null.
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
    // Does nothing before a start has named the folder. A failed removal is ignored, so it cannot
    // change the test result.
    std::error_code ignored;
    if (!gBundle.empty())
        std::filesystem::remove_all(gBundle, ignored);
}

bool StartManagedTestRuntime(const std::string& testAssembly)
{
    std::vector<std::string> assemblies;
    // An empty path starts the engine alone, and GetTestAssemblyImage then answers null.
    if (!testAssembly.empty())
        assemblies.push_back(testAssembly);
    return StartManagedTestRuntime(assemblies);
}

bool StartManagedTestRuntime(const std::vector<std::string>& assemblies)
{
    // A later call ignores its assemblies and only reports whether the engine image is there. The
    // flag is set before any work, so a failed start is not tried again.
    if (gStarted)
        return GetTestEngineImage() != nullptr;
    gStarted = true;
    namespace fs = std::filesystem;
    std::string built = EnvOr("TALMAR_BINARY_DIR", TALMAR_TEST_BINARY_DIR) + "/Data/Managed";
    // The process ID keeps test processes that run at the same time, as under ctest, out of each
    // other's folders.
    gBundle = (fs::temp_directory_path() / ("talmar-managed-tests-" + std::to_string(getpid()))).string();
    fs::create_directories(gBundle + "/Managed");
    CopyWithSymbols(built + "/TalmarEngine.dll", gBundle + "/Managed/TalmarEngine.dll");
    // The script dialect's runtime library, which test assemblies reference.
    if (fs::exists(built + "/TalmarScript.Lang.dll"))
        CopyWithSymbols(built + "/TalmarScript.Lang.dll", gBundle + "/Managed/TalmarScript.Lang.dll");
    // Two entries always precede the given assemblies, which therefore begin at index 2.
    // GetTestAssemblyImage and AssemblyOfScriptClass depend on that number.
    std::vector<std::string> names = {"TalmarEngine.dll", ""};
    for (const std::string& assembly : assemblies)
    {
        // Only the file name is kept and the folder is flat, so the assemblies given must differ
        // in file name.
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
    // On failure the copied folder stays on disk; the caller removes it with
    // RemoveTestBundleFolder.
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
        // Receives anything the managed method throws, so a failure here affects only the paths in
        // traces and not the start.
        MonoObject* exception = nullptr;
        mono_runtime_invoke(setFolder, nullptr, args, &exception);
    }
    return GetTestEngineImage() != nullptr;
}

std::string AssemblyOfScriptClass(const std::string& nameSpace, const std::string& className)
{
    const std::vector<std::string>& names = GetMonoManager().GetAssemblyNames();
    // Skips the two leading entries and takes the first match in list order: a class found at both
    // index 3 and index 6 is taken from 3. A class found nowhere is attributed to the last
    // assembly.
    for (size_t i = 2; i < names.size(); ++i)
        if (MonoImage* image = GetMonoManager().GetAssemblyImage(static_cast<int>(i)))
            if (mono_class_from_name(image, nameSpace.c_str(), className.c_str()) != nullptr)
                return names[i];
    return names.size() > 2 ? names.back() : std::string();
}

std::string DescribeManagedException(MonoObject* exception)
{
    MonoMethod* extract = GetMonoCommonClasses().extractStringFromException;
    if (extract != nullptr)
    {
        MonoString* message = nullptr;
        MonoString* trace = nullptr;
        // The method fills in message and trace through the addresses passed here. If it throws
        // itself, or does not exist, the exception's own ToString is used below.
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
// failure with the exception's message and stack trace when it throws. The class's tear-down
// method (null for none) runs after it in any case.
class ManagedTest : public testing::Test
{
public:
    ManagedTest(MonoClass* klass, MonoMethod* method, MonoMethod* tearDown, bool sweepGameObjects)
        : m_Class(klass), m_Method(method), m_TearDown(tearDown), m_SweepGameObjects(sweepGameObjects)
    {
    }
    void TestBody() override
    {
        // IDs are noted instead of pointers, since an object may be destroyed during the test.
        // They are sorted for the binary search in the sweep.
        std::vector<int> before;
        Object::FindAllDerivedObjects(ClassID(GameObject), &before);
        std::sort(before.begin(), before.end());
        MonoObject* instance = nullptr;
        if (mono_signature_is_instance(mono_method_signature(m_Method)))
        {
            instance = mono_object_new(mono_domain_get(), m_Class);
            mono_runtime_object_init(instance);
        }
        MonoObject* exception = nullptr;
        mono_runtime_invoke(m_Method, instance, nullptr, &exception);
        // ADD_FAILURE does not leave the function, so tear-down and sweep still run after a failed
        // test.
        if (exception != nullptr)
            ADD_FAILURE() << DescribeManagedException(exception);
        if (m_TearDown != nullptr)
        {
            // Cleared so that the test's own exception cannot be reported again as the
            // tear-down's.
            exception = nullptr;
            mono_runtime_invoke(m_TearDown, nullptr, nullptr, &exception);
            if (exception != nullptr)
                ADD_FAILURE() << "tear-down: " << DescribeManagedException(exception);
        }
        // Comes after the tear-down, which may still use the test's objects.
        if (m_SweepGameObjects)
            DestroyGameObjectsMadeSince(before);
    }

    // The scene is the process's one: the game objects a test made (cameras, lights, colliders the
    // render and physics managers list) go with it, so the next test starts from the same scene.
    static void DestroyGameObjectsMadeSince(const std::vector<int>& before)
    {
        // With 3 and 7 noted before and 3, 7 and 12 found now, only 12 is destroyed.
        std::vector<int> now;
        Object::FindAllDerivedObjects(ClassID(GameObject), &now);
        for (int id : now)
            if (!std::binary_search(before.begin(), before.end(), id))
                if (Object* made = Object::IDToPointer(id)) // a parent's destruction may have taken it
                    DestroyObjectImmediate(made);
    }

private:
    MonoClass* m_Class;
    MonoMethod* m_Method;
    MonoMethod* m_TearDown;
    bool m_SweepGameObjects;
};

bool HasAttribute(MonoMethod* method, MonoClass* attribute)
{
    // Lets a test assembly without a TearDownAttribute class simply have no tear-downs.
    if (attribute == nullptr)
        return false;
    MonoCustomAttrInfo* attrs = mono_custom_attrs_from_method(method);
    const bool has = attrs && mono_custom_attrs_has_attr(attrs, attribute);
    if (attrs)
        mono_custom_attrs_free(attrs);
    return has;
}

// The class's static method marked [TearDown], or null.
MonoMethod* FindTearDown(MonoClass* klass, MonoClass* tearDownAttribute)
{
    void* iter = nullptr;
    // The first static match wins; a marked instance method is passed over, because the tear-down
    // is invoked without an object.
    while (MonoMethod* method = mono_class_get_methods(klass, &iter))
        if (HasAttribute(method, tearDownAttribute) && !mono_signature_is_instance(mono_method_signature(method)))
            return method;
    return nullptr;
}
} // namespace

int RegisterManagedTests(MonoImage* image, MonoClass* testAttribute, const char* suitePrefix,
                         bool sweepGameObjects)
{
    // Looked up beside the test attribute, in the same image and namespace.
    MonoClass* tearDownAttribute = mono_class_from_name(mono_class_get_image(testAttribute),
                                                        mono_class_get_namespace(testAttribute), "TearDownAttribute");
    int count = 0;
    int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 1; row < rows; row++) // row 0 is <Module>
    {
        // Table rows count from 0 here but tokens from 1: with three rows, rows 1 and 2 give
        // tokens 0x02000002 and 0x02000003.
        MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | (uint32_t)(row + 1));
        if (klass == nullptr)
            continue;
        MonoMethod* tearDown = FindTearDown(klass, tearDownAttribute);
        void* iter = nullptr;
        while (MonoMethod* method = mono_class_get_methods(klass, &iter))
        {
            if (!HasAttribute(method, testAttribute))
                continue;
            // The namespace is left out, so classes of the same name in two namespaces share a
            // suite.
            std::string suite = std::string(suitePrefix) + "." + mono_class_get_name(klass);
            std::string name = mono_method_get_name(method);
            // The factory runs when the test does, long after this loop, so it captures its values
            // by copy. GoogleTest deletes the object it returns.
            testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [klass, method, tearDown, sweepGameObjects]() -> testing::Test*
                                  { return new ManagedTest(klass, method, tearDown, sweepGameObjects); });
            count++;
        }
    }
    return count;
}
