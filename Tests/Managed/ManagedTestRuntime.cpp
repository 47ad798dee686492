// Starts the scripting runtime once for a test process.
#include "Tests/Managed/ManagedTestRuntime.h"

#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstdlib>
#include <vector>

namespace
{
std::vector<MonoImage*> gImages;
bool gStarted = false;

std::string EnvOr(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}
} // namespace

MonoImage* LoadTestAssembly(const std::string& path)
{
    MonoAssembly* assembly = mono_domain_assembly_open(mono_get_root_domain(), path.c_str());
    return assembly ? mono_assembly_get_image(assembly) : nullptr;
}

MonoImage* GetTestEngineImage()
{
    return gImages.empty() ? nullptr : gImages[0];
}

bool StartManagedTestRuntime()
{
    if (gStarted)
        return GetTestEngineImage() != nullptr;
    gStarted = true;
    std::string managed = EnvOr("TALMAR_BINARY_DIR", TALMAR_TEST_BINARY_DIR) + "/Data/Managed";
    if (!InitializeMonoRuntime({managed}, managed))
        return false;
    MonoImage* engine = LoadTestAssembly(managed + "/TalmarEngine.dll");
    if (engine == nullptr)
        return false;
    gImages.push_back(engine);
    SetScriptImageList(&gImages);
    SetEngineImage(engine);
    FillCommonClasses(engine, mono_class_from_name(engine, "TalmarEngine", "MonoBehaviour"),
                      EnvOr("TALMAR_SOURCE_DIR", TALMAR_TEST_SOURCE_DIR));
    return true;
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
