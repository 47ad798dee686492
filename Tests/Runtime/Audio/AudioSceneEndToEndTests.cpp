// A scene of sounds played by the player program, headless, its mix written with --audio-out and
// analysed: a looping 1 kHz tone 10 m to the listener's right with logarithmic rolloff, a 5 kHz
// tone at the listener through a 500 Hz low-pass filter, and a 3 kHz one-shot started by a script
// at 2 s.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace
{
const int kRate = 44100;
const double kFrame = 1.0 / 30.0; // one display tick of an unpaced run

struct Mix
{
    std::vector<float> left;
    std::vector<float> right;
};

// The amplitude of the frequency's sine in samples [begin, begin + count) (a whole number of periods
// gives the exact amplitude of a pure tone).
double Amplitude(const std::vector<float>& samples, double frequency, size_t begin, size_t count)
{
    std::complex<double> sum = 0.0;
    const double step = -2.0 * 3.14159265358979323846 * frequency / kRate;
    for (size_t i = 0; i < count && begin + i < samples.size(); ++i)
        sum += static_cast<double>(samples[begin + i]) * std::polar(1.0, step * static_cast<double>(begin + i));
    return 2.0 * std::abs(sum) / static_cast<double>(count);
}

double Decibels(double ratio)
{
    return 20.0 * std::log10(ratio);
}
} // namespace

TEST(AudioSceneInThePlayer, TheMixPlacesFiltersAndTimesItsSounds)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("talmar-audio-scene-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "mix.wav").string();
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "90",
                                       "--audio-out", wav, TALMAR_AUDIO_SCENE_BUNDLE},
                                      {}, 120);
    ASSERT_EQ(0, run.status) << run.output;
    ExpectNoErrorLines(run);
    EXPECT_NE(run.output.find("OneShotAtTime played at 2.0"), std::string::npos) << run.output;

    SF_INFO info = {};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    ASSERT_EQ(info.channels, 2);
    ASSERT_EQ(info.samplerate, kRate);
    std::vector<float> frames(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    Mix mix;
    for (size_t i = 0; i + 1 < frames.size(); i += 2)
    {
        mix.left.push_back(frames[i]);
        mix.right.push_back(frames[i + 1]);
    }
    ASSERT_GT(mix.left.size(), static_cast<size_t>(2.5 * kRate));

    // Half a second before the one-shot: a whole number of periods of each tone.
    const size_t begin = kRate / 2;
    const size_t count = kRate / 2;
    const double clipLevel = 0.5;
    const double right1k = Amplitude(mix.right, 1000.0, begin, count);
    const double left1k = Amplitude(mix.left, 1000.0, begin, count);
    EXPECT_GE(right1k, 4.0 * left1k) << "right " << right1k << " left " << left1k;
    EXPECT_NEAR(Decibels(right1k / (clipLevel / 10.0)), 0.0, 1.5) << "right " << right1k;

    // At the listener the tone is panned to the centre: each side would carry it at 1 / sqrt(2).
    const double unfiltered5k = clipLevel * std::sqrt(0.5);
    for (const std::vector<float>* side : {&mix.left, &mix.right})
    {
        const double level = Amplitude(*side, 5000.0, begin, count);
        EXPECT_LE(Decibels(level / unfiltered5k), -20.0) << "5 kHz at " << level;
    }

    // The one-shot begins within one frame of 2 s: the first 10 ms window where the 3 kHz line
    // reaches a third of its full level.
    const size_t window = kRate / 100;
    double onset = -1.0;
    for (size_t start = 0; start + window < mix.left.size(); start += window / 4)
        if (Amplitude(mix.left, 3000.0, start, window) > clipLevel * std::sqrt(0.5) / 3.0)
        {
            onset = static_cast<double>(start) / kRate;
            break;
        }
    EXPECT_NEAR(onset, 2.0, kFrame + 0.01) << "onset at " << onset << " s";
    std::filesystem::remove_all(folder);
}
