// Animation clips: setting and removing curves by attribute with their messages, events in time
// order, the time range and its cache, the clip-changed hook, and cropping.
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks animation clips built in memory, with no player or level behind them. SetCurve sorts each
// curve by class and attribute into position, rotation, scale or float records, and the tests read
// those records back through the clip's getters. The fixture installs a hook that appends to a
// global list, so a test can count which operations announce a change. Tests that count calls
// empty that list just before the step they measure; otherwise the calls of their own set-up would
// be counted too.
struct HookCall
{
    AnimationClip* clip;
    AnimationClip::UserList* users;
};
std::vector<HookCall> gHookCalls;
// Keeps the address of the user list, not a copy, so a test can check that the hook got the clip's
// own list. The address is only compared, and must not be followed once the clip is gone.
void RecordHook(AnimationClip* clip, AnimationClip::UserList& users) { gHookCalls.push_back({clip, &users}); }

class AnimationClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is global and outlives each test, so it starts empty here.
        gHookCalls.clear();
        AnimationClip::SetClipChangedHook(&RecordHook);
    }
    // The hook is static and shared by all clips. Left installed, it would go on recording for
    // clips of other tests in the same process.
    void TearDown() override { AnimationClip::SetClipChangedHook(nullptr); }

    // A straight line with slope 1 whose value equals its time, so expected values can be read off
    // directly: 1 at 1 s, 1/3 at 1/3 s.
    const AnimationCurve m_Ramp = MakeCurve({Key(0, 0, 1, 1), Key(1, 1, 1, 1)});
};

// Both spellings, with and without the m_ prefix, lead to the same record: y and x of "Arm" arrive
// in separate calls and end up in one position curve.
TEST_F(AnimationClipTest, TransformAttributesFillOneRecordPerPathComponentByComponent)
{
    ScopedClip clip;
    clip->SetCurve("Arm", CLASS_Transform, PPtr<Object>(), "localPosition.y", &m_Ramp);
    clip->SetCurve("Arm", CLASS_Transform, PPtr<Object>(), "m_LocalPosition.x", &m_Ramp);
    clip->SetCurve("Arm", CLASS_Transform, PPtr<Object>(), "m_LocalScale.z", &m_Ramp);
    clip->SetCurve("Arm/Hand", CLASS_Transform, PPtr<Object>(), "localRotation.w", &m_Ramp);
    ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
    const AnimationCurveVec3& position = clip->GetPositionCurves()[0].curve;
    ASSERT_EQ(position.GetKeyCount(), 2);
    // At time 1 the ramp gives 1 for x and y. No call set z, so it stays 0.
    EXPECT_EQ(position.GetKey(1).value, Vector3f(1, 1, 0));
    ASSERT_EQ(clip->GetScaleCurves().size(), 1u);
    EXPECT_EQ(clip->GetScaleCurves()[0].curve.GetKey(1).value, Vector3f(0, 0, 1));
    ASSERT_EQ(clip->GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip->GetRotationCurves()[0].path, "Arm/Hand");
    // Only w was given a curve, so x, y and z stay 0 in the key.
    EXPECT_EQ(clip->GetRotationCurves()[0].curve.GetKey(1).value, Quaternionf(0, 0, 0, 1));
    EXPECT_TRUE(clip->GetFloatCurves().empty());
}

