// Audio manager: one AudioManager::Update with 100 playing 3D sources over the mixer (each source's
// 3D update with its velocity, its pan-level curve evaluated at its distance, and the kit's 3D terms
// asking each channel's distance attenuation through the rolloff callback; the mix itself is not
// rendered), after every source has moved ("BM_Update100Sources/manager"), next to a plain loop
// that computes the same positions, velocities, distances, curve values and logarithmic
// attenuations ("BM_Update100Sources/plain"). After the table the program prints the time per
// source of each side and their ratio.
#include "bench/Support/ReferenceReporter.h"

#include "Platform/Sound/SoundOutputSettings.h"
#include "Platform/Sound/System.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Tests/Support/SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Compares a full audio manager update over 100 moving sources with the bare arithmetic for the
// same motion. Scene sets up the engine, an offline sound output, the manager, one shared clip and
// the sources in its constructor, and MoveAndUpdate then shifts every source and updates the
// manager once. Both sides take their positions from PositionOf and use the same pan curve keys,
// so the inputs match. The scene lives in a static and is built once, ahead of the timed loop.
const int kSources = 100;

// Spreads the sources over a circle of radius 10 and turns it by 0.01 radians per step, so each
// source moves about 0.1 units. Heights cycle through 0 to 2 in steps of 0.5. Source 25 at step 0
// is a quarter turn round, at about (0, 0, 10).
Vector3f PositionOf(int source, int step)
{
    const float angle = 6.2831853F * source / kSources + 0.01F * step;
    return Vector3f(10.0F * std::cos(angle), 0.5F * (source % 5), 10.0F * std::sin(angle));
}

struct Scene
{
    AudioManager* manager = nullptr;
    AudioClip* clip = nullptr;
    std::vector<Transform*> transforms;
    int step = 0;

    Scene()
    {
        InitializeEngineNoGraphics();
        SoundOutputSettings settings;
        settings.kind = kSoundOutputOffline;
        // The offline output is chosen before the manager is created and woken.
        SetSoundOutputSettings(settings);
        manager = NewObject<AudioManager>();
        SetManagerInContext(ManagerContext::kAudioManager, manager);
        manager->AwakeAfterLoad(kDidLoadFromDisk);

        // The sound is generated in memory, so the benchmark does not depend on a sound file.
        const std::vector<uint8_t> wav = SoundFiles::Wav16(SoundFiles::Sine(220.0, 22050, 1.0), 1, 22050);
        clip = CreateObjectFromCode<AudioClip>();
        // Type and data are written straight into the clip's members, so both have to be in place
        // before Reload.
        clip->m_Type = FMOD_SOUND_TYPE_WAV;
        clip->m_AudioData.assign(wav.begin(), wav.end());
        clip->Reload();

        Talmar::GameObject& ear = CreateGameObject("ear", "Transform", "AudioListener", nullptr);
        (void)ear;
        // The pan level falls from 1 at distance 0 to 0 at 50. The sources stay between 10 and
        // about 10.2 units from the origin, well inside that range. The plain benchmark repeats
        // these keys and has to be changed with them.
        const Keyframe panKeys[] = {Keyframe(0.0F, 1.0F), Keyframe(50.0F, 0.0F)};
        for (int i = 0; i < kSources; ++i)
        {
            Talmar::GameObject& go = CreateGameObject("source", "Transform", "AudioSource", nullptr);
            AudioSource& source = *go.QueryComponent<AudioSource>();
            source.SetClip(clip);
            // Looping keeps the sources playing however many iterations the library decides to
            // run.
            source.SetLoop(true);
            source.m_PanLevelCustomCurve.Assign(panKeys, panKeys + 2);
            go.GetTransformPtr()->SetPosition(PositionOf(i, 0));
            source.Play(0);
            transforms.push_back(go.GetTransformPtr());
        }
        // A first update outside the timed loop, so that work done only once after Play is not
        // counted.
        manager->Update();
    }
    // Puts default output settings back. For the static scene this happens at program exit.
    ~Scene() { SetSoundOutputSettings(SoundOutputSettings()); }

    void MoveAndUpdate()
    {
        ++step;
        for (int i = 0; i < kSources; ++i)
            transforms[static_cast<size_t>(i)]->SetPosition(PositionOf(i, step));
        manager->Update();
    }
};

void BM_Update100SourcesManager(benchmark::State& state)
{
    // The library may call this function several times while it settles on an iteration count; the
    // static makes all calls share one engine, manager and set of sources.
    static Scene scene;
    int playing = 0;
    // Reported as a counter, so the table shows how many channels were really playing before the
    // loop; a number below 100 means the timing covers fewer sources than its name says.
    scene.manager->GetFMODSystem()->getChannelsPlaying(&playing);
    for (auto _ : state)
        scene.MoveAndUpdate();
    state.SetItemsProcessed(state.iterations() * kSources);
    state.counters["playing"] = playing;
}

void BM_Update100SourcesPlain(benchmark::State& state)
{
    AnimationCurve panLevel;
    const Keyframe panKeys[] = {Keyframe(0.0F, 1.0F), Keyframe(50.0F, 0.0F)};
    panLevel.Assign(panKeys, panKeys + 2);
    // No earlier position exists at the first step, so its velocities are measured from the origin
    // and come out large; later steps use the true displacement.
    std::vector<Vector3f> last(kSources, Vector3f(0, 0, 0));
    std::vector<float> attenuation(kSources), pan(kSources);
    std::vector<Vector3f> velocity(kSources);
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        for (int i = 0; i < kSources; ++i)
        {
            const Vector3f p = PositionOf(i, step);
            velocity[i] = (p - last[i]) * 30.0F;
            last[i] = p;
            // The origin stands in for the listener, so the distance is simply the length of the
            // position.
            const float d = Magnitude(p);
            // Clamping keeps the distance within the curve's first and last key.
            pan[i] = panLevel.Evaluate(std::clamp(d, 0.0F, 50.0F));
            // Attenuation is the inverse of the distance, about 0.1 at 10 units; the lower bound
            // prevents a division by zero at the origin.
            attenuation[i] = 1.0F / std::max(d, 1e-6F);
        }
        benchmark::DoNotOptimize(attenuation.data());
        benchmark::DoNotOptimize(pan.data());
        benchmark::DoNotOptimize(velocity.data());
    }
    state.SetItemsProcessed(state.iterations() * kSources);
}
} // namespace

// The explicit names replace the function names, and main has to use these when it pairs the two
// runs.
BENCHMARK(BM_Update100SourcesManager)->Name("BM_Update100Sources/manager")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Update100SourcesPlain)->Name("BM_Update100Sources/plain")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("100 playing 3D sources, one audio update", "BM_Update100Sources/manager",
                         "BM_Update100Sources/plain", ReferenceReporter::kPerItem, "source");
    });
}
