// AudioSource and AudioListener on the recording sound system: distance attenuation, one-shots,
// start positions, pause and resume through the manager, dropped channels, the 3D update with its
// distance curves, and the filter chains of both hosts.
#include "Runtime/Audio/AudioSource.h"

#include "Platform/Sound/DSP.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"
#include "Tests/Support/SoundFiles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

// Checks the audio components against a recording sound system, whose channels, groups and DSPs
// can be read back as plain fields. The fixture tests build clips and sources with the helpers
// here and drive them through Play, Stop or a setter. They call Frame where a scheduled start or a
// 3D update is needed, then read the recorded objects. The last test uses no fixture: it renders
// through the mixer offline and measures the captured samples.
class AudioSourceTest : public AudioComponentTest
{
protected:
    // The base goes first because it destroys the game objects, so no source is left that refers
    // to a clip when the clips go. The manager and the recording system are gone by then too.
    void TearDown() override
    {
        AudioComponentTest::TearDown();
        for (AudioClip* clip : m_Clips)
            DestroyObject(clip);
        m_Clips.clear();
    }
    // The data is 64 elements of value 1, not a real sound file, yet Reload must accept it. The
    // clip is put in m_Clips before Reload, so it is destroyed after the test even when loading
    // fails.
    AudioClip& MakeClip(int type = FMOD_SOUND_TYPE_WAV, int stream = 0)
    {
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        m_Clips.push_back(clip);
        clip->m_Type = type;
        clip->m_Stream = stream;
        clip->m_AudioData.assign(64, 1);
        EXPECT_TRUE(clip->Reload());
        return *clip;
    }
    // The source sits on a game object from Make, which the base fixture destroys. The clip may be
    // null, and nothing plays until the test asks for it.
    AudioSource& MakeSource(const std::string& name, AudioClip* clip, const Vector3f& position = Vector3f(0, 0, 0))
    {
        AudioSource& source = *AddComponent<AudioSource>(Make(name, position));
        source.SetClip(clip);
        return source;
    }
    // The scheduled starts of this frame begin.
    void Frame() { Manager().Update(); }

    // Clips are not game objects, so the base fixture's list does not cover them; this one owns
    // them until TearDown.
    std::vector<AudioClip*> m_Clips;
};

