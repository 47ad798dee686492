// Animation state stepping and curve binding next to plain loops doing the same work: UpdateTime
// over 1,000 looping states whose clips hold 10 events each, one crossed every frame (reference: a
// loop advancing 1,000 doubles and comparing the same event times); and the binding of a 100-curve
// clip over a 60-transform hierarchy (reference: the same number of plain hash-map lookups).
#include "bench/Support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/CurveKeySet.h"
#include "Runtime/Animation/TypeTreeCache.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Measures two parts of the animation system, each beside a plain loop. The first advances 1,000
// states by a shared clock and lets them report crossed events through a callback installed for
// the length of the run; its reference keeps a time and an event cursor per state in arrays. The
// second fills a key set and binds it to a transform hierarchy that is built once and also
// supplies the paths for the hash-map reference. Both engine benchmarks reach EnsureEngine before
// creating any object.
const int kStateCount = 1000;
const int kEventsPerClip = 10;
const double kFrameTime = 0.1; // one event of each clip per frame
const int kTransformCount = 60;
const int kCurveCount = 100;

// Counts across all runs of the states benchmark and is never reset; it is there to make the
// callback do observable work.
long gFired = 0;
bool CountEvent(AnimationEvent&, AnimationState&, Animation*)
{
    ++gFired;
    return true;
}

// Runs once, however many benchmarks call it. The engine is started first, then the AnimationState
// class is initialized.
void EnsureEngine()
{
    static bool done = [] {
        InitializeEngineNoGraphics();
        AnimationState::InitializeClass();
        return true;
    }();
    (void)done;
}

// Clips over 0..1 with events at 0.05, 0.15, ... 0.95.
AnimationClip* MakeEventClip()
{
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    for (int e = 0; e < kEventsPerClip; ++e)
    {
        AnimationEvent event;
        event.time = 0.05F + 0.1F * (float)e;
        event.functionName = "Step";
        clip->AddEvent(event);
    }
    // A curve over 0..1 gives the clip its range.
    AnimationCurve range;
    const Keyframe keys[] = {Keyframe(0.0F, 0.0F), Keyframe(1.0F, 1.0F)};
    range.Assign(keys, keys + 2);
    clip->SetCurve("", 23, PPtr<Object>(), "m_Value", &range); // any component class
    return clip;
}

void UpdateTime_States(benchmark::State& state)
{
    EnsureEngine();
    // The firer is set on the class and not on a state, so it serves every state below and has to
    // be removed again at the end.
    AnimationState::SetEventFirer(&CountEvent);
    std::vector<AnimationClip*> clips;
    std::vector<std::unique_ptr<AnimationState>> states;
    for (int i = 0; i < kStateCount; ++i)
    {
        // Ten consecutive states share one clip: states 0 to 9 use the first, 10 to 19 the second,
        // which makes 100 clips for 1,000 states.
        if (i % 10 == 0)
            clips.push_back(MakeEventClip());
        states.push_back(std::make_unique<AnimationState>());
        states.back()->Setup("take", clips.back(), 0.0, AnimationState::kWrapLoop, false);
        // Starting at 0.01 puts the steps at 0.11, 0.21 and so on, well away from the events at
        // 0.05, 0.15 and so on, so accumulated rounding does not readily move an event into a
        // neighbouring frame.
        states.back()->SetTime(0.01);
    }
    double now = 0.0;
    for (auto _ : state)
    {
        // UpdateTime receives the running clock and not a step, so now has to keep growing across
        // iterations.
        now += kFrameTime;
        for (const std::unique_ptr<AnimationState>& s : states)
            s->UpdateTime(now, nullptr);
    }
    benchmark::DoNotOptimize(gFired);
    state.SetItemsProcessed(state.iterations() * kStateCount);
    // The states were set up with these clips, so they are destroyed before the clips are.
    states.clear();
    for (AnimationClip* clip : clips)
        DestroyObject(clip);
    // Takes the callback out again, so that states updated after this benchmark no longer reach
    // CountEvent.
    AnimationState::SetEventFirer(nullptr);
}
BENCHMARK(UpdateTime_States)->Name("UpdateTime1000LoopingStates/states")->Unit(benchmark::kMicrosecond);

