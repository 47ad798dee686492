// A game level frame by frame in the real player, started in-process on the game bundle
// (headless, a fixed 1/30 s game step): one whole frame of the player loop, as the shell repaints
// it (scripts, physics, animation, the headless draw and its present). Built twice:
// ArenaFrameBench, the first level: BM_ArenaWaveFrame/measured/<N> for N = 10, 50, 100 and 200:
// N enemies of the level's own prefab chase the player, strike it and animate while its gun fires
// into them every frame (their health keeps the wave whole). DepotFrameBench (TALMAR_BENCH_LEVEL
// "Depot", TALMAR_BENCH_WAVE 8): BM_DepotWave8Frame/measured: the level set up in wave 8's state:
// the spawner's factors, timers and count as eight waves leave them, as many enemies as may live at
// once chasing and striking, every trap on, the HUD's labels pulsing, the sticks drawn and the
// polished floor's reflection rendered, while the gun fires. /reference: the same level with no
// enemy, no trap on, the player idle. The wave spawner and the spawn points are off in both, and
// the player is put back in its place before each wave frame, outside the frame's timing (the
// benchmark's hold, not a game's work), so the wave is steady: each wave closes in on the player
// before its frames are measured (the same enemies striking, the same casts in every frame), and
// the aim stick's input, given with each wave frame, is timed with it. Counters: the
// single rays cast per frame (the enemies' and the gun's line casts) with the fewest and the most
// of one frame, the hits landed, the draw calls, the primitives drawn (on the software driver each
// costs its set-up on the calling thread), the milliseconds spent inside the draw calls (the software
// driver's vertex work and triangle set-up, which a phone's graphics processor does) and the
// managed bytes allocated per frame, the 99th percentile of the frame times (ms). After the table each wave's frame is printed beside the
// empty level's, and the largest wave's beside the 50-enemy one's.
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "bench/Player/InProcessPlayer.h"
#include "bench/Support/ReferenceReporter.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef TALMAR_BENCH_LEVEL
#define TALMAR_BENCH_LEVEL "Arena"
#endif
#ifndef TALMAR_BENCH_WAVE
#define TALMAR_BENCH_WAVE 0
#endif

namespace
{
const char* const kName = "talmar-arena-bench";
// The arena's wave sizes; the 50-enemy wave is the one the 200-enemy wave is compared with.
const int kWaveSizes[] = {10, 50, 100, 200};
const int kCompareWave = 50;
// The frames a new wave takes to close in on the player (its farthest enemy starts 12 m away and
// walks at 7 m/s), and those a wave already there is given before its frames are measured again.
const int kCloseInFrames = 75;
const int kResumeFrames = 5;
// The level started (the bundle's first level is the splash, so the level is always named) and the wave whose state it is set up in (0:
// the arena's waves of kWaveSizes).
const std::string kLevel = TALMAR_BENCH_LEVEL;
const int kWave = TALMAR_BENCH_WAVE;

std::unique_ptr<AppController> gController;
MonoClass* gScene = nullptr;
int gWaveLive = -1; // the wave now in the level (its size), -1 for none

// ArenaBenchScene's static method of that name taking one int; null when it has none.
MonoMethod* SceneMethod(const char* name) { return mono_class_get_method_from_name(gScene, name, 1); }

// The method called with the argument; -1 when it failed.
int Invoke(MonoMethod* method, int argument)
{
    void* args[1] = {&argument};
    MonoObject* exception = nullptr;
    MonoObject* result = method != nullptr ? mono_runtime_invoke(method, nullptr, args, &exception) : nullptr;
    if (exception != nullptr || result == nullptr)
        return -1;
    return *static_cast<int*>(mono_object_unbox(result));
}

// ArenaBenchScene.<name>(argument); -1 when it failed.
int Call(const char* name, int argument) { return Invoke(SceneMethod(name), argument); }

// A wave frame's hold: the player put back in its place before the frame (Steady), and the aim
// stick's input given with it (Aim), each looked up once.
struct Hold
{
    MonoMethod* steady = SceneMethod("Steady");
    MonoMethod* aim = SceneMethod("Aim");
};

void Frames(int count, bool hold)
{
    const Hold methods;
    for (int i = 0; i < count; ++i)
    {
        if (hold)
        {
            Invoke(methods.steady, 0);
            Invoke(methods.aim, 0);
        }
        gController->Repaint();
    }
}

long long SingleRays()
{
    PhysicsManager* physics = GetPhysicsManagerPtr();
    return physics != nullptr ? physics->GetSingleRayCount() : 0;
}

// Frames of the prepared state, each with its hold; the counters above.
void MeasureFrames(benchmark::State& state, bool hold)
{
    const int hitsBefore = Call("HitsLanded", 0);
    const int kilobytesBefore = Call("AllocatedKilobytes", 0);
    std::vector<double> times;
    std::vector<long long> casts;
    double draws = 0.0, primitives = 0.0, drawTicks = 0.0;
    const Hold methods;
    if (hold && (methods.steady == nullptr || methods.aim == nullptr))
    {
        state.SkipWithError("the bench scene has no Steady or Aim to hold the wave with");
        return;
    }
    for (auto _ : state)
    {
        // Putting the player back is the benchmark's doing, not the frame's: it is not timed.
        if (hold)
        {
            state.PauseTiming();
            Invoke(methods.steady, 0);
            state.ResumeTiming();
        }
        const long long raysBefore = SingleRays();
        const auto start = std::chrono::steady_clock::now();
        if (hold)
            Invoke(methods.aim, 0);
        gController->Repaint();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        casts.push_back(SingleRays() - raysBefore);
        draws += GetGfxDevice().GetFrameStats().drawCalls;
        primitives += GetGfxDevice().GetFrameStats().primitives;
        drawTicks += static_cast<double>(GetGfxDevice().GetFrameStats().drawTicks);
    }
    state.counters["enemies"] = Call("LiveEnemies", 0);
    if (times.empty())
        return;
    const double frames = static_cast<double>(times.size());
    long long allCasts = 0;
    for (long long c : casts)
        allCasts += c;
    state.counters["line_casts_per_frame"] = static_cast<double>(allCasts) / frames;
    state.counters["line_casts_min"] = static_cast<double>(*std::min_element(casts.begin(), casts.end()));
    state.counters["line_casts_max"] = static_cast<double>(*std::max_element(casts.begin(), casts.end()));
    state.counters["hits_per_frame"] = static_cast<double>(Call("HitsLanded", 0) - hitsBefore) / frames;
    state.counters["draws_per_frame"] = draws / frames;
    state.counters["primitives_per_frame"] = primitives / frames;
    state.counters["draw_ms_per_frame"] = drawTicks / 1e6 / frames;
    std::sort(times.begin(), times.end());
    state.counters["p99_ms"] = times[std::min(times.size() - 1, static_cast<size_t>(0.99 * times.size()))];
    if (kilobytesBefore >= 0)
        state.counters["managed_bytes_per_frame"] = (Call("AllocatedKilobytes", 0) - kilobytesBefore) * 1024.0 / frames;
}

void BM_WaveFrame(benchmark::State& state)
{
    const int size = kWave > 0 ? -kWave : static_cast<int>(state.range(0));
    if (size != gWaveLive)
    {
        const int live = kWave > 0 ? Call("SetUpWaveState", kWave) : Call("SetUpWave", size);
        if (kWave > 0 ? live <= 0 : live != size)
        {
            gWaveLive = -1;
            state.SkipWithError("the wave could not be set up");
            return;
        }
        gWaveLive = size;
        Frames(kCloseInFrames, true);
    }
    else
    {
        Frames(kResumeFrames, true);
    }
    MeasureFrames(state, true);
}

void BM_EmptyFrame(benchmark::State& state)
{
    if (Call("SetUpEmpty", 0) != 0)
    {
        state.SkipWithError("the level could not be emptied");
        return;
    }
    gWaveLive = -1;
    Frames(10, false);
    MeasureFrames(state, false);
}

// The player started on the game bundle and the named level playing; the scene helper's class.
bool StartPlayer()
{
    setenv("TALMAR_START_LEVEL", kLevel.c_str(), 1);
    gController = StartInProcessPlayer(kName, TALMAR_GAME_BUNDLE, 90); // the level loads (after the first one), the view turns
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), TALMAR_ARENA_BENCH_ASSEMBLY);
    MonoImage* image = assembly != nullptr ? mono_assembly_get_image(assembly) : nullptr;
    gScene = image != nullptr ? mono_class_from_name(image, "", "ArenaBenchScene") : nullptr;
    return gScene != nullptr && Call("Ready", 0) == 1;
}

