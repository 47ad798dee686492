// Fuzz entry of the sound decoders: the bytes after the first are handed to createSound from memory
// (held as the first byte says, with its suggested codec), and a sound that opens is used as the
// player would: its length and format read, played on a channel through a few blocks of offline
// mixing, sought to its middle and played on. The input is copied into a block of exactly its size,
// so AddressSanitizer reports any read past the data.
#include "fuzz/Sound/SoundFuzzInput.h"
#include "Platform/Sound/Channel.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Platform/Sound/System.h"

#include <cstring>
#include <memory>

namespace
{
FMOD::System* System()
{
    static FMOD::System* system = [] {
        SoundOutputSettings settings;
        settings.kind = kSoundOutputOffline; // rendered on this thread by RenderOfflineSound, dropped
        SetSoundOutputSettings(settings);
        FMOD::System* made = nullptr;
        FMOD_System_Create(&made);
        made->init(8, FMOD_INIT_NORMAL, nullptr);
        return made;
    }();
    return system;
}

void Mix(FMOD::System* system, int blocks)
{
    for (int i = 0; i < blocks; ++i)
    {
        system->update();
        RenderOfflineSound(system, 1024);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FMOD::System* system = System();
    const uint8_t header = data[0];
    const size_t length = size - 1;
    std::unique_ptr<std::uint8_t[]> exact = std::make_unique<std::uint8_t[]>(length > 0 ? length : 1);
    if (length > 0)
        std::memcpy(exact.get(), data + 1, length);

    const int held = header & 3;
    const FMOD_SOUND_TYPE type = kSoundFuzzTypes[((header >> 2) & 15) % kSoundFuzzTypeCount];
    FMOD_MODE mode = FMOD_OPENMEMORY | FMOD_SOFTWARE | FMOD_2D;
    if (held == kSoundFuzzCompressed)
        mode |= FMOD_CREATECOMPRESSEDSAMPLE;
    else if (held >= kSoundFuzzStream)
        mode |= FMOD_CREATESTREAM | (held == kSoundFuzzLoopingStream ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    FMOD_CREATESOUNDEXINFO info = {};
    info.cbsize = sizeof(info);
    info.length = static_cast<unsigned int>(length);
    info.suggestedsoundtype = type;
    if (type == FMOD_SOUND_TYPE_RAW)
    {
        mode |= FMOD_OPENRAW;
        info.numchannels = (header & 0x40) ? 2 : 1;
        info.format = (header & 0x80) ? FMOD_SOUND_FORMAT_PCMFLOAT : FMOD_SOUND_FORMAT_PCM16;
        info.defaultfrequency = 8000;
    }
    else if (type == FMOD_SOUND_TYPE_MPEG)
        mode |= FMOD_MPEGSEARCH;

    FMOD::Sound* sound = nullptr;
    if (system->createSound(reinterpret_cast<const char*>(exact.get()), mode, &info, &sound) != FMOD_OK || !sound)
        return 0;
    unsigned int ms = 0;
    unsigned int pcm = 0;
    sound->getLength(&ms, FMOD_TIMEUNIT_MS);
    sound->getLength(&pcm, FMOD_TIMEUNIT_PCM);
    FMOD_SOUND_TYPE foundType = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    int channels = 0;
    int bits = 0;
    sound->getFormat(&foundType, &format, &channels, &bits);

    FMOD::Channel* channel = nullptr;
    if (system->playSound(FMOD_CHANNEL_FREE, sound, false, &channel) == FMOD_OK && channel)
    {
        Mix(system, 4);
        if (pcm != 0xFFFFFFFFu && pcm > 0)
            channel->setPosition(pcm / 2, FMOD_TIMEUNIT_PCM);
        Mix(system, 4);
    }
    sound->release();
    return 0;
}
