// Internal calls of Application: what the player is, where its files are, level loading, quitting,
// URLs, screenshots, the log callback and objects kept across level loads. This is a phone player,
// so several answers are fixed.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ApplicationBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"

#include "Platform/Device/Settings/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWebView.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLevel.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/Screenshot.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Answers the scripting runtime's Application calls by turning managed strings and objects into
// native ones, asking the engine's managers and converting the result back. The table near the end
// pairs each script name with its function, and RegisterApplicationInternalCalls hands that table
// to the host. Many functions fetch a settings object or manager by pointer and give a neutral
// answer when it is absent. Level loading returns a managed handle that owns the native operation,
// while log forwarding runs the other way, from native code into scripts, and keeps a per-thread
// flag.
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

// Reported to scripts as it stands. Application_GetBuildTalmarVersion reads its number from the
// build settings instead, so changing this text does not change that answer.
const char* const kTalmarVersion = "3.4.1f5";

ScriptBool Application_get_isEditor() { return 0; }
ScriptBool Application_get_isWebPlayer() { return 0; }
ScriptBool Application_get_webSecurityEnabled() { return 0; }
MonoString* Application_get_webSecurityHostUrl() { return NewManagedString(""); }
int Application_get_streamedBytes() { return 0; }
// The name is ignored, so any string gives 1.0, null included. The index form below does check its
// argument.
float Application_GetStreamProgressForLevelByName(MonoString*) { return 1.0F; }
int Application_get_platform() { return GetReportedPlatform(); }
MonoString* Application_get_talmarVersion() { return NewManagedString(kTalmarVersion); }

ScriptBool Application_get_isPlaying() { return IsWorldPlaying() ? 1 : 0; }

int LevelCount()
{
    // Without build settings the count is 0, which makes the index checks further down refuse
    // every index.
    const BuildSettings* settings = GetBuildSettingsPtr();
    return settings != nullptr ? settings->GetLevelCount() : 0;
}

int Application_get_levelCount() { return LevelCount(); }
int Application_get_loadedLevel() { return GetLoadedLevelIndex(); }

// The file name of the loaded level's path without folders or extension; "" when out of range.
MonoString* Application_get_loadedLevelName()
{
    const BuildSettings* settings = GetBuildSettingsPtr();
    // The index goes to GetLevelName unchecked; with no build settings it is not used at all and
    // the answer is an empty string.
    int index = GetLoadedLevelIndex();
    // The scene's own name from the build settings, not the data file it is stored in.
    const std::string name = settings != nullptr ? settings->GetLevelName(index) : std::string();
    return NewManagedString(name.c_str());
}

ScriptBool Application_get_isLoadingLevel()
{
    // With no preload manager nothing can be in progress, so the answer is false.
    PreloadManager* preload = GetPreloadManagerPtr();
    return preload != nullptr && preload->IsLoading();
}

// Valid indices run from 0 to LevelCount() - 1. With three levels, 0, 1 and 2 pass, while 3 and -1
// are refused.
ScriptBool Application_CanStreamedLevelBeLoaded(int index) { return index >= 0 && index < LevelCount(); }
// Levels are either complete or unknown here: with three levels, index 2 gives 1.0 and index 3
// gives 0.0, never a value between.
float Application_GetStreamProgressForLevel(int index) { return index >= 0 && index < LevelCount() ? 1.0F : 0.0F; }

ScriptBool Application_CanStreamedLevelBeLoadedByName(MonoString* levelName)
{
    std::string name = ManagedStringToStdString(levelName);
    const BuildSettings* settings = GetBuildSettingsPtr();
    // The build settings are asked first, with -1 meaning the name is not listed. A miss there is
    // not final, because the native CanStreamedLevelBeLoaded still gets to decide.
    if (settings != nullptr && settings->GetLevelIndexByName(name) != -1)
        return 1;
    return CanStreamedLevelBeLoaded(name) ? 1 : 0;
}

int Application_get_internetReachability() { return GetInternetReachability(); }
int Application_get_systemLanguage() { return GetSystemLanguage(); }
int Application_get_targetFrameRate() { return GetTargetFrameRate(); }
void Application_set_targetFrameRate(int rate) { SetTargetFrameRate(rate); }

ScriptBool Application_get_runInBackground()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // Missing player settings read as false.
    return settings != nullptr && settings->runInBackground;
}
void Application_set_runInBackground(ScriptBool value)
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    bool run = value != 0;
    // Stops when the value is unchanged, so setting true twice clears the player's pause only the
    // first time.
    if (settings == nullptr || settings->runInBackground == run)
        return;
    settings->runInBackground = run;
    // Switching the option on also lifts a current pause. Switching it off only stores the setting
    // and does not pause anything here.
    if (run)
        SetPlayerPause(0);
}

