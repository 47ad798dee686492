// Runs the C# tests of the application-services script API inside the runtime. Before the runtime
// starts it gives the process the managers those calls read (time, input, build and player
// settings) and private preference and document folders; each [TalmarTests.Test] method is its own
// GoogleTest test.
#include "Tests/Managed/ManagedTestRuntime.h"
#include "Tests/Support/Sanitized.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptLookup.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/Word.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneLocation.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>
#include <mono/metadata/tokentype.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string gDataHome;
std::unique_ptr<PersistentManager> gPersistentManager;

// ---- internal calls of TalmarTests.AppApiNative ----
std::unique_ptr<LogCapture> gCapture;

void Native_StartLogCapture()
{
    gCapture = std::make_unique<LogCapture>();
}

// "<mode in hex> <instance ID> <message>" for each captured entry, one a line.
MonoString* Native_TakeLog()
{
    std::string text;
    if (gCapture != nullptr)
    {
        for (const CapturedLogEntry& e : gCapture->Entries())
        {
            char head[64];
            std::snprintf(head, sizeof(head), "%x %d ", e.mode, e.instanceID);
            text += head + e.message + "\n";
        }
        gCapture.reset();
    }
    return NewManagedString(text.c_str());
}

void Native_SetKey(int key, unsigned char down)
{
    GetInputManager().SetKeyState(key, down != 0);
}

void Native_ClearInput()
{
    GetInputManager().ClearInputState();
}

// Logs from a thread the runtime has never seen.
void Native_LogFromOtherThread(MonoString* message)
{
    std::string text = ManagedStringToStdString(message);
    std::thread([text] { LogString(text); }).join();
}

void Native_LogPlain(MonoString* message)
{
    LogString(ManagedStringToStdString(message));
}

unsigned char Native_ShouldQuit()
{
    return GetInputManager().GetShouldQuit() ? 1 : 0;
}

MonoString* Native_DocumentsFolder()
{
    return NewManagedString((gDataHome + "/talmar").c_str());
}

int Native_QueuedHandleCount()
{
    return GetQueuedScriptHandleCount();
}

void Native_ReleaseQueuedHandles()
{
    ReleaseQueuedScriptHandles();
}

// "<type> <autocorrection> <multiline> <secure> <placeholder>|<text>" of the keyboard controls.
MonoString* Native_KeyboardState()
{
    KeyboardControlsState k = GetKeyboardControlsState();
    std::string text = FormatString("%d %d %d %d %s|%s", k.keyboardType, k.autocorrectionType, k.multiline ? 1 : 0,
                                    k.secure ? 1 : 0, k.placeholder.c_str(), k.controlText.c_str());
    return NewManagedString(text.c_str());
}

// "<scaling mode> <colour bytes as floats>" of the last movie request.
MonoString* Native_MovieState()
{
    MoviePlaybackRecord m = GetMoviePlaybackRecord();
    std::string text = FormatString("%d %g %g %g %g", m.scalingMode, m.backgroundColor[0], m.backgroundColor[1],
                                    m.backgroundColor[2], m.backgroundColor[3]);
    return NewManagedString(text.c_str());
}

// "<accuracy> <distance filter>" the location service was last given.
MonoString* Native_LocationState()
{
    LocationManagerRecord r = GetLocationManagerRecord();
    return NewManagedString(FormatString("%g %g", r.desiredAccuracy, r.distanceFilter).c_str());
}

// A text asset registered with the resource manager under the path; answers its wrapper.
MonoObject* Native_AddTextResource(MonoString* path, MonoString* text)
{
    TextAsset* asset = CreateObjectFromCode<TextAsset>();
    asset->SetName(ManagedStringToStdString(path).c_str());
    asset->SetScript(ManagedStringToStdString(text));
    GetResourceManager().AddResource(ManagedStringToStdString(path), asset);
    return GetManagedWrapper(asset);
}

// A game object (with its transform) registered with the resource manager under the path.
MonoObject* Native_AddGameObjectResource(MonoString* path)
{
    Talmar::GameObject& go = CreateGameObject(ManagedStringToStdString(path), "Transform", nullptr);
    GetResourceManager().AddResource(ManagedStringToStdString(path), &go);
    return GetManagedWrapper(&go);
}