TEST_F(AudioSourceTest, DistanceAttenuationFollowsTheRolloffModeUnclamped)
{
    AudioSource& source = MakeSource("source", nullptr);
    // Linear is (maximum - distance) / (maximum - minimum): (11 - 6) / 10 = 0.5, and 1.1 or -0.5
    // outside the range. Equal distances give 1 instead of a division by zero. Logarithmic is
    // minimum / (minimum + scale * (distance - minimum)): 2 / (2 + 2 * 2) = 2 / 6 at scale 2. At
    // distance 0 that denominator is 0, and the expected 2000000 is 2 / 0.000001. The unknown mode
    // 7 gives 1.
    const struct
    {
        int mode;
        float minimum, maximum, scale, distance, expected;
    } cases[] = {
        {AudioSource::kRolloffLinear, 1, 11, 1, 6, 0.5F},
        {AudioSource::kRolloffLinear, 1, 11, 1, 0, 1.1F},
        {AudioSource::kRolloffLinear, 1, 11, 1, 16, -0.5F},
        {AudioSource::kRolloffLinear, 4, 4, 1, 9, 1.0F},
        {AudioSource::kRolloffLogarithmic, 2, 500, 1, 4, 0.5F},
        {AudioSource::kRolloffLogarithmic, 2, 500, 1, 1, 2.0F},
        {AudioSource::kRolloffLogarithmic, 2, 500, 1, 0, 2000000.0F},
        {AudioSource::kRolloffLogarithmic, 2, 500, 2, 4, 2.0F / 6.0F},
        {AudioSource::kRolloffCustom, 1, 500, 1, 3, 0.0F}, // the empty curve
        {7, 1, 500, 1, 3, 1.0F},
    };
    for (const auto& c : cases)
    {
        // The scale belongs to the manager, not to the source, so each case sets it again. The
        // minimum is set before the maximum because a maximum below the current minimum is raised
        // to it.
        Manager().m_RolloffScale = c.scale;
        source.SetRolloffMode(c.mode);
        source.SetMinDistance(c.minimum);
        source.SetMaxDistance(c.maximum);
        // The tolerance grows with expected values above 1, to 20 for the 2000000 case, and stays
        // at 1e-5 for small and negative ones.
        EXPECT_NEAR(source.GetDistanceAttenuation(c.distance), c.expected, 1e-5F * std::max(1.0F, c.expected))
            << "mode " << c.mode << " at " << c.distance;
    }
    // A custom curve over 0 ... 50 holds its last value beyond.
    const Keyframe keys[] = {Keyframe(0.0F, 1.0F), Keyframe(50.0F, 0.25F)};
    source.m_RolloffCustomCurve.Assign(keys, keys + 2);
    source.SetRolloffMode(AudioSource::kRolloffCustom);
    EXPECT_FLOAT_EQ(source.GetDistanceAttenuation(80.0F), 0.25F);
    // Distances are kept in order.
    source.SetMinDistance(-3.0F);
    // A negative minimum is clamped to 0. Below, a maximum of 2 under a minimum of 5 becomes 5.
    EXPECT_EQ(source.GetMinDistance(), 0.0F);
    source.SetMinDistance(5.0F);
    source.SetMaxDistance(2.0F);
    EXPECT_EQ(source.GetMaxDistance(), 5.0F);
}

TEST_F(AudioSourceTest, AOneShotPlaysAtItsScaleOfTheSourceVolumeAndFollowsItUntilStopped)
{
    AudioClip& clip = MakeClip();
    AudioClip& other = MakeClip();
    AudioSource& source = MakeSource("source", &clip);
    source.SetVolume(0.8F);
    source.PlayOneShot(other, 0.5F);
    ASSERT_EQ(source.GetOneShots().size(), 1U);
    // Held by reference because Stop empties the one-shot list, while the recorded channel can
    // still be read afterwards.
    RecordingChannel& shot = Rec(source.GetOneShots()[0]->channel);
    // 0.8 * 0.5 = 0.4. The scale stays with the shot, so the later source volume of 0.5 gives 0.5
    // * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(shot.volume, 0.4F);
    // A one-shot runs at once, without a Frame, unlike Play, which leaves its channel paused until
    // the next one.
    EXPECT_FALSE(shot.paused);
    EXPECT_EQ(shot.mode & FMOD_LOOP_NORMAL, 0U) << "one-shots never loop";
    EXPECT_EQ(AudioSource::GetFromChannel(source.GetOneShots()[0]->channel), &source);
    source.SetLoop(true);
    EXPECT_EQ(shot.mode & FMOD_LOOP_NORMAL, 0U);
    source.SetVolume(0.5F);
    EXPECT_FLOAT_EQ(shot.volume, 0.25F);
    source.SetClip(&other);
    EXPECT_EQ(source.GetOneShots().size(), 1U) << "changing the clip stops the main channel only";
    source.Stop();
    EXPECT_TRUE(source.GetOneShots().empty());
    EXPECT_FALSE(shot.IsValid());
    // Once stopped, the channel no longer leads back to the source, so a late lookup cannot reach
    // it.
    EXPECT_EQ(AudioSource::GetFromChannel(&shot), nullptr);
}