int Application_get_backgroundLoadingPriority()
{
    PreloadManager* preload = GetPreloadManagerPtr();
    // 0 stands in when there is no preload manager, so a script cannot tell that case from a real
    // priority of 0.
    return preload != nullptr ? preload->GetThreadPriority() : 0;
}
void Application_set_backgroundLoadingPriority(int priority)
{
    // The number is passed on without a range check, and is dropped when there is no manager to
    // hold it.
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->SetThreadPriority(priority);
}

MonoString* Application_get_absoluteURL()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    // Calling c_str() inside the argument keeps a temporary string alive until NewManagedString
    // returns. Storing that pointer in a variable first could leave it dangling. The same holds
    // for the other getters written this way.
    return NewManagedString(settings != nullptr ? settings->GetAbsoluteURL().c_str() : "");
}
MonoString* Application_get_srcValue()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return NewManagedString(settings != nullptr ? settings->GetSrcValue().c_str() : "");
}

int Application_GetBuildTalmarVersion()
{
    const BuildSettings* settings = GetBuildSettingsPtr();
    // Returns 0 when there are no build settings.
    return settings != nullptr ? settings->GetIntVersion() : 0;
}
int Application_GetNumericTalmarVersion(MonoString* version)
{
    return ParseVersionString(ManagedStringToStdString(version));
}

MonoString* Application_get_dataPath()
{
    // The path is put together on each call from the bundle path and the folder name "Data";
    // nothing is cached.
    return NewManagedString(AppendPathName(GetBundlePath(), "Data").c_str());
}
// The folder helpers create the folders and answer "" when that fails.
MonoString* Application_get_persistentDataPath() { return NewManagedString(GetDocumentsPath().c_str()); }
MonoString* Application_get_temporaryCachePath() { return NewManagedString(GetCachesPath().c_str()); }

// Only sets a flag on the input manager and returns, so the calling script goes on running.
// Application_CancelQuit clears the same flag, and whichever of the two ran last before the flag
// is read decides.
void Application_Quit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(true);
}
void Application_CancelQuit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(false);
}

// As Object.DontDestroyOnLoad: a null or destroyed object is ignored.
void Application_DontDestroyOnLoad(MonoObject* object)
{
    // The object is passed on by instance ID rather than by pointer, and only after its native
    // side has been found.
    if (Object* o = ManagedObjectToNativeOfClass(object, CLASS_Object))
        DontDestroyOnLoad(o->GetInstanceID());
}

void Application_OpenURL(MonoString* url)
{
    // Only http and https URLs reach the system's handler; anything else opens nothing.
    OpenURL(ManagedStringToStdString(url));
}

void Application_CaptureScreenshot(MonoString* fileName)
{
    std::string name = ManagedStringToStdString(fileName);
    // The check comes before the request, so a refused name leaves no pending screenshot. The
    // script gets an error in the log rather than an exception.
    if (!IsSafeScreenshotName(name))
    {
        ErrorString(FormatString("Screenshot file name '%s' must stay inside the documents folder", name.c_str()));
        return;
    }
    RequestScreenshot(name);
}

// Runs nothing: the text is only written to the log behind a prefix, so "foo()" appears as
// "External Call: foo()".
void Application_Internal_ExternalCall(MonoString* script)
{
    std::string text = ManagedStringToStdString(script);
    ReportLogEntryString(FormatString("External Call: %s", text.c_str()), 0, __FILE__, __LINE__, kLog);
}

// A managed AsyncOperation holding one reference to the native operation (its pointer field).
MonoObject* WrapAsyncOperation(AsyncOperation* operation)
{
    // Takes over the caller's reference to the operation. On success the handle holds it; on
    // failure it is released here, so the caller must not touch the operation after a null result.
    MonoClass* klass = GetMonoCommonClasses().asyncOperation;
    // mono_object_new allocates the object without running a managed constructor, so the pointer
    // field has to be filled in by hand below.
    MonoObject* wrapper = klass != nullptr ? mono_object_new(mono_domain_get(), klass) : nullptr;
    if (wrapper == nullptr)
    {
        // No handle exists to give the reference back later, so it would leak without this call.
        operation->Release();
        return nullptr;
    }
    // The word right after the runtime's object header.
    *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(wrapper) + sizeof(MonoObject)) = operation;
    return wrapper;
}