// A streamed bundle whose serialized file holds a text asset "note" and the bundle listing it,
// written through the persistent manager and packed as the data builder packs bundles. The objects
// written leave memory and their file again, so that the bundle's own copies load later.
MonoArray* Native_MakeStreamedBundleBytes()
{
    const std::string fileName = "CAB-appapi-note";
    TextAsset* note = CreateObjectFromCode<TextAsset>();
    note->SetName("note");
    note->SetScript("from the bundle");
    AssetBundle* bundle = CreateObjectFromCode<AssetBundle>();
    AssetBundle::AssetInfo info;
    info.preloadSize = 1;
    info.asset = PPtr<Object>(note);
    bundle->m_PreloadTable.push_back(PPtr<Object>(note));
    bundle->m_Container.insert({"note", info});
    bundle->m_MainAsset = info;
    gPersistentManager->MakeObjectPersistent(bundle->GetInstanceID(), fileName, 1);
    gPersistentManager->MakeObjectPersistent(note->GetInstanceID(), fileName, 2);
    std::vector<StreamedBundleInputFile> files(1);
    files[0].name = fileName;
    gPersistentManager->WriteFileToMemory(fileName, files[0].data);
    for (Object* object : {static_cast<Object*>(bundle), static_cast<Object*>(note)})
    {
        gPersistentManager->MakeObjectUnpersistent(object->GetInstanceID());
        DestroyObject(object);
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!BuildStreamedBundle(files, bytes, &error, 1))
        std::fprintf(stderr, "The test bundle could not be packed: %s\n", error.c_str());
    MonoArray* array = NewManagedArray(mono_get_byte_class(), bytes.size());
    if (!bytes.empty())
        std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.data(), bytes.size());
    return array;
}

unsigned char Native_UnloadBundleOf(MonoObject* request)
{
    // The managed request's first field holds the native request.
    WWW* www = request != nullptr ? *reinterpret_cast<WWW**>(reinterpret_cast<char*>(request) + sizeof(MonoObject)) : nullptr;
    AssetBundle* bundle = www != nullptr ? GetAssetBundleOfWWW(*www) : nullptr;
    if (bundle == nullptr)
        return 0;
    UnloadAssetBundle(bundle, true);
    return 1;
}

// The most bytes a download may hold (below the engine's own limit only).
void Native_SetDownloadLimit(std::int64_t bytes)
{
    SetWWWBufferLimitForTests(bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0);
}

// The process's own accounting of its resident memory: the high-water mark (VmHWM), which
// ResetPeakMemory sets back to what is resident now.
void Native_ResetPeakMemory()
{
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w"))
    {
        std::fputs("5", file);
        std::fclose(file);
    }
}

std::int64_t Native_PeakMemoryBytes()
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr)
        return -1;
    char line[256];
    long long kilobytes = -1;
    while (std::fgets(line, sizeof(line), file) != nullptr)
        if (std::sscanf(line, "VmHWM: %lld kB", &kilobytes) == 1)
            break;
    std::fclose(file);
    return kilobytes < 0 ? -1 : static_cast<std::int64_t>(kilobytes) * 1024;
}

// Whether this host runs under a memory sanitizer, whose quarantine keeps freed blocks resident by
// design: the resident memory then says nothing about what the engine keeps.
mono_bool Native_MemoryIsSanitized()
{
#ifdef TALMAR_TEST_SANITIZED
    return 1;
#else
    return 0;
#endif
}

void Native_UpdateStreams()
{
    TalmarWebStream::UpdateAllStreams();
}

// A bundle of the text assets named in the array (the first one is also the main asset; each
// entry's preload range is the asset alone).
MonoObject* Native_MakeTextBundle(MonoArray* names)
{
    AssetBundle* bundle = CreateObjectFromCode<AssetBundle>();
    for (uintptr_t i = 0; i < mono_array_length(names); i++)
    {
        std::string name = ManagedStringToStdString(mono_array_get(names, MonoString*, i));
        TextAsset* asset = CreateObjectFromCode<TextAsset>();
        asset->SetName(name.c_str());
        asset->SetScript("text of " + name);
        AssetBundle::AssetInfo info;
        info.preloadIndex = (int)bundle->m_PreloadTable.size();
        info.preloadSize = 1;
        info.asset = PPtr<Object>(asset);
        bundle->m_PreloadTable.push_back(PPtr<Object>(asset));
        bundle->m_Container.insert({ToLower(name), info});
        if (i == 0)
            bundle->m_MainAsset = info;
    }
    return GetManagedWrapper(bundle);
}

// Runs every queued loading operation to completion and hands the finished ones back, as the
// player's frames would.
void Native_FinishLoading()
{
    GetPreloadManager().WaitForAllOperations();
    GetPreloadManager().UpdateFromMainThread();
}

