// The sound fuzz seeds: each encoded file behind each of the ways a sound can be held.
#include "fuzz/Sound/SoundFuzzSeeds.h"

#include "fuzz/Sound/SoundFuzzInput.h"
#include "Tests/Support/SoundFiles.h"

// Crosses a few short encoded sounds with the ways the fuzz entry can hold a sound, putting the
// header byte the entry decodes in front of each file's bytes. Sounds other than raw data get one
// more seed that suggests no codec. With every encoder present that gives 34 seeds: six files with
// five each, and raw with four.
FuzzSeeds MakeSoundSeeds()
{
    // Raw data carries no rate, and the entry opens it at 8000, the rate used here.
    const std::vector<float> mono = SoundFiles::Sine(440.0, 8000, 0.05, 0.5F);
    const std::vector<float> stereo = SoundFiles::Sine(440.0, 22050, 0.05, 0.5F, 2);
    struct File
    {
        const char* name;
        std::vector<uint8_t> bytes;
        FMOD_SOUND_TYPE type;
    };
    const File files[] = {
        {"wav16", SoundFiles::Wav16(mono, 1, 8000), FMOD_SOUND_TYPE_WAV},
        {"wav-float", SoundFiles::Encode(SF_FORMAT_WAV | SF_FORMAT_FLOAT, stereo, 2, 22050), FMOD_SOUND_TYPE_WAV},
        {"aiff24", SoundFiles::Encode(SF_FORMAT_AIFF | SF_FORMAT_PCM_24, stereo, 2, 22050), FMOD_SOUND_TYPE_AIFF},
        {"ogg", SoundFiles::Encode(SF_FORMAT_OGG | SF_FORMAT_VORBIS, stereo, 2, 22050), FMOD_SOUND_TYPE_OGGVORBIS},
        {"mp3", SoundFiles::Encode(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, stereo, 2, 22050), FMOD_SOUND_TYPE_MPEG},
        {"mod", SoundFiles::ProTrackerModule(), FMOD_SOUND_TYPE_MOD},
        {"raw", SoundFiles::RawFloatBytes(mono), FMOD_SOUND_TYPE_RAW},
    };
    // Indexed by the SoundFuzzHeld value, so the order must follow that enum.
    const char* heldNames[] = {"sample", "compressed", "stream", "looping-stream"};
    FuzzSeeds seeds;
    for (const File& file : files)
    {
        if (file.bytes.empty())
            continue; // an encoder this libsndfile lacks
        for (int held = 0; held < 4; ++held)
        {
            const bool raw = file.type == FMOD_SOUND_TYPE_RAW;
            // For "ogg" as a looping stream, held is 3 and the type index 3, giving 3 | (3 << 2) =
            // 15. Raw as a sample has index 9 and the float bit: 36 | 0x80 = 0xA4.
            std::vector<uint8_t> bytes{SoundFuzzHeader(static_cast<SoundFuzzHeld>(held), SoundFuzzTypeIndex(file.type),
                                                       false, raw)};
            bytes.insert(bytes.end(), file.bytes.begin(), file.bytes.end());
            seeds.emplace_back(std::string(file.name) + "-" + heldNames[held], std::move(bytes));
        }
        // The same bytes with no suggestion, so every codec is tried on them.
        if (file.type != FMOD_SOUND_TYPE_RAW)
        {
            std::vector<uint8_t> bytes{SoundFuzzHeader(kSoundFuzzSample, 0)};
            bytes.insert(bytes.end(), file.bytes.begin(), file.bytes.end());
            seeds.emplace_back(std::string(file.name) + "-unsuggested", std::move(bytes));
        }
    }
    return seeds;
}
