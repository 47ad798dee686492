// The script passes' managed loop: three managed arrays mirror each member array of a pass, the
// members' delegates, their script instances and their classes' runners.
#include "Runtime/Mono/ManagedBehaviourPass.h"

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <vector>

namespace
{
// BehaviourPass.Run(Action[] calls, object[] targets, PassRunner[] runners, int start, int count),
// called through its unmanaged thunk.
typedef int32_t (*RunThunk)(MonoArray* calls, MonoArray* targets, MonoArray* runners, int32_t start, int32_t count,
                            MonoException** exception);

struct ManagedPassMethods
{
    RunThunk run = nullptr;
    MonoMethod* takeCaught = nullptr;
    MonoMethod* createCall = nullptr;
    MonoMethod* runnerOf = nullptr;
    MonoClass* action = nullptr;
    MonoClass* runner = nullptr;
};
ManagedPassMethods gMethods;

bool IsInstalled()
{
    return gMethods.run != nullptr && IsMonoRuntimeInitialized();
}

class ManagedPassMirror : public BehaviourCallMirror
{
public:
    ManagedPassMirror(int pass) : m_Pass(pass) {}
    ~ManagedPassMirror() override
    {
        if (!IsMonoRuntimeInitialized())
            return;
        for (Slots& slots : m_Arrays)
            if (slots.handle != 0)
                mono_gchandle_free(slots.handle);
    }

    void Assign(size_t index, Behaviour& behaviour) override
    {
        MonoBehaviour* script = dynamic_pptr_cast<MonoBehaviour>(&behaviour);
        if (script == nullptr || index >= m_IDs.size())
            return;
        MonoObject* call = script->GetMirroredCall(m_Pass);
        if (call == nullptr)
            return;
        MonoObject* instance = script->GetInstance();
        MonoObject* runner = RunnerOf(call, instance);
        // A slot with a runner always holds the runner's target, an instance of exactly the class
        // the runner's loop calls without a cast; the loop reads them together.
        mono_array_setref(m_Arrays[kCalls].array, index, call);
        mono_array_setref(m_Arrays[kTargets].array, index, runner != nullptr ? instance : nullptr);
        mono_array_setref(m_Arrays[kRunners].array, index, runner);
        m_IDs[index] = script->GetInstanceID();
    }

    void Clear(size_t index) override
    {
        if (index < m_IDs.size() && m_IDs[index] != 0)
        {
            for (Slots& slots : m_Arrays)
                mono_array_setref(slots.array, index, nullptr);
            m_IDs[index] = 0;
        }
    }

    void Move(size_t from, size_t to) override
    {
        if (from >= m_IDs.size() || to >= m_IDs.size())
            return;
        for (Slots& slots : m_Arrays)
            mono_array_setref(slots.array, to, mono_array_get(slots.array, MonoObject*, from));
        m_IDs[to] = m_IDs[from];
        Clear(from);
    }

    void Resize(size_t size) override
    {
        for (size_t i = size; i < m_IDs.size(); ++i)
            Clear(i);
        if (size > m_Capacity)
            Grow(size);
        m_IDs.resize(size, 0);
    }

    size_t Run(size_t start, size_t count) override
    {
        if (!IsInstalled() || m_Arrays[kCalls].array == nullptr || count > m_IDs.size())
            return start;
        while (start < count)
        {
            MonoException* escaped = nullptr;
            const int32_t stop = gMethods.run(m_Arrays[kCalls].array, m_Arrays[kTargets].array,
                                              m_Arrays[kRunners].array, (int32_t)start, (int32_t)count, &escaped);
            if (escaped != nullptr)
            {
                // Only an exception the loop's own handler cannot stop ends up here; the rest of
                // the run is left to the engine's own calls.
                LogManagedException((MonoObject*)escaped);
                return start;
            }
            if (stop >= 0)
                return (size_t)stop;
            const size_t thrower = (size_t)~stop;
            MonoObject* exception = nullptr;
            MonoObject* caught = mono_runtime_invoke(gMethods.takeCaught, nullptr, nullptr, &exception);
            if (caught != nullptr)
                LogManagedException(caught, thrower < m_IDs.size() ? m_IDs[thrower] : 0);
            start = thrower + 1;
        }
        return count;
    }

private:
    enum { kCalls, kTargets, kRunners, kArrayCount };
    struct Slots
    {
        MonoArray* array = nullptr;
        uint32_t handle = 0;
    };