// The graphics capability record as a device probe would leave it: the named field set from the
// text (numbers and 0/1 flags; "rt<n>" is render-texture format n; "renderTextures" is the
// render-texture switch). "reset" restores the defaults and switches render textures on.
void Native_SetGraphicsCap(MonoString* name, MonoString* value)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const std::string field = ManagedStringToStdString(name);
    const std::string text = ManagedStringToStdString(value);
    const float number = std::strtof(text.c_str(), nullptr);
    if (field == "reset")
    {
        caps = GraphicsCaps();
        RenderTexture::SetEnabled(true);
    }
    else if (field == "renderTextures")
        RenderTexture::SetEnabled(number != 0);
    else if (field == "rendererString")
        caps.rendererString = text;
    else if (field == "vendorString")
        caps.vendorString = text;
    else if (field == "fixedVersionString")
        caps.fixedVersionString = text;
    else if (field == "vendorID")
        caps.vendorID = (int)number;
    else if (field == "deviceID")
        caps.deviceID = (int)number;
    else if (field == "shaderLevel")
        caps.shaderLevel = (int)number;
    else if (field == "videoMemoryMB")
        caps.videoMemoryMB = number;
    else if (field == "npot")
        caps.npot = (int)number;
    else if (field == "hasVertexPrograms")
        caps.hasVertexPrograms = number != 0;
    else if (field == "hasFragmentPrograms")
        caps.hasFragmentPrograms = number != 0;
    else if (field == "hasRenderToTexture")
        caps.hasRenderToTexture = number != 0;
    else if (field.rfind("rt", 0) == 0 && field.size() == 3 && field[2] >= '0' && field[2] <= '7')
        caps.supportsRenderTextureFormat[field[2] - '0'] = number != 0;
    else
        std::fprintf(stderr, "SetGraphicsCap: unknown field %s\n", field.c_str());
}

void Native_SetLayerName(int layer, MonoString* name)
{
    TagManager::SetLayerName(layer, ManagedStringToStdString(name));
}

// A loaded script for the managed class, as the build's script records give the player.
void Native_RegisterScript(MonoObject* type)
{
    MonoClass* klass = mono_class_from_mono_type(mono_reflection_type_get_type((MonoReflectionType*)type));
    ScriptClassRegistry::Register(CreateMonoScriptForClass(klass));
}

// A loaded script naming a class that no assembly holds (its source did not compile).
void Native_RegisterUncompiledScript(MonoString* className)
{
    MonoScript* script = NewObject<MonoScript>();
    script->Reset();
    script->SetClassIdentity(ManagedStringToStdString(className), "", "AppApiTests");
    script->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ScriptClassRegistry::Register(script);
}

void Native_DestroyImmediate(MonoObject* object)
{
    DestroyObjectImmediate(ManagedObjectToNative<Object>(object));
}

void AddHostInternalCalls()
{
    AddInternalCall("TalmarTests.AppApiNative::DestroyImmediate", (const void*)&Native_DestroyImmediate);
    AddInternalCall("TalmarTests.AppApiNative::SetGraphicsCap", (const void*)&Native_SetGraphicsCap);
    AddInternalCall("TalmarTests.AppApiNative::SetLayerName", (const void*)&Native_SetLayerName);
    AddInternalCall("TalmarTests.AppApiNative::RegisterScript", (const void*)&Native_RegisterScript);
    AddInternalCall("TalmarTests.AppApiNative::RegisterUncompiledScript", (const void*)&Native_RegisterUncompiledScript);
    AddInternalCall("TalmarTests.AppApiNative::AddTextResource", (const void*)&Native_AddTextResource);
    AddInternalCall("TalmarTests.AppApiNative::AddGameObjectResource", (const void*)&Native_AddGameObjectResource);
    AddInternalCall("TalmarTests.AppApiNative::MakeTextBundle", (const void*)&Native_MakeTextBundle);
    AddInternalCall("TalmarTests.AppApiNative::MakeStreamedBundleBytes", (const void*)&Native_MakeStreamedBundleBytes);
    AddInternalCall("TalmarTests.AppApiNative::UpdateStreams", (const void*)&Native_UpdateStreams);
    AddInternalCall("TalmarTests.AppApiNative::SetDownloadLimit", (const void*)&Native_SetDownloadLimit);
    AddInternalCall("TalmarTests.AppApiNative::ResetPeakMemory", (const void*)&Native_ResetPeakMemory);
    AddInternalCall("TalmarTests.AppApiNative::PeakMemoryBytes", (const void*)&Native_PeakMemoryBytes);
    AddInternalCall("TalmarTests.AppApiNative::MemoryIsSanitized", (const void*)&Native_MemoryIsSanitized);
    AddInternalCall("TalmarTests.AppApiNative::UnloadBundleOf", (const void*)&Native_UnloadBundleOf);
    AddInternalCall("TalmarTests.AppApiNative::FinishLoading", (const void*)&Native_FinishLoading);
    AddInternalCall("TalmarTests.AppApiNative::KeyboardState", (const void*)&Native_KeyboardState);
    AddInternalCall("TalmarTests.AppApiNative::MovieState", (const void*)&Native_MovieState);
    AddInternalCall("TalmarTests.AppApiNative::LocationState", (const void*)&Native_LocationState);
    AddInternalCall("TalmarTests.AppApiNative::QueuedHandleCount", (const void*)&Native_QueuedHandleCount);
    AddInternalCall("TalmarTests.AppApiNative::ReleaseQueuedHandles", (const void*)&Native_ReleaseQueuedHandles);
    AddInternalCall("TalmarTests.AppApiNative::StartLogCapture", (const void*)&Native_StartLogCapture);
    AddInternalCall("TalmarTests.AppApiNative::TakeLog", (const void*)&Native_TakeLog);
    AddInternalCall("TalmarTests.AppApiNative::SetKey", (const void*)&Native_SetKey);
    AddInternalCall("TalmarTests.AppApiNative::ClearInput", (const void*)&Native_ClearInput);
    AddInternalCall("TalmarTests.AppApiNative::LogFromOtherThread", (const void*)&Native_LogFromOtherThread);
    AddInternalCall("TalmarTests.AppApiNative::LogPlain", (const void*)&Native_LogPlain);
    AddInternalCall("TalmarTests.AppApiNative::ShouldQuit", (const void*)&Native_ShouldQuit);
    AddInternalCall("TalmarTests.AppApiNative::DataHome", (const void*)&Native_DocumentsFolder);
}

