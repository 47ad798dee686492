// EchoEffect: the echo unit: the input delayed by the delay time and fed back with the decay ratio,
// mixed with the dry signal (parameters: delay ms, decay ratio, max channels, dry mix, wet mix).
#pragma once

#include "Platform/Sound/Effects/SoundEffect.h"

#include <vector>

class EchoEffect : public SoundEffect
{
public:
    explicit EchoEffect(int sampleRate);

    void SetParameter(int index, float value) override;
    void Process(float* stereo, int frames) override;
    void Reset() override;

private:
    int m_Rate;
    size_t m_DelayFrames = 1;
    float m_Decay = 0.5F;
    float m_Dry = 1.0F;
    float m_Wet = 1.0F;
    std::vector<float> m_Line; // stereo frames, m_DelayFrames long
    size_t m_Position = 0;
};