MonoObject* Application_LoadLevelAsync(MonoString* levelName, int index, ScriptBool additive, ScriptBool mustCompleteNextFrame)
{
    // Runs before the level is looked up, and so also on calls that end up returning null.
    ReleaseQueuedScriptHandles();
    // A null name becomes an empty one, which leaves the index to identify the level.
    std::string name = levelName != nullptr ? ManagedStringToStdString(levelName) : std::string();
    std::string dataFile;
    std::string sharedAssets;
    // Starts as the caller's index. The lookup receives it as its last argument, and this
    // variable, not the index parameter, goes to the loader.
    int levelIndex = index;
    if (!PlayerGetLevelFileNames(name, index, dataFile, sharedAssets, levelIndex))
        return nullptr; // the level lookup logged why
    // The additive flag only picks the load mode; the file names and the index are the same either
    // way.
    PreloadLevelOperation* operation = GetPreloadManager().LoadLevelAsync(
        dataFile, sharedAssets, levelIndex, additive ? kLoadLevelAdditive : kLoadLevel,
        mustCompleteNextFrame != 0);
    if (operation == nullptr)
        return nullptr;
    return WrapAsyncOperation(operation);
}

// Log entries reach Application.CallLogCallback. Entries logged by the callback itself are not
// forwarded again, so a callback that logs cannot recurse without end.
thread_local bool tForwardingLog = false;

// Called by the native log once Application_SetLogCallbackDefined has installed it. It drops the
// entry when this thread is already forwarding one, when there is no script manager, or when the
// managed callback method was not found.
void ForwardLogToScripts(const char* message, const char* stackTrace, int logType)
{
    if (tForwardingLog || GetMonoManagerPtr() == nullptr)
        return;
    MonoMethod* method = GetMonoCommonClasses().callLogCallback;
    if (method == nullptr)
        return;
    // A threaded callback may run on a thread the runtime has not seen yet.
    mono_thread_attach(mono_get_root_domain());
    // Set before the strings are created, so entries logged during that step are held back too.
    // Being thread-local, it does not silence other threads that log at the same time.
    tForwardingLog = true;
    // The strings are passed as object pointers, but the integer by address, as Mono expects for
    // value types. Null text becomes an empty string. The thread must already be attached, because
    // these lines allocate managed objects.
    void* arguments[3] = {NewManagedString(message != nullptr ? message : ""),
                          NewManagedString(stackTrace != nullptr ? stackTrace : ""), &logType};
    InvokeStaticMethod(method, arguments);
    // Any exit added after the flag is set must clear it as well, or this thread would forward no
    // further log entries.
    tForwardingLog = false;
}

void Application_SetLogCallbackDefined(ScriptBool defined, ScriptBool threaded)
{
    // Passing null removes the forwarder, so scripts with no callback cost no managed call per log
    // entry.
    SetLogCallback(defined ? &ForwardLogToScripts : nullptr, threaded != 0);
}

