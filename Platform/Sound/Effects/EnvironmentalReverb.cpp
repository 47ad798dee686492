// EnvironmentalReverb: room filter, reflections and a diffused feedback delay network.
#include "Platform/Sound/Effects/EnvironmentalReverb.h"

#include <algorithm>
#include <cmath>

namespace
{
// Builds a room's reverberation from a mono mix of the input and adds it to the dry stereo signal.
// The setters only store parameters and set m_Dirty; the next Process call runs Rebuild, which
// derives the gains, delays and coefficients. Each frame then passes the room filter into a shared
// delay, from which the early reflections are tapped and the late part goes through two allpasses
// into four feedback lines. Delay positions and filter states carry over between blocks.
const double kTwoPi = 6.28318530717958647692;
// Base lengths of the late lines (seconds), mutually prime in samples at usual rates.
const double kLineSeconds[4] = {0.0297, 0.0371, 0.0411, 0.0437};
const double kAllpassSeconds[2] = {0.0051, 0.0077};
// Reflection taps after the reflections delay (seconds) and their weights.
const double kTapSeconds[4] = {0.0, 0.0043, 0.0089, 0.0131};
const float kTapWeights[4] = {0.5F, 0.4F, 0.3F, 0.22F};

// Converts hundredths of a decibel to a linear factor: -600 gives about 0.5. At -10000 and below
// the result is exactly 0, which Process relies on to detect a silent room.
float MillibelsToGain(float mB)
{
    return mB <= -10000.0F ? 0.0F : std::pow(10.0F, mB / 2000.0F);
}

// Coefficient a of y = (1 - a) x + a y1 whose gain at frequency is g (0 < g <= 1).
float OnePoleForGain(double gain, double frequency, double rate)
{
    // A gain this close to 1 needs no filter, and 1 - g2 would come too near zero to divide by.
    if (gain >= 0.9999)
        return 0.0F;
    gain = std::max(gain, 0.0001);
    const double c = std::cos(kTwoPi * std::min(frequency, rate * 0.49) / rate);
    const double g2 = gain * gain;
    const double b = 1.0 - g2 * c;
    const double disc = std::max(0.0, b * b - (1.0 - g2) * (1.0 - g2));
    // Setting the squared gain equal to g2 gives a quadratic in a whose two roots multiply to 1;
    // the smaller one is taken because the filter is stable only below 1. Example: gain 0.5 at a
    // quarter of the rate has c = 0, b = 1 and a of about 0.45.
    return static_cast<float>((b - std::sqrt(disc)) / (1.0 - g2));
}
} // namespace

EnvironmentalReverb::EnvironmentalReverb(int sampleRate) : m_Rate(sampleRate > 0 ? sampleRate : 44100)
{
    const SoundEffectInfo* info = FindSoundEffectInfo(FMOD_DSP_TYPE_SFXREVERB);
    for (int i = 0; i < 15; ++i)
        m_Params[i] = info->parameters[i].defaultValue;
    // The input delay covers the longest reflections and late delays with the last tap.
    m_Delay.assign(static_cast<size_t>(m_Rate * (0.3 + 0.1 + 0.02)) + 8, 0.0F);
    for (int i = 0; i < 2; ++i)
        m_Allpass[i].data.assign(static_cast<size_t>(kAllpassSeconds[i] * m_Rate) + 1, 0.0F);
    for (int i = 0; i < 4; ++i)
    {
        // Room for the full length at density 100; Rebuild uses a shorter part of it at lower
        // densities.
        m_Lines[i].data.assign(static_cast<size_t>(kLineSeconds[i] * m_Rate) + 1, 0.0F);
        m_Lines[i].length = m_Lines[i].data.size();
    }
}

void EnvironmentalReverb::SetParameter(int index, float value)
{
    if (index >= 0 && index < 15)
    {
        m_Params[index] = value;
        m_Dirty = true;
    }
}

