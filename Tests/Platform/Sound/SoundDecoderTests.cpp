// Tests of the sound layer's decoders through createSound: each format, decoded at creation, as a
// compressed sample and as a stream, from memory and from a range of a file; sounds that lie about
// their size.
#include "Platform/Sound/Channel.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Platform/Sound/System.h"
#include "Tests/Support/SoundFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
// One fixture: an encoded file in memory and what createSound must report for it. The expected
// values are written by hand in Formats(), so they check the decoder against the recipe, not
// against itself.
struct Format
{
    const char* name;
    std::vector<uint8_t> bytes;
    FMOD_SOUND_TYPE type;
    int channels;
    int rate;
    unsigned int lengthMs; // 0: not checked
};

// Encodes the fixtures afresh at each call. The WAV is mono at 22050 Hz and the others are
// expected as stereo at 44100 Hz, so a decoder that assumed one layout or rate would fail on one
// of them. The 500 ms are the half second of the generated sine.
std::vector<Format> Formats()
{
    const std::vector<float> mono = SoundFiles::Sine(440.0, 22050, 0.5, 0.5F);
    const std::vector<float> stereo = SoundFiles::Sine(440.0, 44100, 0.5, 0.5F, 2);
    return {
        {"WAV", SoundFiles::Wav16(mono, 1, 22050), FMOD_SOUND_TYPE_WAV, 1, 22050, 500},
        {"AIFF", SoundFiles::Encode(SF_FORMAT_AIFF | SF_FORMAT_PCM_24, stereo, 2, 44100), FMOD_SOUND_TYPE_AIFF, 2, 44100,
         500},
        {"Ogg Vorbis", SoundFiles::Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, stereo, 2, 44100), FMOD_SOUND_TYPE_OGGVORBIS,
         2, 44100, 500},
        {"MP3", SoundFiles::Encode(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, stereo, 2, 44100), FMOD_SOUND_TYPE_MPEG, 2,
         44100, 0},
        {"MOD", SoundFiles::ProTrackerModule(), FMOD_SOUND_TYPE_MOD, 2, 44100, 0},
    };
}

// Owns a system on the offline output and the buffer its sound is captured into. The settings hold
// a pointer to that member, so an instance must stay where it was built and not be copied or
// moved.
class DecoderMixer
{
public:
    DecoderMixer()
    {
        SoundOutputSettings settings;
        settings.kind = kSoundOutputOffline;
        settings.capture = &captured;
        // The settings are shared by the whole process rather than passed to the system, so they
        // are in place before it is created and initialised.
        SetSoundOutputSettings(settings);
        FMOD_System_Create(&system);
        system->init(16, FMOD_INIT_NORMAL, nullptr);
    }
    ~DecoderMixer()
    {
        // The system goes first, while the capture buffer still exists: members are destroyed only
        // after this body. The default settings then keep the next test from inheriting a pointer
        // to a dead buffer.
        system->release();
        SetSoundOutputSettings(SoundOutputSettings());
    }
    // Plays the sound for a quarter of a second; the loudest sample heard.
    float PlayAndListen(FMOD::Sound* sound)
    {
        // The buffer grows over the mixer's whole life, so only what is appended from here on
        // belongs to this sound.
        const size_t from = captured.size();
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
        // Eight blocks of 1378 frames make 11024, a quarter of a second at 44100 Hz, with an
        // update before each as in a running game.
        for (int i = 0; i < 8; ++i)
        {
            system->update();
            RenderOfflineSound(system, 1378);
        }
        float loudest = 0.0F;
        // Both sides are scanned alike, and the absolute value lets a negative peak count. Silence
        // gives 0.
        for (size_t i = from; i < captured.size(); ++i)
            loudest = std::max(loudest, std::fabs(captured[i]));
        return loudest;
    }

    FMOD::System* system = nullptr;
    std::vector<float> captured;
};
} // namespace

