// OfflineOutput: renders on the updating thread the frames its clock owes since the output opened:
// to a WAV file and a capture buffer (the offline output of tests and headless runs), or to nowhere
// on the monotonic clock (the no-sound output, so that channels still end on time).
#pragma once

#include "Platform/Sound/Outputs/SoundOutput.h"
#include "Platform/Sound/Outputs/WavWriter.h"

#include <cstdint>
#include <vector>

class OfflineOutput : public SoundOutput
{
public:
    // silent: nothing is kept, and without a clock in the settings the monotonic clock is used.
    OfflineOutput(const SoundOutputSettings& settings, bool silent);

    bool Open(MixerSystem& system, int sampleRate, int channels) override;
    void Close() override;
    void Update() override;
    bool Render(int frames) override;

private:
    double Now() const;

    MixerSystem* m_System = nullptr;
    std::string m_WavPath;
    double (*m_Clock)() = nullptr;
    std::vector<float>* m_Capture = nullptr;
    bool m_Silent;
    int m_Rate = 44100;
    int m_Channels = 2;
    double m_ClockAtOpen = 0.0;
    uint64_t m_Rendered = 0;      // frames rendered in all
    uint64_t m_ClockRendered = 0; // frames rendered for the clock (tests may render more by hand)
    WavWriter m_Wav;
    std::vector<float> m_Buffer;
};
