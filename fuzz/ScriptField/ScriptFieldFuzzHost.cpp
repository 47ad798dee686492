// Start-up, per-input read and seed writer of the script-field fuzzer.
#include "fuzz/ScriptField/ScriptFieldFuzzHost.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/FileIdentifierMapper.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The objects stored references may name. In file form, (file ID 0, path ID i + 1) is entry i;
// file ID 1 carries a plain instance ID in its path ID, so any ID stays reachable.
enum FuzzObject
{
    // The order is part of the stored form: entry 0 is written as path ID 1 and kFuzzedBehaviour,
    // entry 7, as path ID 8. Reordering makes existing file-form inputs name other objects.
    kFieldsScript,
    kTargetScript,
    kPrivateScript,
    kMissingClassScript,
    kHolder,
    kHolderTransform,
    kTargetBehaviour,
    kFuzzedBehaviour,
    kFuzzObjectCount
};

struct Host
{
    // Set before the work begins, so a failed start is not tried again; ok turns true only at the
    // very end.
    bool started = false;
    bool ok = false;
    std::string bundle;
    SInt32 ids[kFuzzObjectCount] = {};
    MonoBehaviour* fuzzed = nullptr;
};
Host gHost;

// Translates references both ways against gHost.ids. An ID written by one method comes back
// unchanged from the other, which the round-trip check in ReadScriptFieldInput relies on.
class FuzzMapper : public FileIdentifierMapper
{
public:
    void InstanceIDToLocalIdentifier(SInt32 instanceID, SInt32& fileID, SInt32& pathID) override
    {
        fileID = 0;
        pathID = 0;
        if (instanceID == 0)
            return;
        for (int i = 0; i < kFuzzObjectCount; i++)
            if (gHost.ids[i] == instanceID)
            {
                pathID = i + 1;
                return;
            }
        // An ID outside the table keeps its value: -12 is stored as (1, -12) and read back as -12,
        // so a reference to no known object survives too.
        fileID = 1;
        pathID = instanceID;
    }
    SInt32 LocalIdentifierToInstanceID(SInt32 fileID, SInt32 pathID) override
    {
        if (fileID == 1)
            return pathID;
        if (fileID == 0 && pathID >= 1 && pathID <= kFuzzObjectCount)
            return gHost.ids[pathID - 1];
        // Other pairs become the null reference. With eight entries, (0, 9) reads as 0 and is then
        // written as (0, 0).
        return 0;
    }
};

std::string EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value != nullptr && *value != 0 ? value : fallback;
}

MonoScript* NewScript(const char* className)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(className, "FuzzScripts", "Assembly-CSharp.dll");
    script->SetName(className);
    script->Rebuild();
    return script;
}

// The thread bit has no flag here, since ReadScriptFieldInput acts on it directly. Selectors 1 and
// 5 therefore give the same flags.
int TransferFlags(uint8_t selector)
{
    int flags = 0;
    if (selector & kScriptFuzzFileReferences)
        flags |= kReadWriteFromSerializedFile;
    if (selector & kScriptFuzzLoadingThread)
        flags |= kThreadedSerialization;
    return flags;
}

void Read(MonoBehaviour& behaviour, const UInt8* begin, const UInt8* end, int flags, FuzzMapper& mapper)
{
    // The mapper is passed exactly when the file-reference flag is set, and Write pairs them the
    // same way, so both sides agree on the form of a reference.
    BinaryReadTransfer reader(begin, end, flags, (flags & kReadWriteFromSerializedFile) ? &mapper : nullptr);
    behaviour.VirtualRedirectTransfer(reader);
}

std::vector<UInt8> Write(MonoBehaviour& behaviour, int flags, FuzzMapper& mapper)
{
    std::vector<UInt8> bytes;
    // Only the reference form carries over to the write; the loading-thread option applies to
    // reads alone.
    int writeFlags = flags & kReadWriteFromSerializedFile;
    BinaryWriteTransfer writer(bytes, writeFlags, writeFlags ? &mapper : nullptr);
    behaviour.VirtualRedirectTransfer(writer);
    writer.Flush();
    return bytes;
}

// Keeps every reference as it is; with write-back the fields are stored again.
struct KeepIDs : GenerateIDFunctor
{
    SInt32 GenerateID(SInt32 id, TransferMetaFlags) override { return id; }
};

