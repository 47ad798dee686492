// FMOD::Sound: decoded, compressed or streamed sound data made by System::createSound.
#pragma once

#include "Platform/Sound/SoundTypes.h"

namespace FMOD
{
class Sound
{
public:
    virtual ~Sound() = default;

    // Stops every channel that plays the sound and destroys it.
    virtual FMOD_RESULT release() = 0;
    // 0xFFFFFFFF when the length is not known (a stream whose size is not known yet).
    virtual FMOD_RESULT getLength(unsigned int* length, FMOD_TIMEUNIT unit) = 0;
    // Any out-parameter may be null.
    virtual FMOD_RESULT getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits) = 0;
    virtual FMOD_RESULT setDefaults(float frequency, float volume, float pan, int priority) = 0;
    virtual FMOD_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority) = 0;
    // The loop and 2D/3D bits that new channels start with.
    virtual FMOD_RESULT setMode(FMOD_MODE mode) = 0;
    virtual FMOD_RESULT getMode(FMOD_MODE* mode) = 0;
    virtual FMOD_RESULT getSystemObject(System** system) = 0;
    virtual FMOD_RESULT setUserData(void* userData) = 0;
    virtual FMOD_RESULT getUserData(void** userData) = 0;
};
} // namespace FMOD
