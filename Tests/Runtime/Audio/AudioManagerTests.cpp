// AudioManager against the recording sound system: the initialisation steps and their messages,
// output and speaker-mode choice, driver data, DSP buffer, settings applied at load, volume, the
// member lists, delayed starts on the DSP clock, pause and resume, sound creation and the callbacks.
#include "Runtime/Audio/AudioManager.h"

#include "Platform/Sound/Recording/RecordingSoundSystem.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Input/ManagerFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <memory>

using testing::ElementsAre;

namespace
{
// A source as the manager sees it: records what the manager asks of it.
class FakeSource : public AudioManagedSource
{
public:
    // The log is held by reference and shared by all fakes of a test, so one list shows the order
    // of calls across different objects. It has to outlive them; the tests pass the fixture's
    // m_Order.
    FakeSource(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void Update() override { m_Log.push_back(m_Name + ".Update"); }
    void FixedUpdate() override { m_Log.push_back(m_Name + ".FixedUpdate"); }
    bool IsPlaying() override { return playing; }
    void Pause() override
    {
        playing = false;
        m_Log.push_back(m_Name + ".Pause");
    }
    // Adding itself to the manager again is part of what a resume relies on: the manager plays a
    // paused source, and this call is what brings it back into the playing list. GetAudioManager
    // must therefore return the fixture's manager.
    void Play(uint64_t delay) override
    {
        playing = true;
        m_Log.push_back(m_Name + ".Play(" + std::to_string(delay) + ")");
        GetAudioManager().AddAudioSource(*this);
    }
    FMOD::Channel* GetMainChannel() override { return channel; }
    bool IsScriptPaused() const override { return scriptPaused; }
    void Stop() override {}
    void Cleanup() override {}
    // A simple inverse makes the rolloff callback's answer easy to recognise: a distance of 4
    // gives 0.25.
    float GetDistanceAttenuation(float distance) override { return 1.0F / distance; }

    // Fakes count as playing from the start, so a pause takes them along unless a test clears this
    // first.
    bool playing = true;
    bool scriptPaused = false;
    // Stays null for tests that only look at the lists; a test that schedules a source gives it a
    // channel first.
    FMOD::Channel* channel = nullptr;

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

class FakeListener : public AudioManagedListener
{
public:
    FakeListener(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void Update() override { m_Log.push_back(m_Name + ".Update"); }
    void FixedUpdate() override { m_Log.push_back(m_Name + ".FixedUpdate"); }
    // Recorded, unlike ReleaseFilters, so that after a reinitialisation the log holds just the
    // rebuilding.
    void ApplyFilters() override { m_Log.push_back(m_Name + ".ApplyFilters"); }
    void ReleaseFilters() override {}

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

class FakeZone : public AudioManagedReverbZone
{
public:
    FakeZone(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void Update() override { m_Log.push_back(m_Name + ".Update"); }
    void Init() override { m_Log.push_back(m_Name + ".Init"); }
    void ReleaseReverb() override {}

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

} // namespace

// Each test gets a new manager on a recording kit that isn't created until Load. Fields and kit
// properties that matter during initialisation therefore have to be set between Restart and Load,
// the kit's through Restart's prepare function.
class AudioManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A function-local static runs its initialiser once, so the engine is started by the first
        // test in the process and shared by the later ones.
        static const bool engine = InitializeEngineNoGraphics();
        (void)engine;
        RecordingSoundSystem::Install();
        // The settings exist before the manager, which takes the audio category from them when it
        // loads.
        m_Settings = std::make_unique<ScopedManager<PlayerSettings>>(ManagerContext::kPlayerSettings);
        Restart();
    }
    void TearDown() override
    {
        // The manager goes first, while the settings and the recording kit it uses are still
        // there. The log goes last, so it spans the whole teardown.
        m_Manager.reset();
        m_Settings.reset();
        RecordingSoundSystem::Uninstall();
        m_Log.reset();
    }
    // A fresh manager (no kit system yet) and an empty log; prepare sets up the next kit system.
    void Restart(std::function<void(RecordingSoundSystem&)> prepare = {})
    {
        // The old manager has to be gone before a new recording is installed and before its
        // successor takes the same kAudioManager place.
        m_Manager.reset();
        // The kit is created and initialised within one call, so a test has no moment in between
        // to change it; prepare is handed over now to be run on the system when it appears.
        RecordingSoundSystem::Install(std::move(prepare));
        m_Log = std::make_unique<LogCapture>();
        m_Manager = std::make_unique<ScopedManager<AudioManager>>(ManagerContext::kAudioManager);
    }
    AudioManager& Manager() { return **m_Manager; }
    // Loads the manager as start-up does: its first AwakeAfterLoad creates and initialises the kit.
    RecordingSoundSystem& Load()
    {
        // The returned reference is to the system made by this call; a test that calls Restart has
        // to take a new one from its next Load.
        Manager().AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_EQ(Manager().GetFMODSystem(), RecordingSoundSystem::Last());
        return *RecordingSoundSystem::Last();
    }
    RecordingChannel& Channel(FMOD::Channel* channel) { return *static_cast<RecordingChannel*>(channel); }
    // The sound is made on the kit directly and played through the manager, which leaves calls in
    // the recording. Tests that check exact calls clear them afterwards.
    FMOD::Channel* PausedChannel(RecordingSoundSystem& kit)
    {
        FMOD::Sound* sound = nullptr;
        kit.createSound("clip.wav", FMOD_DEFAULT, nullptr, &sound);
        return Manager().PlaySound(sound, true);
    }

    std::unique_ptr<LogCapture> m_Log;
    std::unique_ptr<ScopedManager<PlayerSettings>> m_Settings;
    std::unique_ptr<ScopedManager<AudioManager>> m_Manager;
    // Shared by all fakes of one test and not emptied by Restart; tests clear it between steps.
    std::vector<std::string> m_Order;
};

TEST_F(AudioManagerTest, LoadingInitialisesTheKitInOrderAndAppliesTheSettings)
{
    // The three values differ from one another and from 1, so a setting passed to the wrong kit
    // call would show.
    Manager().m_Volume = 0.75F;
    Manager().m_DopplerFactor = 2.0F;
    Manager().m_RolloffScale = 3.0F;
    RecordingSoundSystem& kit = Load();
    EXPECT_TRUE(kit.initialized);
    EXPECT_EQ(kit.maxChannels, 100);
    EXPECT_EQ(kit.output, FMOD_OUTPUTTYPE_AUTODETECT); // a driver exists: no no-sound output
    EXPECT_NE(kit.systemCallback, nullptr);
    EXPECT_NE(kit.rolloffCallback, nullptr);
    ASSERT_NE(Manager().GetMasterGroup(), nullptr);
    ASSERT_NE(Manager().GetIgnoreVolumeGroup(), nullptr);
    EXPECT_NE(Manager().GetIgnoreVolumeGroup(), Manager().GetMasterGroup());
    EXPECT_FLOAT_EQ(kit.GetMaster().volume, 0.75F);
    EXPECT_FLOAT_EQ(Manager().GetVolume(), 0.75F);
    EXPECT_FLOAT_EQ(kit.dopplerScale, 2.0F);
    EXPECT_FLOAT_EQ(kit.distanceFactor, 1.0F);
    EXPECT_FLOAT_EQ(kit.rolloffScale, 3.0F);
    // The stream buffer in raw bytes after init, then the callbacks, then the groups.
    const std::vector<std::string> calls = kit.GetCalls();
    // Gives the index of the first call that starts with the prefix, or -1 if there is none.
    // Comparing two indices checks the order without fixing the calls in between.
    auto at = [&](const std::string& prefix) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0)
                return (int)i;
        return -1;
    };
    EXPECT_THAT(kit.CallsStartingWith("System::setStreamBufferSize"),
                ElementsAre("System::setStreamBufferSize(64000, 8)"));
    EXPECT_LT(at("System::init"), at("System::setStreamBufferSize"));
    EXPECT_LT(at("System::setStreamBufferSize"), at("System::setCallback"));
    EXPECT_LT(at("System::set3DRolloffCallback"), at("System::createChannelGroup"));
    EXPECT_TRUE(m_Log->Messages().empty());
    EXPECT_EQ(Manager().GetOutputSampleRate(), 44100);
}

TEST_F(AudioManagerTest, WithoutADriverTheNoSoundOutputRunsSilently)
{
    Restart([](RecordingSoundSystem& kit) { kit.numDrivers = 0; });
    RecordingSoundSystem& kit = Load();
    EXPECT_EQ(kit.output, FMOD_OUTPUTTYPE_NOSOUND);
    EXPECT_TRUE(kit.initialized);
    // Both updates have to run on the no-sound output just as on a real device, without a message.
    Manager().Update();
    Manager().FixedUpdate();
    EXPECT_TRUE(kit.WasCalled("System::update"));
    EXPECT_TRUE(m_Log->Messages().empty());
}

TEST_F(AudioManagerTest, TheSpeakerModeIsLoweredToTheDevicesButTheMatrixEncodedOneIsKept)
{
    struct Case
    {
        int requested;
        FMOD_SPEAKERMODE device;
        FMOD_SPEAKERMODE asked;
    };
    // A request above the device's mode is lowered, 7.1 on stereo giving stereo. One below it
    // stays, mono on stereo and 5.1 on 7.1. Prologic is the exception, kept although the device
    // reports stereo.
    const Case cases[] = {
        {FMOD_SPEAKERMODE_7POINT1, FMOD_SPEAKERMODE_STEREO, FMOD_SPEAKERMODE_STEREO},
        {FMOD_SPEAKERMODE_PROLOGIC, FMOD_SPEAKERMODE_STEREO, FMOD_SPEAKERMODE_PROLOGIC},
        {FMOD_SPEAKERMODE_MONO, FMOD_SPEAKERMODE_STEREO, FMOD_SPEAKERMODE_MONO},
        {FMOD_SPEAKERMODE_5POINT1, FMOD_SPEAKERMODE_7POINT1, FMOD_SPEAKERMODE_5POINT1},
    };
    for (const Case& c : cases)
    {
        const FMOD_SPEAKERMODE device = c.device;
        Restart([device](RecordingSoundSystem& kit) { kit.driverSpeakerMode = device; });
        Manager().m_DefaultSpeakerMode = c.requested;
        RecordingSoundSystem& kit = Load();
        EXPECT_EQ(kit.speakerMode, c.asked) << c.requested;
        EXPECT_EQ(Manager().GetDriverSpeakerMode(), c.device) << c.requested;
        // Loaded once: the mode in force is the one asked for, so loading again changes nothing.
        Manager().AwakeAfterLoad(kDidLoadFromDisk);
        // The first case matters most here: a check of the raw request, 7.1, against the stereo in
        // force would find a difference and close the system on each load.
        EXPECT_FALSE(kit.WasCalled("System::close")) << c.requested;
    }
}

TEST_F(AudioManagerTest, TheDriverDataCarriesTheAudioCategory)
{
    for (bool overrideMusic : {true, false})
    {
        // The driver data is given during initialisation, so each setting needs its own manager
        // and kit.
        Restart();
        (*m_Settings)->overrideIPodMusic = overrideMusic;
        RecordingSoundSystem& kit = Load();
        ASSERT_TRUE(kit.driverDataGiven);
        // Overriding the music gives category 2 without mixing; leaving it alone gives category 1
        // with mixing.
        EXPECT_EQ(kit.driverData.audioCategory, overrideMusic ? 2u : 1u);
        EXPECT_EQ(kit.driverData.forceSpeakerOutput, 0);
        EXPECT_EQ(kit.driverData.mixWithOthers, overrideMusic ? 0 : 1);
    }
}

TEST_F(AudioManagerTest, ADSPBufferSizeOfZeroLeavesTheKitsBuffer)
{
    // The size isn't set here, so this half covers the default of 0. With 512 the second half
    // expects a single call with 4 buffers.
    RecordingSoundSystem& untouched = Load();
    EXPECT_FALSE(untouched.WasCalled("System::setDSPBufferSize"));
    Restart();
    Manager().m_DSPBufferSize = 512;
    RecordingSoundSystem& kit = Load();
    EXPECT_THAT(kit.CallsStartingWith("System::setDSPBufferSize"), ElementsAre("System::setDSPBufferSize(512, 4)"));
}

TEST_F(AudioManagerTest, EachFailingStepLogsItsPrefixWithTheKitsText)
{
    struct Case
    {
        const char* call;
        const char* prefix;
        bool warning; // the set-up goes on
    };
    // Init and the stream buffer share one message, as do the two channel-group calls, so the text
    // alone doesn't tell which of them failed.
    const Case cases[] = {
        {"System::setOutput", "FMOD failed to initialize nosound device... ", false},
        {"System::getDriverCaps", "FMOD failed to get driver capabilities ... ", false},
        {"System::setSpeakerMode", "FMOD failed to set speaker mode ... ", true},
        {"System::setDSPBufferSize", "FMOD failed to set DSP Buffer size ... ", false},
        {"System::init", "FMOD failed to initialize ... ", false},
        {"System::setStreamBufferSize", "FMOD failed to initialize ... ", false},
        {"System::setCallback", "FMOD failed to setup system callbacks ... ", false},
        {"System::set3DRolloffCallback", "FMOD failed to setup channel callbacks ... ", false},
        {"System::getMasterChannelGroup", "FMOD failed to setup channel groups ... ", false},
        {"System::createChannelGroup", "FMOD failed to setup channel groups ... ", false},
    };
    for (const Case& c : cases)
    {
        const std::string call = c.call;
        Restart([call](RecordingSoundSystem& kit) {
            kit.SetResult(call, FMOD_ERR_MEMORY);
            // The no-sound output is chosen just when no driver exists; without this the failing
            // call wouldn't be made at all.
            if (call == "System::setOutput")
                kit.numDrivers = 0;
        });
        // A size of 0 would skip setDSPBufferSize, and that case would have nothing to fail.
        Manager().m_DSPBufferSize = 256;
        Load();
        const std::vector<CapturedLogEntry> entries = m_Log->Entries();
        // One entry means that a fatal step ends the set-up without follow-up messages, and that
        // after the speaker-mode warning the remaining steps succeed.
        ASSERT_EQ(entries.size(), 1u) << c.call;
        EXPECT_EQ(entries[0].message, std::string(c.prefix) + "Not enough memory or resources. ") << c.call;
        EXPECT_EQ(entries[0].mode, c.warning ? kScriptingWarning : kError) << c.call;
        // In the speaker-mode case later steps succeed, and the recorded error must still be the
        // earlier one.
        EXPECT_EQ(Manager().GetLastError(), FMOD_ERR_MEMORY) << c.call;
        EXPECT_EQ(Manager().GetLastErrorString(), "Not enough memory or resources. ") << c.call;
        // Only the warning lets the set-up reach its groups.
        EXPECT_EQ(Manager().GetIgnoreVolumeGroup() != nullptr, c.warning) << c.call;
    }
}

TEST_F(AudioManagerTest, AChangedDeviceListSelectsTheFirstDriver)
{
    RecordingSoundSystem& kit = Load();
    ASSERT_NE(kit.systemCallback, nullptr);
    // Drops the calls made by loading, so the empty list below speaks for the callback alone.
    kit.ClearCalls();
    // Any type other than a changed device list is answered with FMOD_OK and without touching the
    // kit.
    EXPECT_EQ(kit.systemCallback(&kit, static_cast<FMOD_SYSTEM_CALLBACKTYPE>(1), nullptr, nullptr), FMOD_OK);
    EXPECT_TRUE(kit.GetCalls().empty());
    EXPECT_EQ(kit.systemCallback(&kit, FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr), FMOD_OK);
    EXPECT_THAT(kit.CallsStartingWith("System::setDriver"), ElementsAre("System::setDriver(0)"));

    kit.SetResult("System::setDriver", FMOD_ERR_INVALID_PARAM);
    // The kit's error is both logged and handed back as the callback's own result.
    EXPECT_EQ(kit.systemCallback(&kit, FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr),
              FMOD_ERR_INVALID_PARAM);
    EXPECT_THAT(m_Log->Messages(), ElementsAre("FMOD failed to initialize default device...(An invalid parameter was "
                                               "passed to this function. )"));

    // Without drivers nothing is selected.
    kit.numDrivers = 0;
    kit.ClearCalls();
    // setDriver is still set to fail, so FMOD_OK here also shows that it wasn't reached.
    EXPECT_EQ(kit.systemCallback(&kit, FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr), FMOD_OK);
    EXPECT_FALSE(kit.WasCalled("System::setDriver"));
}

TEST_F(AudioManagerTest, DelayedStartsShareOneClockReadingAndCarryIntoTheHighWord)
{
    RecordingSoundSystem& kit = Load();
    // The low word is 0x1000, or 4096, samples short of wrapping, so a delay of 44100 has to carry
    // into the high word.
    kit.dspClock = (uint64_t(2) << 32) | 0xFFFFF000u;
    FakeSource now(m_Order, "now"), later(m_Order, "later"), alsoLater(m_Order, "alsoLater"), held(m_Order, "held");
    for (FakeSource* s : {&now, &later, &alsoLater, &held})
        s->channel = PausedChannel(kit);
    held.scriptPaused = true;
    // The delay is 0 and the last argument 7; that 7 is read back from m_ScheduledExtra after the
    // start.
    Manager().ScheduleSource(now, 0, 0, 7);
    Manager().ScheduleSource(later, 44100, 0, 0);
    Manager().ScheduleSource(alsoLater, 44100, 0, 0);
    Manager().ScheduleSource(held, 10, 0, 0);
    // Removes the calls that made the channels, so that the lock can be expected as the very first
    // one.
    kit.ClearCalls();
    Manager().Update();

    // 0x2FFFFF000 + 44100 = 0x30000AC44: the low words' sum carries.
    for (FakeSource* s : {&later, &alsoLater})
    {
        EXPECT_EQ(Channel(s->channel).delayHi, 3u);
        // Of the 44100 samples 4096 fill up the low word, and the other 40004 are what remains
        // after the carry.
        EXPECT_EQ(Channel(s->channel).delayLo, 0xAC44u - 0x1000u);
        EXPECT_FALSE(Channel(s->channel).paused);
    }
    // The closing bracket is part of the prefix, so channel 1 doesn't also match channel 10.
    auto delays = [&](FakeSource& s) {
        return kit.CallsStartingWith("Channel[" + std::to_string(Channel(s.channel).GetId()) + "]::setDelay");
    };
    // A source without a delay is just unpaused; no start time is set on its channel.
    EXPECT_TRUE(delays(now).empty());
    EXPECT_THAT(delays(later), ElementsAre("Channel[" + std::to_string(Channel(later.channel).GetId()) +
                                           "]::setDelay(1, 3, 40004)"));
    EXPECT_FALSE(Channel(now.channel).paused);
    EXPECT_TRUE(Channel(held.channel).paused); // the script paused it meanwhile
    // The clock is read once, under the lock that covers every start; the kit updates last.
    const std::vector<std::string> calls = kit.GetCalls();
    ASSERT_GE(calls.size(), 3u);
    // Two sources with the same delay must start on the same sample. Separate readings could
    // differ, and the lock keeps the mixer from moving on between the first start and the last.
    EXPECT_EQ(calls[0], "System::lockDSP()");
    EXPECT_EQ(calls[1], "System::getDSPClock()");
    EXPECT_EQ(kit.CallsStartingWith("System::getDSPClock").size(), 1u);
    EXPECT_EQ(calls[calls.size() - 2], "System::unlockDSP()");
    EXPECT_EQ(calls.back(), "System::update()");
    // All four now play, in the order they were scheduled; the schedule is empty.
    EXPECT_THAT(m_Order, ElementsAre("now.Update", "later.Update", "alsoLater.Update", "held.Update"));
    m_Order.clear();
    Manager().Update();
    // Four entries mean one update for each source: none was started a second time or listed
    // twice.
    EXPECT_EQ(m_Order.size(), 4u);
    EXPECT_EQ(now.m_ScheduledExtra, 7u);

    // Unscheduling takes a source out of both lists.
    Manager().ScheduleSource(later, 5, 0, 0);
    Manager().UnScheduleSource(later);
    m_Order.clear();
    Manager().Update();
    EXPECT_THAT(m_Order, ElementsAre("now.Update", "alsoLater.Update", "held.Update"));
}

TEST_F(AudioManagerTest, PauseMovesOnlyPlayingSourcesAndResumePlaysThemAtOnce)
{
    Load();
    FakeSource a(m_Order, "a"), b(m_Order, "b"), stopped(m_Order, "stopped"), c(m_Order, "c");
    // A source that isn't playing can still be in the playing list; the pause has to pass over it
    // and leave it there.
    stopped.playing = false;
    for (FakeSource* s : {&a, &b, &stopped, &c})
        Manager().AddAudioSource(*s);
    Manager().SetPause(true);
    EXPECT_TRUE(Manager().GetPause());
    EXPECT_THAT(m_Order, ElementsAre("a.Pause", "b.Pause", "c.Pause"));
    m_Order.clear();
    Manager().FixedUpdate(); // only the source that stayed in the playing list
    EXPECT_THAT(m_Order, ElementsAre("stopped.FixedUpdate"));
    m_Order.clear();
    // Each resumed source is played with a delay of 0, whatever it was first started with, in the
    // order in which it was paused.
    Manager().SetPause(false);
    EXPECT_FALSE(Manager().GetPause());
    EXPECT_THAT(m_Order, ElementsAre("a.Play(0)", "b.Play(0)", "c.Play(0)"));
    m_Order.clear();
    Manager().FixedUpdate();
    // The stopped source kept its place, while the others were added again behind it by their
    // Play.
    EXPECT_THAT(m_Order, ElementsAre("stopped.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate"));
}

TEST_F(AudioManagerTest, TheMasterVolumeNeedsTheKitAndLeavesTheIgnoreVolumeGroup)
{
    Manager().SetVolume(0.3F); // no kit system yet: dropped
    EXPECT_FLOAT_EQ(Manager().GetVolume(), 1.0F);
    RecordingSoundSystem& kit = Load();
    EXPECT_FLOAT_EQ(kit.GetMaster().volume, 1.0F);
    Manager().SetVolume(0.3F);
    EXPECT_FLOAT_EQ(Manager().GetVolume(), 0.3F);
    EXPECT_FLOAT_EQ(kit.GetMaster().volume, 0.3F);
    // The group's own volume stays at 1, so sounds in it don't follow the master volume.
    EXPECT_FLOAT_EQ(static_cast<RecordingChannelGroup*>(Manager().GetIgnoreVolumeGroup())->volume, 1.0F);
    // SetVolume changes the running volume and not the stored setting, which is why the load below
    // brings back 1.
    EXPECT_FLOAT_EQ(Manager().m_Volume, 1.0F);
    Manager().AwakeAfterLoad(kDidLoadFromDisk); // loading again restores the stored volume
    EXPECT_FLOAT_EQ(kit.GetMaster().volume, 1.0F);
}

TEST_F(AudioManagerTest, AChangedSpeakerModeReinitialisesAndRebuildsListenersAndZones)
{
    RecordingSoundSystem& kit = Load();
    // Listener and zone are added after the load, so whatever they record comes from the changes
    // of mode.
    FakeListener listener(m_Order, "listener");
    FakeZone zone(m_Order, "zone");
    Manager().AddAudioListener(listener);
    Manager().AddReverbZone(zone);
    kit.ClearCalls();
    Manager().SetSpeakerMode(FMOD_SPEAKERMODE_STEREO); // the mode in force
    EXPECT_TRUE(kit.GetCalls().empty());
    // Asking for the current mode must cost nothing: closing the kit would interrupt every sound.
    EXPECT_TRUE(m_Order.empty());

    Manager().SetSpeakerMode(FMOD_SPEAKERMODE_MONO);
    EXPECT_EQ(Manager().GetSpeakerMode(), FMOD_SPEAKERMODE_MONO);
    EXPECT_EQ(Manager().GetFMODSystem(), &kit); // the same system object, closed and initialised again
    EXPECT_TRUE(kit.WasCalled("System::close"));
    EXPECT_EQ(kit.CallsStartingWith("System::init").size(), 1u);
    EXPECT_EQ(kit.speakerMode, FMOD_SPEAKERMODE_MONO);
    // What belonged to the closed system has to be built anew: first the listener's filters, then
    // the zone's reverb.
    EXPECT_THAT(m_Order, ElementsAre("listener.ApplyFilters", "zone.Init"));
    EXPECT_NE(Manager().GetIgnoreVolumeGroup(), nullptr);
}

TEST_F(AudioManagerTest, TheListenerEnabledLastIsTheOneSourcesHear)
{
    // The listener list works without a kit system, so this test doesn't load one.
    EXPECT_EQ(Manager().GetAudioListener(), nullptr);
    FakeListener first(m_Order, "first"), second(m_Order, "second");
    Manager().AddAudioListener(first);
    Manager().AddAudioListener(second);
    EXPECT_EQ(Manager().GetAudioListener(), &second);
    Manager().AddAudioListener(first); // pushed again: moved to the end
    EXPECT_EQ(Manager().GetAudioListener(), &first);
    // Removing the current listener falls back to the one enabled before it.
    Manager().RemoveAudioListener(first);
    Manager().RemoveAudioListener(first); // in no list: nothing happens
    EXPECT_EQ(Manager().GetAudioListener(), &second);
    Manager().RemoveAudioListener(second);
    EXPECT_EQ(Manager().GetAudioListener(), nullptr);
}

TEST_F(AudioManagerTest, SoundsAreCreatedWithTheRightCodecAndFailuresOnlyRecorded)
{
    FMOD_CREATESOUNDEXINFO info = {};
    // FMOD needs the structure's size in cbsize, and for FMOD_OPENMEMORY the data's length as
    // well.
    info.cbsize = sizeof(info);
    info.length = 100;
    info.suggestedsoundtype = FMOD_SOUND_TYPE_MPEG;
    static const char data[100] = {};
    EXPECT_EQ(Manager().CreateFMODSound(data, info, FMOD_OPENMEMORY, false), nullptr); // no kit system
    RecordingSoundSystem& kit = Load();
    // Clears whatever the attempt without a kit may have logged, so the empty log expected at the
    // end covers the calls made on the kit.
    m_Log->Clear();

    // A stream of MPEG data goes to the platform's decoder; a sample keeps its suggestion.
    FMOD::Sound* stream = Manager().CreateFMODSound(data, info, FMOD_OPENMEMORY | FMOD_CREATESTREAM, false);
    ASSERT_NE(stream, nullptr);
    FMOD::Sound* sample = Manager().CreateFMODSound(data, info, FMOD_OPENMEMORY | FMOD_LOOP_NORMAL, true);
    ASSERT_NE(sample, nullptr);
    EXPECT_THAT(kit.CallsStartingWith("System::createSound"),
                ElementsAre("System::createSound(memory 100, 0x880, type 24)", "System::createSound(memory 100, 0x802, type 13)"));
    // The sample was created with FMOD_LOOP_NORMAL, 0x2 within 0x802, yet it must read back as not
    // looping. The mask leaves the other mode bits out of the comparison.
    FMOD_MODE mode = 0;
    sample->getMode(&mode);
    EXPECT_EQ(mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL), FMOD_LOOP_OFF); // looping is the channel's business

