// The object registry and the behaviour pass next to plain loops doing the same work: create, find
// and destroy 100 000 objects (reference: heap records in a hash map), and one Update pass over
// 10 000 behaviours (reference: a virtual call on each element of a vector).
#include "bench/Support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/InitializeEngine.h"

#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
// Times two engine mechanisms against plain C++ equivalents and registers each as a pair of
// benchmarks under a shared name. The registry pair makes, looks up and removes its objects inside
// the timed loop, so an iteration leaves nothing behind. The behaviour pair builds its population
// before the loop and destroys it after, so only the update pass is timed. Both behaviour
// benchmarks use BenchBehaviour and differ in how Update is reached. Benchmarks that touch engine
// objects call EnsureEngine first, because the classes declared here must be registered before
// use.
enum
{
    CLASS_BenchBehaviour = 197,
    CLASS_BenchObject = 198,
};
} // namespace

class BenchObject : public Object
{
    REGISTER_DERIVED_CLASS(BenchObject, Object)
public:
    BenchObject(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}
    int m_Value = 0;
};

class BenchBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(BenchBehaviour, Behaviour)
public:
    BenchBehaviour(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode), m_Node(this) {}
    void Update() override { ++m_Count; }
    void AttachToManager() override { GetBehaviourManager().AddBehaviour(m_Node, 0); }
    void DetachFromManager() override { m_Node.RemoveFromList(); }
    long m_Count = 0;
    BehaviourListNode m_Node;
};

IMPLEMENT_CLASS(BenchObject)
IMPLEMENT_CLASS(BenchBehaviour)

namespace
{
const int kObjectCount = 100000;
const int kBehaviourCount = 10000;

void EnsureEngine()
{
    // A static local runs its initialiser once per process. The benchmark library may call a
    // benchmark function several times while it settles on an iteration count, and the engine
    // set-up and class registration must not be repeated.
    static bool done = [] {
        InitializeEngineNoGraphics();
        BenchObject::RegisterClass();
        BenchBehaviour::RegisterClass();
        return true;
    }();
    (void)done;
}

void CreateFindDestroy_Registry(benchmark::State& state)
{
    EnsureEngine();
    std::vector<int> ids(kObjectCount);
    for (auto _ : state)
    {
        // Only ids are kept, not pointers, so the two later passes have to go through the
        // registry.
        for (int i = 0; i < kObjectCount; ++i)
            ids[i] = NewObject<BenchObject>()->GetInstanceID();
        long found = 0;
        for (int i = 0; i < kObjectCount; ++i)
            found += Object::IDToPointer(ids[i]) != nullptr;
        // This is the second lookup per object; the reference also searches its map twice per id,
        // which keeps the two comparable.
        for (int i = 0; i < kObjectCount; ++i)
            DestroyObject(Object::IDToPointer(ids[i]));
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(CreateFindDestroy_Registry)->Name("CreateFindDestroy100k/registry")->Unit(benchmark::kMillisecond);

struct PlainRecord
{
    virtual ~PlainRecord() = default;
    int id = 0;
    int value = 0;
};

void CreateFindDestroy_Reference(benchmark::State& state)
{
    // The map outlives the iterations and erasing does not shrink its bucket array, so growth is
    // paid for in the first iteration only.
    std::unordered_map<int, PlainRecord*> map;
    std::vector<int> ids(kObjectCount);
    int next = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kObjectCount; ++i)
        {
            PlainRecord* r = new PlainRecord;
            // Ids run -2, -4, -6 and carry on across iterations: the second iteration starts at
            // -200002, so no key is reused within a run.
            next -= 2;
            r->id = next;
            map[next] = r;
            ids[i] = next;
        }
        long found = 0;
        for (int i = 0; i < kObjectCount; ++i)
            found += map.find(ids[i]) != map.end();
        for (int i = 0; i < kObjectCount; ++i)
        {
            // One search serves both steps. The record is deleted first because its pointer is
            // read from the entry that erase removes.
            auto it = map.find(ids[i]);
            delete it->second;
            map.erase(it);
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
BENCHMARK(CreateFindDestroy_Reference)->Name("CreateFindDestroy100k/reference")->Unit(benchmark::kMillisecond);

void BehaviourPass_Manager(benchmark::State& state)
{
    EnsureEngine();
    std::vector<BenchBehaviour*> behaviours;
    for (int i = 0; i < kBehaviourCount; ++i)
    {
        BenchBehaviour* b = NewObject<BenchBehaviour>();
        b->SyncManagerMembership(true);
        behaviours.push_back(b);
    }
    GetBehaviourManager().Update(); // integrate the pending additions
    for (auto _ : state)
        GetBehaviourManager().Update();
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
    // Clean-up is outside the timed loop. Without it, a repeated call of this function would add
    // 10,000 more behaviours to those already there.
    for (BenchBehaviour* b : behaviours)
        DestroyObject(b);
}
BENCHMARK(BehaviourPass_Manager)->Name("BehaviourPass10k/manager")->Unit(benchmark::kMicrosecond);

void BehaviourPass_Reference(benchmark::State& state)
{
    EnsureEngine();
    std::vector<BenchBehaviour*> behaviours;
    for (int i = 0; i < kBehaviourCount; ++i)
        behaviours.push_back(NewObject<BenchBehaviour>());
    // Going through Behaviour* makes this a call on the base class, dispatched virtually to
    // BenchBehaviour::Update.
    for (auto _ : state)
        for (Behaviour* b : behaviours)
            b->Update();
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
    for (BenchBehaviour* b : behaviours)
        DestroyObject(b);
}
BENCHMARK(BehaviourPass_Reference)->Name("BehaviourPass10k/reference")->Unit(benchmark::kMicrosecond);
} // namespace

TALMAR_BENCHMARK_MAIN()