TEST_F(AudioSourceTest, ASeekOnAStoppedSourceIsWhereEveryLaterPlayStarts)
{
    AudioClip& clip = MakeClip();
    AudioSource& source = MakeSource("source", &clip);
    source.SetTime(0.5F);
    // No channel exists yet, so the source itself keeps the position: 0.5 s at 44100 samples per
    // second is 22050.
    EXPECT_EQ(source.GetTimeSamples(), 22050U);
    EXPECT_FLOAT_EQ(source.GetTime(), 0.5F);
    // The second pass shows that neither Play nor Stop uses up the stored start position.
    for (int i = 0; i < 2; ++i)
    {
        source.Play(0);
        ASSERT_NE(source.GetMainChannel(), nullptr);
        EXPECT_EQ(Rec(source.GetMainChannel()).positionPCM, 22050U) << "play " << i;
        EXPECT_EQ(AudioSource::GetFromChannel(source.GetMainChannel()), &source);
        source.Stop();
    }
    // Without a clip the time reads 0, whatever was sought before.
    source.SetClip(nullptr);
    EXPECT_EQ(source.GetTime(), 0.0F);
}

TEST_F(AudioSourceTest, PlayingSchedulesAPausedChannelThatTheNextFrameStarts)
{
    AudioClip& clip = MakeClip();
    AudioSource& source = MakeSource("source", &clip);
    source.Play(24000);
    FMOD::Channel* channel = source.GetMainChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(Rec(channel).paused);
    EXPECT_TRUE(source.IsPlaying()) << "a delayed start counts as playing";
    // The clock is set after Play and before the frame. The start at 1000 + 24000 = 25000
    // therefore shows that the delay counts from the frame that starts the channel, not from the
    // call to Play.
    Kit().dspClock = 1000;
    Frame();
    EXPECT_FALSE(Rec(channel).paused);
    EXPECT_EQ(Rec(channel).delayLo, 25000U);
    // Paused, then played again: resumed on the same channel, the delay unused.
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.Play(44100);
    EXPECT_EQ(source.GetMainChannel(), channel);
    EXPECT_FALSE(Rec(channel).paused);
    // Playing, then played again: a new channel from the start.
    source.Play(0);
    EXPECT_NE(source.GetMainChannel(), channel);
    EXPECT_FALSE(Rec(channel).IsValid());
    // The sound ends: the next update lets the channel go.
    Rec(source.GetMainChannel()).End();
    // The end shows in IsPlaying at once, but the source holds the channel pointer until the
    // manager's next update.
    EXPECT_FALSE(source.IsPlaying());
    source.SetVelocityUpdateMode(2);
    Frame();
    EXPECT_EQ(source.GetMainChannel(), nullptr);
}

TEST_F(AudioSourceTest, PausingAllSoundPausesExactlyThePlayingSourcesAndResumesThem)
{
    AudioClip& clip = MakeClip();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 4; ++i)
    {
        sources.push_back(&MakeSource("source" + std::to_string(i), &clip));
        sources.back()->Play(0);
    }
    // The frame has to come first: until then every channel is paused by its scheduled start, and
    // the check after SetPause(true) would prove nothing.
    Frame();
    // Paused on its own before the manager's pause, so the resume must tell this source from the
    // other three.
    sources[3]->Pause();
    Manager().SetPause(true);
    for (AudioSource* source : sources)
        EXPECT_TRUE(Rec(source->GetMainChannel()).paused);
    Manager().SetPause(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Rec(sources[i]->GetMainChannel()).paused) << i;
    EXPECT_TRUE(Rec(sources[3]->GetMainChannel()).paused) << "the script paused it: it stays paused";
}

