// The player's audio steps, each on the audio manager when there is one.
#include "Runtime/Audio/AudioPlayerSteps.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Misc/PlayerServices.h"

namespace
{
void UpdateAudio()
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->Update();
}

void FixedUpdateAudio()
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->FixedUpdate();
}

void PauseAudio(bool paused)
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->SetPause(paused);
}
} // namespace

void RegisterAudioPlayerSteps()
{
    PlayerAudioSteps& s = GetPlayerServices().audio;
    s.update = &UpdateAudio;
    s.fixedUpdate = &FixedUpdateAudio;
    s.setPause = &PauseAudio;
}