    // An unsupported format is tried once more as MPEG; a failure is recorded, not logged.
    kit.ClearCalls();
    // The set result also applies to the second attempt, so exactly two calls are expected: type
    // 20 for the WAV suggestion, then 13 for MPEG.
    kit.SetResult("System::createSound", FMOD_ERR_FORMAT);
    info.suggestedsoundtype = FMOD_SOUND_TYPE_WAV;
    EXPECT_EQ(Manager().CreateFMODSound(data, info, FMOD_OPENMEMORY, false), nullptr);
    EXPECT_THAT(kit.CallsStartingWith("System::createSound"),
                ElementsAre("System::createSound(memory 100, 0x800, type 20)", "System::createSound(memory 100, 0x800, type 13)"));
    EXPECT_EQ(Manager().GetLastError(), FMOD_ERR_FORMAT);
    EXPECT_EQ(Manager().GetLastErrorString(), "Unsupported file or audio format. ");
    EXPECT_TRUE(m_Log->Messages().empty());
}

TEST_F(AudioManagerTest, TheRolloffCallbackAsksTheChannelsSource)
{
    RecordingSoundSystem& kit = Load();
    FakeSource source(m_Order, "source");
    source.channel = PausedChannel(kit);
    // This channel gets no user data, so the lookup finds no source and the callback has to answer
    // 0.
    FMOD::Channel* orphan = PausedChannel(kit);
    // The lookup is the process's one: the audio source class installed it at start-up, and the
    // tests after this one need it back.
    struct RestoreLookup
    {
        // The current lookup is saved when the object is constructed, before the replacement
        // below. The destructor puts it back on leaving the test, even after an early return.
        AudioManager::ChannelSourceLookup saved = AudioManager::GetChannelSourceLookup();
        ~RestoreLookup() { AudioManager::SetChannelSourceLookup(saved); }
    } restore;
    AudioManager::SetChannelSourceLookup([](FMOD::Channel* channel) -> AudioManagedSource* {
        void* user = nullptr;
        channel->getUserData(&user);
        return static_cast<AudioManagedSource*>(user);
    });
    // The cast to the base comes before the conversion to void*, because the lookup casts back to
    // exactly that type. A FakeSource pointer stored directly wouldn't be guaranteed to convert
    // back correctly.
    source.channel->setUserData(static_cast<AudioManagedSource*>(&source));
    EXPECT_FLOAT_EQ(kit.rolloffCallback(source.channel, 4.0F), 0.25F);
    EXPECT_FLOAT_EQ(kit.rolloffCallback(orphan, 4.0F), 0.0F);
    // Without a lookup the callback has to give 0 instead of calling through a null pointer.
    AudioManager::SetChannelSourceLookup(nullptr);
    EXPECT_FLOAT_EQ(kit.rolloffCallback(source.channel, 4.0F), 0.0F);
}

TEST_F(AudioManagerTest, TheSettingsTravelInTheirStoredOrder)
{
    Manager().m_Volume = 0.5F;
    Manager().m_DefaultSpeakerMode = 6;
    Manager().m_DSPBufferSize = 1024;
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    Manager().VirtualRedirectTransfer(writer);
    // Bytes may still sit in the writer until it is flushed, so the vector isn't read before this.
    writer.Flush();
    // Six 4-byte fields after the base class's, without alignment.
    ASSERT_GE(bytes.size(), 24u);
    // Counting back from the end makes the test independent of how much the base class writes.
    const UInt8* own = bytes.data() + bytes.size() - 24;
    float volume = 0.0F;
    int speakerMode = 0;
    int dspBuffer = 0;
    std::memcpy(&volume, own, 4);
    // Offset 12 is the fourth field and 20 the sixth; the volume at 0 is the first. A reordered
    // field would put another value here.
    std::memcpy(&speakerMode, own + 12, 4);
    std::memcpy(&dspBuffer, own + 20, 4);
    EXPECT_FLOAT_EQ(volume, 0.5F);
    EXPECT_EQ(speakerMode, 6);
    EXPECT_EQ(dspBuffer, 1024);

    ScopedManager<AudioManager> copy;
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    copy->VirtualRedirectTransfer(reader);
    EXPECT_FALSE(reader.HasError());
    EXPECT_EQ(copy->m_DefaultSpeakerMode, 6);
    EXPECT_EQ(copy->m_DSPBufferSize, 1024);
    // This one wasn't set above, so it shows that a default comes through the round trip as well.
    EXPECT_FLOAT_EQ(copy->m_SpeedOfSound, 347.0F);
}
