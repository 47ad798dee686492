// Start-up and shutdown of the embedded scripting runtime.
#include "Runtime/Mono/MonoRuntime.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/ManagedBehaviourPass.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

// Defined by every sanitizer runtime (AddressSanitizer, ThreadSanitizer, UBSan); null without one.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace
{
std::vector<std::string> gSearchPaths;
enum class RuntimeState
{
    kNotStarted,
    kRunning,
    kFailed,
    kShutDown
};
RuntimeState gState = RuntimeState::kNotStarted;

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

mono_bool PlatformAssemblyCallback(const char* imageName)
{
    return IsPlatformAssembly(imageName) ? 1 : 0;
}

// Engine objects hold their wrappers through strong handles; a released wrapper no longer reaches
// its native object.
uint32_t CreateStrongWrapperHandle(ScriptingObjectPtr wrapper)
{
    return mono_gchandle_new((MonoObject*)wrapper, 1); // pinned: the engine keeps the raw pointer
}

void ReleaseWrapper(ScriptingObjectPtr wrapper, uint32_t handle)
{
    if (wrapper != nullptr)
        SetWrapperFields((MonoObject*)wrapper, GetWrapperInstanceID((MonoObject*)wrapper), nullptr);
    if (handle != 0)
        mono_gchandle_free(handle);
}

// Under a sanitizer, faults in engine code are the sanitizer's to report. The just-in-time compiler
// turns faults in managed code into null-reference exceptions through its own SIGSEGV and SIGBUS
// handlers, and reports any other fault with its crash dumper, in place of the sanitizer's report.
// So the compiler is told to emit explicit null checks, and the handlers that were there before the
// runtime started (the sanitizer's) are put back once it has. The signals the runtime suspends
// threads with for a collection stay the runtime's.
class SanitizerFaultHandlers
{
public:
    SanitizerFaultHandlers()
    {
        if (__sanitizer_print_stack_trace == nullptr)
            return;
        m_Active = true;
        const char* debug = std::getenv("MONO_DEBUG");
        if (debug == nullptr || *debug == '\0')
            setenv("MONO_DEBUG", "explicit-null-checks", 1);
        else if (std::strstr(debug, "explicit-null-checks") == nullptr)
            setenv("MONO_DEBUG", (std::string(debug) + ",explicit-null-checks").c_str(), 1);
        sigaction(SIGSEGV, nullptr, &m_Segv);
        sigaction(SIGBUS, nullptr, &m_Bus);
    }

    void RestoreAfterStart()
    {
        if (!m_Active)
            return;
        sigaction(SIGSEGV, &m_Segv, nullptr);
        sigaction(SIGBUS, &m_Bus, nullptr);
    }

private:
    bool m_Active = false;
    struct sigaction m_Segv = {};
    struct sigaction m_Bus = {};
};
} // namespace

bool InitializeMonoRuntime(const std::vector<std::string>& searchPaths, const std::string& configFolder)
{
    if (gState != RuntimeState::kNotStarted)
        return gState == RuntimeState::kRunning;

    for (size_t i = 0; i < searchPaths.size(); i++)
        PrintConsole("Mono path[%d] = '%s'\n", (int)i, searchPaths[i].c_str());

    // The class library ships with the runtime here, not in the bundle: the runtime's own folders
    // serve unless the first search path carries a class library of its own.
    if (!searchPaths.empty() && FileExists(searchPaths[0] + "/mono/4.5/mscorlib.dll"))
        mono_set_dirs(searchPaths[0].c_str(), configFolder.c_str());

    std::string joined;
    for (size_t i = 0; i < searchPaths.size(); i++)
    {
        if (i > 0)
            joined += ":";
        joined += searchPaths[i];
    }
    mono_set_assemblies_path(joined.c_str());
    gSearchPaths = searchPaths;

    mono_config_parse(nullptr);
    // Line numbers in script stack traces come from the assemblies' symbol files.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);

    // Threads the engine attaches to the runtime (the loading thread reading script components,
    // threads of the script API) go back to waiting in native code without telling the runtime.
    // Only the signal-based suspend stops such threads for a collection; under the cooperative and
    // hybrid ones a collection waits for them forever.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 1);
    SanitizerFaultHandlers faultHandlers;
    MonoDomain* domain = mono_jit_init_version("Talmar Root Domain", "v4.0.30319");
    faultHandlers.RestoreAfterStart();
    if (domain == nullptr)
    {
        gState = RuntimeState::kFailed;
        return false;
    }
    mono_thread_set_main(mono_thread_current());
    mono_security_set_core_clr_platform_callback(&PlatformAssemblyCallback);
    gState = RuntimeState::kRunning;
    ScriptingObjectHooks hooks;
    hooks.createStrongHandle = &CreateStrongWrapperHandle;
    hooks.releaseWrapper = &ReleaseWrapper;
    SetScriptingObjectHooks(hooks);
    // Every binding group of the program joins the list before the root domain registers it.
    RegisterAllInternalCallGroups();
    RegisterInternalCalls();
    return true;
}

void CleanupMonoRuntime()
{
    if (gState != RuntimeState::kRunning)
        return;
    RemoveManagedBehaviourPasses();
    mono_runtime_set_shutting_down();
    mono_jit_cleanup(mono_get_root_domain());
    gState = RuntimeState::kShutDown;
}

bool IsMonoRuntimeInitialized()
{
    return gState == RuntimeState::kRunning;
}

const std::vector<std::string>& GetMonoSearchPaths()
{
    return gSearchPaths;
}

bool IsPlatformAssembly(const char* path)
{
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '\\')
            c = '/';
    std::string folder = DeleteLastPathNameComponent(p);
    bool platform = false;
    for (const std::string& searchPath : gSearchPaths)
        if (folder == searchPath)
            platform = true;
    if (platform)
        PrintConsole("Platform assembly: %s (this message is harmless)\n", path ? path : "");
    else
        PrintConsole("Non platform assembly: %s (this message is harmless)\n", path ? path : "");
    return platform;
}
