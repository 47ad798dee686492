// ChorusEffect: the chorus unit: three taps of a modulated delay line (a quarter of the LFO's cycle
// apart) mixed with the dry signal; parameters dry mix, three wet mixes, delay ms, rate Hz, depth,
// feedback.
#pragma once

#include "Platform/Sound/Effects/SoundEffect.h"

#include <vector>

class ChorusEffect : public SoundEffect
{
public:
    explicit ChorusEffect(int sampleRate);

    void SetParameter(int index, float value) override;
    void Process(float* stereo, int frames) override;
    void Reset() override;

private:
    float Tap(int channel, double delayFrames) const;

    double m_Rate;
    float m_Dry = 0.5F;
    float m_Wet[3] = {0.5F, 0.5F, 0.5F};
    double m_DelayMs = 40.0;
    double m_LfoRate = 0.8;
    double m_Depth = 0.03;
    float m_Feedback = 0.0F;
    std::vector<float> m_Line; // stereo frames
    size_t m_Write = 0;
    double m_Phase = 0.0;
};
