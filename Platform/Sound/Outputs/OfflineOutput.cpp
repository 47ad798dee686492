// OfflineOutput: rendering by the clock, in blocks with the streams refilled between them.
#include "Platform/Sound/Outputs/OfflineOutput.h"

#include "Platform/Sound/Mixer/MixerSystem.h"
#include "Platform/Sound/SoundOutputSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
// Renders mixer frames on the calling thread, either as many as a clock says are due or as many as
// Render is asked for. Update turns the time since Open into a frame total and passes the
// shortfall to Render, which alternates stream filling and mixing in blocks of this size. Close
// settles the clock's last debt before it lets go of the file and the mixer.
const int kRenderChunk = 2048;

double MonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

std::unique_ptr<SoundOutput> CreateOfflineOutput(const SoundOutputSettings& settings)
{
    return std::make_unique<OfflineOutput>(settings, false);
}

std::unique_ptr<SoundOutput> CreateSilentOutput(const SoundOutputSettings& settings)
{
    return std::make_unique<OfflineOutput>(settings, true);
}

OfflineOutput::OfflineOutput(const SoundOutputSettings& settings, bool silent)
    : m_WavPath(silent ? std::string() : settings.wavPath), m_Clock(settings.clock),
      m_Capture(silent ? nullptr : settings.capture), m_Silent(silent)
{
    // The offline variant may stay without a clock: Update then does nothing and frames come from
    // direct Render calls.
    if (silent && !m_Clock)
        m_Clock = &MonotonicSeconds;
}

double OfflineOutput::Now() const
{
    return m_Clock ? m_Clock() : 0.0;
}

bool OfflineOutput::Open(MixerSystem& system, int sampleRate, int channels)
{
    m_System = &system;
    m_Rate = sampleRate;
    m_Channels = channels;
    m_ClockAtOpen = Now();
    m_Rendered = m_ClockRendered = 0;
    if (!m_WavPath.empty() && !m_Wav.Open(m_WavPath, sampleRate, channels))
        return false;
    return true;
}

void OfflineOutput::Update()
{
    if (!m_Clock)
        return;
    const double elapsed = std::max(0.0, Now() - m_ClockAtOpen);
    // Working from the total since Open keeps rounding from adding up: 0.5 s at 44100 Hz is 22050
    // due, so 22000 already rendered leaves 50.
    const uint64_t due = static_cast<uint64_t>(std::floor(elapsed * m_Rate));
    if (due <= m_ClockRendered)
        return;
    const uint64_t owed = due - m_ClockRendered;
    m_ClockRendered = due;
    // A clock that jumped far ahead (a stalled frame) still renders every frame it owes.
    uint64_t left = owed;
    while (left > 0)
    {
        // Render takes an int, so a large 64-bit debt is split into pieces that fit.
        const int n = static_cast<int>(std::min<uint64_t>(left, 1u << 20));
        Render(n);
        left -= static_cast<uint64_t>(n);
    }
}

bool OfflineOutput::Render(int frames)
{
    if (!m_System || frames <= 0)
        return m_System != nullptr;
    m_Buffer.resize(static_cast<size_t>(kRenderChunk) * m_Channels);
    int done = 0;
    while (done < frames)
    {
        // 5000 frames go out as 2048, 2048 and 904; streams are filled before each block so a long
        // render does not drain them.
        const int n = std::min(kRenderChunk, frames - done);
        m_System->FillStreams();
        m_System->Mix(m_Buffer.data(), n);
        if (!m_Silent)
        {
            m_Wav.Write(m_Buffer.data(), static_cast<size_t>(n));
            if (m_Capture)
                m_Capture->insert(m_Capture->end(), m_Buffer.begin(), m_Buffer.begin() + static_cast<size_t>(n) * m_Channels);
        }
        done += n;
    }
    // Frames rendered by hand count here but not in m_ClockRendered, so they do not reduce what
    // the clock owes.
    m_Rendered += static_cast<uint64_t>(frames);
    return true;
}

void OfflineOutput::Close()
{
    // What the clock still owes up to the close belongs to the run.
    Update();
    m_Wav.Close();
    m_System = nullptr;
}