void EnvironmentalReverb::SetProperties(const FMOD_REVERB_PROPERTIES& p)
{
    // The order must match the parameter indices that Rebuild reads. Entry 0 keeps its present
    // value, as no field of p is read for it.
    const float values[15] = {m_Params[0],
                              static_cast<float>(p.Room),
                              static_cast<float>(p.RoomHF),
                              p.RoomRolloffFactor,
                              std::clamp(p.DecayTime, 0.1F, 20.0F),
                              std::clamp(p.DecayHFRatio, 0.1F, 2.0F),
                              static_cast<float>(p.Reflections),
                              std::clamp(p.ReflectionsDelay, 0.0F, 0.3F),
                              static_cast<float>(p.Reverb),
                              std::clamp(p.ReverbDelay, 0.0F, 0.1F),
                              std::clamp(p.Diffusion, 0.0F, 100.0F),
                              std::clamp(p.Density, 0.0F, 100.0F),
                              std::clamp(p.HFReference, 20.0F, 20000.0F),
                              static_cast<float>(p.RoomLF),
                              std::clamp(p.LFReference, 20.0F, 10000.0F)};
    // Setting the same properties again leaves m_Dirty alone and so costs no Rebuild.
    for (int i = 0; i < 15; ++i)
        if (values[i] != m_Params[i])
        {
            m_Params[i] = values[i];
            m_Dirty = true;
        }
}

void EnvironmentalReverb::Rebuild()
{
    m_Dirty = false;
    m_DryGain = MillibelsToGain(m_Params[FMOD_DSP_SFXREVERB_DRYLEVEL]);
    m_RoomGain = MillibelsToGain(m_Params[FMOD_DSP_SFXREVERB_ROOM]);
    m_ReflectionsGain = MillibelsToGain(m_Params[FMOD_DSP_SFXREVERB_REFLECTIONSLEVEL]);
    m_ReverbGain = MillibelsToGain(m_Params[FMOD_DSP_SFXREVERB_REVERBLEVEL]);
    const double hfReference = m_Params[FMOD_DSP_SFXREVERB_HFREFERENCE];
    m_HFCoefficient = OnePoleForGain(MillibelsToGain(m_Params[FMOD_DSP_SFXREVERB_ROOMHF]), hfReference, m_Rate);
    m_LFGain = MillibelsToGain(m_Params[FMOD_DSP_SFXREVERB_ROOMLF]);
    m_LFCoefficient = static_cast<float>(std::exp(-kTwoPi * m_Params[FMOD_DSP_SFXREVERB_LFREFERENCE] / m_Rate));
    // Full diffusion gives an allpass coefficient of 0.7, below the 1 at which the allpass would
    // stop decaying.
    m_Diffusion = 0.7F * m_Params[FMOD_DSP_SFXREVERB_DIFFUSION] / 100.0F;

    const double reflections = m_Params[FMOD_DSP_SFXREVERB_REFLECTIONSDELAY];
    for (int i = 0; i < 4; ++i)
        m_ReflectionTaps[i] = static_cast<size_t>((reflections + kTapSeconds[i]) * m_Rate);
    // The late delay counts from the reflections delay, not from the direct sound: 0.007 s and
    // 0.011 s give 793 frames at 44100 Hz.
    m_LateDelay = static_cast<size_t>((reflections + m_Params[FMOD_DSP_SFXREVERB_REVERBDELAY]) * m_Rate);

    // Density shortens the lines (more echoes a second); the feedback makes a 60 dB decay in
    // decay time, and the damping makes it decay time x HF ratio at the HF reference.
    const double decay = m_Params[FMOD_DSP_SFXREVERB_DECAYTIME];
    const double hfRatio = m_Params[FMOD_DSP_SFXREVERB_DECAYHFRATIO];
    const double densityScale = 0.6 + 0.4 * m_Params[FMOD_DSP_SFXREVERB_DENSITY] / 100.0;
    for (int i = 0; i < 4; ++i)
    {
        Line& line = m_Lines[i];
        // At 44100 Hz the first line has 1309 frames at density 100 and 785 at density 0.
        const size_t length = std::max<size_t>(1, static_cast<size_t>(kLineSeconds[i] * densityScale * m_Rate));
        if (line.data.size() < length)
            line.data.assign(length, 0.0F);
        line.length = length;
        // A shortened line may leave the position past its new end; this brings it back in range.
        line.position %= length;
        const double seconds = static_cast<double>(length) / m_Rate;
        // 60 dB is a factor of 0.001, spread over the passes that fit in the decay time. A line of
        // 1309 frames at 44100 Hz lasts 0.0297 s, so a decay of 1 s gives about 0.81 per pass.
        const double g = std::pow(10.0, -3.0 * seconds / decay);
        line.feedback = static_cast<float>(g);
        const double gHF = std::pow(10.0, -3.0 * seconds / (decay * hfRatio));
        // The filter supplies only the extra high-frequency loss beyond g. An HF ratio above 1
        // would need a gain over 1, so it is held at 1 and the highs decay like the rest.
        line.dampCoefficient = OnePoleForGain(std::min(1.0, gHF / g), hfReference, m_Rate);
    }
}

