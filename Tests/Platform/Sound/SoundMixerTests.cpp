// Tests of the sound layer's mixer through its kit interface, rendered offline at 44100 Hz: the DSP
// clock and delayed starts, group volumes, channel handles, the rolloff callback, effects, spectra,
// 3D reverbs, priority stealing, user streams and a resampled voice's loops.
#include "Platform/Sound/Channel.h"
#include "Platform/Sound/ChannelGroup.h"
#include "Platform/Sound/DSP.h"
#include "Platform/Sound/Reverb.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Platform/Sound/System.h"
#include "Platform/Sound/Mixer/WaveRing.h"
#include "Tests/Support/SoundFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
const int kRate = 44100;

// A mixer system on the offline output whose every rendered frame is captured (stereo).
class OfflineMixer
{
public:
    explicit OfflineMixer(int channels = 100)
    {
        SoundOutputSettings settings;
        settings.kind = kSoundOutputOffline;
        settings.capture = &captured;
        SetSoundOutputSettings(settings);
        EXPECT_EQ(FMOD_System_Create(&system), FMOD_OK);
        EXPECT_EQ(system->init(channels, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    }
    ~OfflineMixer()
    {
        system->release();
        SetSoundOutputSettings(SoundOutputSettings());
    }

    // A sound of raw float frames (mono unless said), decoded at creation.
    FMOD::Sound* Raw(const std::vector<float>& samples, FMOD_MODE extra = 0, int channels = 1)
    {
        bytes.push_back(SoundFiles::RawFloatBytes(samples));
        FMOD_CREATESOUNDEXINFO info = {};
        info.cbsize = sizeof(info);
        info.length = static_cast<unsigned int>(bytes.back().size());
        info.format = FMOD_SOUND_FORMAT_PCMFLOAT;
        info.numchannels = channels;
        info.defaultfrequency = kRate;
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(bytes.back().data()),
                                      FMOD_OPENMEMORY | FMOD_OPENRAW | FMOD_SOFTWARE | extra, &info, &sound),
                  FMOD_OK);
        return sound;
    }
    FMOD::Sound* FromMemory(const std::vector<uint8_t>& data, FMOD_MODE mode, FMOD_RESULT expected = FMOD_OK)
    {
        FMOD_CREATESOUNDEXINFO info = {};
        info.cbsize = sizeof(info);
        info.length = static_cast<unsigned int>(data.size());
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(reinterpret_cast<const char*>(data.data()), FMOD_OPENMEMORY | mode, &info, &sound),
                  expected);
        return sound;
    }
    FMOD::Channel* Play(FMOD::Sound* sound, bool paused = false)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, paused, &channel), FMOD_OK);
        return channel;
    }
    void Render(int frames) { ASSERT_TRUE(RenderOfflineSound(system, frames)); }
    uint64_t Clock()
    {
        unsigned int hi = 0, lo = 0;
        system->getDSPClock(&hi, &lo);
        return (static_cast<uint64_t>(hi) << 32) | lo;
    }
    float Sample(size_t frame, int channel = 0) const { return captured[frame * 2 + channel]; }
    double Rms(size_t from, size_t count, int channel = 0) const
    {
        double sum = 0.0;
        for (size_t i = from; i < from + count; ++i)
            sum += static_cast<double>(Sample(i, channel)) * Sample(i, channel);
        return std::sqrt(sum / static_cast<double>(count));
    }
    FMOD::ChannelGroup* Master()
    {
        FMOD::ChannelGroup* master = nullptr;
        system->getMasterChannelGroup(&master);
        return master;
    }
    // An echo of 100 ms whose repeats halve, on the group.
    void AddEcho(FMOD::ChannelGroup* group)
    {
        FMOD::DSP* echo = nullptr;
        ASSERT_EQ(system->createDSPByType(FMOD_DSP_TYPE_ECHO, &echo), FMOD_OK);
        echo->setParameter(FMOD_DSP_ECHO_DELAY, 100.0F);
        echo->setParameter(FMOD_DSP_ECHO_DECAYRATIO, 0.5F);
        ASSERT_EQ(group->addDSP(echo, nullptr), FMOD_OK);
    }

    FMOD::System* system = nullptr;
    std::vector<float> captured;
    std::vector<std::vector<uint8_t>> bytes;
};

double Decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}
} // namespace

