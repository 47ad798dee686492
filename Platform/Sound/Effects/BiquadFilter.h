// BiquadFilter: the resonant low-pass and high-pass units, a second-order section per channel with
// the cutoff and the resonance Q as parameters 0 and 1.
#pragma once

#include "Platform/Sound/Effects/SoundEffect.h"

class BiquadFilter : public SoundEffect
{
public:
    enum Kind
    {
        kLowPass,
        kHighPass,
    };
    BiquadFilter(Kind kind, int sampleRate);

    void SetParameter(int index, float value) override;
    void Process(float* stereo, int frames) override;
    void Reset() override;

private:
    void UpdateCoefficients();

    Kind m_Kind;
    double m_Rate;
    double m_Cutoff = 5000.0;
    double m_Q = 1.0;
    double m_B0 = 1, m_B1 = 0, m_B2 = 0, m_A1 = 0, m_A2 = 0;
    double m_X1[2] = {}, m_X2[2] = {}, m_Y1[2] = {}, m_Y2[2] = {};
};
