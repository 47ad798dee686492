// SoundOutput: where a mixer system's frames go once it is initialised: the offline output (renders
// on the updating thread what its clock owes, to a WAV file or nowhere) or the SDL2 audio device
// (whose thread pulls from the mixer).
#pragma once

#include <memory>
#include <string>

class MixerSystem;
struct SoundOutputSettings;

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Starts sending the system's frames; false when the output cannot be opened.
    virtual bool Open(MixerSystem& system, int sampleRate, int channels) = 0;
    // Stops; the system renders nothing more for this output.
    virtual void Close() = 0;
    // Called by System::update on its thread.
    virtual void Update() {}
    // Renders frames more now (offline outputs; false elsewhere).
    virtual bool Render(int frames)
    {
        (void)frames;
        return false;
    }
    // True when the device list changed since the last call (device outputs).
    virtual bool DeviceListChanged() { return false; }
};

// The outputs the mixer has.
std::unique_ptr<SoundOutput> CreateOfflineOutput(const SoundOutputSettings& settings);
// Renders and drops what the monotonic clock owes (the no-sound output: channels still end on time).
std::unique_ptr<SoundOutput> CreateSilentOutput(const SoundOutputSettings& settings);
std::unique_ptr<SoundOutput> CreateSDLAudioOutput(const SoundOutputSettings& settings, int driver);
// SDL's playback devices (0 when SDL audio cannot start), and a device's name.
int CountSDLAudioDevices(const SoundOutputSettings& settings);
std::string GetSDLAudioDeviceName(const SoundOutputSettings& settings, int driver);