void UpdateTime_Reference(benchmark::State& state)
{
    // One list is enough for all entries because every clip made by MakeEventClip has the same
    // event times.
    std::vector<float> eventTimes;
    for (int e = 0; e < kEventsPerClip; ++e)
        eventTimes.push_back(0.05F + 0.1F * (float)e);
    std::vector<double> times(kStateCount, 0.01);
    std::vector<int> next(kStateCount, 0);
    long fired = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kStateCount; ++i)
        {
            double t = times[(size_t)i] + kFrameTime;
            if (t >= 1.0)
            {
                t -= std::floor(t);
                next[(size_t)i] = 0;
            }
            // The cursor points at the first event not yet passed, so only events from there on
            // are compared. With t = 0.21 and the cursor at 1, the event at 0.15 fires and the one
            // at 0.25 ends the loop.
            while (next[(size_t)i] < kEventsPerClip && eventTimes[(size_t)next[(size_t)i]] <= (float)t)
            {
                ++fired;
                ++next[(size_t)i];
            }
            times[(size_t)i] = t;
        }
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * kStateCount);
}
BENCHMARK(UpdateTime_Reference)->Name("UpdateTime1000LoopingStates/reference")->Unit(benchmark::kMicrosecond);

// A chain of 6 transforms under the root, 10 such branches: 60 transforms; 50 of them get a
// position and a rotation curve.
struct Hierarchy
{
    Transform* root = nullptr;
    // Paths start below the root and leave out its name. They are stored branch by branch, six per
    // branch, so index 7 is "b1_0/b1_1".
    std::vector<std::string> paths;
};

// Built on first use and shared by both binding benchmarks for the rest of the program. The
// initializer starts the engine itself, since either benchmark may be the first to run.
Hierarchy& GetHierarchy()
{
    static Hierarchy h = [] {
        EnsureEngine();
        Hierarchy made;
        made.root = CreateGameObject("Root", "Transform", nullptr).GetTransformPtr();
        for (int branch = 0; branch < 10; ++branch)
        {
            Transform* father = made.root;
            std::string path;
            for (int depth = 0; depth < kTransformCount / 10; ++depth)
            {
                const std::string name = "b" + std::to_string(branch) + "_" + std::to_string(depth);
                Transform* child = CreateGameObject(name, "Transform", nullptr).GetTransformPtr();
                child->SetParent(father);
                // Each level appends to its father's path, giving "b0_0", then "b0_0/b0_1", with
                // no leading slash.
                path += (path.empty() ? "" : "/") + name;
                made.paths.push_back(path);
                father = child;
            }
        }
        return made;
    }();
    return h;
}

void Bind_Clip(benchmark::State& state)
{
    Hierarchy& h = GetHierarchy();
    // The cache and the output vectors live outside the loop, so only the first iteration meets
    // them empty; later ones show the cost of binding again.
    TypeTreeCache cache;
    std::vector<BoundTarget> bound;
    std::vector<MaterialSlotTarget> slots;
    std::vector<Transform*> transforms;
    int channels = 0;
    for (auto _ : state)
    {
        // The key set is filled anew in every iteration, so the measured time covers inserting the
        // 100 keys as well as binding them.
        CurveKeySet keys;
        // Two successive curves share a path: c = 0 and 1 are the position and rotation of path 0,
        // c = 98 and 99 those of path 49. The last ten of the 60 paths get no curve.
        for (int c = 0; c < kCurveCount; ++c)
            keys.Insert(CurveKey(h.paths[(size_t)(c / 2)].c_str(), CLASS_Transform,
                                 c % 2 == 0 ? "m_LocalPosition" : "m_LocalRotation", nullptr));
        BindCurveKeys(cache, keys, *h.root, bound, slots, transforms, channels);
        benchmark::DoNotOptimize(bound.data());
    }
    state.SetItemsProcessed(state.iterations() * kCurveCount);
}
BENCHMARK(Bind_Clip)->Name("Bind100CurvesOver60Transforms/binder")->Unit(benchmark::kMicrosecond);

void Bind_Reference(benchmark::State& state)
{
    Hierarchy& h = GetHierarchy();
    // The map is filled before timing starts, so only lookups are measured.
    std::unordered_map<std::string, int> map;
    for (size_t i = 0; i < h.paths.size(); ++i)
        map[h.paths[i] + "m_LocalPosition"] = (int)i;
    long found = 0;
    for (auto _ : state)
    {
        // Building the concatenated key string is part of each timed lookup. All 100 lookups hit,
        // as each of the first 50 paths is asked for twice.
        for (int c = 0; c < kCurveCount; ++c)
            found += map.count(h.paths[(size_t)(c / 2)] + "m_LocalPosition");
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kCurveCount);
}
BENCHMARK(Bind_Reference)->Name("Bind100CurvesOver60Transforms/reference")->Unit(benchmark::kMicrosecond);
} // namespace
TALMAR_BENCHMARK_MAIN()