TEST_F(AudioSourceTest, AChannelThatCannotJoinItsGroupIsStoppedAndForgotten)
{
    AudioClip& clip = MakeClip();
    AudioSource& source = MakeSource("source", &clip);
    // The result set here applies to each later call of that name until it is set again, so both
    // the Play and the one-shot below fail to join a group.
    Kit().SetResult("Channel::setChannelGroup", FMOD_ERR_INVALID_PARAM);
    source.Play(0);
    EXPECT_EQ(source.GetMainChannel(), nullptr);
    ASSERT_FALSE(Kit().Channels().empty());
    // The recording keeps stopped channels in its list, newest last, which is how a channel the
    // source has already forgotten can still be examined.
    RecordingChannel& dropped = *Kit().Channels().back();
    EXPECT_FALSE(dropped.IsValid()) << "stopped, not leaked";
    source.PlayOneShot(clip, 1.0F);
    EXPECT_TRUE(source.GetOneShots().empty());
    EXPECT_FALSE(Kit().Channels().back()->IsValid());

    // A flag change whose new assignment fails drops the main channel the same way.
    Kit().SetResult("Channel::setChannelGroup", FMOD_OK);
    source.Play(0);
    FMOD::Channel* playing = source.GetMainChannel();
    ASSERT_NE(playing, nullptr);
    Kit().SetResult("Channel::setChannelGroup", FMOD_ERR_INVALID_PARAM);
    // Changing the flag moves the playing channel to another group. That assignment fails here, so
    // the source gives the channel up rather than keep it in the wrong group.
    source.SetBypassEffects(true);
    EXPECT_EQ(source.GetMainChannel(), nullptr);
    Kit().SetResult("Channel::setChannelGroup", FMOD_OK);
    EXPECT_EQ(AudioSource::GetFromChannel(playing), nullptr);
}

TEST_F(AudioSourceTest, TheBypassAndIgnoreVolumeFlagsRouteThroughTheSourcesGroups)
{
    AudioClip& clip = MakeClip();
    AudioSource& source = MakeSource("source", &clip);
    source.Play(0);
    RecordingChannel& channel = Rec(source.GetMainChannel());
    // The casts hold because the recording system is installed, so its own types stand behind the
    // FMOD pointers.
    auto* wet = static_cast<RecordingChannelGroup*>(source.GetWetGroup());
    auto* dry = static_cast<RecordingChannelGroup*>(source.GetDryGroup());
    ASSERT_NE(wet, nullptr);
    ASSERT_NE(dry, nullptr);
    EXPECT_EQ(channel.group, wet);
    EXPECT_EQ(wet->parent, &Kit().GetMaster());
    source.SetBypassEffects(true);
    EXPECT_EQ(channel.group, dry);
    source.SetIgnoreListenerVolume(true);
    // The two flags act at different levels: bypass moves the channel from the wet group to the
    // dry one, while ignoring the listener volume changes the parent of the group.
    EXPECT_EQ(dry->parent, Manager().GetIgnoreVolumeGroup());
    source.Stop();
    // Stop releases both groups, not just the channel. A pointer from GetWetGroup or GetDryGroup
    // must not be used for sound after it.
    EXPECT_TRUE(wet->IsReleased());
    EXPECT_TRUE(dry->IsReleased());
}

