// DistortionEffect: the distortion unit, a soft-clipping wave shaper whose drive follows its level.
#pragma once

#include "Platform/Sound/Effects/SoundEffect.h"

class DistortionEffect : public SoundEffect
{
public:
    void SetParameter(int index, float value) override;
    void Process(float* stereo, int frames) override;
    void Reset() override {}

private:
    float m_Drive = 2.0F;
};
