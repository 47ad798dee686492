// The built-in DSP unit types: their parameter tables and their makers.
#include "Platform/Sound/Effects/SoundEffect.h"

#include "Platform/Sound/Effects/BiquadFilter.h"
#include "Platform/Sound/Effects/ChorusEffect.h"
#include "Platform/Sound/Effects/DistortionEffect.h"
#include "Platform/Sound/Effects/EchoEffect.h"
#include "Platform/Sound/Effects/EnvironmentalReverb.h"

namespace
{
// Describes the built-in effect units in constant tables and builds units from them. A row holds a
// name, minimum, maximum and default, and its place in the table is the index SetParameter
// receives, so the order of rows is a contract with the effect classes. kInfos ties a type to its
// table, FindSoundEffectInfo searches it, and CreateSoundEffect makes the object and feeds it the
// defaults. A new type needs both an entry in kInfos and a case in the switch.
const SoundEffectParameter kLowpass[] = {
    {"Cutoff freq", 10.0F, 22000.0F, 5000.0F},
    {"Resonance", 1.0F, 10.0F, 1.0F},
};
const SoundEffectParameter kHighpass[] = {
    {"Cutoff freq", 10.0F, 22000.0F, 5000.0F},
    {"Resonance", 1.0F, 10.0F, 1.0F},
};
const SoundEffectParameter kEcho[] = {
    {"Delay", 10.0F, 5000.0F, 500.0F},
    {"Decay ratio", 0.0F, 1.0F, 0.5F},
    {"Max channels", 0.0F, 16.0F, 0.0F},
    {"Dry mix", 0.0F, 1.0F, 1.0F},
    {"Wet mix", 0.0F, 1.0F, 1.0F},
};
const SoundEffectParameter kDistortion[] = {
    {"Level", 0.0F, 1.0F, 0.5F},
};
const SoundEffectParameter kChorus[] = {
    {"Dry mix", 0.0F, 1.0F, 0.5F},   {"Wet mix tap 1", 0.0F, 1.0F, 0.5F}, {"Wet mix tap 2", 0.0F, 1.0F, 0.5F},
    {"Wet mix tap 3", 0.0F, 1.0F, 0.5F}, {"Delay", 0.1F, 100.0F, 40.0F},   {"Rate", 0.0F, 20.0F, 0.8F},
    {"Depth", 0.0F, 1.0F, 0.03F},    {"Feedback", 0.0F, 1.0F, 0.0F},
};
// The fifteen rows match the fifteen slots of EnvironmentalReverb's m_Params, so a row added here
// needs a wider array there. By default Room sits at its minimum of -10000 millibels (-100 dB) and
// Dry Level at 0.
const SoundEffectParameter kSfxReverb[] = {
    {"Dry Level", -10000.0F, 0.0F, 0.0F},
    {"Room", -10000.0F, 0.0F, -10000.0F},
    {"Room HF", -10000.0F, 0.0F, 0.0F},
    {"Room Rolloff", 0.0F, 10.0F, 0.0F},
    {"Decay Time", 0.1F, 20.0F, 1.0F},
    {"Decay HF Ratio", 0.1F, 2.0F, 0.5F},
    {"Reflections", -10000.0F, 1000.0F, -10000.0F},
    {"Reflect Delay", 0.0F, 0.3F, 0.02F},
    {"Reverb", -10000.0F, 2000.0F, 0.0F},
    {"Reverb Delay", 0.0F, 0.1F, 0.04F},
    {"Diffusion", 0.0F, 100.0F, 100.0F},
    {"Density", 0.0F, 100.0F, 100.0F},
    {"HF Reference", 20.0F, 20000.0F, 5000.0F},
    {"Room LF", -10000.0F, 0.0F, 0.0F},
    {"LF Reference", 20.0F, 10000.0F, 250.0F},
};

// Takes the array by reference so that N is deduced: the count follows the rows, 1 for kDistortion
// and 15 for kSfxReverb.
template <size_t N> constexpr int Count(const SoundEffectParameter (&)[N])
{
    return static_cast<int>(N);
}

const SoundEffectInfo kInfos[] = {
    {FMOD_DSP_TYPE_LOWPASS, "FMOD Lowpass", Count(kLowpass), kLowpass},
    {FMOD_DSP_TYPE_HIGHPASS, "FMOD Highpass", Count(kHighpass), kHighpass},
    {FMOD_DSP_TYPE_ECHO, "FMOD Echo", Count(kEcho), kEcho},
    {FMOD_DSP_TYPE_DISTORTION, "FMOD Distortion", Count(kDistortion), kDistortion},
    {FMOD_DSP_TYPE_CHORUS, "FMOD Chorus", Count(kChorus), kChorus},
    {FMOD_DSP_TYPE_SFXREVERB, "SFX Reverb", Count(kSfxReverb), kSfxReverb},
};
} // namespace

// The result points into the constant table above, so it stays valid and the caller must not free
// it.
const SoundEffectInfo* FindSoundEffectInfo(FMOD_DSP_TYPE type)
{
    for (const SoundEffectInfo& info : kInfos)
        if (info.type == type)
            return &info;
    return nullptr;
}

std::unique_ptr<SoundEffect> CreateSoundEffect(FMOD_DSP_TYPE type, int sampleRate)
{
    std::unique_ptr<SoundEffect> effect;
    switch (type)
    {
    case FMOD_DSP_TYPE_LOWPASS: effect = std::make_unique<BiquadFilter>(BiquadFilter::kLowPass, sampleRate); break;
    case FMOD_DSP_TYPE_HIGHPASS: effect = std::make_unique<BiquadFilter>(BiquadFilter::kHighPass, sampleRate); break;
    case FMOD_DSP_TYPE_ECHO: effect = std::make_unique<EchoEffect>(sampleRate); break;
    case FMOD_DSP_TYPE_DISTORTION: effect = std::make_unique<DistortionEffect>(); break;
    case FMOD_DSP_TYPE_CHORUS: effect = std::make_unique<ChorusEffect>(sampleRate); break;
    case FMOD_DSP_TYPE_SFXREVERB: effect = std::make_unique<EnvironmentalReverb>(sampleRate); break;
    // Leaves before the lookup below, which relies on a known type.
    default: return nullptr;
    }
    // Not null here, because each type with a case above also has an entry in kInfos.
    const SoundEffectInfo* info = FindSoundEffectInfo(type);
    // An echo, for example, receives 500, 0.5, 0, 1 and 1 for indices 0 to 4.
    for (int i = 0; i < info->parameterCount; ++i)
        effect->SetParameter(i, info->parameters[i].defaultValue);
    return effect;
}
