// SoundEffect: the processing of a built-in DSP unit on the mixer's stereo float buffers, with the
// table of each unit type's name and parameters (name, range, default).
#pragma once

#include "Platform/Sound/SoundTypes.h"

#include <memory>

struct SoundEffectParameter
{
    const char* name;
    float minimum;
    float maximum;
    float defaultValue;
};

struct SoundEffectInfo
{
    FMOD_DSP_TYPE type;
    const char* name;
    int parameterCount;
    const SoundEffectParameter* parameters;
};

// The description of a built-in type, null for a type the mixer does not have.
const SoundEffectInfo* FindSoundEffectInfo(FMOD_DSP_TYPE type);

class SoundEffect
{
public:
    virtual ~SoundEffect() = default;
    // A value inside the parameter's range (the DSP unit checked it).
    virtual void SetParameter(int index, float value) = 0;
    // In place, interleaved stereo.
    virtual void Process(float* stereo, int frames) = 0;
    // Forgets the signal's history (delay lines, filter state).
    virtual void Reset() = 0;
};

// A unit of the type at the output rate, its parameters at their defaults; null for an unknown type.
std::unique_ptr<SoundEffect> CreateSoundEffect(FMOD_DSP_TYPE type, int sampleRate);