// Ends the process on purpose, or logs a fatal error, according to the mode: 0 prints a message
// and aborts, 1 goes through the log, 2 aborts without a message. Other values do nothing.
void Application_CommitSuicide(int mode)
{
    if (mode == 0)
    {
        PrintConsole("%s", "Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        // abort() need not flush the standard streams, so the message could be lost without this.
        std::fflush(stdout);
        std::abort();
    }
    else if (mode == 1)
        ReportLogEntryString("Intentionally caused fatal error", 0, __FILE__, __LINE__, 0x8011);
    else if (mode == 2)
        std::abort();
}

// Each name must match the managed class and method exactly. The cast to const void* hides the
// signature from the compiler, so a change to a function's parameters or return type must be made
// in the managed declaration too.
const InternalCallEntry kApplicationBindings[] = {
    {"TalmarEngine.Application::Quit", (const void*)&Application_Quit},
    {"TalmarEngine.Application::CancelQuit", (const void*)&Application_CancelQuit},
    {"TalmarEngine.Application::get_loadedLevel", (const void*)&Application_get_loadedLevel},
    {"TalmarEngine.Application::get_loadedLevelName", (const void*)&Application_get_loadedLevelName},
    {"TalmarEngine.Application::LoadLevelAsync", (const void*)&Application_LoadLevelAsync},
    {"TalmarEngine.Application::get_isLoadingLevel", (const void*)&Application_get_isLoadingLevel},
    {"TalmarEngine.Application::get_levelCount", (const void*)&Application_get_levelCount},
    {"TalmarEngine.Application::GetStreamProgressForLevelByName", (const void*)&Application_GetStreamProgressForLevelByName},
    {"TalmarEngine.Application::GetStreamProgressForLevel", (const void*)&Application_GetStreamProgressForLevel},
    {"TalmarEngine.Application::get_streamedBytes", (const void*)&Application_get_streamedBytes},
    {"TalmarEngine.Application::CanStreamedLevelBeLoadedByName", (const void*)&Application_CanStreamedLevelBeLoadedByName},
    {"TalmarEngine.Application::CanStreamedLevelBeLoaded", (const void*)&Application_CanStreamedLevelBeLoaded},
    {"TalmarEngine.Application::get_isPlaying", (const void*)&Application_get_isPlaying},
    {"TalmarEngine.Application::get_isEditor", (const void*)&Application_get_isEditor},
    {"TalmarEngine.Application::get_isWebPlayer", (const void*)&Application_get_isWebPlayer},
    {"TalmarEngine.Application::get_platform", (const void*)&Application_get_platform},
    {"TalmarEngine.Application::CaptureScreenshot", (const void*)&Application_CaptureScreenshot},
    {"TalmarEngine.Application::get_runInBackground", (const void*)&Application_get_runInBackground},
    {"TalmarEngine.Application::set_runInBackground", (const void*)&Application_set_runInBackground},
    {"TalmarEngine.Application::DontDestroyOnLoad", (const void*)&Application_DontDestroyOnLoad},
    {"TalmarEngine.Application::get_dataPath", (const void*)&Application_get_dataPath},
    {"TalmarEngine.Application::get_persistentDataPath", (const void*)&Application_get_persistentDataPath},
    {"TalmarEngine.Application::get_temporaryCachePath", (const void*)&Application_get_temporaryCachePath},
    {"TalmarEngine.Application::get_srcValue", (const void*)&Application_get_srcValue},
    {"TalmarEngine.Application::get_absoluteURL", (const void*)&Application_get_absoluteURL},
    {"TalmarEngine.Application::Internal_ExternalCall", (const void*)&Application_Internal_ExternalCall},
    {"TalmarEngine.Application::get_talmarVersion", (const void*)&Application_get_talmarVersion},
    {"TalmarEngine.Application::GetBuildTalmarVersion", (const void*)&Application_GetBuildTalmarVersion},
    {"TalmarEngine.Application::GetNumericTalmarVersion", (const void*)&Application_GetNumericTalmarVersion},
    {"TalmarEngine.Application::get_webSecurityEnabled", (const void*)&Application_get_webSecurityEnabled},
    {"TalmarEngine.Application::get_webSecurityHostUrl", (const void*)&Application_get_webSecurityHostUrl},
    {"TalmarEngine.Application::OpenURL", (const void*)&Application_OpenURL},
    {"TalmarEngine.Application::CommitSuicide", (const void*)&Application_CommitSuicide},
    {"TalmarEngine.Application::get_targetFrameRate", (const void*)&Application_get_targetFrameRate},
    {"TalmarEngine.Application::set_targetFrameRate", (const void*)&Application_set_targetFrameRate},
    {"TalmarEngine.Application::get_systemLanguage", (const void*)&Application_get_systemLanguage},
    {"TalmarEngine.Application::SetLogCallbackDefined", (const void*)&Application_SetLogCallbackDefined},
    {"TalmarEngine.Application::get_backgroundLoadingPriority", (const void*)&Application_get_backgroundLoadingPriority},
    {"TalmarEngine.Application::set_backgroundLoadingPriority", (const void*)&Application_set_backgroundLoadingPriority},
    {"TalmarEngine.Application::get_internetReachability", (const void*)&Application_get_internetReachability},
};
} // namespace

// A relative name with no ".." component (and no NUL), so the file stays in the documents folder.
bool IsSafeScreenshotName(const std::string& name)
{
    // An empty name, a leading slash of either kind or an embedded NUL is refused at once. The NUL
    // matters because C file functions stop reading there and would see a different name from the
    // one checked.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\0') != std::string::npos)
        return false;
    // Walks the name one component at a time. For "a/../b" the first piece is "a" (0 to 1), the
    // next is ".." (2 to 4), and the name is refused.
    size_t start = 0;
    // The bound includes size() so that a name ending in a slash gets a last, empty piece. Both
    // string calls accept that position.
    while (start <= name.size())
    {
        // Both slash kinds separate components, so "a\\..\\b" in source form is refused just like
        // its forward-slash twin.
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        // Only a whole component equal to ".." counts; "a..b" and "..." pass.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        // After the last piece, end is size(), so start becomes size() + 1 and the loop finishes.
        start = end + 1;
    }
    return true;
}

void RegisterApplicationInternalCalls()
{
    // The table has no end marker and no count is passed, so the length has to come from the
    // array's type. Pass the array itself, not a pointer to it.
    AddInternalCalls(kApplicationBindings);
}