void ReportMismatch(const std::vector<UInt8>& first, const std::vector<UInt8>& second)
{
    size_t at = 0;
    // Stops at the end of the shorter vector, so if 40 bytes are a prefix of 44 the reported
    // difference is at byte 40.
    while (at < first.size() && at < second.size() && first[at] == second[at])
        at++;
    std::fprintf(stderr,
                 "script fields changed between two round trips: %zu and %zu bytes, first difference at "
                 "byte %zu\n",
                 first.size(), second.size(), at);
    std::abort();
}

// A long-lived second thread that runs the reads handed to it, as the engine's loading thread does.
class LoadingThread
{
public:
    LoadingThread() : m_Thread([this] { Loop(); }) {}
    // Blocks until the work has finished, which is why keeping a bare pointer to the caller's
    // function is enough. One caller at a time: a second one could replace m_Work while the first
    // still waits.
    void Run(const std::function<void()>& work)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Work = &work;
        m_Wake.notify_one();
        // Waiting releases the mutex, which lets Loop take it and run the work.
        m_Done.wait(lock, [this] { return m_Work == nullptr; });
    }

private:
    void Loop()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;)
        {
            // The condition also covers work handed over before this thread first waits, when the
            // notification would find nobody listening.
            m_Wake.wait(lock, [this] { return m_Work != nullptr; });
            (*m_Work)();
            // Cleared only after the call returns, as this is what Run waits for. The mutex is
            // held throughout, so the caller sees everything the work wrote.
            m_Work = nullptr;
            m_Done.notify_one();
        }
    }
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    const std::function<void()>* m_Work = nullptr;
    // Declared last so that the mutex, the conditions and m_Work are initialised before the thread
    // starts using them.
    std::thread m_Thread;
};

LoadingThread& GetLoadingThread()
{
    // Never destroyed: the thread waits for work until the process ends.
    alignas(LoadingThread) static unsigned char storage[sizeof(LoadingThread)];
    // Placement new registers no destructor. Destroying the object at exit would destroy a
    // joinable std::thread, which ends the process through std::terminate.
    static LoadingThread* thread = ::new (storage) LoadingThread();
    return *thread;
}

// Swallows the read's messages (damaged data is expected here), keeping the console quiet.
int gQuietHandle = -1;
} // namespace

// May run more than once or before a folder is chosen: an empty path is skipped, and the error
// code keeps a failed removal from throwing.
static void RemoveBundleFolder()
{
    std::error_code ignored;
    if (!gHost.bundle.empty())
        std::filesystem::remove_all(gHost.bundle, ignored);
}

