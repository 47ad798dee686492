// Engine-to-script dispatch: one behaviour-manager pass calling Update on 10 000 behaviours, through
// the method's direct entry (the player's path) and through the runtime's generic invoke, next to a C#
// loop calling the same method on the same objects (Update is marked not to be inlined, so both loops
// make one real call per behaviour); and a frame of 1 000 and 10 000 scripted movers
// (Update: transform.Translate and transform.Rotate), next to the same moves in one C# loop over
// cached transforms. Items are Update calls.
#include "bench/Support/ManagedBenchRuntime.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/File.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>


namespace
{
constexpr int kBehaviourCount = 10000;
constexpr int kMoverCounts[] = {1000, 10000};

// One group of behaviours of one script, enabled only while its benchmark runs.
struct Group
{
    std::vector<MonoBehaviour*> behaviours;
    MonoArray* array = nullptr; // their instances (or transforms), for the C# loop
    uint32_t arrayHandle = 0;
};

struct Setup
{
    Group runtimeInvoke; // bound while direct calls were off: every call goes through the generic invoke
    Group direct;        // bound with direct calls on, as the player binds them
    Group movers;
    MonoMethod* callAll = nullptr;
    MonoMethod* moveAll = nullptr;
};
Setup gSetup;

MonoScript* Script(const char* className)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(className, "Bench", "TalmarBench.dll");
    script->Rebuild();
    return script;
}

std::vector<MonoBehaviour*> MakeBehaviours(MonoScript* script, int count)
{
    std::vector<MonoBehaviour*> out;
    for (int i = 0; i < count; i++)
    {
        Talmar::GameObject& go = CreateGameObject("bench", "Transform", nullptr);
        std::string error;
        out.push_back(static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error)));
    }
    return out;
}

// Enables the first `count` behaviours of the group and disables every other group's, then runs one
// pass so that the pending members join.
void Activate(Group& group, int count)
{
    for (Group* g : {&gSetup.runtimeInvoke, &gSetup.direct, &gSetup.movers})
        for (size_t i = 0; i < g->behaviours.size(); i++)
            g->behaviours[i]->SetEnabled(g == &group && (int)i < count);
    GetBehaviourManager().Update();
}

MonoArray* PinnedArray(MonoClass* elementClass, int count, uint32_t& handle)
{
    MonoArray* array = mono_array_new(mono_domain_get(), elementClass, (uintptr_t)count);
    handle = mono_gchandle_new((MonoObject*)array, 1);
    return array;
}

bool Start()
{
    MonoManager* manager = StartManagedBench("mono", TALMAR_BENCH_ASSEMBLY, "TalmarBench.dll");
    if (manager == nullptr)
        return false;

    const bool playerSetting = AreDirectCallsEnabled();
    SetDirectCallsEnabled(false);
    gSetup.runtimeInvoke.behaviours = MakeBehaviours(Script("BenchBehaviour"), kBehaviourCount);
    SetDirectCallsEnabled(true);
    gSetup.direct.behaviours = MakeBehaviours(Script("DirectBenchBehaviour"), kBehaviourCount);
    gSetup.movers.behaviours = MakeBehaviours(Script("Mover"), kMoverCounts[1]);
    SetDirectCallsEnabled(playerSetting);

    MonoClass* benchClass = manager->FindClass("BenchBehaviour", "Bench");
    gSetup.callAll = mono_class_get_method_from_name(benchClass, "CallAll", 1);
    gSetup.runtimeInvoke.array = PinnedArray(benchClass, kBehaviourCount, gSetup.runtimeInvoke.arrayHandle);
    for (int i = 0; i < kBehaviourCount; i++)
        mono_array_setref(gSetup.runtimeInvoke.array, i, gSetup.runtimeInvoke.behaviours[(size_t)i]->GetInstance());

    MonoClass* moverClass = manager->FindClass("Mover", "Bench");
    gSetup.moveAll = mono_class_get_method_from_name(moverClass, "MoveAll", 2);
    gSetup.movers.array =
        PinnedArray(manager->FindClass("Transform", "TalmarEngine"), kMoverCounts[1], gSetup.movers.arrayHandle);
    for (int i = 0; i < kMoverCounts[1]; i++)
    {
        Transform* transform = gSetup.movers.behaviours[(size_t)i]->GetGameObject().QueryComponent<Transform>();
        mono_array_setref(gSetup.movers.array, i, GetManagedWrapper(transform));
    }
    // Run Start once and let every behaviour join the update pass.
    GetDelayedCallManager().Update(DelayedCallManager::kRunStartupFrame);
    GetBehaviourManager().Update();
    return gSetup.callAll != nullptr && gSetup.moveAll != nullptr;
}

void EnginePass(benchmark::State& state, Group& group, int count)
{
    Activate(group, count);
    for (auto _ : state)
        GetBehaviourManager().Update();
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_EngineUpdatePass(benchmark::State& state) { EnginePass(state, gSetup.direct, kBehaviourCount); }
void BM_EngineUpdatePassRuntimeInvoke(benchmark::State& state)
{
    EnginePass(state, gSetup.runtimeInvoke, kBehaviourCount);
}

void BM_CSharpLoopReference(benchmark::State& state)
{
    void* args[1] = {gSetup.runtimeInvoke.array};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(gSetup.callAll, nullptr, args, &exception);
    }
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}

void BM_MoversFrame(benchmark::State& state) { EnginePass(state, gSetup.movers, (int)state.range(0)); }

void BM_MoversCSharpLoop(benchmark::State& state)
{
    int count = (int)state.range(0);
    void* args[2] = {gSetup.movers.array, &count};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(gSetup.moveAll, nullptr, args, &exception);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
} // namespace

BENCHMARK(BM_EngineUpdatePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineUpdatePassRuntimeInvoke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CSharpLoopReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoversFrame)->Arg(kMoverCounts[0])->Arg(kMoverCounts[1])->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoversCSharpLoop)->Arg(kMoverCounts[0])->Arg(kMoverCounts[1])->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!Start())
        return 1;
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("Update pass, 10000 behaviours", "BM_EngineUpdatePass", "BM_CSharpLoopReference",
                         ReferenceReporter::kPerItem, "call");
        reporter.Compare("Update pass, generic invoke", "BM_EngineUpdatePassRuntimeInvoke", "BM_CSharpLoopReference",
                         ReferenceReporter::kPerItem, "call");
        for (int count : kMoverCounts)
        {
            std::string n = std::to_string(count);
            reporter.Compare("movers frame, " + n + " movers", "BM_MoversFrame/" + n, "BM_MoversCSharpLoop/" + n,
                             ReferenceReporter::kPerIteration);
        }
        reporter.Describe("BM_CSharpLoopReference", "one C# loop calling Update (not inlined) on the same 10000 "
                                                    "behaviours");
        reporter.Describe("BM_MoversCSharpLoop", "one C# loop making the movers' Translate and Rotate calls on "
                                                 "their cached transforms");
    });
}
