// Start-up and per-input call of the game-replies fuzzer.
#include "fuzz/GameReplies/GameRepliesFuzzHost.h"

#include "Tests/Managed/ManagedTestRuntime.h"
#include "Tests/Support/GameBundleTags.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Starts the scripting runtime once, then passes each input as a managed byte array to the Read
// method of GameRepliesFuzz and aborts on an exception or a non-empty result. gHost keeps what
// later calls need: whether a start was tried, whether it worked, the folder to remove and the
// method to invoke. The managed side calls back through two internal calls, one adding a script to
// a game object, the other taking the messages gathered in gLog.
struct Host
{
    bool started = false;
    bool ok = false;
    std::string home; // the preferences' folder
    MonoMethod* read = nullptr;
};
Host gHost;

// What was logged since the managed side last asked (the readers' lines, which it checks).
std::mutex gLogMutex;
// Filled by the log handler and emptied by Host_TakeLog, both under gLogMutex.
std::vector<std::string> gLog;

// The managed caller gets null when the holder is not a game object or the component could not be
// added.
MonoObject* Host_AddScript(MonoObject* holder, MonoString* nameSpace, MonoString* className)
{
    auto* object = static_cast<Object*>(GetCachedNativePointerChecked(holder));
    if (object == nullptr || !object->IsDerivedFrom(CLASS_GameObject))
        return nullptr;
    const std::string space = ManagedStringToStdString(nameSpace);
    const std::string name = ManagedStringToStdString(className);
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(name, space, AssemblyOfScriptClass(space, name));
    script->Rebuild();
    std::string error;
    auto* behaviour = static_cast<MonoBehaviour*>(
        AddComponentToGameObject(*static_cast<Talmar::GameObject*>(object), CLASS_MonoBehaviour, script, &error));
    return behaviour != nullptr ? behaviour->GetInstance() : nullptr;
}

MonoArray* Host_TakeLog()
{
    std::vector<std::string> lines;
    {
        // Held for the swap only. The managed strings are made after it is released, so a message
        // logged by this thread in the meantime does not meet a mutex the thread already holds.
        std::lock_guard<std::mutex> lock(gLogMutex);
        lines.swap(gLog);
    }
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        mono_array_setref(array, i, StdStringToManagedString(lines[i]));
    return array;
}

// The UTF-16 bit is masked off for the message, so selector byte 0x85 is printed as reader 5; an
// empty input has no selector and is printed as -1.
[[noreturn]] void Fail(const std::string& what, const std::uint8_t* data, size_t size)
{
    std::fprintf(stderr, "game replies fuzz: reader %d, %zu bytes: %s\n", size > 0 ? data[0] & 0x7f : -1, size,
                 what.c_str());
    std::abort();
}

// Called by the exit handler and by ExitGameRepliesFuzzHost; a folder that is already gone is not
// an error.
void RemoveHome()
{
    std::error_code ignored;
    if (!gHost.home.empty())
        std::filesystem::remove_all(gHost.home, ignored);
}

