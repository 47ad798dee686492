// Clip events reaching scripts: every parameter kind the handlers may take, disabled scripts, the
// signature error, exceptions, coroutines, and an inactive game object. The loaded level's "Horse"
// holds two EventReceiver scripts (the second disabled) around an animation component.
#include "Tests/Runtime/Animation/AnimationBindingFixture.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// SetUp borrows the horse and its animation from the loaded level and owns neither. Each test
// builds an event, sends it through AnimationEvent::Fire and judges the outcome by the log, where
// the handlers write lines labelled "first" or "second" for the script that ran. m_State only
// fills the sender argument; it is not set up with a clip.
class AnimationEventFireTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Transform* horse = FindLoadedTransform("Horse");
        // A fatal failure here keeps the test body from running, so the null pointer is not
        // dereferenced below.
        ASSERT_NE(horse, nullptr);
        m_GameObject = horse->GetGameObjectPtr();
        m_Animation = m_GameObject->QueryComponent<Animation>();
        ASSERT_NE(m_Animation, nullptr);
    }
    // Fires the event and answers the log lines the handlers wrote.
    std::vector<std::string> Fire(AnimationEvent& event, bool* result = nullptr)
    {
        // The capture opens just before the call, so the answer holds only what this one fire
        // logged.
        LogCapture log;
        const bool fired = AnimationEvent::Fire(event, m_State, m_Animation);
        if (result != nullptr)
            *result = fired;
        return log.Messages();
    }
    static AnimationEvent Event(const char* name)
    {
        AnimationEvent event;
        event.functionName = name;
        return event;
    }

    Talmar::GameObject* m_GameObject = nullptr;
    Animation* m_Animation = nullptr;
    AnimationState m_State;
};
} // namespace

TEST_F(AnimationEventFireTest, EachParameterKindGetsItsValueAndDisabledScriptsReceiveEventsToo)
{
    struct Case
    {
        const char* function;
        std::string expected; // after the label
    };
    // One event carries a value for several parameter kinds at once and only the function name
    // changes per case, so the handler's own parameter must decide which field arrives: Count gets
    // 2 and Lean 0.375, which a float holds exactly.
    AnimationEvent template_;
    template_.intParameter = 2;
    template_.floatParameter = 0.375F;
    template_.data = "hello";
    template_.objectReferenceParameter = PPtr<Object>(FindLoadedTransform("Hand"));
    const std::vector<Case> cases = {
        {"Step", "Step"},         {"Count", "Count 2"},    {"Lean", "Lean 0.375"},
        {"Say", "Say hello"},     {"Pace", "Pace Gallop"}, {"Touch", "Touch Transform"},
    };
    for (const Case& c : cases)
    {
        AnimationEvent event = template_;
        event.functionName = c.function;
        bool fired = false;
        const std::vector<std::string> lines = Fire(event, &fired);
        EXPECT_TRUE(fired);
        EXPECT_EQ(lines, (std::vector<std::string>{"first " + c.expected, "second " + c.expected})) << c.function;
    }
}

TEST_F(AnimationEventFireTest, AnObjectOfAnotherClassThanTheHandlerTakesArrivesAsNull)
{
    AnimationEvent event = Event("Touch");
    // The animation is a live object but no Transform, which is what Touch received above. Both
    // handlers must still run, with null in its place.
    event.objectReferenceParameter = PPtr<Object>(m_Animation);
    EXPECT_EQ(Fire(event), (std::vector<std::string>{"first Touch null", "second Touch null"}));
}

TEST_F(AnimationEventFireTest, ATwoParameterHandlerIsReportedForEachScriptAndNotCalled)
{
    AnimationEvent event = Event("Pair");
    LogCapture log;
    // Fired directly because the Fire helper hands back message texts only, and the checks below
    // need each entry's mode and instance ID.
    AnimationEvent::Fire(event, m_State, m_Animation);
    const std::string expected = "Failed to call AnimationEvent Pair of class EventReceiver.\nThe function must have "
                                 "either 0 or 1 parameters and the parameter can only be: string, float, int, enum, "
                                 "Object and AnimationEvent.";
    ASSERT_EQ(log.Count(), 2u);
    for (const CapturedLogEntry& entry : log.Entries())
    {
        EXPECT_EQ(entry.message, expected);
        // Masked, since the mode may carry further bits beside kError.
        EXPECT_EQ(entry.mode & kError, kError);
    }
    // Both messages read the same, so the instance ID is what tells the two reporting scripts
    // apart.
    EXPECT_NE(log.Entries()[0].instanceID, log.Entries()[1].instanceID);
}

TEST_F(AnimationEventFireTest, AnExceptionIsLoggedAndTheOtherScriptsStillReceiveTheEvent)
{
    AnimationEvent event = Event("Throw");
    const std::vector<std::string> lines = Fire(event);
    // Two lines prove that the first exception did not end the round through the scripts.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines)
        EXPECT_NE(line.find("thrown by the handler"), std::string::npos) << line;
}

TEST_F(AnimationEventFireTest, AHandlerReturningAnEnumeratorRunsAsACoroutine)
{
    AnimationEvent event = Event("Later");
    const std::vector<std::string> lines = Fire(event);
    // No frame runs in this test, so the lines come from the part of each coroutine that runs
    // inside the fire itself.
    EXPECT_EQ(lines, (std::vector<std::string>{"first Later begins", "second Later begins"}));
}

TEST_F(AnimationEventFireTest, AnInactiveGameObjectReachesNoScriptAndUnknownNamesAreSkipped)
{
    AnimationEvent missing = Event("Gallop");
    bool fired = false;
    EXPECT_TRUE(Fire(missing, &fired).empty());
    // True although no handler ran: the result does not tell whether a script knew the name. The
    // inactive object below gives false.
    EXPECT_TRUE(fired);

    m_GameObject->SetActiveFlagInternal(false);
    AnimationEvent event = Event("Step");
    EXPECT_TRUE(Fire(event, &fired).empty());
    EXPECT_FALSE(fired);
    // The horse belongs to the level and not to the fixture, so the test puts the flag back
    // itself.
    m_GameObject->SetActiveFlagInternal(true);
}