TEST(SoundDecoderTests, EveryFormatDecodesInEveryWayItCanBeHeld)
{
    DecoderMixer mixer;
    // The loop keeps the returned vector alive until it ends, so the bytes outlast every sound
    // made from them.
    for (const Format& f : Formats())
    {
        ASSERT_FALSE(f.bytes.empty()) << f.name << ": libsndfile could not write the fixture";
        for (FMOD_MODE held : {FMOD_DEFAULT, FMOD_CREATECOMPRESSEDSAMPLE, FMOD_CREATESTREAM})
        {
            SCOPED_TRACE(std::string(f.name) + " mode " + std::to_string(held));
            FMOD_CREATESOUNDEXINFO info = {};
            info.cbsize = sizeof(info);
            // A memory sound is given as a bare pointer in place of the file name, so its size has
            // to come from here.
            info.length = static_cast<unsigned int>(f.bytes.size());
            FMOD::Sound* sound = nullptr;
            ASSERT_EQ(mixer.system->createSound(reinterpret_cast<const char*>(f.bytes.data()),
                                                FMOD_OPENMEMORY | FMOD_SOFTWARE | FMOD_2D | FMOD_MPEGSEARCH | held,
                                                &info, &sound),
                      FMOD_OK);
            // The results start at values no fixture expects, so a getter that leaves them
            // unwritten fails the checks below.
            FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
            int channels = 0;
            sound->getFormat(&type, nullptr, &channels, nullptr);
            EXPECT_EQ(type, f.type);
            EXPECT_EQ(channels, f.channels);
            float frequency = 0.0F;
            sound->getDefaults(&frequency, nullptr, nullptr, nullptr);
            // Exact comparison is fine here: whole numbers of this size have an exact float form.
            EXPECT_EQ(frequency, static_cast<float>(f.rate));
            unsigned int ms = 0;
            sound->getLength(&ms, FMOD_TIMEUNIT_MS);
            if (f.lengthMs)
            {
                // Two milliseconds either way, 498 to 502, leave room for rounding.
                EXPECT_NEAR(ms, f.lengthMs, 2);
            }
            // The threshold asks only whether something is heard, not how loud: the sines are made
            // at 0.5, ten times as high.
            EXPECT_GT(mixer.PlayAndListen(sound), 0.05F);
            sound->release();
        }
    }
}

TEST(SoundDecoderTests, TheSuggestedTypeIsTriedFirstAndAWrongOneIsNoObstacle)
{
    DecoderMixer mixer;
    const std::vector<uint8_t> wav = SoundFiles::Wav16(SoundFiles::Sine(440.0, 44100, 0.2));
    FMOD_CREATESOUNDEXINFO info = {};
    info.cbsize = sizeof(info);
    info.length = static_cast<unsigned int>(wav.size());
    // The hint is deliberately wrong: the bytes are a WAV, and the type reported at the end must
    // say so.
    info.suggestedsoundtype = FMOD_SOUND_TYPE_OGGVORBIS;
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(mixer.system->createSound(reinterpret_cast<const char*>(wav.data()), FMOD_OPENMEMORY, &info, &sound),
              FMOD_OK);
    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
    sound->getFormat(&type, nullptr, nullptr, nullptr);
    EXPECT_EQ(type, FMOD_SOUND_TYPE_WAV);
}

TEST(SoundDecoderTests, AFileRangeIsReadAndNothingPastIt)
{
    DecoderMixer mixer;
    const std::vector<uint8_t> wav = SoundFiles::Wav16(SoundFiles::Sine(440.0, 44100, 0.2));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "talmar-sound-range.bin";
    {
        // The inner scope closes the file, so all its bytes are written out before createSound
        // opens it. Filler on both sides makes a wrong offset or an overrun show.
        std::ofstream out(path, std::ios::binary);
        const std::string before(1000, 'x');
        out.write(before.data(), static_cast<std::streamsize>(before.size()));
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        out.write(before.data(), static_cast<std::streamsize>(before.size()));
    }
    FMOD_CREATESOUNDEXINFO info = {};
    info.cbsize = sizeof(info);
    info.fileoffset = 1000;
    info.length = static_cast<unsigned int>(wav.size());
    for (FMOD_MODE held : {FMOD_DEFAULT, FMOD_CREATESTREAM})
    {
        FMOD::Sound* sound = nullptr;
        ASSERT_EQ(mixer.system->createSound(path.c_str(), held, &info, &sound), FMOD_OK);
        unsigned int pcm = 0;
        sound->getLength(&pcm, FMOD_TIMEUNIT_PCM);
        // 0.2 s at 44100 Hz is 8820 frames. The 1000 filler bytes behind, taken as 16-bit mono,
        // would add 500.
        EXPECT_EQ(pcm, 8820u);
        sound->release();
    }
    // A range beyond the end of the file is refused; so is a missing file.
    info.length = static_cast<unsigned int>(wav.size() + 5000);
    FMOD::Sound* sound = nullptr;
    // With W bytes of WAV the file holds W + 2000, while this range ends at 1000 + W + 5000, which
    // is 4000 too far.
    EXPECT_EQ(mixer.system->createSound(path.c_str(), FMOD_DEFAULT, &info, &sound), FMOD_ERR_FILE_BAD);
    EXPECT_EQ(mixer.system->createSound("/nonexistent/talmar.wav", FMOD_DEFAULT, nullptr, &sound),
              FMOD_ERR_FILE_NOTFOUND);
    std::filesystem::remove(path);
}