TEST_F(AudioSourceTest, TheUpdatePlacesTheSoundAndAppliesTheDistanceCurvesFromTheListener)
{
    AudioClip& clip = MakeClip();
    AudioSource& source = MakeSource("source", &clip, Vector3f(10, 0, 0));
    AudioLowPassFilter& lowPass = *AddComponent<AudioLowPassFilter>(*source.GetGameObjectPtr());
    // The level curve runs against the cutoff: 0 gives 22000 and 1 gives 22000 - 21990 = 10.
    const Keyframe keys[] = {Keyframe(0.0F, 0.0F), Keyframe(100.0F, 1.0F)};
    lowPass.lowpassLevelCustomCurve.Assign(keys, keys + 2);
    const Keyframe panKeys[] = {Keyframe(0.0F, 1.0F), Keyframe(20.0F, 0.0F)};
    source.m_PanLevelCustomCurve.Assign(panKeys, panKeys + 2);
    source.SetSpread(90.0F);
    EXPECT_FLOAT_EQ(source.GetSpread(), 90.0F);
    source.SetVelocityUpdateMode(2);
    source.Play(0);
    RecordingChannel& channel = Rec(source.GetMainChannel());
    // Play already sets the 3D position, before any frame has run.
    EXPECT_EQ(channel.position3D.x, 10.0F);
    EXPECT_EQ(lowPass.m_CutoffFrequency, 5000.0F) << "without a listener the curves are not applied";

    AudioListener& listener = *AddComponent<AudioListener>(Make("listener"));
    Frame();
    // The listener is at the origin and the source 10 away, halfway along a pan curve that falls
    // from 1 at 0 to 0 at 20, hence 0.5.
    EXPECT_NEAR(channel.panLevel, 0.5F, 1e-5F);
    EXPECT_FLOAT_EQ(channel.spread, 90.0F);
    // The expected value asks the curve itself, so the test does not depend on how it interpolates
    // between keys. The two bounds after it show that the result lies strictly between the ends.
    EXPECT_NEAR(lowPass.m_CutoffFrequency, 22000.0F - 21990.0F * lowPass.lowpassLevelCustomCurve.Evaluate(10.0F), 0.01F);
    EXPECT_GT(lowPass.m_CutoffFrequency, 10.0F);
    EXPECT_LT(lowPass.m_CutoffFrequency, 22000.0F);
    source.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(0, 0, 0));
    Frame();
    EXPECT_FLOAT_EQ(lowPass.m_CutoffFrequency, 22000.0F);
    source.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(0, 0, 300));
    Frame();
    // 300 is past the last key at 100, so the curve holds 1 and the cutoff reaches its lower end.
    EXPECT_FLOAT_EQ(lowPass.m_CutoffFrequency, 10.0F);
    EXPECT_EQ(channel.position3D.z, 300.0F);
    EXPECT_NEAR(channel.velocity3D.z, 300.0F, 1e-3F) << "the change of position over the step (1 / delta 1)";
    (void)listener;
}

TEST_F(AudioSourceTest, TheListenerSendsItsPoseAndPutsItsFiltersOnTheMasterMix)
{
    Talmar::GameObject& ear = Make("ear", Vector3f(1, 2, 3));
    // This filter exists before the listener, which must pick it up when it is added. The second
    // filter below covers the opposite order.
    AudioLowPassFilter& filter = *AddComponent<AudioLowPassFilter>(ear);
    AudioListener& listener = *AddComponent<AudioListener>(ear);
    EXPECT_EQ(Manager().GetAudioListener(), &listener);
    ASSERT_NE(filter.GetDSP(), nullptr);
    EXPECT_EQ(static_cast<RecordingDSP*>(filter.GetDSP())->owner, &Kit().GetMaster());
    ear.GetTransformPtr()->SetPosition(Vector3f(1, 2, 5));
    Frame();
    EXPECT_EQ(Kit().listenerPosition.z, 5.0F);
    // The object moved from z 3 to z 5 in one step, with an inverse step of 1, so the velocity is
    // 2. Without a rotation, forward is +z and up is +y.
    EXPECT_NEAR(Kit().listenerVelocity.z, 2.0F, 1e-5F);
    EXPECT_EQ(Kit().listenerForward.z, 1.0F);
    EXPECT_EQ(Kit().listenerUp.y, 1.0F);
    // A filter added later joins the master mix at once; a disabled one stays, bypassed.
    AudioLowPassFilter& second = *AddComponent<AudioLowPassFilter>(ear);
    EXPECT_EQ(static_cast<RecordingDSP*>(second.GetDSP())->owner, &Kit().GetMaster());
    second.SetEnabled(false);
    EXPECT_TRUE(static_cast<RecordingDSP*>(second.GetDSP())->bypass);
    second.SetEnabled(true);
    EXPECT_FALSE(static_cast<RecordingDSP*>(second.GetDSP())->bypass);
    listener.SetEnabled(false);
    // A disabled listener takes itself off the manager, which then has none.
    EXPECT_EQ(Manager().GetAudioListener(), nullptr);
}