bool StartScriptFieldFuzzHost()
{
    if (gHost.started)
        return gHost.ok;
    gHost.started = true;
    namespace fs = std::filesystem;
    // The variable overrides both folders at once, so when it is set both assemblies must lie in
    // that one folder.
    std::string engineFolder = EnvOr("TALMAR_SCRIPT_FUZZ_MANAGED", TALMAR_SCRIPT_FUZZ_ENGINE_DIR);
    std::string scriptFolder = EnvOr("TALMAR_SCRIPT_FUZZ_MANAGED", TALMAR_SCRIPT_FUZZ_SCRIPT_DIR);
    // The process ID keeps fuzzers running side by side out of each other's folders.
    gHost.bundle = (fs::temp_directory_path() / ("talmar-scriptfuzz-" + std::to_string(getpid()))).string();
    std::error_code error;
    // A failure here is not examined on its own; it shows up as a failed copy below.
    fs::create_directories(gHost.bundle + "/Managed", error);
    // libFuzzer leaves through exit() when its time is up.
    std::atexit(&RemoveBundleFolder);
    for (const auto& [folder, file] : {std::pair{engineFolder, std::string("TalmarEngine.dll")},
                                       std::pair{scriptFolder, std::string("Assembly-CSharp.dll")}})
    {
        fs::copy_file(folder + "/" + file, gHost.bundle + "/Managed/" + file, fs::copy_options::overwrite_existing,
                      error);
        if (error)
        {
            std::fprintf(stderr, "cannot copy %s/%s: %s\n", folder.c_str(), file.c_str(), error.message().c_str());
            return false;
        }
    }
    SetApplicationBaseFolder(gHost.bundle);
    // A small young generation: its objects are moved at every collection, so a managed object the
    // read holds only through native memory across an allocation fails soon rather than rarely.
    setenv("MONO_GC_PARAMS", "nursery-size=256k", 0);
    InitializeEngineNoGraphics();
    SetManagerInContext(ManagerContext::kDelayedCallManager, NewObject<DelayedCallManager>());
    // The collector setting above has to be in the environment before the runtime starts. Its last
    // argument, 0, leaves a value the user has already set in place.
    if (!InitializeMonoRuntime({gHost.bundle + "/Managed"}, gHost.bundle + "/Managed"))
        return false;
    MonoManager* manager = NewObject<MonoManager>();
    manager->SetAssemblyNames({"TalmarEngine.dll", "", "Assembly-CSharp.dll"});
    manager->AwakeAfterLoad(kDidLoadFromDisk);

    MonoScript* fields = NewScript("FuzzFields");
    MonoScript* target = NewScript("FuzzTarget");
    MonoScript* hidden = NewScript("FuzzPrivate");
    MonoScript* missing = NewScript("NoSuchClass");
    // The script without a class is left out of this check on purpose, since having no class is
    // its role.
    if (fields->GetClass() == nullptr || target->GetClass() == nullptr || hidden->GetClass() == nullptr)
    {
        std::fprintf(stderr, "the fuzz script classes are not in %s/Assembly-CSharp.dll\n", scriptFolder.c_str());
        return false;
    }
    Talmar::GameObject& holder = CreateGameObject("Fuzz Holder", "Transform", nullptr);
    std::string addError;
    Talmar::Component* targetBehaviour = AddComponentToGameObject(holder, CLASS_MonoBehaviour, target, &addError);
    // Unlike the target behaviour, this one is not added to the holder; it stands alone and is
    // reused for each input.
    MonoBehaviour* fuzzed = NewObject<MonoBehaviour>();
    fuzzed->SetScript(PPtr<MonoScript>(fields));
    if (targetBehaviour == nullptr || fuzzed->GetInstance() == nullptr)
    {
        std::fprintf(stderr, "cannot create the fuzz behaviours: %s\n", addError.c_str());
        return false;
    }
    // The table is filled once every object exists. Until then its entries are 0, which the mapper
    // treats as null.
    gHost.ids[kFieldsScript] = fields->GetInstanceID();
    gHost.ids[kTargetScript] = target->GetInstanceID();
    gHost.ids[kPrivateScript] = hidden->GetInstanceID();
    gHost.ids[kMissingClassScript] = missing->GetInstanceID();
    gHost.ids[kHolder] = holder.GetInstanceID();
    gHost.ids[kHolderTransform] = holder.QueryComponent<Transform>()->GetInstanceID();
    gHost.ids[kTargetBehaviour] = targetBehaviour->GetInstanceID();
    gHost.ids[kFuzzedBehaviour] = fuzzed->GetInstanceID();
    gHost.fuzzed = fuzzed;
    // Installed last, so messages logged during start-up are still shown.
    gQuietHandle = AddLogEntryHandler([](const LogEntry&) { return false; });
    gHost.ok = true;
    return true;
}

void ReadScriptFieldInput(const uint8_t* data, size_t size, std::vector<uint8_t>* rewritten)
{
    if (!StartScriptFieldFuzzHost() || size == 0)
        return;
    const int flags = TransferFlags(data[0]);
    FuzzMapper mapper;
    MonoBehaviour& behaviour = *gHost.fuzzed;
    // Run returns only when the read is over, so the lambda may capture locals by reference and
    // the write below cannot overlap it.
    if (data[0] & kScriptFuzzOnLoadingThread)
        GetLoadingThread().Run([&] { Read(behaviour, data + 1, data + size, flags, mapper); });
    else
        Read(behaviour, data + 1, data + size, flags, mapper);

    // What the read kept must survive a round trip unchanged: write, read back, write again.
    std::vector<UInt8> first = Write(behaviour, flags, mapper);
    // Runs on the calling thread even when the first read did not, but with the same flags.
    Read(behaviour, first.data(), first.data() + first.size(), flags, mapper);
    std::vector<UInt8> second = Write(behaviour, flags, mapper);
    // The two writes are compared with each other, not with the input, because damaged input may
    // rightly change once: a reference (0, 9) is written as (0, 0) in both.
    if (first != second)
        ReportMismatch(first, second);
    if (rewritten != nullptr)
    {
        // The selector is put back in front so that the result can be compared with a whole seed
        // file. After an early return the caller's vector is left untouched.
        rewritten->assign(1, data[0]);
        rewritten->insert(rewritten->end(), first.begin(), first.end());
    }

    KeepIDs keep;
    // Visits the references without storing them; the second pass stores each one again. Both come
    // after the comparison, so they cannot affect its outcome.
    PPtrRemapTransfer visit(&keep, false);
    behaviour.VirtualRedirectTransfer(visit);
    PPtrRemapTransfer writeBack(&keep, true);
    behaviour.VirtualRedirectTransfer(writeBack);
    // The tree is discarded: the point is that it can be built from whatever state the input left.
    TypeTree tree;
    BuildTypeTreeOf(behaviour, tree);
}