TEST_F(AnimationClipTest, MisusedAttributesAreRefusedWithTheirMessages)
{
    struct Case
    {
        const char* name;
        int classID;
        const char* attribute;
        bool withCurve;
        const char* message;
        size_t rotationRecords; // after the call, starting from one rotation record for "Root"
    } cases[] = {
        {"unknown component", CLASS_Transform, "localRotation.q", true,
         "Can't assign curve because localRotation.q is not a valid Transform property.", 1},
        {"'w' of a position", CLASS_Transform, "localPosition.w", true,
         "Can't assign curve because localPosition.w is not a valid Transform property.", 1},
        {"one rotation component removed", CLASS_Transform, "m_LocalRotation.x", false,
         "Can't remove individual animation rotation curve m_LocalRotation.x you must remove the entire animation "
         "curve with m_LocalRotation.",
         1},
        {"one position component removed", CLASS_Transform, "localPosition.y", false,
         "Can't remove individual position animation curve localPosition.y you must remove the entire animation "
         "curve with m_LocalPosition.",
         1},
        {"one scale component removed", CLASS_Transform, "m_LocalScale.z", false,
         "Can't remove individual scale animation curve m_LocalScale.z you must remove the entire animation curve "
         "with m_LocalScale.",
         1},
        {"no engine class", -1, "m_Enabled", true, "Can't assign curve because the type does not inherit from Component.",
         1},
    };
    for (const Case& c : cases)
    {
        ScopedClip clip;
        clip->SetCurve("Root", CLASS_Transform, PPtr<Object>(), "localRotation.x", &m_Ramp);
        // Capturing starts after the valid set-up call, so only the call under test can add
        // messages.
        LogCapture log;
        clip->SetCurve("Root", c.classID, PPtr<Object>(), c.attribute, c.withCurve ? &m_Ramp : nullptr);
        // Comparing the whole list also proves that the refusal logs exactly one message.
        ASSERT_EQ(log.Messages(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(log.Entries()[0].mode & kError, kError) << c.name;
        EXPECT_EQ(log.Entries()[0].instanceID, clip->GetInstanceID()) << c.name;
        // "Root" has its record already, so a refused call neither adds a second one nor removes
        // the first.
        EXPECT_EQ(clip->GetRotationCurves().size(), c.rotationRecords) << c.name;
        EXPECT_TRUE(clip->GetFloatCurves().empty()) << c.name;
    }

    // The invalid component leaves the record it made for a new path, without keys.
    ScopedClip clip;
    LogCapture log;
    clip->SetCurve("Leg", CLASS_Transform, PPtr<Object>(), "localRotation.q", &m_Ramp);
    ASSERT_EQ(clip->GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip->GetRotationCurves()[0].path, "Leg");
    EXPECT_EQ(clip->GetRotationCurves()[0].curve.GetKeyCount(), 0);
}

// A null curve removes the whole record when the attribute names the property without a component.
// Again both spellings work, as the rotation and position calls show.
TEST_F(AnimationClipTest, WholeTransformCurvesAndFloatCurvesAreRemoved)
{
    ScopedClip clip;
    clip->SetCurve("Root", CLASS_Transform, PPtr<Object>(), "localRotation.x", &m_Ramp);
    clip->SetCurve("Root", CLASS_Transform, PPtr<Object>(), "localPosition.x", &m_Ramp);
    // m_Enabled is none of the transform's position, rotation or scale properties, so even with
    // the Transform class it is stored as a float curve.
    clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "m_Enabled", &m_Ramp);
    ASSERT_EQ(clip->GetFloatCurves().size(), 1u);
    EXPECT_EQ(clip->GetFloatCurves()[0].classID, CLASS_Transform);

    gHookCalls.clear();
    clip->SetCurve("Root", CLASS_Transform, PPtr<Object>(), "m_LocalRotation", nullptr);
    clip->SetCurve("Root", CLASS_Transform, PPtr<Object>(), "localPosition", nullptr);
    clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "m_Enabled", nullptr);
    EXPECT_TRUE(clip->GetRotationCurves().empty());
    EXPECT_TRUE(clip->GetPositionCurves().empty());
    EXPECT_TRUE(clip->GetFloatCurves().empty());
    // One call for each successful removal.
    EXPECT_EQ(gHookCalls.size(), 3u);

    // Removing what is not there changes nothing and tells nobody.
    gHookCalls.clear();
    LogCapture log;
    clip->SetCurve("Root", CLASS_Transform, PPtr<Object>(), "m_LocalScale", nullptr);
    clip->SetCurve("Root", 23, PPtr<Object>(), "m_Enabled", nullptr);
    EXPECT_TRUE(gHookCalls.empty());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AnimationClipTest, FloatCurvesAreKeyedByClassPathAttributeAndScript)
{
    ScopedClip clip;
    // The test needs just two script references that differ.
    const PPtr<Object> scriptA = PPtr<Object>::FromInstanceID(1002), scriptB = PPtr<Object>::FromInstanceID(1004);
    const AnimationCurve other = MakeCurve({Key(0, 5)});
    clip->SetCurve("Body", 114, scriptA, "speed", &m_Ramp);
    clip->SetCurve("Body", 114, scriptB, "speed", &m_Ramp);
    // All four parts of the key match the first call, so the curve is replaced in place: index 0
    // keeps scriptA but now has one key instead of two, and the total is three records, not four.
    clip->SetCurve("Body", 114, scriptA, "speed", &other); // replaces the first
    clip->SetCurve("Body", 23, PPtr<Object>(), "speed", &m_Ramp);
    ASSERT_EQ(clip->GetFloatCurves().size(), 3u);
    EXPECT_EQ(clip->GetFloatCurves()[0].script, scriptA);
    EXPECT_EQ(clip->GetFloatCurves()[0].curve.GetKeyCount(), 1);
    EXPECT_EQ(clip->GetFloatCurves()[1].script, scriptB);
    EXPECT_EQ(clip->GetFloatCurves()[1].curve.GetKeyCount(), 2);
}