TEST(SoundDecoderTests, DamagedFilesGiveAnErrorOrShortSoundNeverMore)
{
    DecoderMixer mixer;
    for (const Format& f : Formats())
    {
        // Cut in half, and with a header claiming more than there is.
        std::vector<uint8_t> cut(f.bytes.begin(), f.bytes.begin() + static_cast<std::ptrdiff_t>(f.bytes.size() / 2));
        FMOD_CREATESOUNDEXINFO info = {};
        info.cbsize = sizeof(info);
        // The length given is the true, halved one, while any header in the bytes was written for
        // the whole file.
        info.length = static_cast<unsigned int>(cut.size());
        FMOD::Sound* sound = nullptr;
        // No single result is demanded, as formats differ in what they can salvage: either a sound
        // opens or the answer is a format error.
        const FMOD_RESULT result =
            mixer.system->createSound(reinterpret_cast<const char*>(cut.data()), FMOD_OPENMEMORY | FMOD_MPEGSEARCH, &info, &sound);
        if (result == FMOD_OK)
        {
            unsigned int ms = 0;
            sound->getLength(&ms, FMOD_TIMEUNIT_MS);
            // A decoder may still report the full length its header claims, but not more. Formats
            // without a known length skip this.
            EXPECT_TRUE(f.lengthMs == 0 || ms <= f.lengthMs) << f.name;
            // The loudness is ignored; the point is to render through the place where the data
            // breaks off.
            mixer.PlayAndListen(sound);
            sound->release();
        }
        else
            EXPECT_EQ(result, FMOD_ERR_FORMAT) << f.name;
    }
}

TEST(SoundDecoderTests, RawDataNeedsItsDescription)
{
    DecoderMixer mixer;
    const std::vector<uint8_t> raw = SoundFiles::RawFloatBytes(SoundFiles::Constant(0.5F, 1000));
    FMOD_CREATESOUNDEXINFO info = {};
    info.cbsize = sizeof(info);
    info.length = static_cast<unsigned int>(raw.size());
    FMOD::Sound* sound = nullptr;
    // Raw samples carry no header, so with format, channels and rate still zero there is nothing
    // to interpret them by.
    EXPECT_EQ(mixer.system->createSound(reinterpret_cast<const char*>(raw.data()), FMOD_OPENMEMORY | FMOD_OPENRAW, &info,
                                        &sound),
              FMOD_ERR_INVALID_PARAM);
    info.format = FMOD_SOUND_FORMAT_PCMFLOAT;
    info.numchannels = 2;
    info.defaultfrequency = 8000;
    ASSERT_EQ(mixer.system->createSound(reinterpret_cast<const char*>(raw.data()), FMOD_OPENMEMORY | FMOD_OPENRAW, &info,
                                        &sound),
              FMOD_OK);
    unsigned int pcm = 0;
    sound->getLength(&pcm, FMOD_TIMEUNIT_PCM);
    // 1000 floats are 4000 bytes, and a stereo frame takes 8, hence 500 frames.
    EXPECT_EQ(pcm, 500u);
    // The record must be the kit's own size.
    info.cbsize = 124;
    // All other fields are still those that just succeeded, so the refusal can come only from the
    // size.
    EXPECT_EQ(mixer.system->createSound(reinterpret_cast<const char*>(raw.data()), FMOD_OPENMEMORY | FMOD_OPENRAW, &info,
                                        &sound),
              FMOD_ERR_INVALID_PARAM);
}