std::string WaveName(int size)
{
    return "BM_ArenaWaveFrame/measured/" + std::to_string(size);
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartPlayer())
    {
        std::fprintf(stderr, "The player, the game bundle, the level \"%s\" or its bench scene could not be started\n",
                     kLevel.c_str());
        EndInProcessPlayerRun(kName, 1);
    }
    const std::string name = kWave > 0 ? "BM_" + kLevel + "Wave" + std::to_string(kWave) + "Frame" : "BM_ArenaWaveFrame";
    const std::string reference = name + "/reference";
    benchmark::RegisterBenchmark(reference.c_str(), BM_EmptyFrame)->Unit(benchmark::kMillisecond);
    ReferenceReporter reporter;
    if (kWave > 0)
    {
        benchmark::RegisterBenchmark((name + "/measured").c_str(), BM_WaveFrame)->Unit(benchmark::kMillisecond);
        reporter.Compare("wave frame / empty level", name + "/measured", reference, ReferenceReporter::kPerIteration);
        reporter.Compare("wave frame / empty level, wall clock", name + "/measured", reference,
                         ReferenceReporter::kPerIterationWall);
    }
    else
    {
        auto* wave = benchmark::RegisterBenchmark((name + "/measured").c_str(), BM_WaveFrame)->Unit(benchmark::kMillisecond);
        for (int size : kWaveSizes)
        {
            wave->Arg(size);
            const std::string label = std::to_string(size) + " enemies / empty level";
            reporter.Compare(label, WaveName(size), reference, ReferenceReporter::kPerIteration);
            reporter.Compare(label + ", wall clock", WaveName(size), reference, ReferenceReporter::kPerIterationWall);
        }
        const int largest = kWaveSizes[std::size(kWaveSizes) - 1];
        const std::string label = std::to_string(largest) + " enemies / " + std::to_string(kCompareWave) + " enemies";
        reporter.Compare(label, WaveName(largest), WaveName(kCompareWave), ReferenceReporter::kPerIteration);
        reporter.Compare(label + ", wall clock", WaveName(largest), WaveName(kCompareWave),
                         ReferenceReporter::kPerIterationWall);
    }
    reporter.Describe(reference, "the same level and player frame with no enemy, no trap on and the player idle");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        EndInProcessPlayerRun(kName, 1);
    const int errors = RunBenchmarksCountingErrors(&reporter);
    reporter.PrintComparisons();
    benchmark::Shutdown();
    // The player's shutdown ends the process as the player's does.
    EndInProcessPlayerRun(kName, errors);
}
