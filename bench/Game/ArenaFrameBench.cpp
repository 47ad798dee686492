// The game's first level frame by frame in the real player, started in-process on the game bundle
// (headless, a fixed 1/30 s game step): one whole frame of the player loop, as the shell repaints
// it (scripts, physics, animation, the headless draw and its present).
// BM_ArenaWaveFrame/measured: 50 enemies of the level's own prefab chase the player, strike it and
// animate while its gun fires into them every frame (their health keeps the wave whole); its
// counters give the single rays cast per frame (the enemies' and the gun's line casts) and the hits
// landed per frame. BM_ArenaWaveFrame/reference: the same level with no enemy, the player idle.
// The wave spawner and the spawn points are off in both.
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

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
const int kWaveEnemies = 50;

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

// Frames of the prepared state; the rays and hits per frame as counters.
void MeasureFrames(benchmark::State& state)
{
    const long long raysBefore = SingleRays();
    const int hitsBefore = Call("HitsLanded", 0);
    long long frames = 0;
    for (auto _ : state)
    {
        Call("Hold", 0);
        gController->Repaint();
        ++frames;
    }
    if (frames > 0)
    {
        state.counters["line_casts_per_frame"] = static_cast<double>(SingleRays() - raysBefore) / frames;
        state.counters["hits_per_frame"] = static_cast<double>(Call("HitsLanded", 0) - hitsBefore) / frames;
    }
    state.counters["enemies"] = Call("LiveEnemies", 0);
}

void BM_ArenaWaveFrame(benchmark::State& state)
{
    if (Call("SetUpWave", kWaveEnemies) != kWaveEnemies)
    {
        state.SkipWithError("the wave could not be set up");
        return;
    }
    Frames(30, true); // the enemies close in
    MeasureFrames(state);
}

void BM_ArenaEmptyFrame(benchmark::State& state)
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
    RegisterScriptModules();
    InstallPlayerBindings();
    ShellOptions options;
    options.bundleFolder = TALMAR_GAME_BUNDLE;
    options.headless = true;
    options.unpaced = true;
    options.frameTime = 1.0 / 30.0;
    gController = std::make_unique<AppController>(options);
    gController->applicationDidFinishLaunching();
    Frames(60, false); // the level loads, the view turns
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
        std::fprintf(stderr, "The player, the game bundle or the arena's bench scene could not be started\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_ArenaWaveFrame/measured", BM_ArenaWaveFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ArenaWaveFrame/reference", BM_ArenaEmptyFrame)->Unit(benchmark::kMillisecond);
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