// The managers the calls under test read, as a player has them after loading its globals.
void CreateManagers()
{
    SetManagerInContext(ManagerContext::kTimeManager, CreateObjectFromCode<TimeManager>());
    SetManagerInContext(ManagerContext::kInputManager, CreateObjectFromCode<InputManager>());
    SetManagerInContext(ManagerContext::kPlayerSettings, CreateObjectFromCode<PlayerSettings>());
    BuildSettings* build = CreateObjectFromCode<BuildSettings>();
    build->levels = {"Assets/Scenes/Menu.scene", "Assets/Scenes/Level1.scene"};
    SetManagerInContext(ManagerContext::kBuildSettings, build);
    SetManagerInContext(ManagerContext::kResourceManager, CreateObjectFromCode<ResourceManager>());
}


// The build's second level ("level0" of the data folder) as a real data file holding one game
// object, so that loading it by name or index goes through the loading queue as in the player.
void WriteLevelOne()
{
    const std::string dataFolder = gDataHome + "/Data";
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    SetApplicationBaseFolder(dataFolder);
    gPersistentManager = std::make_unique<PathNamePersistentManager>(0, 2);
    Talmar::GameObject& go = CreateGameObject("level one root", "Transform", nullptr);
    gPersistentManager->MakeObjectPersistent(go.GetInstanceID(), "level0", 100);
    for (int i = 0; i < go.GetComponentCount(); i++)
        gPersistentManager->MakeObjectPersistent(go.GetComponentPtrAtIndex(i)->GetInstanceID(), "level0", 101 + i);
    if (!gPersistentManager->WriteFile("level0"))
        std::fprintf(stderr, "The level file could not be written\n");
}


} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Preferences and documents go to a private folder, never the user's own.
    char pattern[] = "/tmp/talmar-appapi-XXXXXX";
    const char* home = mkdtemp(pattern);
    gDataHome = home != nullptr ? home : "/tmp";
    setenv("XDG_DATA_HOME", gDataHome.c_str(), 1);
    setenv("XDG_CACHE_HOME", (gDataHome + "/cache").c_str(), 1);
    AddHostInternalCalls();
    int result = 1;
    if (!StartManagedTestRuntime(TALMAR_APPAPI_TEST_ASSEMBLY))
        std::fprintf(stderr, "The scripting runtime or the engine assembly could not be started\n");
    else if (MonoImage* tests = GetTestAssemblyImage())
    {
        CreateManagers();
        WriteLevelOne();
        RegisterIPhoneWWW(); // downloads over the platform layer
        MonoClass* testAttribute = mono_class_from_name(tests, "TalmarTests", "TestAttribute");
        if (testAttribute != nullptr)
        {
            RegisterManagedTests(tests, testAttribute, "AppApi");
            result = RUN_ALL_TESTS();
        }
    }
    RemoveTestBundleFolder();
    std::error_code ignored;
    fs::remove_all(gDataHome, ignored);
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(result);
}
