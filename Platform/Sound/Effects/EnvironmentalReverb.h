// EnvironmentalReverb: the environmental reverb of the "SFX Reverb" unit and of the reverb bus:
// room filtering (high and low shelves), early reflections from a tapped delay, and a late tail from
// a diffused four-line feedback delay network whose decay follows the decay time, darker at high
// frequencies by the HF ratio. Levels are millibels; its 15 parameters follow FMOD_DSP_SFXREVERB.
#pragma once

#include "Platform/Sound/Effects/SoundEffect.h"

#include <vector>

class EnvironmentalReverb : public SoundEffect
{
public:
    explicit EnvironmentalReverb(int sampleRate);

    void SetParameter(int index, float value) override;
    void Process(float* stereo, int frames) override;
    void Reset() override;

    // Takes the values of a 3D reverb record (dry level stays as set).
    void SetProperties(const FMOD_REVERB_PROPERTIES& properties);

private:
    struct Line
    {
        std::vector<float> data;
        size_t length = 1; // the part of data in use
        size_t position = 0;
        float feedback = 0.0F;
        float dampCoefficient = 0.0F;
        float dampState = 0.0F;
    };
    struct Allpass
    {
        std::vector<float> data;
        size_t position = 0;
    };

    void Rebuild();
    float ReadDelay(size_t framesBack) const;

    double m_Rate;
    float m_Params[15];
    bool m_Dirty = true;

    // Derived from the parameters.
    float m_DryGain = 1.0F;
    float m_RoomGain = 0.0F;
    float m_ReflectionsGain = 0.0F;
    float m_ReverbGain = 0.0F;
    float m_HFCoefficient = 0.0F;
    float m_LFCoefficient = 0.0F;
    float m_LFGain = 1.0F;
    float m_Diffusion = 0.7F;
    size_t m_ReflectionTaps[4] = {};
    size_t m_LateDelay = 0;

    std::vector<float> m_Delay; // the mono input, long enough for the reflection and late delays
    size_t m_DelayWrite = 0;
    float m_HFState = 0.0F;
    float m_LFState = 0.0F;
    Allpass m_Allpass[2];
    Line m_Lines[4];
};
