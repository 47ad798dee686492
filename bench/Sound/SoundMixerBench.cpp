// Sound layer: 100 looping 3D voices of a 22,050 Hz sound (so every voice is resampled to the
// 44,100 Hz output), placed around the listener, mixed offline for one second of output
// ("BM_Mix100Voices/mixer"), next to a plain loop that sums 100 buffers already at the output
// rate, each with a left and a right gain, for the same second ("BM_Mix100Voices/sum"). After the
// table the program prints the time per output second of each side and their ratio.
// An idle frame: a mixer with nothing playing, updated and mixed for one 30 Hz frame of output
// (1,470 frames) as the player's audio step does it ("BM_IdleFrame/mixer"), next to a plain fill of
// the same output with silence ("BM_IdleFrame/silence"): while nothing plays the mix costs about
// what the silence it writes does.
#include "bench/Support/ReferenceReporter.h"

#include "Platform/Sound/Channel.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Platform/Sound/System.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const int kVoices = 100;
const int kOutputRate = 44100;
const int kSourceRate = 22050;
const int kBlock = 1024;

std::vector<float> Tone(int frames, double frequency, int rate)
{
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[i] = 0.25F * static_cast<float>(std::sin(2.0 * 3.14159265358979 * frequency * i / rate));
    return samples;
}

struct Mixer
{
    FMOD::System* system = nullptr;
    std::vector<float> tone = Tone(kSourceRate, 220.0, kSourceRate);
    FMOD::Sound* sound = nullptr;

    Mixer()
    {
        SoundOutputSettings settings;
        settings.kind = kSoundOutputOffline;
        SetSoundOutputSettings(settings);
        FMOD_System_Create(&system);
        system->init(kVoices, FMOD_INIT_NORMAL, nullptr);
        FMOD_CREATESOUNDEXINFO info = {};
        info.cbsize = sizeof(info);
        info.length = static_cast<unsigned int>(tone.size() * sizeof(float));
        info.numchannels = 1;
        info.defaultfrequency = kSourceRate;
        info.format = FMOD_SOUND_FORMAT_PCMFLOAT;
        system->createSound(reinterpret_cast<const char*>(tone.data()),
                            FMOD_OPENMEMORY | FMOD_OPENRAW | FMOD_3D | FMOD_LOOP_NORMAL | FMOD_SOFTWARE, &info, &sound);
        for (int i = 0; i < kVoices; ++i)
        {
            FMOD::Channel* channel = nullptr;
            system->playSound(FMOD_CHANNEL_FREE, sound, true, &channel);
            const float angle = 6.2831853F * i / kVoices;
            const FMOD_VECTOR position = {10.0F * std::cos(angle), 0.0F, 10.0F * std::sin(angle)};
            const FMOD_VECTOR velocity = {0.0F, 0.0F, 0.0F};
            channel->set3DAttributes(&position, &velocity);
            channel->set3DMinMaxDistance(1.0F, 500.0F);
            channel->setFrequency(kSourceRate * (1.0F + 0.002F * i)); // no two voices step alike
            channel->setPaused(false);
        }
        system->update();
    }
    ~Mixer()
    {
        system->release();
        SetSoundOutputSettings(SoundOutputSettings());
    }
    void MixOneSecond()
    {
        for (int done = 0; done < kOutputRate; done += kBlock)
        {
            system->update();
            RenderOfflineSound(system, std::min(kBlock, kOutputRate - done));
        }
    }
};

void BM_Mix100VoicesMixer(benchmark::State& state)
{
    Mixer mixer;
    int playing = 0;
    mixer.system->getChannelsPlaying(&playing);
    for (auto _ : state)
        mixer.MixOneSecond();
    state.SetItemsProcessed(state.iterations());
    state.counters["voices"] = playing;
}

void BM_Mix100VoicesSum(benchmark::State& state)
{
    std::vector<std::vector<float>> buffers;
    std::vector<float> left(kVoices), right(kVoices);
    for (int i = 0; i < kVoices; ++i)
    {
        buffers.push_back(Tone(kOutputRate, 220.0 * (1.0 + 0.002 * i), kOutputRate));
        left[i] = 0.5F + 0.004F * i;
        right[i] = 1.0F - left[i];
    }
    std::vector<float> out(static_cast<size_t>(kBlock) * 2);
    for (auto _ : state)
    {
        for (int done = 0; done < kOutputRate; done += kBlock)
        {
            const int frames = std::min(kBlock, kOutputRate - done);
            std::fill(out.begin(), out.end(), 0.0F);
            for (int v = 0; v < kVoices; ++v)
            {
                const float* in = buffers[v].data() + done;
                for (int f = 0; f < frames; ++f)
                {
                    out[2 * f] += in[f] * left[v];
                    out[2 * f + 1] += in[f] * right[v];
                }
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations());
}
const int kFrameOutput = kOutputRate / 30;

void BM_IdleFrameMixer(benchmark::State& state)
{
    SoundOutputSettings settings;
    settings.kind = kSoundOutputOffline;
    SetSoundOutputSettings(settings);
    FMOD::System* system = nullptr;
    FMOD_System_Create(&system);
    system->init(kVoices, FMOD_INIT_NORMAL, nullptr);
    for (auto _ : state)
    {
        system->update();
        RenderOfflineSound(system, kFrameOutput);
    }
    state.SetItemsProcessed(state.iterations());
    system->release();
    SetSoundOutputSettings(SoundOutputSettings());
}

void BM_IdleFrameSilence(benchmark::State& state)
{
    std::vector<float> out(static_cast<size_t>(kFrameOutput) * 2);
    for (auto _ : state)
    {
        std::fill(out.begin(), out.end(), 0.0F);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_IdleFrameMixer)->Name("BM_IdleFrame/mixer");
BENCHMARK(BM_IdleFrameSilence)->Name("BM_IdleFrame/silence");
BENCHMARK(BM_Mix100VoicesMixer)->Name("BM_Mix100Voices/mixer")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix100VoicesSum)->Name("BM_Mix100Voices/sum")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("100 3D voices, one second of 44,100 Hz output", "BM_Mix100Voices/mixer", "BM_Mix100Voices/sum",
                         ReferenceReporter::kPerItem, "second");
        reporter.Compare("nothing playing, one 30 Hz frame of output", "BM_IdleFrame/mixer", "BM_IdleFrame/silence",
                         ReferenceReporter::kPerItem, "frame");
    });
}
