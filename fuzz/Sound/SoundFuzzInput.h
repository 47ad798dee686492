// The layout of a sound fuzz input: one byte that says how the sound is held (decoded at creation,
// kept compressed, streamed, streamed looping), which codec is suggested and, for raw data, its
// format; then the encoded bytes. Shared by the fuzz entry and the seeds.
#pragma once

#include "Platform/Sound/SoundTypes.h"

#include <cstdint>

enum SoundFuzzHeld
{
    kSoundFuzzSample = 0,
    kSoundFuzzCompressed = 1,
    kSoundFuzzStream = 2,
    kSoundFuzzLoopingStream = 3,
};

// The suggested types the entry picks from (bits 2..5 of the first byte, modulo the count).
constexpr FMOD_SOUND_TYPE kSoundFuzzTypes[] = {
    FMOD_SOUND_TYPE_UNKNOWN, FMOD_SOUND_TYPE_WAV, FMOD_SOUND_TYPE_AIFF, FMOD_SOUND_TYPE_OGGVORBIS,
    FMOD_SOUND_TYPE_MPEG,    FMOD_SOUND_TYPE_MOD, FMOD_SOUND_TYPE_XM,   FMOD_SOUND_TYPE_IT,
    FMOD_SOUND_TYPE_S3M,     FMOD_SOUND_TYPE_RAW,
};
constexpr int kSoundFuzzTypeCount = sizeof(kSoundFuzzTypes) / sizeof(kSoundFuzzTypes[0]);

// The first byte of an input: held in bits 0..1, the type's index in bits 2..5, and for raw data
// two channels (bit 6) and float samples (bit 7) instead of mono 16-bit.
constexpr uint8_t SoundFuzzHeader(SoundFuzzHeld held, int typeIndex, bool rawStereo = false, bool rawFloat = false)
{
    return static_cast<uint8_t>(held | (typeIndex << 2) | (rawStereo ? 0x40 : 0) | (rawFloat ? 0x80 : 0));
}

constexpr int SoundFuzzTypeIndex(FMOD_SOUND_TYPE type)
{
    for (int i = 0; i < kSoundFuzzTypeCount; ++i)
        if (kSoundFuzzTypes[i] == type)
            return i;
    return 0;
}