bool WriteScriptFieldSeeds(const std::string& folder)
{
    if (!StartScriptFieldFuzzHost())
        return false;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(folder, error);
    MonoBehaviour& behaviour = *gHost.fuzzed;
    FuzzMapper mapper;
    int written = 0;
    auto writeSeeds = [&](const std::string& name) {
        // Covers the eight combinations of the three selector bits. The bytes after the selector
        // depend on bit 0 alone, but each file is later read in a different way.
        for (uint8_t selector = 0; selector < 8; selector++)
        {
            std::vector<UInt8> bytes = Write(behaviour, TransferFlags(selector), mapper);
            bytes.insert(bytes.begin(), selector);
            std::string path = folder + "/seed-" + name + "-" + std::to_string(selector);
            if (!WriteBytesToFile(bytes.data(), bytes.size(), path))
                return false;
            written++;
        }
        return true;
    };
    // Tells whether the script gave the behaviour an instance, so the missing class is expected to
    // yield false below.
    auto bind = [&](FuzzObject script) {
        behaviour.SetScript(PPtr<MonoScript>::FromInstanceID(gHost.ids[script]));
        return behaviour.GetInstance() != nullptr;
    };
    bool ok = bind(kFieldsScript) && writeSeeds("fields");
    // Every reference set: to the holder, its transform and the other script's behaviour.
    if (ok)
    {
        Object* transform = Object::IDToPointer(gHost.ids[kHolderTransform]);
        Object* holder = Object::IDToPointer(gHost.ids[kHolder]);
        MonoBehaviour* target = static_cast<MonoBehaviour*>(Object::IDToPointer(gHost.ids[kTargetBehaviour]));
        auto wrap = [](Object* object) {
            return CreateManagedWrapper(NewManagedObjectForClassID(object->GetClassID()), object);
        };
        // The order must match the parameters of the script's Link method. Objects are passed to
        // the runtime as the pointers themselves.
        void* args[3] = {wrap(transform), target->GetInstance(), wrap(holder)};
        MonoMethod* link = mono_class_get_method_from_name(behaviour.GetClass(), "Link", 3);
        // A managed exception is delivered here instead of passing through this code, and it
        // counts as a failure, as does a missing Link method.
        MonoObject* exception = nullptr;
        if (link != nullptr)
            mono_runtime_invoke(link, behaviour.GetInstance(), args, &exception);
        ok = link != nullptr && exception == nullptr && writeSeeds("linked");
    }
    ok = ok && bind(kTargetScript) && writeSeeds("target");
    ok = ok && bind(kPrivateScript) && writeSeeds("private");
    // A script whose class is missing: the behaviour has no instance and stores no script fields.
    ok = ok && !bind(kMissingClassScript) && writeSeeds("missing");
    // Done after a failure too, so that the shared behaviour is left on the FuzzFields script.
    bind(kFieldsScript);
    if (!ok)
        std::fprintf(stderr, "cannot write the script-field seeds into %s\n", folder.c_str());
    return ok && written > 0;
}

void ExitScriptFieldFuzzHost(int code)
{
    // _exit runs no atexit handlers and flushes no streams, so the folder is removed and the
    // output flushed by hand first.
    RemoveBundleFolder();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(code);
}
