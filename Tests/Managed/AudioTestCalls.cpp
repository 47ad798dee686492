// Internal calls of the managed test host for the audio tests: an audio manager over the recording
// sound system or over the mixer (rendered offline on demand), clips made in code, what the manager
// scheduled, and a server on 127.0.0.1 that hands out an MP3 file.
#include "Tests/Managed/AudioTestCalls.h"

#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Platform/Sound/Recording/RecordingSoundSystem.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/SoundFiles.h"

#include <mono/metadata/object.h>

#include <memory>
#include <string>

namespace
{
AudioManager* gManager = nullptr;

void StopAudio()
{
    if (gManager != nullptr)
    {
        SetManagerInContext(ManagerContext::kAudioManager, nullptr);
        DestroyObject(gManager);
        gManager = nullptr;
    }
    RecordingSoundSystem::Uninstall();
}

// A fresh audio manager, loaded: over the recording kit (with the output rate) or over the mixer
// with its offline output, rendered only by RenderAudio.
void AudioNative_StartAudio(MonoBoolean recording, int outputRate)
{
    StopAudio();
    if (recording)
        RecordingSoundSystem::Install([outputRate](RecordingSoundSystem& kit) { kit.sampleRate = outputRate; });
    else
    {
        SoundOutputSettings settings;
        settings.kind = kSoundOutputOffline;
        SetSoundOutputSettings(settings);
    }
    if (!ObjectIsClassRegistered(AudioManager::GetClassIDStatic()))
        AudioManager::RegisterClass();
    gManager = NewObject<AudioManager>();
    SetManagerInContext(ManagerContext::kAudioManager, gManager);
    gManager->AwakeAfterLoad(kDidLoadFromDisk);
}

void AudioNative_StopAudio()
{
    StopAudio();
}

// A clip with a sound of the recording kit (or nothing to decode on the mixer).
MonoObject* AudioNative_MakeClip(int type, int stream)
{
    AudioClip* clip = CreateObjectFromCode<AudioClip>();
    clip->m_Type = type;
    clip->m_Stream = stream;
    clip->m_AudioData.assign(64, 1);
    clip->Reload();
    return GetManagedWrapper(clip);
}

// The delay a start waits for in output samples, as the source handed it to the manager.
long long AudioNative_ScheduledDelay(MonoObject* wrapper)
{
    AudioSource* source = ManagedObjectToNative<AudioSource>(wrapper);
    if (source == nullptr)
        return -1;
    return static_cast<long long>((static_cast<uint64_t>(source->m_ScheduledDelayHigh) << 32) |
                                  source->m_ScheduledDelayLow);
}

// The one-shots the source plays, and the instance id of the newest one's clip (0 without any).
int AudioNative_OneShotCount(MonoObject* wrapper)
{
    AudioSource* source = ManagedObjectToNative<AudioSource>(wrapper);
    return source != nullptr ? static_cast<int>(source->GetOneShots().size()) : -1;
}

int AudioNative_LastOneShotClip(MonoObject* wrapper)
{
    AudioSource* source = ManagedObjectToNative<AudioSource>(wrapper);
    if (source == nullptr || source->GetOneShots().empty())
        return 0;
    return source->GetOneShots().back()->clip.GetInstanceID();
}

// One audio frame: the manager's update, then frames of the mixer rendered.
void AudioNative_RunAudio(int frames)
{
    if (gManager == nullptr)
        return;
    gManager->Update();
    RenderOfflineSound(gManager->GetFMODSystem(), frames);
}

// "/tone.mp3": two seconds of a 440 Hz sine as MP3.
bool SoundRoutes(const RecordedHttpRequest& request, int client)
{
    if (request.path != "/tone.mp3")
        return false;
    static const std::vector<uint8_t> mp3 = SoundFiles::Encode(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III,
                                                                SoundFiles::Sine(440.0, 44100, 2.0), 1, 44100);
    LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", std::string(mp3.begin(), mp3.end())));
    return true;
}

MonoString* AudioNative_SoundServer()
{
    static std::unique_ptr<LocalHttpServer> server;
    if (server == nullptr)
    {
        RegisterIPhoneWWW();
        server = std::make_unique<LocalHttpServer>(&SoundRoutes, 600.0);
    }
    return NewManagedString(server->URL("").c_str());
}
} // namespace

void AddAudioTestInternalCalls()
{
    AddInternalCall("TalmarTests.AudioNative::StartAudio", (const void*)&AudioNative_StartAudio);
    AddInternalCall("TalmarTests.AudioNative::StopAudio", (const void*)&AudioNative_StopAudio);
    AddInternalCall("TalmarTests.AudioNative::MakeClip", (const void*)&AudioNative_MakeClip);
    AddInternalCall("TalmarTests.AudioNative::ScheduledDelay", (const void*)&AudioNative_ScheduledDelay);
    AddInternalCall("TalmarTests.AudioNative::RunAudio", (const void*)&AudioNative_RunAudio);
    AddInternalCall("TalmarTests.AudioNative::OneShotCount", (const void*)&AudioNative_OneShotCount);
    AddInternalCall("TalmarTests.AudioNative::LastOneShotClip", (const void*)&AudioNative_LastOneShotClip);
    AddInternalCall("TalmarTests.AudioNative::SoundServer", (const void*)&AudioNative_SoundServer);
}