// Traced: "first" at 1.0 stands alone, "second" at 0.5 goes before it, and "third" at 1.0 goes
// after "second" but ahead of "first".
TEST_F(AnimationClipTest, EventsStayInTimeOrderAndANewOneGoesFirstAmongEqualTimes)
{
    ScopedClip clip;
    const struct
    {
        float time;
        const char* name;
    } added[] = {{1.0F, "first"}, {0.5F, "second"}, {1.0F, "third"}};
    for (const auto& a : added)
    {
        AnimationEvent event;
        event.time = a.time;
        event.functionName = a.name;
        clip->AddEvent(event);
    }
    ASSERT_EQ(clip->GetEvents().size(), 3u);
    EXPECT_EQ(clip->GetEvents()[0].functionName, "second");
    EXPECT_EQ(clip->GetEvents()[1].functionName, "third");
    EXPECT_EQ(clip->GetEvents()[2].functionName, "first");
}

TEST_F(AnimationClipTest, TimeRangeCoversKeysAndEvents)
{
    ScopedClip empty;
    // With neither keys nor events the range falls back to 0 to 1.
    EXPECT_EQ(empty->TimeRange(), std::make_pair(0.0F, 1.0F));

    ScopedClip clip;
    const AnimationCurve late = MakeCurve({Key(0.5F, 0), Key(2, 1)});
    clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "localScale.x", &late);
    EXPECT_EQ(clip->TimeRange(), std::make_pair(0.5F, 2.0F));
    AnimationEvent event;
    event.time = 3.0F;
    // The range was read just before, so it is already cached. The event at 3 s lies past the last
    // key at 2 s, and the end moves to 3 only if adding it drops the cached value.
    clip->AddEvent(event);
    EXPECT_EQ(clip->TimeRange(), std::make_pair(0.5F, 3.0F));

    // Continuity does not touch the cached range, but the hook still hears of it.
    gHookCalls.clear();
    clip->EnsureQuaternionContinuity();
    ASSERT_EQ(gHookCalls.size(), 1u);
    EXPECT_EQ(gHookCalls[0].clip, &*clip);
    EXPECT_EQ(clip->TimeRange(), std::make_pair(0.5F, 3.0F));
}

