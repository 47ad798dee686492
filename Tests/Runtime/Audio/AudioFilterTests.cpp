// The audio filters and reverb zones on the recording sound system: ranges kept after a load,
// presets, the push of parameters to the DSP unit, and the zone's kit reverb.
#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Platform/Sound/Reverb.h"
#include "Tests/Runtime/Audio/AudioTestFixture.h"

#include <gmock/gmock.h>

// Drives the filters and the zone through their public fields and checks two separate paths.
// CheckConsistency corrects the fields themselves, as after a load, while Update or UpdateReverb
// hands the fields to the kit object, whose recorded copy is then read back. A preset sits between
// the two, since it can overwrite fields before they are pushed. Each test therefore writes fields
// first, calls one of these methods and then compares the component with the recording.
class AudioFilterTest : public AudioComponentTest
{
protected:
    template <class T> T& Add(const std::string& name = "filtered")
    {
        return *AddComponent<T>(Make(name));
    }
    // The cast holds because the kit in use is the recording one, which hands out RecordingDSP
    // objects; its parameters are keyed by index.
    static RecordingDSP& DSPOf(AudioFilter& filter) { return *static_cast<RecordingDSP*>(filter.GetDSP()); }
};

TEST_F(AudioFilterTest, LoadedValuesAreClampedWhileScriptedOnesReachTheUnitAsWritten)
{
    AudioEchoFilter& echo = Add<AudioEchoFilter>();
    echo.m_Delay = 3;
    echo.CheckConsistency();
    EXPECT_EQ(echo.m_Delay, 10U);
    echo.m_Delay = 3; // a script write: stored as it is, then pushed
    echo.Update();
    EXPECT_FLOAT_EQ(DSPOf(echo).parameters[0], 3.0F);
    EXPECT_EQ(DSPOf(echo).parameters.count(2), 0U) << "the channel count is left to the kit";

    AudioChorusFilter& chorus = Add<AudioChorusFilter>("chorus");
    chorus.m_Delay = 0.0F;
    chorus.CheckConsistency();
    EXPECT_FLOAT_EQ(chorus.m_Delay, 0.1F);
    chorus.Update();
    EXPECT_EQ(DSPOf(chorus).parameters.size(), 8U);
}

TEST_F(AudioFilterTest, AReverbPresetHoldsItsValuesAgainstWritesUntilTheUserPreset)
{
    AudioReverbFilter& reverb = Add<AudioReverbFilter>();
    EXPECT_FLOAT_EQ(reverb.m_RoomRolloff, 10.0F) << "the loaded default stays without a preset";
    reverb.SetReverbPreset(11);
    EXPECT_FLOAT_EQ(reverb.m_Room, -1000.0F);
    EXPECT_FLOAT_EQ(reverb.m_RoomHF, -1000.0F);
    EXPECT_FLOAT_EQ(reverb.m_DecayTime, 10.05F);
    EXPECT_FLOAT_EQ(reverb.m_DecayHFRatio, 0.23F);
    EXPECT_FLOAT_EQ(reverb.m_ReflectionsLevel, -602.0F);
    EXPECT_FLOAT_EQ(reverb.m_ReverbLevel, 198.0F);
    EXPECT_FLOAT_EQ(reverb.m_ReverbDelay, 0.03F);
    EXPECT_FLOAT_EQ(reverb.m_RoomRolloff, 0.0F);
    // Both writes precede a single Update, so that one call has to put the room back to -1000 and
    // leave the dry level at -300.
    reverb.m_Room = -50.0F;
    reverb.m_DryLevel = -300.0F;
    reverb.Update();
    EXPECT_FLOAT_EQ(reverb.m_Room, -1000.0F) << "the preset wins";
    EXPECT_FLOAT_EQ(reverb.m_DryLevel, -300.0F) << "the dry level is free";
    EXPECT_FLOAT_EQ(DSPOf(reverb).parameters[1], -1000.0F);
    reverb.SetReverbPreset(27);
    reverb.m_Room = -50.0F;
    reverb.Update();
    EXPECT_FLOAT_EQ(DSPOf(reverb).parameters[1], -50.0F);
    // The -50 written under preset 27 must survive, so a rejected number may not fall back to some
    // other preset.
    reverb.SetReverbPreset(-4);
    EXPECT_FLOAT_EQ(reverb.m_Room, -50.0F) << "outside 0 ... 26 nothing is applied";
}

