// SDLAudioOutput: the SDL2 audio device of window sessions. The device's thread calls back for each
// buffer it needs and the callback pulls float frames from the mixer; nothing else runs there.
#pragma once

#include "Platform/Sound/Outputs/SoundOutput.h"

#include <cstdint>
#include <string>

class SDLAudioOutput : public SoundOutput
{
public:
    SDLAudioOutput(const SoundOutputSettings& settings, int driver);
    ~SDLAudioOutput() override;

    bool Open(MixerSystem& system, int sampleRate, int channels) override;
    void Close() override;
    bool DeviceListChanged() override;

private:
    static void Pull(void* user, uint8_t* stream, int length);

    std::string m_DeviceDriver;
    void (*m_OnPull)(int frames) = nullptr;
    int m_Driver;
    MixerSystem* m_System = nullptr;
    uint32_t m_Device = 0;
    int m_Channels = 2;
    bool m_SubsystemStarted = false;
    int m_LastDeviceCount = -1;
    uint32_t m_LastCheckTicks = 0;
};
