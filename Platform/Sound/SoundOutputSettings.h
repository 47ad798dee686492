// SoundOutputSettings: where the mixer's systems send their sound on this machine. The shell picks
// it once before the engine starts: the SDL2 audio device in a window session, the offline output in
// headless runs (written as WAV with --audio-out), and no device (0 drivers) otherwise.
#pragma once

#include <string>
#include <vector>

enum SoundOutputKind
{
    kSoundOutputNone = 0,    // no device: getNumDrivers answers 0
    kSoundOutputOffline = 1, // one driver; update renders on the calling thread what the clock owes
    kSoundOutputDevice = 2,  // SDL2 audio: the device's callback pulls from the mixer
};

struct SoundOutputSettings
{
    SoundOutputKind kind = kSoundOutputNone;
    // Offline: the WAV file written while the system is initialised (empty: rendered and dropped).
    std::string wavPath;
    // Offline: the clock in seconds. Each update renders (clock - clock at init) x rate samples in
    // all; null renders nothing on its own (tests then call RenderOfflineSound).
    double (*clock)() = nullptr;
    // Offline: every rendered frame is also appended here, interleaved (tests).
    std::vector<float>* capture = nullptr;
    // Device: the SDL audio driver to use (empty: SDL's choice), e.g. "dummy" in tests.
    std::string deviceDriver;
    // Device: called from the device's thread each time it pulled a buffer (tests).
    void (*onDevicePull)(int frames) = nullptr;
};

void SetSoundOutputSettings(const SoundOutputSettings& settings);
const SoundOutputSettings& GetSoundOutputSettings();

// Renders frames more of an initialised offline system on the calling thread (tests drive the clock
// this way); false when the system is not a mixer with an offline output.
namespace FMOD
{
class System;
}
bool RenderOfflineSound(FMOD::System* system, int frames);