TEST_F(AnimationClipTest, HookHearsEveryChangeAndTheDestruction)
{
    AnimationClip* address = nullptr;
    {
        // The inner scope ends the clip's life before the last two checks, which look at the call
        // made by its destruction.
        ScopedClip clip;
        address = &*clip;
        gHookCalls.clear();
        clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "localPosition.x", &m_Ramp);
        clip->ClearCurves();
        clip->AddEvent(AnimationEvent());
        clip->AwakeAfterLoad(kDidLoadFromDisk);
        // One call each for setting a curve, clearing the curves, adding an event and awaking
        // after a load.
        ASSERT_EQ(gHookCalls.size(), 4u);
        for (const HookCall& call : gHookCalls)
        {
            EXPECT_EQ(call.clip, address);
            EXPECT_EQ(call.users, &clip->GetUsers());
        }
        EXPECT_TRUE(clip->GetPositionCurves().empty());
        EXPECT_EQ(clip->GetEvents().size(), 1u); // ClearCurves keeps events
        // Emptied as the last step of the scope, so what is recorded afterwards comes from the
        // destruction alone.
        gHookCalls.clear();
    }
    ASSERT_EQ(gHookCalls.size(), 1u);
    // On destruction the hook gets a null clip, so a hook must not use the clip pointer without
    // checking it.
    EXPECT_EQ(gHookCalls[0].clip, nullptr);
}

TEST_F(AnimationClipTest, CroppingKeepsTheFrameRangeRepeatsAndDropsShortCurves)
{
    // Frames at the default 60 per second: 20 to 40 is 1/3 s to 2/3 s.
    for (bool reversed : {false, true})
    {
        ScopedClip clip;
        // Its one key at 0.5 s lies inside the kept range, so the curve is dropped for having too
        // few keys, not for lying outside.
        const AnimationCurve single = MakeCurve({Key(0.5F, 3)});
        clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "localPosition.x", &m_Ramp);
        clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "localRotation.w", &m_Ramp);
        clip->SetCurve("", CLASS_Transform, PPtr<Object>(), "localScale.x", &single);
        clip->SetCurve("", 23, PPtr<Object>(), "m_Enabled", &single);
        gHookCalls.clear();
        clip->CropToFrameRange(reversed ? 40 : 20, reversed ? 20 : 40, false);
        // Unlike the other edits, cropping does not call the hook.
        EXPECT_TRUE(gHookCalls.empty());
        EXPECT_TRUE(clip->GetScaleCurves().empty()) << reversed;
        EXPECT_TRUE(clip->GetFloatCurves().empty()) << reversed;
        ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
        const AnimationCurveVec3& position = clip->GetPositionCurves()[0].curve;
        ASSERT_EQ(position.GetKeyCount(), 2);
        // Times are shifted so the kept part starts at 0: the end at 2/3 s becomes 2/3 - 1/3 = 1/3
        // s. Values are not shifted, so the first key holds the ramp's value at 1/3 s.
        EXPECT_NEAR(position.GetKey(1).time, 1.0F / 3.0F, 1e-6F);
        EXPECT_NEAR(position.GetKey(0).value.x, 1.0F / 3.0F, 1e-6F);
        EXPECT_EQ(position.GetPreInfinity(), kCurveInfinityRepeat);
        EXPECT_EQ(position.GetPostInfinity(), kCurveInfinityRepeat);
    }

    ScopedClip looped;
    looped->SetCurve("", CLASS_Transform, PPtr<Object>(), "localPosition.x", &m_Ramp);
    // Frames 0 to 30 give keys at 0 and 0.5 s. The loop flag adds a third at frame 31, 31/60 s,
    // that repeats the first key's value, so the curve returns to its start within one frame.
    looped->CropToFrameRange(0, 30, true);
    const AnimationCurveVec3& position = looped->GetPositionCurves()[0].curve;
    ASSERT_EQ(position.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(position.GetKey(2).time, 31.0F / 60.0F);
    EXPECT_EQ(position.GetKey(2).value, position.GetKey(0).value);
}
} // namespace