TEST(SoundMixerTests, DelayedStartsLandExactlyOnTheirSampleAndTogether)
{
    OfflineMixer mixer;
    FMOD::Sound* dc = mixer.Raw(SoundFiles::Constant(0.25F, 60000));
    mixer.Render(1000);
    const uint64_t reading = mixer.Clock();
    ASSERT_EQ(reading, 1000u);
    const uint64_t start = reading + 44100;
    FMOD::Channel* a = mixer.Play(dc, true);
    FMOD::Channel* b = mixer.Play(dc, true);
    FMOD::Channel* far = mixer.Play(dc, true);
    for (FMOD::Channel* c : {a, b})
    {
        ASSERT_EQ(c->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, static_cast<unsigned int>(start >> 32),
                              static_cast<unsigned int>(start)),
                  FMOD_OK);
        c->setPaused(false);
    }
    // A start in the high word lies some 27 hours ahead: it must not start now.
    far->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, 1, static_cast<unsigned int>(start));
    far->setPaused(false);
    mixer.Render(50000);

    EXPECT_EQ(mixer.Sample(static_cast<size_t>(start) - 1), 0.0F);
    const float both = mixer.Sample(static_cast<size_t>(start));
    EXPECT_NEAR(both, 2.0F * 0.25F * std::cos(3.14159265F / 4.0F), 1e-5F); // the two, centre-panned
    EXPECT_NEAR(mixer.Sample(static_cast<size_t>(start) + 1000), both, 1e-6F);
    bool waiting = false;
    EXPECT_EQ(far->isPlaying(&waiting), FMOD_OK);
    EXPECT_TRUE(waiting);
}

TEST(SoundMixerTests, MasterVolumeHalvesTheOutputAndAnUnparentedGroupKeepsItsLevel)
{
    OfflineMixer mixer;
    FMOD::Sound* dc = mixer.Raw(SoundFiles::Constant(0.5F, 20000), FMOD_LOOP_NORMAL);
    FMOD::ChannelGroup* ignoreVolume = nullptr;
    ASSERT_EQ(mixer.system->createChannelGroup(nullptr, &ignoreVolume), FMOD_OK);
    FMOD::Channel* onMaster = mixer.Play(dc);
    mixer.Render(1000);
    const float full = mixer.Sample(500);
    ASSERT_GT(full, 0.0F);

    mixer.Master()->setVolume(0.5F);
    mixer.Render(1000);
    EXPECT_NEAR(mixer.Sample(1500), full * 0.5F, 1e-6F);

    onMaster->stop();
    FMOD::Channel* ignoring = mixer.Play(dc);
    ASSERT_EQ(ignoring->setChannelGroup(ignoreVolume), FMOD_OK);
    mixer.Render(1000);
    EXPECT_NEAR(mixer.Sample(2500), full, 1e-6F);
}

// Groups sum into their parents four samples at a time: a block of an odd number of frames (here
// the only one) leaves a tail past the last four, whose every sample must carry each group at its
// volume. A (0.5) holds a voice and B (0.25), which holds one alone; C, with no parent, adds its own.
TEST(SoundMixerTests, NestedGroupsAddAtTheirVolumesToTheLastFrameOfAnOddBlock)
{
    OfflineMixer mixer;
    FMOD::ChannelGroup* a = nullptr;
    FMOD::ChannelGroup* b = nullptr;
    FMOD::ChannelGroup* c = nullptr;
    ASSERT_EQ(mixer.system->createChannelGroup("a", &a), FMOD_OK);
    ASSERT_EQ(mixer.system->createChannelGroup("b", &b), FMOD_OK);
    ASSERT_EQ(mixer.system->createChannelGroup(nullptr, &c), FMOD_OK);
    ASSERT_EQ(mixer.Master()->addGroup(a), FMOD_OK);
    ASSERT_EQ(a->addGroup(b), FMOD_OK);
    ASSERT_EQ(a->setVolume(0.5F), FMOD_OK);
    ASSERT_EQ(b->setVolume(0.25F), FMOD_OK);
    const std::pair<float, FMOD::ChannelGroup*> voices[] = {{0.4F, a}, {0.8F, b}, {0.1F, c}};
    for (const auto& [level, group] : voices)
    {
        FMOD::Channel* channel = mixer.Play(mixer.Raw(SoundFiles::Constant(level, 2000), FMOD_LOOP_NORMAL), true);
        ASSERT_EQ(channel->setChannelGroup(group), FMOD_OK);
        ASSERT_EQ(channel->setPaused(false), FMOD_OK);
    }
    mixer.Render(333);
    ASSERT_EQ(mixer.captured.size(), 666U);
    const float centre = std::cos(3.14159265F / 4.0F);
    const float expected = (0.5F * (0.4F + 0.25F * 0.8F) + 0.1F) * centre;
    for (size_t frame : {size_t{0}, size_t{328}, size_t{329}, size_t{331}, size_t{332}})
        for (int channel : {0, 1})
            EXPECT_NEAR(mixer.Sample(frame, channel), expected, 1e-6F) << "frame " << frame << ", channel " << channel;
}