TEST_F(AudioFilterTest, AZoneKeepsItsDistancesInOrderAndItsDiffusionToTen)
{
    AudioReverbZone& zone = Add<AudioReverbZone>("zone");
    zone.m_MinDistance = 10.0F;
    zone.m_MaxDistance = 5.0F;
    // With the user preset, the values read after the check come from the clamping and not from a
    // preset's table.
    zone.m_ReverbPreset = 27;
    zone.m_Diffusion = 100.0F;
    zone.m_Density = 100.0F;
    zone.m_Room = 5000;
    zone.CheckConsistency();
    EXPECT_EQ(zone.m_MinDistance, 10.0F);
    // The maximum is raised to the minimum, 5 to 10; the minimum isn't lowered.
    EXPECT_EQ(zone.m_MaxDistance, 10.0F);
    EXPECT_EQ(zone.m_Diffusion, 10.0F);
    EXPECT_EQ(zone.m_Density, 100.0F);
    EXPECT_EQ(zone.m_Room, 0);
}

TEST_F(AudioFilterTest, AZonesPresetEitherOverwritesItsFieldsOrLetsThemThrough)
{
    AudioReverbZone& zone = Add<AudioReverbZone>("zone");
    ASSERT_NE(zone.GetReverb(), nullptr);
    RecordingReverb& reverb = *static_cast<RecordingReverb*>(zone.GetReverb());
    EXPECT_TRUE(reverb.active);
    EXPECT_EQ(reverb.properties.Room, -1000) << "generic";
    zone.m_Room = -2000;
    zone.SetReverbPreset(27);
    EXPECT_EQ(zone.m_Room, -2000) << "the user preset keeps the fields";
    zone.UpdateReverb();
    EXPECT_EQ(reverb.properties.Room, -2000);
    zone.SetReverbPreset(8);
    EXPECT_EQ(zone.m_Room, -1000);
    EXPECT_EQ(zone.m_RoomHF, -500);
    EXPECT_FLOAT_EQ(zone.m_DecayTime, 3.92F);
    // No UpdateReverb call follows the preset here: the setters themselves have to bring the
    // distance and the preset's decay time to the kit.
    zone.SetMaxDistance(40.0F);
    EXPECT_EQ(reverb.maxDistance, 40.0F);
    EXPECT_FLOAT_EQ(reverb.properties.DecayTime, 3.92F);
    zone.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(3, 0, 0));
    // A moved transform reaches the reverb with the manager's next Update.
    Manager().Update();
    EXPECT_EQ(reverb.position.x, 3.0F);
    zone.SetEnabled(false);
    EXPECT_FALSE(reverb.active);
    zone.SetEnabled(true);
    EXPECT_TRUE(reverb.active);
    EXPECT_EQ(Kit().Reverbs().size(), 1U) << "the same reverb again";
}

TEST_F(AudioFilterTest, AZoneWhoseReverbIsRefusedLogsAndActivatesNothing)
{
    // The failure is set before the zone is added, because adding it already creates the reverb.
    Kit().SetResult("System::createReverb", FMOD_ERR_MEMORY);
    AudioReverbZone& zone = Add<AudioReverbZone>("zone");
    EXPECT_EQ(zone.GetReverb(), nullptr);
    EXPECT_THAT(Errors(), testing::ElementsAre(FMOD_ErrorString(FMOD_ERR_MEMORY)));
    EXPECT_FALSE(Kit().WasCalled("Reverb"));
    Kit().SetResult("System::createReverb", FMOD_OK);
    zone.SetEnabled(false);
    zone.SetEnabled(true);
    EXPECT_NE(zone.GetReverb(), nullptr) << "the next Init tries again";
}
