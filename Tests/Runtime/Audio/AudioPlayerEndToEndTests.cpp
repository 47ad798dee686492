// The player program on a bundle whose audio manager asks for 7.1 sound: headless, the mix is
// rendered offline on the game's clock and written with --audio-out as a stereo WAV file (the
// device here is stereo) at the output rate, as long as the run.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <unistd.h>

TEST(AudioBundleInThePlayer, HeadlessRunsWriteTheirMixAsAStereoWavFile)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("talmar-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "mix.wav").string();
    // Unpaced: 60 frames of one display tick each are two seconds of game time.
    const ProgramRun run = RunProgram(
        {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "60", "--audio-out", wav, TALMAR_AUDIO_BUNDLE}, {},
        120);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(run.timedOut);
    for (const std::string& line : run.lines)
        if (line.find("couldn't be found! This might lead to random crashes later on!") == std::string::npos)
        {
            EXPECT_EQ(std::string::npos, line.find("(Filename:")) << line;
        }

    SF_INFO info = {};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_close(file);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    // The mix follows the game's clock from the manager's loading at start-up to its closing at
    // quit: the run's two seconds, less the few ticks start-up takes before the manager loads.
    EXPECT_GT(info.frames, 56 * 44100 / 30);
    EXPECT_LE(info.frames, 61 * 44100 / 30);
    std::filesystem::remove_all(folder);
}