TEST(SoundMixerTests, AnEndedChannelAnswersInvalidHandleAndALoopingOneLivesOn)
{
    OfflineMixer mixer;
    FMOD::Channel* once = mixer.Play(mixer.Raw(SoundFiles::Constant(0.5F, 100)));
    FMOD::Channel* looping = mixer.Play(mixer.Raw(SoundFiles::Constant(0.5F, 100), FMOD_LOOP_NORMAL));
    bool playing = true;
    ASSERT_EQ(once->isPlaying(&playing), FMOD_OK);
    mixer.Render(300);
    EXPECT_EQ(once->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_FALSE(playing);
    EXPECT_EQ(once->setVolume(0.5F), FMOD_ERR_INVALID_HANDLE);
    bool paused = false;
    EXPECT_EQ(once->getPaused(&paused), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(looping->isPlaying(&playing), FMOD_OK);
    EXPECT_TRUE(playing);
    // The slot goes to the next sound; the old handle stays stale.
    FMOD::Channel* next = mixer.Play(mixer.Raw(SoundFiles::Constant(0.5F, 100)));
    EXPECT_EQ(next->isPlaying(&playing), FMOD_OK);
    EXPECT_EQ(once->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
}

// A sound of 40 frames played at three quarters of its rate steps through them across the mix's
// blocks of 512: a loop wraps every 40 / 0.75 frames, a two-way loop turns at its ends (the first
// block ends on its way back), a one-shot ends after its last frame. A sound of 1,500 frames does
// the same over long runs between its ends, which cross the blocks' edges. A rising ramp shows
// where the voice is: its interpolation is the position itself. Mono, stereo and four-channel
// sounds (whose third and fourth channels fold into the left and right at half) step alike, each
// side following the ramp of its own channels.
TEST(SoundMixerTests, AResampledVoiceKeepsItsPlaceAcrossBlocksAndWrapsTurnsOrEndsAsItsLoopSays)
{
    const float kWeights[] = {1.0F, -0.5F, 0.25F, -0.125F}; // each channel's share of the ramp
    for (const int kFrames : {40, 1500})
        for (int channels : {1, 2, 4})
            for (FMOD_MODE loop : {FMOD_LOOP_NORMAL, FMOD_LOOP_BIDI, FMOD_LOOP_OFF})
            {
                std::vector<float> ramp;
                for (int k = 0; k < kFrames; ++k)
                    for (int c = 0; c < channels; ++c)
                        ramp.push_back(kWeights[c] * static_cast<float>(k) / kFrames);
                OfflineMixer mixer;
                FMOD::Channel* channel = mixer.Play(mixer.Raw(ramp, loop, channels), true);
                ASSERT_EQ(channel->setFrequency(0.75F * kRate), FMOD_OK);
                ASSERT_EQ(channel->setPaused(false), FMOD_OK);
                const int kRendered = 30 * kFrames;
                mixer.Render(kRendered);
                const std::string what = std::to_string(kFrames) + " frames, " + std::to_string(channels) +
                                         " channel(s), mode " + std::to_string(loop);
                // Each side's gain from the fourth step, 3 frames in.
                const float gain[2] = {mixer.Sample(4, 0) / (3.0F / kFrames),
                                       mixer.Sample(4, 1) / (3.0F / kFrames)};
                ASSERT_GT(gain[0], 0.1F) << what;
                // Mono sounds the same on both sides at the centre; wider sounds keep their sides'
                // shares (1 + 0.25 / 2 against -0.5 - 0.125 / 2 for four channels: also -2).
                EXPECT_NEAR(gain[0] / gain[1], channels == 1 ? 1.0F : -2.0F, 1e-4) << what;
                // Where the voice is after n steps, in frames, while it plays.
                auto place = [loop, kFrames](int n)
                {
                    const double travelled = 0.75 * n;
                    if (loop == FMOD_LOOP_NORMAL)
                        return std::fmod(travelled, double(kFrames));
                    const double turn =
                        std::fmod(travelled, 2.0 * (kFrames - 1)); // up to the last frame and back
                    return turn < kFrames ? turn : 2.0 * (kFrames - 1) - turn;
                };
                for (int n = 0; n < kRendered; ++n)
                    for (int side = 0; side < 2; ++side)
                    {
                        if (loop == FMOD_LOOP_OFF && n * 0.75 >= kFrames)
                        {
                            ASSERT_EQ(mixer.Sample(static_cast<size_t>(n), side), 0.0F)
                                << what << ", frame " << n;
                            continue;
                        }
                        const double at = place(n);
                        if (at > kFrames - 1)
                            continue; // between the last frame and the wrap, the ramp does not rise
                        ASSERT_NEAR(mixer.Sample(static_cast<size_t>(n), side), gain[side] * at / kFrames,
                                    1e-5)
                            << what << ", frame " << n << ", side " << side;
                    }
                bool playing = false;
                EXPECT_EQ(channel->isPlaying(&playing) == FMOD_OK && playing, loop != FMOD_LOOP_OFF) << what;
            }
}

namespace
{
std::atomic<float> gRolloffAnswer{1.0F};
std::atomic<float> gRolloffDistance{0.0F};
std::thread::id gRolloffThread;
float TestRolloff(FMOD::Channel*, float distance)
{
    gRolloffDistance = distance;
    gRolloffThread = std::this_thread::get_id();
    return gRolloffAnswer;
}
} // namespace

TEST(SoundMixerTests, TheRolloffCallbackAttenuatesOnTheUpdatingThread)
{
    OfflineMixer mixer;
    ASSERT_EQ(mixer.system->set3DRolloffCallback(&TestRolloff), FMOD_OK);
    FMOD::Sound* dc = mixer.Raw(SoundFiles::Constant(0.5F, 20000), FMOD_3D | FMOD_3D_CUSTOMROLLOFF | FMOD_LOOP_NORMAL);
    FMOD::Channel* channel = mixer.Play(dc, true);
    const FMOD_VECTOR ahead = {0.0F, 0.0F, 5.0F};
    channel->set3DAttributes(&ahead, nullptr);
    gRolloffAnswer = 1.0F;
    channel->setPaused(false);
    mixer.system->update();
    mixer.Render(1000);
    const float reference = mixer.Sample(500);
    EXPECT_FLOAT_EQ(gRolloffDistance, 5.0F);
    EXPECT_EQ(gRolloffThread, std::this_thread::get_id());

    gRolloffAnswer = 0.25F;
    mixer.system->update();
    mixer.Render(1000);
    EXPECT_NEAR(Decibels(mixer.Sample(1500) / reference), -12.04, 0.1);
    // Answers outside 0 ... 1 are held to it: no gain above the source's, no inverted phase.
    gRolloffAnswer = 4.0F;
    mixer.system->update();
    mixer.Render(1000);
    EXPECT_NEAR(mixer.Sample(2500), reference, 1e-6F);
    gRolloffAnswer = -1.0F;
    mixer.system->update();
    mixer.Render(1000);
    EXPECT_EQ(mixer.Sample(3500), 0.0F);
}

TEST(SoundMixerTests, ALowPassAt500HzCutsA5kHzSineAndBypassRestoresIt)
{
    OfflineMixer mixer;
    mixer.Play(mixer.Raw(SoundFiles::Sine(5000.0, kRate, 2.0, 0.5F)));
    mixer.Render(8000);
    const double open = mixer.Rms(2000, 6000);
    FMOD::DSP* lowpass = nullptr;
    ASSERT_EQ(mixer.system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &lowpass), FMOD_OK);
    ASSERT_EQ(lowpass->setParameter(FMOD_DSP_LOWPASS_CUTOFF, 500.0F), FMOD_OK);
    ASSERT_EQ(mixer.Master()->addDSP(lowpass, nullptr), FMOD_OK);
    mixer.Render(8000);
    EXPECT_LE(Decibels(mixer.Rms(10000, 6000) / open), -20.0);
    lowpass->setBypass(true);
    mixer.Render(8000);
    EXPECT_NEAR(Decibels(mixer.Rms(18000, 6000) / open), 0.0, 0.1);
    // Parameters outside the unit's range are refused and change nothing.
    EXPECT_EQ(lowpass->setParameter(FMOD_DSP_LOWPASS_CUTOFF, 5.0F), FMOD_ERR_INVALID_PARAM);
    float cutoff = 0.0F;
    lowpass->getParameter(FMOD_DSP_LOWPASS_CUTOFF, &cutoff, nullptr, 0);
    EXPECT_EQ(cutoff, 500.0F);
}

TEST(SoundMixerTests, AnEchoOf100msWithDecayHalfRepeatsAnImpulseAt4410And8820)
{
    OfflineMixer mixer;
    std::vector<float> impulse(20000, 0.0F);
    impulse[0] = 1.0F;
    mixer.AddEcho(mixer.Master());
    mixer.Play(mixer.Raw(impulse));
    mixer.Render(10000);
    const float dry = mixer.Sample(0);
    ASSERT_GT(dry, 0.0F);
    EXPECT_FLOAT_EQ(mixer.Sample(4410), dry);
    EXPECT_FLOAT_EQ(mixer.Sample(8820), dry * 0.5F);
    for (size_t i : {size_t(1), size_t(4409), size_t(4411), size_t(8819), size_t(8821)})
        EXPECT_EQ(mixer.Sample(i), 0.0F) << "frame " << i;
}

TEST(SoundMixerTests, TheSpectrumOfA1kHzSinePeaksInItsBin)
{
    OfflineMixer mixer;
    FMOD::Channel* channel = mixer.Play(mixer.Raw(SoundFiles::Sine(1000.0, kRate, 1.0, 0.8F)));
    FMOD::ChannelGroup* group = nullptr;
    ASSERT_EQ(mixer.system->createChannelGroup("source", &group), FMOD_OK);
    ASSERT_EQ(mixer.Master()->addGroup(group), FMOD_OK);
    ASSERT_EQ(channel->setChannelGroup(group), FMOD_OK);
    mixer.Render(10000);
    // The master keeps its output from the start.
    const int bins = 1024;
    std::vector<float> spectrum(bins);
    ASSERT_EQ(mixer.Master()->getSpectrum(spectrum.data(), bins, 0, FMOD_DSP_FFT_WINDOW_HANNING), FMOD_OK);
    const int peak = static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
    EXPECT_EQ(peak, static_cast<int>(std::lround(1000.0 / (kRate / 2.0 / bins))));
    EXPECT_EQ(mixer.Master()->getSpectrum(spectrum.data(), 1000, 0, FMOD_DSP_FFT_WINDOW_HANNING),
              FMOD_ERR_INVALID_PARAM);
    // The channel and any other group keep their own wave data from their first request on.
    std::vector<float> wave(256);
    ASSERT_EQ(channel->getWaveData(wave.data(), 256, 0), FMOD_OK);
    std::vector<float> groupWave(256, 1.0F);
    ASSERT_EQ(group->getWaveData(groupWave.data(), 256, 0), FMOD_OK);
    EXPECT_EQ(*std::max_element(groupWave.begin(), groupWave.end()), 0.0F) << "nothing kept before the request";
    mixer.Render(512);
    ASSERT_EQ(channel->getWaveData(wave.data(), 256, 0), FMOD_OK);
    EXPECT_GT(*std::max_element(wave.begin(), wave.end()), 0.4F);
    ASSERT_EQ(group->getWaveData(groupWave.data(), 256, 0), FMOD_OK);
    EXPECT_EQ(groupWave, wave) << "the group's output is its one channel's";
}

// The ring keeps the newest frames across its end, whatever the block sizes written and however
// much silence comes between: frame n of sound holds (n + 1, -(n + 1)), a frame of silence (0, 0),
// and a read of the newest frames gives the last frames written, oldest first.
TEST(SoundMixerTests, TheWaveRingKeepsTheNewestFramesAcrossItsEnd)
{
    struct Block
    {
        size_t frames;
        bool silent;
    };
    const std::vector<std::vector<Block>> cases = {
        {{3, false}},
        {{5, false}, {3, false}},
        {{7, false}, {7, false}, {7, false}},
        {{20, false}},
        {{6, false}, {1, false}, {25, false}},
        {{0, false}, {8, false}},
        {{5, false}, {2, true}},                // silence after sound, the sound still kept
        {{5, false}, {30, true}},               // silence over the whole ring
        {{5, false}, {30, true}, {3, false}},   // sound again after a silent ring
        {{3, true}, {6, false}, {4, true}, {1, false}},
    };
    for (size_t c = 0; c < cases.size(); ++c)
    {
        WaveRing ring(8);
        std::vector<float> expected; // every frame written, left channel
        float sound = 0.0F;
        for (const Block& block : cases[c])
        {
            if (block.silent)
            {
                ring.WriteSilence(block.frames);
                expected.insert(expected.end(), block.frames, 0.0F);
                continue;
            }
            std::vector<float> stereo;
            for (size_t i = 0; i < block.frames; ++i)
            {
                sound += 1.0F;
                stereo.insert(stereo.end(), {sound, -sound});
                expected.push_back(sound);
            }
            ring.Write(stereo.data(), block.frames);
        }
        std::vector<float> left(8), right(8);
        ASSERT_TRUE(ring.Read(left.data(), 8, 0));
        ASSERT_TRUE(ring.Read(right.data(), 8, 1));
        expected.insert(expected.begin(), 8, 0.0F); // the ring starts as silence
        for (size_t i = 0; i < 8; ++i)
        {
            const float want = expected[expected.size() - 8 + i];
            EXPECT_EQ(left[i], want) << "case " << c << ", frame " << i;
            EXPECT_EQ(right[i], want == 0.0F ? 0.0F : -want) << "case " << c << ", frame " << i;
        }
    }
}

TEST(SoundMixerTests, A3DReverbAddsATailOnlyNearTheListener)
{
    OfflineMixer mixer;
    FMOD::Reverb* zone = nullptr;
    ASSERT_EQ(mixer.system->createReverb(&zone), FMOD_OK);
    const FMOD_VECTOR origin = {0, 0, 0};
    zone->set3DAttributes(&origin, 5.0F, 10.0F);
    zone->setProperties(&FMOD_ReverbPreset(8)); // concert hall
    zone->setActive(true);
    std::vector<float> impulse(2000, 0.0F);
    impulse[0] = 1.0F;
    FMOD::Sound* click = mixer.Raw(impulse);

    auto tailEnergy = [&](const FMOD_VECTOR& listener) {
        mixer.system->set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr);
        mixer.system->update();
        const size_t from = mixer.captured.size() / 2;
        mixer.Play(click);
        mixer.Render(30000);
        return mixer.Rms(from + 3000, 20000);
    };
    EXPECT_GT(tailEnergy(origin), 1e-4);
    const FMOD_VECTOR far = {100, 0, 0};
    mixer.Render(200000); // the first tail dies away
    EXPECT_LT(tailEnergy(far), 1e-7);
}

TEST(SoundMixerTests, PriorityDecidesWhichChannelIsStolen)
{
    OfflineMixer mixer(2);
    FMOD::Sound* low = mixer.Raw(SoundFiles::Constant(0.1F, 50000));
    FMOD::Sound* high = mixer.Raw(SoundFiles::Constant(0.1F, 50000));
    FMOD::Sound* lowest = mixer.Raw(SoundFiles::Constant(0.1F, 50000));
    low->setDefaults(-1.0F, -1.0F, -2.0F, 200);
    high->setDefaults(-1.0F, -1.0F, -2.0F, 10);
    lowest->setDefaults(-1.0F, -1.0F, -2.0F, 250);
    FMOD::Channel* first = mixer.Play(low);
    FMOD::Channel* second = mixer.Play(low);
    FMOD::Channel* important = mixer.Play(high); // takes the older of the two equals
    bool playing = false;
    EXPECT_EQ(first->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(second->isPlaying(&playing), FMOD_OK);
    EXPECT_EQ(important->isPlaying(&playing), FMOD_OK);
    FMOD::Channel* none = nullptr;
    FMOD::Channel* stolenAgain = mixer.Play(low); // steals the other 200
    EXPECT_EQ(second->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(mixer.system->playSound(FMOD_CHANNEL_FREE, lowest, false, &none), FMOD_ERR_CHANNEL_ALLOC);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(stolenAgain->isPlaying(&playing), FMOD_OK);
}

TEST(SoundMixerTests, GroupsFormATreeWithoutCycles)
{
    OfflineMixer mixer;
    FMOD::ChannelGroup* a = nullptr;
    FMOD::ChannelGroup* b = nullptr;
    mixer.system->createChannelGroup("a", &a);
    mixer.system->createChannelGroup("b", &b);
    ASSERT_EQ(mixer.Master()->addGroup(a), FMOD_OK);
    ASSERT_EQ(a->addGroup(b), FMOD_OK);
    EXPECT_EQ(b->addGroup(a), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(a->addGroup(mixer.Master()), FMOD_ERR_INVALID_PARAM);
    FMOD::Channel* channel = mixer.Play(mixer.Raw(SoundFiles::Constant(0.5F, 10000), FMOD_LOOP_NORMAL));
    channel->setChannelGroup(b);
    mixer.Render(500);
    const float full = mixer.Sample(250);
    a->setVolume(0.5F);
    mixer.Render(500);
    EXPECT_NEAR(mixer.Sample(750), full * 0.5F, 1e-6F);
    // Moved straight under the master group, b no longer follows a.
    mixer.Master()->addGroup(b);
    mixer.Render(500);
    EXPECT_NEAR(mixer.Sample(1250), full, 1e-6F);
    int children = -1;
    a->getNumGroups(&children);
    EXPECT_EQ(children, 0);
    // Releasing a group sends its channels to the master group.
    b->release();
    mixer.Render(500);
    EXPECT_NEAR(mixer.Sample(1750), full, 1e-6F);
}

// A crowd of sources each brings groups of its own that mostly play nothing: they leave the mix
// as it is, a group whose voice ended reads silence, and an effect on a group with no voice left
// still rings out its tail.
TEST(SoundMixerTests, SilentGroupsLeaveTheMixAndAnEffectStillRingsOutItsTail)
{
    OfflineMixer mixer;
    std::vector<FMOD::ChannelGroup*> crowd(60, nullptr);
    for (FMOD::ChannelGroup*& group : crowd)
    {
        ASSERT_EQ(mixer.system->createChannelGroup("crowd", &group), FMOD_OK);
        ASSERT_EQ(mixer.Master()->addGroup(group), FMOD_OK);
    }
    FMOD::ChannelGroup* nested = nullptr;
    ASSERT_EQ(mixer.system->createChannelGroup("nested", &nested), FMOD_OK);
    ASSERT_EQ(crowd[7]->addGroup(nested), FMOD_OK);
    FMOD::Channel* inner = mixer.Play(mixer.Raw(SoundFiles::Constant(0.5F, 1000)));
    ASSERT_EQ(inner->setChannelGroup(nested), FMOD_OK);

    std::vector<float> impulse(1000, 0.0F);
    impulse[0] = 1.0F;
    mixer.AddEcho(crowd[20]);
    FMOD::Channel* struck = mixer.Play(mixer.Raw(impulse));
    ASSERT_EQ(struck->setChannelGroup(crowd[20]), FMOD_OK);

    mixer.Render(10000);
    const float dry = 0.5F * std::cos(3.14159265F / 4.0F); // the constant, centre-panned
    EXPECT_NEAR(mixer.Sample(0), dry + std::cos(3.14159265F / 4.0F), 1e-5F);
    EXPECT_NEAR(mixer.Sample(500), dry, 1e-6F);
    EXPECT_EQ(mixer.Sample(2000), 0.0F);
    // Both voices ended long before the echo's repeats.
    EXPECT_NEAR(mixer.Sample(4410), std::cos(3.14159265F / 4.0F), 1e-5F);
    EXPECT_NEAR(mixer.Sample(8820), 0.5F * std::cos(3.14159265F / 4.0F), 1e-5F);
    EXPECT_EQ(mixer.Sample(9000), 0.0F);

    std::vector<float> wave(256, 1.0F);
    ASSERT_EQ(crowd[7]->getWaveData(wave.data(), 256, 0), FMOD_OK);
    mixer.Render(600);
    ASSERT_EQ(crowd[7]->getWaveData(wave.data(), 256, 0), FMOD_OK);
    EXPECT_EQ(*std::max_element(wave.begin(), wave.end()), 0.0F);
    EXPECT_EQ(*std::min_element(wave.begin(), wave.end()), 0.0F);
}

TEST(SoundMixerTests, UnknownBytesAreAnUnsupportedFormat)
{
    OfflineMixer mixer;
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "Not a sound file, only words. ";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    for (FMOD_MODE mode : {FMOD_DEFAULT, FMOD_CREATESTREAM, FMOD_CREATECOMPRESSEDSAMPLE})
        EXPECT_EQ(mixer.FromMemory(bytes, mode | FMOD_MPEGSEARCH, FMOD_ERR_FORMAT), nullptr);
    EXPECT_EQ(FMOD_ErrorString(FMOD_ERR_FORMAT), std::string("Unsupported file or audio format. "));
    EXPECT_EQ(FMOD_ErrorString(FMOD_ERR_MEMORY), std::string("Not enough memory or resources. "));
    EXPECT_EQ(FMOD_ErrorString(FMOD_ERR_INVALID_PARAM),
              std::string("An invalid parameter was passed to this function. "));
    EXPECT_EQ(FMOD_ErrorString(static_cast<FMOD_RESULT>(999)), std::string("Unknown error."));
}

namespace
{
// A download that brings its bytes over time: read answers "not ready" past what has arrived and
// "end of file" with the last bytes.
struct TrickleFile
{
    std::vector<uint8_t> bytes;
    size_t arrived = 0;
    size_t position = 0;
    int notReadyAnswers = 0;
    bool closed = false;
};

FMOD_RESULT TrickleOpen(const char* name, int, unsigned int* size, void** handle, void** userData)
{
    TrickleFile* file = reinterpret_cast<TrickleFile*>(const_cast<char*>(name));
    if (file->arrived == 0)
        return FMOD_ERR_NOTREADY;
    *size = static_cast<unsigned int>(file->bytes.size());
    *handle = file;
    *userData = file;
    return FMOD_OK;
}
FMOD_RESULT TrickleClose(void* handle, void*)
{
    static_cast<TrickleFile*>(handle)->closed = true;
    return FMOD_OK;
}
FMOD_RESULT TrickleRead(void* handle, void* buffer, unsigned int count, unsigned int* got, void*)
{
    TrickleFile* file = static_cast<TrickleFile*>(handle);
    const size_t n = std::min<size_t>(count, file->arrived - std::min(file->arrived, file->position));
    std::memcpy(buffer, file->bytes.data() + file->position, n);
    file->position += n;
    *got = static_cast<unsigned int>(n);
    if (file->position >= file->bytes.size())
        return FMOD_ERR_FILE_EOF;
    if (n == 0)
    {
        ++file->notReadyAnswers;
        return FMOD_ERR_NOTREADY;
    }
    return FMOD_OK;
}
FMOD_RESULT TrickleSeek(void*, unsigned int, void*)
{
    return FMOD_ERR_FILE_COULDNOTSEEK;
}
} // namespace

TEST(SoundMixerTests, AUserStreamWaitsThroughNotReadyAndEndsOnEndOfFile)
{
    OfflineMixer mixer;
    TrickleFile file;
    const size_t frames = 3 * kRate;
    file.bytes = SoundFiles::Wav16(SoundFiles::Constant(0.5F, frames));
    FMOD_CREATESOUNDEXINFO info = {};
    info.cbsize = sizeof(info);
    info.decodebuffersize = 16384;
    info.suggestedsoundtype = FMOD_SOUND_TYPE_WAV;
    info.useropen = &TrickleOpen;
    info.userclose = &TrickleClose;
    info.userread = &TrickleRead;
    info.userseek = &TrickleSeek;
    const FMOD_MODE mode = FMOD_CREATESTREAM | FMOD_SOFTWARE | FMOD_2D | FMOD_IGNORETAGS;
    FMOD::Sound* stream = nullptr;
    EXPECT_EQ(mixer.system->createSound(reinterpret_cast<const char*>(&file), mode, &info, &stream), FMOD_ERR_NOTREADY);
    file.arrived = 100000;
    ASSERT_EQ(mixer.system->createSound(reinterpret_cast<const char*>(&file), mode, &info, &stream), FMOD_OK);
    FMOD::Channel* channel = mixer.Play(stream);
    bool playing = false;
    int frame = 0;
    // The download stalls for a second of updates midway, then goes on to its end.
    for (; frame < 400; ++frame)
    {
        if (frame < 20 || frame >= 50)
            file.arrived = std::min(file.bytes.size(), file.arrived + 20000);
        mixer.system->update();
        mixer.Render(kRate / 30);
        if (channel->isPlaying(&playing) != FMOD_OK)
            break;
    }
    EXPECT_GT(file.notReadyAnswers, 0);
    EXPECT_EQ(channel->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
    EXPECT_LT(frame, 400);
    size_t heard = 0;
    for (size_t i = 0; i < mixer.captured.size() / 2; ++i)
        heard += mixer.Sample(i) > 0.1F ? 1 : 0;
    EXPECT_EQ(heard, frames); // every frame once: nothing lost while waiting, nothing repeated
    stream->release();
    EXPECT_TRUE(file.closed);
}

namespace
{
std::atomic<int> gPulledFrames{0};
void CountPull(int frames)
{
    gPulledFrames += frames;
}
} // namespace

TEST(SoundMixerTests, TheSDLOutputIsPulledByItsDevice)
{
    SoundOutputSettings settings;
    settings.kind = kSoundOutputDevice;
    settings.deviceDriver = "dummy";
    settings.onDevicePull = &CountPull;
    SetSoundOutputSettings(settings);
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    int drivers = 0;
    system->getNumDrivers(&drivers);
    ASSERT_GE(drivers, 1);
    ASSERT_EQ(system->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    gPulledFrames = 0;
    for (int i = 0; i < 200 && gPulledFrames == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(gPulledFrames.load(), 0);
    unsigned int hi = 0, lo = 0;
    system->getDSPClock(&hi, &lo);
    EXPECT_GT(lo, 0u); // the clock follows what the device took
    system->release();
    SetSoundOutputSettings(SoundOutputSettings());
}

TEST(SoundMixerTests, WithoutADeviceThereAreNoDriversAndOnlyTheNoSoundOutput)
{
    SetSoundOutputSettings(SoundOutputSettings());
    FMOD::System* system = nullptr;
    ASSERT_EQ(FMOD_System_Create(&system), FMOD_OK);
    int drivers = -1;
    system->getNumDrivers(&drivers);
    EXPECT_EQ(drivers, 0);
    EXPECT_EQ(system->init(100, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_OUTPUT_INIT);
    ASSERT_EQ(system->setOutput(FMOD_OUTPUTTYPE_NOSOUND), FMOD_OK);
    ASSERT_EQ(system->init(100, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    EXPECT_EQ(system->update(), FMOD_OK);
    system->release();
}
