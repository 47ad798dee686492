// SDLAudioOutput: SDL2 audio in float format at the mixer's rate and channel count (SDL converts for
// devices that differ).
#include "Platform/Sound/Outputs/SDLAudioOutput.h"

#include "Platform/Sound/Mixer/MixerSystem.h"
#include "Platform/Sound/SoundOutputSettings.h"

#include <SDL2/SDL.h>

namespace
{
// Starts SDL's audio subsystem with the settings' driver; false when it cannot start.
bool StartAudio(const std::string& driver)
{
    // The hint has to be set before the subsystem starts, because SDL picks its driver then.
    if (!driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}
} // namespace

// SDL counts subsystem starts, so this start and quit pair leaves an output that is already open
// running.
int CountSDLAudioDevices(const SoundOutputSettings& settings)
{
    if (!StartAudio(settings.deviceDriver))
        return 0;
    const int count = SDL_GetNumAudioDevices(0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL answers -1 when it cannot tell the number of devices; callers get 0.
    return count > 0 ? count : 0;
}

std::string GetSDLAudioDeviceName(const SoundOutputSettings& settings, int driver)
{
    if (!StartAudio(settings.deviceDriver))
        return std::string();
    const char* name = SDL_GetAudioDeviceName(driver, 0);
    // The name is copied before the quit because the text belongs to SDL.
    std::string result = name ? name : "";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return result;
}

std::unique_ptr<SoundOutput> CreateSDLAudioOutput(const SoundOutputSettings& settings, int driver)
{
    return std::make_unique<SDLAudioOutput>(settings, driver);
}

SDLAudioOutput::SDLAudioOutput(const SoundOutputSettings& settings, int driver)
    : m_DeviceDriver(settings.deviceDriver), m_OnPull(settings.onDevicePull), m_Driver(driver)
{
}

SDLAudioOutput::~SDLAudioOutput()
{
    // The device holds this object as its callback data, so it must be closed before the object
    // goes.
    Close();
}

bool SDLAudioOutput::Open(MixerSystem& system, int sampleRate, int channels)
{
    if (!StartAudio(m_DeviceDriver))
        return false;
    // Set at once so that Close, also on the failure path below, balances the start.
    m_SubsystemStarted = true;
    m_System = &system;
    m_Channels = channels;
    SDL_AudioSpec wanted = {};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = 1024;
    wanted.callback = &SDLAudioOutput::Pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained = {};
    // An index without a device gives null, which makes SDL open the default device.
    const char* name = SDL_GetAudioDeviceName(m_Driver, 0);
    m_Device = SDL_OpenAudioDevice(name, 0, &wanted, &obtained, 0);
    if (m_Device == 0)
    {
        Close();
        return false;
    }
    m_LastDeviceCount = SDL_GetNumAudioDevices(0);
    m_LastCheckTicks = SDL_GetTicks();
    // SDL opens devices paused; callbacks begin here, once every field Pull reads is set.
    SDL_PauseAudioDevice(m_Device, 0);
    return true;
}

void SDLAudioOutput::Pull(void* user, uint8_t* stream, int length)
{
    SDLAudioOutput* self = static_cast<SDLAudioOutput*>(user);
    // length is in bytes: 8192 bytes of stereo float are 8192 / 8 = 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * static_cast<size_t>(self->m_Channels));
    self->m_System->Mix(reinterpret_cast<float*>(stream), frames);
    if (self->m_OnPull)
        self->m_OnPull(frames);
}

bool SDLAudioOutput::DeviceListChanged()
{
    if (m_Device == 0)
        return false;
    // Asking for the list costs a little: once a second is enough to follow plugged devices.
    const uint32_t now = SDL_GetTicks();
    // Unsigned subtraction stays right when the tick counter wraps.
    if (now - m_LastCheckTicks < 1000)
        return false;
    m_LastCheckTicks = now;
    const int count = SDL_GetNumAudioDevices(0);
    // The status check catches the loss of the open device even when another arrived and the count
    // stayed equal.
    const bool changed = count != m_LastDeviceCount || SDL_GetAudioDeviceStatus(m_Device) == SDL_AUDIO_STOPPED;
    m_LastDeviceCount = count;
    return changed;
}

void SDLAudioOutput::Close()
{
    if (m_Device != 0)
    {
        // Closed before m_System is cleared, since a running callback still uses it. The resets
        // make a second Close harmless.
        SDL_CloseAudioDevice(m_Device); // waits for a callback in progress
        m_Device = 0;
    }
    if (m_SubsystemStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_SubsystemStarted = false;
    }
    m_System = nullptr;
}
