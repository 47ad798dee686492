// The script passes' managed loop: a managed array of slots mirrors each member array of a pass, with
// each member's class runner and its script instance, or its delegate.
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
// BehaviourPass.Run(object[] slots, int start, int count), called through its unmanaged thunk.
typedef int32_t (*RunThunk)(MonoArray* slots, int32_t start, int32_t count, MonoException** exception);

struct ManagedPassMethods
{
    RunThunk run = nullptr;
    MonoMethod* takeCaught = nullptr;
    MonoMethod* createCall = nullptr;
    MonoMethod* runnerOf = nullptr;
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
        if (IsMonoRuntimeInitialized() && m_Handle != 0)
            mono_gchandle_free(m_Handle);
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
        // the runner's loop calls without a cast; one without holds the delegate.
        mono_array_setref(m_Slots, kEntries * index, runner);
        mono_array_setref(m_Slots, kEntries * index + 1, runner != nullptr ? instance : call);
        m_IDs[index] = script->GetInstanceID();
    }

    void Clear(size_t index) override
    {
        if (index < m_IDs.size() && m_IDs[index] != 0)
        {
            for (size_t e = 0; e < kEntries; ++e)
                mono_array_setref(m_Slots, kEntries * index + e, nullptr);
            m_IDs[index] = 0;
        }
    }

    void Move(size_t from, size_t to) override
    {
        if (from >= m_IDs.size() || to >= m_IDs.size())
            return;
        for (size_t e = 0; e < kEntries; ++e)
            mono_array_setref(m_Slots, kEntries * to + e, mono_array_get(m_Slots, MonoObject*, kEntries * from + e));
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
        // The loop walks the slots unchecked: count must stay within the array.
        if (!IsInstalled() || m_Slots == nullptr || count > m_IDs.size())
            return start;
        while (start < count)
        {
            MonoException* escaped = nullptr;
            const int32_t stop = gMethods.run(m_Slots, (int32_t)start, (int32_t)count, &escaped);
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
    // The entries of one member's slot (BehaviourPass.SlotEntries): its runner, then the runner's
    // target or, without a runner, its delegate.
    static constexpr size_t kEntries = 2;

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
        MonoArray* grown = mono_array_new(mono_domain_get(), mono_get_object_class(), kEntries * capacity);
        // Pinned: the pass keeps the raw pointer, and the loop walks the entries by address.
        const uint32_t handle = mono_gchandle_new((MonoObject*)grown, 1);
        for (size_t i = 0; i < kEntries * m_IDs.size(); ++i)
            mono_array_setref(grown, i, mono_array_get(m_Slots, MonoObject*, i));
        if (m_Handle != 0)
            mono_gchandle_free(m_Handle);
        m_Handle = handle;
        m_Slots = grown;
        m_Capacity = capacity;
    }

    int m_Pass;
    MonoArray* m_Slots = nullptr;
    uint32_t m_Handle = 0;
    size_t m_Capacity = 0; // in slots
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
    if (pass == nullptr)
        return;
    MonoMethod* run = mono_class_get_method_from_name(pass, "Run", 3);
    ManagedPassMethods methods;
    methods.takeCaught = mono_class_get_method_from_name(pass, "TakeCaught", 0);
    methods.createCall = mono_class_get_method_from_name(pass, "CreateCall", 2);
    methods.runnerOf = mono_class_get_method_from_name(pass, "RunnerOf", 2);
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