// Each failing step prints its reason and returns false, and the later steps rely on the earlier
// ones: the fuzz class can be looked up only once its assembly is loaded.
bool Start()
{
    namespace fs = std::filesystem;
    // The preferences the readers store (an accepted login) go to a folder of this process.
    gHost.home = (fs::temp_directory_path() / ("talmar-game-replies-fuzz-" + std::to_string(getpid()))).string();
    std::error_code error;
    fs::create_directories(gHost.home, error);
    // Set before the runtime starts, so code that reads these variables during start-up already
    // finds this folder.
    setenv("XDG_DATA_HOME", gHost.home.c_str(), 1);
    setenv("XDG_CACHE_HOME", gHost.home.c_str(), 1);
    std::atexit(&RemoveHome);
    std::atexit(&RemoveTestBundleFolder);
    AddInternalCall("TalmarFuzz.Host::AddScript", (const void*)&Host_AddScript);
    AddInternalCall("TalmarFuzz.Host::TakeLog", (const void*)&Host_TakeLog);
    const std::vector<std::string> assemblies = {
        TALMAR_GAME_BUNDLE_DATA "/Managed/Assembly-CSharp-firstpass.dll",
        TALMAR_GAME_BUNDLE_DATA "/Managed/Assembly-CSharp.dll",
        TALMAR_GAME_BUNDLE_DATA "/Managed/Assembly-TalmarScript-firstpass.dll",
        TALMAR_GAME_BUNDLE_DATA "/Managed/Assembly-TalmarScript.dll",
        TALMAR_GAME_REPLIES_FUZZ_ASSEMBLY,
    };
    if (!StartManagedTestRuntime(assemblies))
    {
        std::fprintf(stderr, "game replies fuzz: the scripting runtime or an assembly could not be started\n");
        return false;
    }
    if (!LoadGameBundleTags(TALMAR_GAME_BUNDLE_DATA "/mainData"))
    {
        std::fprintf(stderr, "game replies fuzz: no TagManager in %s/mainData\n", TALMAR_GAME_BUNDLE_DATA);
        return false;
    }
    // Every message is kept for the managed side and off the console: damaged replies are expected.
    AddLogEntryHandler([](const LogEntry& entry) {
        std::lock_guard<std::mutex> lock(gLogMutex);
        gLog.emplace_back(entry.message);
        return false;
    });
    MonoClass* fuzz = mono_class_from_name(GetTestAssemblyImage(), "TalmarFuzz", "GameRepliesFuzz");
    MonoMethod* setup = fuzz ? mono_class_get_method_from_name(fuzz, "Setup", 0) : nullptr;
    // A missing class leaves both methods null, so the one check below covers the class and its
    // methods.
    gHost.read = fuzz ? mono_class_get_method_from_name(fuzz, "Read", 1) : nullptr;
    if (setup == nullptr || gHost.read == nullptr)
    {
        std::fprintf(stderr, "game replies fuzz: no TalmarFuzz.GameRepliesFuzz in %s\n", TALMAR_GAME_REPLIES_FUZZ_ASSEMBLY);
        return false;
    }
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(setup, nullptr, nullptr, &exception);
    // Setup reports a problem as text, and empty text means the readers are ready. The result is
    // looked at only if nothing was thrown.
    const std::string problem = exception ? DescribeManagedException(exception)
                                          : ManagedStringToStdString(reinterpret_cast<MonoString*>(result));
    if (!problem.empty())
    {
        std::fprintf(stderr, "game replies fuzz: the readers could not be set up: %s\n", problem.c_str());
        return false;
    }
    return true;
}
} // namespace

bool StartGameRepliesFuzzHost()
{
    if (!gHost.started)
    {
        // Set before the attempt, so a failed start is remembered and not repeated.
        gHost.started = true;
        gHost.ok = Start();
    }
    return gHost.ok;
}

void ReadGameRepliesInput(const std::uint8_t* data, size_t size)
{
    if (!StartGameRepliesFuzzHost())
        ExitGameRepliesFuzzHost(1);
    MonoArray* bytes = mono_array_new(mono_domain_get(), mono_get_byte_class(), size);
    if (size != 0)
        std::memcpy(mono_array_addr(bytes, std::uint8_t, 0), data, size);
    // An argument of a reference type is passed as the object pointer itself, not as the address
    // of a variable holding it.
    void* args[1] = {bytes};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(gHost.read, nullptr, args, &exception);
    if (exception != nullptr)
        Fail("the reader threw " + DescribeManagedException(exception), data, size);
    // Read answers with the rule that was broken, or with empty text when the input was handled
    // properly.
    const std::string broken = ManagedStringToStdString(reinterpret_cast<MonoString*>(result));
    if (!broken.empty())
        Fail(broken, data, size);
}

// _exit skips the atexit handlers and the flushing of stdio, so both are done by hand first.
void ExitGameRepliesFuzzHost(int code)
{
    RemoveHome();
    RemoveTestBundleFolder();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}