TEST_F(AudioSourceTest, TheFiltersOfTheSourcesGameObjectSitInItsWetGroup)
{
    AudioClip& clip = MakeClip();
    AudioSource& source = MakeSource("source", &clip);
    AudioLowPassFilter& filter = *AddComponent<AudioLowPassFilter>(*source.GetGameObjectPtr());
    source.Play(0);
    RecordingDSP& dsp = *static_cast<RecordingDSP*>(filter.GetDSP());
    EXPECT_EQ(dsp.owner, source.GetWetGroup());
    EXPECT_FLOAT_EQ(dsp.parameters[0], 5000.0F);
    // Writing the field alone does not reach the DSP; the filter's Update passes it on.
    filter.m_CutoffFrequency = 800.0F;
    filter.Update();
    EXPECT_FLOAT_EQ(dsp.parameters[0], 800.0F);
}

// Over the mixer itself: a 3D source to the listener's right is heard on the right at the level
// its logarithmic rolloff gives.
TEST(AudioSourceOverTheMixer, ASourceIsHeardAtItsAttenuatedLevel)
{
    // The fixture has its own static for the same call, so engine start-up can run twice in one
    // process and must tolerate that.
    static const bool engine = InitializeEngineNoGraphics();
    (void)engine;
    std::vector<float> captured;
    SoundOutputSettings settings;
    settings.kind = kSoundOutputOffline;
    settings.capture = &captured;
    // Chosen before the manager is created and put back after its scope has closed, since the
    // settings are global and point at the local capture buffer.
    SetSoundOutputSettings(settings);
    {
        ScopedManager<PlayerSettings> playerSettings(ManagerContext::kPlayerSettings);
        ScopedManager<AudioManager> manager(ManagerContext::kAudioManager);
        manager->AwakeAfterLoad(kDidLoadFromDisk);
        AudioClip* clip = CreateObjectFromCode<AudioClip>();
        const std::vector<uint8_t> wav = SoundFiles::Wav16(SoundFiles::Sine(1000.0, 44100, 0.1));
        clip->m_Type = FMOD_SOUND_TYPE_WAV;
        clip->m_Format = FMOD_SOUND_FORMAT_PCM16;
        clip->m_AudioData.assign(wav.begin(), wav.end());
        ASSERT_TRUE(clip->Reload());
        Talmar::GameObject& ear = CreateGameObject("ear", "Transform", "AudioListener", nullptr);
        Talmar::GameObject& go = CreateGameObject("tone", "Transform", "AudioSource", nullptr);
        go.GetTransformPtr()->SetPosition(Vector3f(10, 0, 0));
        AudioSource& source = *go.QueryComponent<AudioSource>();
        source.SetClip(clip);
        source.SetLoop(true);
        source.Play(0);
        // Ten rounds of 4410 frames make 44100 stereo frames, or 88200 samples. The Update before
        // each render lets the scheduled Play start in the first round.
        for (int i = 0; i < 10; ++i)
        {
            manager->Update();
            RenderOfflineSound(manager->GetFMODSystem(), 4410);
        }
        ASSERT_GE(captured.size(), 2U * 44100U);
        float left = 0.0F, right = 0.0F;
        // Measures the second half only, leaving out the start of the sound. Samples are
        // interleaved, left at even and right at odd indices.
        for (size_t i = 2 * 22050; i < captured.size(); i += 2)
        {
            left = std::max(left, std::fabs(captured[i]));
            right = std::max(right, std::fabs(captured[i + 1]));
        }
        EXPECT_NEAR(right, 0.05F, 0.01F);
        EXPECT_LT(left, right / 4.0F);
        // Source and listener are destroyed while the manager still exists, and the clip last,
        // when no source refers to it.
        DestroyObjectImmediate(&go);
        DestroyObjectImmediate(&ear);
        DestroyObject(clip);
    }
    SetSoundOutputSettings(SoundOutputSettings());
}
