// A game level frame by frame in the real player, started in-process on the game bundle
// (headless, a fixed 1/30 s game step): one whole frame of the player loop, as the shell repaints
// it (scripts, physics, animation, the headless draw and its present). Built twice:
// ArenaFrameBench, the first level: BM_ArenaWaveFrame/measured: 50 enemies of the level's own
// prefab chase the player, strike it and animate while its gun fires into them every frame (their
// health keeps the wave whole). DepotFrameBench (TALMAR_BENCH_LEVEL "Depot", TALMAR_BENCH_WAVE 8):
// BM_DepotWave8Frame/measured: the level set up in wave 8's state: the spawner's factors, timers and
// count as eight waves leave them, as many enemies as may live at once chasing and striking, every
// trap on, the HUD's labels pulsing, the sticks drawn and the polished floor's reflection rendered,
// while the gun fires. /reference: the same level with no enemy, no trap on, the player idle. The
// wave spawner and the spawn points are off in both. Counters: the single rays cast per frame (the
// enemies' and the gun's line casts), the hits landed per frame, the 99th percentile of the frame
// times (ms) and the managed bytes allocated per frame.
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "XCode/Classes/AppController.h"
#include "XCode/Classes/PlayerBindings.h"
#include "XCode/Classes/RegisterMonoModules.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef TALMAR_BENCH_LEVEL
#define TALMAR_BENCH_LEVEL "Arena"
#endif
#ifndef TALMAR_BENCH_WAVE
#define TALMAR_BENCH_WAVE 0
#endif

namespace
{
const int kWaveEnemies = 50;
// The level started (the bundle's first level is the splash, so the level is always named) and the wave whose state it is set up in (0:
// the arena's wave of kWaveEnemies).
const std::string kLevel = TALMAR_BENCH_LEVEL;
const int kWave = TALMAR_BENCH_WAVE;

std::unique_ptr<AppController> gController;
MonoClass* gScene = nullptr;

// ArenaBenchScene.<name>(argument); -1 when it failed.
int Call(const char* name, int argument)
{
    MonoMethod* method = mono_class_get_method_from_name(gScene, name, 1);
    void* args[1] = {&argument};
    MonoObject* exception = nullptr;
    MonoObject* result = method != nullptr ? mono_runtime_invoke(method, nullptr, args, &exception) : nullptr;
    if (exception != nullptr || result == nullptr)
        return -1;
    return *static_cast<int*>(mono_object_unbox(result));
}

void Frames(int count, bool hold)
{
    for (int i = 0; i < count; ++i)
    {
        if (hold)
            Call("Hold", 0);
        gController->Repaint();
    }
}

long long SingleRays()
{
    PhysicsManager* physics = GetPhysicsManagerPtr();
    return physics != nullptr ? physics->GetSingleRayCount() : 0;
}

// Frames of the prepared state; the rays and hits per frame, the frame times' 99th percentile and
// the managed bytes per frame as counters.
void MeasureFrames(benchmark::State& state)
{
    const long long raysBefore = SingleRays();
    const int hitsBefore = Call("HitsLanded", 0);
    const int kilobytesBefore = Call("AllocatedKilobytes", 0);
    std::vector<double> times;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        Call("Hold", 0);
        gController->Repaint();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double frames = static_cast<double>(times.size());
    if (!times.empty())
    {
        state.counters["line_casts_per_frame"] = static_cast<double>(SingleRays() - raysBefore) / frames;
        state.counters["hits_per_frame"] = static_cast<double>(Call("HitsLanded", 0) - hitsBefore) / frames;
        std::sort(times.begin(), times.end());
        state.counters["p99_ms"] = times[std::min(times.size() - 1, static_cast<size_t>(0.99 * times.size()))];
        if (kilobytesBefore >= 0)
            state.counters["managed_bytes_per_frame"] = (Call("AllocatedKilobytes", 0) - kilobytesBefore) * 1024.0 / frames;
    }
    state.counters["enemies"] = Call("LiveEnemies", 0);
}

void BM_WaveFrame(benchmark::State& state)
{
    if (kWave > 0 ? Call("SetUpWaveState", kWave) <= 0 : Call("SetUpWave", kWaveEnemies) != kWaveEnemies)
    {
        state.SkipWithError("the wave could not be set up");
        return;
    }
    Frames(30, true); // the enemies close in
    MeasureFrames(state);
}

void BM_EmptyFrame(benchmark::State& state)
{
    if (Call("SetUpEmpty", 0) != 0)
    {
        state.SkipWithError("the level could not be emptied");
        return;
    }
    Frames(10, false);
    MeasureFrames(state);
}

// The player started on the game bundle and its first level playing; the scene helper's class.
bool StartPlayer()
{
    // The run keeps its saved progress in a folder of its own, never the machine user's.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("talmar-arena-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("TALMAR_INTERNET_REACHABILITY", "0", 1);
    setenv("TALMAR_START_LEVEL", kLevel.c_str(), 1);
    RegisterScriptModules();
    InstallPlayerBindings();
    ShellOptions options;
    options.bundleFolder = TALMAR_GAME_BUNDLE;
    options.headless = true;
    options.unpaced = true;
    options.frameTime = 1.0 / 30.0;
    gController = std::make_unique<AppController>(options);
    gController->applicationDidFinishLaunching();
    Frames(90, false); // the level loads (after the first one), the view turns
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), TALMAR_ARENA_BENCH_ASSEMBLY);
    MonoImage* image = assembly != nullptr ? mono_assembly_get_image(assembly) : nullptr;
    gScene = image != nullptr ? mono_class_from_name(image, "", "ArenaBenchScene") : nullptr;
    return gScene != nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartPlayer())
    {
        std::fprintf(stderr, "The player, the game bundle or the level's bench scene could not be started\n");
        return 1;
    }
    const std::string name = kWave > 0 ? "BM_" + kLevel + "Wave" + std::to_string(kWave) + "Frame" : "BM_ArenaWaveFrame";
    benchmark::RegisterBenchmark((name + "/measured").c_str(), BM_WaveFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/reference").c_str(), BM_EmptyFrame)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("talmar-arena-bench-" + std::to_string(getpid())),
                                ignored);
    std::fflush(stdout);
    // The player's shutdown ends the process as the player's does.
    _exit(0);
}