float EnvironmentalReverb::ReadDelay(size_t framesBack) const
{
    const size_t length = m_Delay.size();
    framesBack = std::min(framesBack, length - 1);
    // 0 frames back is the sample Process has just written. Adding length before subtracting keeps
    // the unsigned index from wrapping below zero.
    return m_Delay[(m_DelayWrite + length - framesBack) % length];
}

void EnvironmentalReverb::Process(float* stereo, int frames)
{
    if (m_Dirty)
        Rebuild();
    // Only the output is muted: the delays and lines keep running on the input.
    const bool silentWet = m_RoomGain == 0.0F;
    for (int i = 0; i < frames; ++i)
    {
        const float left = stereo[i * 2];
        const float right = stereo[i * 2 + 1];
        // Room filter: high-frequency shelf, then the low-frequency shelf.
        float x = 0.5F * (left + right);
        m_HFState = (1.0F - m_HFCoefficient) * x + m_HFCoefficient * m_HFState;
        x = m_HFState;
        m_LFState = (1.0F - m_LFCoefficient) * x + m_LFCoefficient * m_LFState;
        // m_LFState is the part below the LF reference. Only that part is scaled, and a gain of 1
        // gives x back unchanged.
        x = (x - m_LFState) + m_LFState * m_LFGain;
        if (std::fabs(x) < 1e-20F)
            x = 0.0F;
        m_Delay[m_DelayWrite] = x;

        float early = 0.0F;
        for (int t = 0; t < 4; ++t)
            early += ReadDelay(m_ReflectionTaps[t]) * kTapWeights[t];
        float late = ReadDelay(m_LateDelay);
        // Moves on only after the taps are read, since ReadDelay counts back from the slot just
        // written.
        m_DelayWrite = (m_DelayWrite + 1) % m_Delay.size();

        for (Allpass& ap : m_Allpass)
        {
            const float delayed = ap.data[ap.position];
            // An allpass passes all frequencies at equal strength but smears each echo into a
            // series. With diffusion 0 it is a plain delay.
            const float v = late + m_Diffusion * delayed;
            ap.data[ap.position] = std::fabs(v) < 1e-20F ? 0.0F : v;
            ap.position = (ap.position + 1) % ap.data.size();
            late = delayed - m_Diffusion * v;
        }

        // Four lines mixed by a Householder matrix: each gets the input plus the others' outputs.
        float outputs[4];
        float sum = 0.0F;
        for (int l = 0; l < 4; ++l)
        {
            Line& line = m_Lines[l];
            const float y = line.data[line.position];
            line.dampState = (1.0F - line.dampCoefficient) * y + line.dampCoefficient * line.dampState;
            if (std::fabs(line.dampState) < 1e-20F)
                line.dampState = 0.0F;
            // The damped output, not the raw one, is fed back, so the highs lose a little more on
            // each pass.
            outputs[l] = line.dampState * line.feedback;
            sum += outputs[l];
        }
        // A second loop, because sum needs all four outputs before any line is written. Outputs of
        // 1, 0, 0, 0 feed back as 0.5, -0.5, -0.5, -0.5: the energy stays 1, so the mixing itself
        // neither adds to the decay nor makes the loop grow.
        for (int l = 0; l < 4; ++l)
        {
            Line& line = m_Lines[l];
            line.data[line.position] = late + outputs[l] - 0.5F * sum;
            line.position = (line.position + 1) % line.length;
        }
        // Different lines feed each side, which makes the tail stereo although the network's input
        // is mono; the early reflections are the same on both sides.
        const float tailLeft = outputs[0] + outputs[2];
        const float tailRight = outputs[1] + outputs[3];
        const float wetLeft = silentWet ? 0.0F : m_RoomGain * (early * m_ReflectionsGain + tailLeft * m_ReverbGain);
        const float wetRight = silentWet ? 0.0F : m_RoomGain * (early * m_ReflectionsGain + tailRight * m_ReverbGain);
        stereo[i * 2] = left * m_DryGain + wetLeft;
        stereo[i * 2 + 1] = right * m_DryGain + wetRight;
    }
}

void EnvironmentalReverb::Reset()
{
    // Clears the sound but keeps parameters and positions; in silent buffers the positions make no
    // difference.
    std::fill(m_Delay.begin(), m_Delay.end(), 0.0F);
    for (Allpass& ap : m_Allpass)
        std::fill(ap.data.begin(), ap.data.end(), 0.0F);
    for (Line& line : m_Lines)
    {
        std::fill(line.data.begin(), line.data.end(), 0.0F);
        line.dampState = 0.0F;
    }
    m_HFState = m_LFState = 0.0F;
}