    // The runner of the delegate's class and method; null when the delegate has none or does not
    // call the given instance.
    static MonoObject* RunnerOf(MonoObject* call, MonoObject* target)
    {
        void* args[2] = {call, target};
        MonoObject* exception = nullptr;
        MonoObject* runner = mono_runtime_invoke(gMethods.runnerOf, nullptr, args, &exception);
        return exception == nullptr ? runner : nullptr;
    }

    void Grow(size_t size)
    {
        size_t capacity = m_Capacity == 0 ? 16 : m_Capacity;
        while (capacity < size)
            capacity *= 2;
        MonoClass* const classes[kArrayCount] = {gMethods.action, mono_get_object_class(), gMethods.runner};
        for (int a = 0; a < kArrayCount; ++a)
        {
            Slots& slots = m_Arrays[a];
            MonoArray* grown = mono_array_new(mono_domain_get(), classes[a], capacity);
            // Pinned: the pass keeps the raw pointer.
            const uint32_t handle = mono_gchandle_new((MonoObject*)grown, 1);
            for (size_t i = 0; i < m_IDs.size(); ++i)
                mono_array_setref(grown, i, mono_array_get(slots.array, MonoObject*, i));
            if (slots.handle != 0)
                mono_gchandle_free(slots.handle);
            slots.handle = handle;
            slots.array = grown;
        }
        m_Capacity = capacity;
    }

    int m_Pass;
    Slots m_Arrays[kArrayCount];
    size_t m_Capacity = 0;
    std::vector<int> m_IDs; // the instance ID of each filled slot's behaviour, 0 for an empty one
};

std::unique_ptr<BehaviourCallMirror> MakeMirror(int pass)
{
    if (!IsInstalled())
        return nullptr;
    return std::make_unique<ManagedPassMirror>(pass);
}

BaseBehaviourManager* PassManager(int pass)
{
    switch (pass)
    {
        case ScriptMessage::kUpdate: return &GetBehaviourManager();
        case ScriptMessage::kFixedUpdate: return &GetFixedBehaviourManager();
        case ScriptMessage::kLateUpdate: return &GetLateBehaviourManager();
        default: return nullptr;
    }
}

const int kPasses[] = {ScriptMessage::kUpdate, ScriptMessage::kFixedUpdate, ScriptMessage::kLateUpdate};
} // namespace

void InstallManagedBehaviourPasses(MonoImage* engineImage)
{
    RemoveManagedBehaviourPasses();
    if (engineImage == nullptr || !IsMonoRuntimeInitialized())
        return;
    MonoClass* pass = mono_class_from_name(engineImage, "TalmarEngine", "BehaviourPass");
    MonoClass* action = mono_class_from_name(mono_get_corlib(), "System", "Action");
    MonoClass* runner = mono_class_from_name(engineImage, "TalmarEngine", "PassRunner");
    if (pass == nullptr || action == nullptr || runner == nullptr)
        return;
    MonoMethod* run = mono_class_get_method_from_name(pass, "Run", 5);
    ManagedPassMethods methods;
    methods.takeCaught = mono_class_get_method_from_name(pass, "TakeCaught", 0);
    methods.createCall = mono_class_get_method_from_name(pass, "CreateCall", 2);
    methods.runnerOf = mono_class_get_method_from_name(pass, "RunnerOf", 2);
    methods.action = action;
    methods.runner = runner;
    if (run == nullptr || methods.takeCaught == nullptr || methods.createCall == nullptr || methods.runnerOf == nullptr)
        return;
    methods.run = (RunThunk)mono_method_get_unmanaged_thunk(run);
    if (methods.run == nullptr)
        return;
    gMethods = methods;
    for (int message : kPasses)
        PassManager(message)->SetCallMirrorFactory(&MakeMirror, message);
}

void RemoveManagedBehaviourPasses()
{
    if (gMethods.run == nullptr)
        return;
    for (int message : kPasses)
        PassManager(message)->SetCallMirrorFactory(nullptr, message);
    gMethods = ManagedPassMethods();
}

MonoObject* CreateManagedPassCall(MonoObject* target, MonoMethod* method)
{
    if (!IsInstalled() || target == nullptr || method == nullptr)
        return nullptr;
    MonoReflectionMethod* info = mono_method_get_object(mono_domain_get(), method, mono_method_get_class(method));
    if (info == nullptr)
        return nullptr;
    void* args[2] = {target, info};
    MonoObject* exception = nullptr;
    MonoObject* call = mono_runtime_invoke(gMethods.createCall, nullptr, args, &exception);
    return exception == nullptr ? call : nullptr;
}
