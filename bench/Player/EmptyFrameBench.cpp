// The player loop's empty frame: the real player started in-process (headless, a fixed 1/30 s frame
// clock) on a bundle of one level with no object at all, only the managers, the sound system among
// them with nothing playing. "BM_EmptyFrame/player" is one whole frame as the shell repaints it, with
// the real headless present (the frame's GL work fenced, the frame before last waited for): its CPU
// time is the player's own, its wall time also holds what the driver's threads take to draw;
// "BM_EmptyFrame/time" is a loop that only advances the time manager, the least a frame does;
// "BM_EmptyFrame/silent" is the player's frame with its two audio steps taken out. The audio steps
// (the sound system's update and the offline output's mix of the frame's samples) are timed inside
// the player's frame: after the table the program prints their time and share of the frame, which
// while nothing plays should be lost in the frame's noise.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerServices.h"
#include "bench/Player/InProcessPlayer.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace
{
const char kName[] = "talmar-empty-frame-bench";
std::unique_ptr<AppController> gController;
void (*gAudioUpdate)() = nullptr;
void (*gAudioFixedUpdate)() = nullptr;
double gAudioSeconds = 0.0;
// The last player run's audio time and frame time per frame, in microseconds.
double gAudioMicrosPerFrame = -1.0;
double gFrameMicros = 0.0;

template <void (**Step)()> void TimedStep()
{
    const auto start = std::chrono::steady_clock::now();
    (*Step)();
    gAudioSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Puts the timed audio steps in the player's tables (or, with timed false, no audio step at all).
void InstallAudioSteps(bool timed)
{
    PlayerAudioSteps& steps = GetPlayerServices().audio;
    steps.update = timed && gAudioUpdate ? &TimedStep<&gAudioUpdate> : nullptr;
    steps.fixedUpdate = timed && gAudioFixedUpdate ? &TimedStep<&gAudioFixedUpdate> : nullptr;
}

void BM_PlayerFrame(benchmark::State& state)
{
    InstallAudioSteps(true);
    gAudioSeconds = 0.0;
    double frameSeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        gController->Repaint();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    if (frames > 0 && frameSeconds > 0)
    {
        state.counters["audio_us_per_frame"] = gAudioSeconds * 1e6 / frames;
        state.counters["audio_share_percent"] = 100.0 * gAudioSeconds / frameSeconds;
        gAudioMicrosPerFrame = gAudioSeconds * 1e6 / frames;
        gFrameMicros = frameSeconds * 1e6 / frames;
    }
}

void BM_SilentFrame(benchmark::State& state)
{
    InstallAudioSteps(false);
    for (auto _ : state)
        gController->Repaint();
    InstallAudioSteps(true);
}

void BM_TimeOnly(benchmark::State& state)
{
    TimeManager& time = GetTimeManager();
    for (auto _ : state)
    {
        time.Update();
        benchmark::DoNotOptimize(time.GetCurTime());
    }
}

bool StartPlayer()
{
    gController = StartInProcessPlayer(kName, TALMAR_EMPTY_FRAME_BUNDLE, 30); // the level loads, the view settles
    gAudioUpdate = GetPlayerServices().audio.update;
    gAudioFixedUpdate = GetPlayerServices().audio.fixedUpdate;
    return GetTimeManagerPtr() != nullptr && gAudioUpdate != nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartPlayer())
    {
        std::fprintf(stderr, "The player could not be started on the empty bundle, or it has no audio step\n");
        EndInProcessPlayerRun(kName, 1);
    }
    benchmark::RegisterBenchmark("BM_EmptyFrame/player", BM_PlayerFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EmptyFrame/silent", BM_SilentFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_EmptyFrame/time", BM_TimeOnly)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    ReferenceReporter reporter;
    reporter.Compare("empty frame / time manager only", "BM_EmptyFrame/player", "BM_EmptyFrame/time",
                     ReferenceReporter::kPerIteration);
    reporter.Compare("empty frame / the same without audio steps", "BM_EmptyFrame/player", "BM_EmptyFrame/silent",
                     ReferenceReporter::kPerIteration);
    reporter.Compare("empty frame on the wall clock / time manager only", "BM_EmptyFrame/player", "BM_EmptyFrame/time",
                     ReferenceReporter::kPerIterationWall);
    const int errors = RunBenchmarksCountingErrors(&reporter);
    reporter.PrintComparisons();
    if (gAudioMicrosPerFrame >= 0.0)
        std::printf("  %-44s %10.3f us/frame of %10.3f us/frame (%.2f %%)\n", "audio steps, nothing playing",
                    gAudioMicrosPerFrame, gFrameMicros, gFrameMicros > 0 ? 100.0 * gAudioMicrosPerFrame / gFrameMicros : 0.0);
    benchmark::Shutdown();
    EndInProcessPlayerRun(kName, errors);
}
