// Delayed calls: due-time order, delay 0, repeating calls, kind masks, the next-frame bit, calls added
// or cancelled during a pass, and clean-up when calls go away.
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <gtest/gtest.h>

namespace
{
// The manager reads time and frame through FakeTime and FakeFrame, so a test moves the clock by
// assigning gNow and the frame by raising gFrame; neither advances on its own.
double gNow = 100.0;
int gFrame = 0;
double FakeTime() { return gNow; }
int FakeFrame() { return gFrame; }

std::vector<std::string> gCalls;
std::vector<std::string> gCleanups;
// One-shot action that the next Record call performs from inside the running pass, used to add or
// cancel calls mid-pass.
std::function<void()> gDuringCall;

// User data is a C string naming the call.
void Record(Object*, void* userData)
{
    gCalls.push_back(static_cast<const char*>(userData));
    if (gDuringCall)
    {
        // Copied and cleared before it runs, so later Record calls do not repeat it and the
        // running function is not the object being reset.
        auto action = gDuringCall;
        gDuringCall = nullptr;
        action();
    }
}
void Other(Object*, void* userData) { gCalls.push_back(static_cast<const char*>(userData)); }
void RecordCleanup(void* userData) { gCleanups.push_back(static_cast<const char*>(userData)); }
bool SameName(void* callData, void* cancelData)
{
    // The left side is a std::string, so this compares characters, not addresses.
    return std::string(static_cast<const char*>(callData)) == static_cast<const char*>(cancelData);
}

class DelayedCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestEngine();
        DelayedCallManager::SetTimeSource(FakeTime, FakeFrame);
        // These globals outlive the fixture, so each test has to reset them.
        gNow = 100.0;
        gFrame = 0;
        gCalls.clear();
        gCleanups.clear();
        gDuringCall = nullptr;
        manager = &GetDelayedCallManager();
        // Calls are keyed by this object's instance ID; once it is destroyed, its calls are
        // dropped instead of run.
        target = NewObject<TestAsset>();
    }
    void TearDown() override
    {
        manager->ClearAll();
        DelayedCallManager::SetTimeSource(nullptr, nullptr);
        DestroyAllTestObjects();
    }
    // The name doubles as user data. The const_cast only satisfies the void* parameter: no
    // callback writes through it, and the literals outlive the queue. A repeat of 0 means the call
    // runs once.
    void Call(const char* name, float time, float repeat = 0.0F, int mode = DelayedCallManager::kRunDynamicFrameRate)
    {
        manager->CallDelayed(Record, target->GetInstanceID(), time, const_cast<char*>(name), repeat, RecordCleanup, mode);
    }
    DelayedCallManager* manager = nullptr;
    TestAsset* target = nullptr;
};

typedef std::vector<std::string> Names;

TEST_F(DelayedCallTest, DueCallsRunInTimeOrderAndSingleCallsCleanUpAfterRunning)
{
    // Queued in reverse of due order, so running in insertion order would fail. With the clock at
    // 100, "soon" is due at 101 and "later" at 102, so the pass at 101.5 takes only "soon".
    Call("later", 2.0F);
    Call("soon", 1.0F);
    Call("now", 0.0F);
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, Names{"now"});
    gNow = 101.5;
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, (Names{"now", "soon"}));
    gNow = 105.0;
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, (Names{"now", "soon", "later"}));
    EXPECT_EQ(gCleanups, (Names{"now", "soon", "later"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, DelayZeroIsDueEvenWhenTheClockIsAtZero)
{
    gNow = 0.0;
    Call("zero", 0.0F);
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, Names{"zero"});
}

TEST_F(DelayedCallTest, RepeatingCallsRescheduleOncePerPassUntilCancelled)
{
    Call("tick", 0.0F, 0.5F);
    // Runs at 100 and is next due at 100.5. The second pass, still at 100, skips it; the third, at
    // exactly 100.5, runs it, so a due time equal to the clock counts as due.
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    manager->Update(DelayedCallManager::kRunDynamicFrameRate); // not due again yet
    gNow += 0.5;
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, (Names{"tick", "tick"}));
    // A repeating call still needs its user data, so clean-up waits until the call is cancelled.
    EXPECT_TRUE(gCleanups.empty());
    EXPECT_TRUE(manager->HasDelayedCall(target->GetInstanceID(), Record, SameName, const_cast<char*>("tick")));
    manager->CancelCallDelayed(target->GetInstanceID(), Record, SameName, const_cast<char*>("tick"));
    EXPECT_EQ(gCleanups, Names{"tick"});
    EXPECT_FALSE(manager->HasDelayedCall(target->GetInstanceID(), Record, nullptr, nullptr));
}

TEST_F(DelayedCallTest, KindMasksSelectThePassesThatRunACall)
{
    struct Case
    {
        int callMode;
        int passMask;
        bool runs;
    };
    // A call runs when its mask shares a bit with the mask of the pass; a combined mask such as 3
    // or 7 therefore runs in several kinds of pass.
    const Case cases[] = {
        {DelayedCallManager::kRunDynamicFrameRate, DelayedCallManager::kRunDynamicFrameRate, true},
        {DelayedCallManager::kRunDynamicFrameRate, DelayedCallManager::kRunFixedFrameRate, false},
        {3, DelayedCallManager::kRunFixedFrameRate, true},
        {7, DelayedCallManager::kRunStartupFrame, true},
        {DelayedCallManager::kEndOfFrame, DelayedCallManager::kRunDynamicFrameRate, false},
        {DelayedCallManager::kEndOfFrame, DelayedCallManager::kEndOfFrame, true},
    };
    for (const Case& c : cases)
    {
        gCalls.clear();
        Call("x", 0.0F, 0.0F, c.callMode);
        manager->Update(c.passMask);
        EXPECT_EQ(gCalls.size(), c.runs ? 1u : 0u) << c.callMode << " in " << c.passMask;
        // A call the pass did not select stays queued. Without this, the end-of-frame call of the
        // fifth row would also run in the sixth and give 2 calls instead of 1.
        manager->ClearAll();
    }
}

// The pass over one callback runs its due calls in time order, of any kind, and leaves the due calls
// of other callbacks and its own later ones queued.
TEST_F(DelayedCallTest, APassOverOneCallbackRunsOnlyItsDueCalls)
{
    Call("late", 1.0F);
    // Negative delays give due times in the past: "first" -900, "other" -400, "second" 90, while
    // "late" is at 101. The end-of-frame kind of "first" does not hold it back, because
    // RunDueCallsOf takes no mask.
    Call("first", -1000.0F, 0.0F, DelayedCallManager::kEndOfFrame);
    Call("second", -10.0F);
    manager->CallDelayed(Other, target->GetInstanceID(), -500.0F, const_cast<char*>("other"), 0.0F, RecordCleanup,
                         DelayedCallManager::kRunDynamicFrameRate);
    manager->RunDueCallsOf(Record);
    EXPECT_EQ(gCalls, (Names{"first", "second"}));
    // "late" is not due yet and "other" has a different callback, so both remain.
    EXPECT_EQ(manager->GetCallCount(), 2u);
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, (Names{"first", "second", "other"}));
}

TEST_F(DelayedCallTest, NextFrameBitHoldsACallBackUntilTheFrameAdvances)
{
    Call("next", 0.0F, 0.0F, DelayedCallManager::kRunDynamicFrameRate | DelayedCallManager::kWaitForNextFrame);
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_TRUE(gCalls.empty());
    // The clock stays at 100; only the frame changes, which shows that the frame alone was holding
    // the call.
    ++gFrame;
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, Names{"next"});
}

TEST_F(DelayedCallTest, CallsAddedDuringAPassWaitForTheNextPass)
{
    Call("first", 0.0F);
    // "added" is due at once, so a pass that picked up new calls as it went would run it too, and
    // a callback that keeps queueing itself would never let the pass end.
    gDuringCall = [this] { Call("added", 0.0F); };
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, Names{"first"});
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, (Names{"first", "added"}));
}

TEST_F(DelayedCallTest, CallCancelledByAnEarlierCallOfThePassDoesNotRun)
{
    Call("first", 0.0F);
    gNow = 100.0;
    manager->CallDelayed(Record, target->GetInstanceID(), -0.5F, const_cast<char*>("second"), 0.0F, RecordCleanup,
                         DelayedCallManager::kRunDynamicFrameRate);
    // "first" (stored as -1) comes before "second" (99.5) and cancels it.
    gDuringCall = [this] {
        manager->CancelCallDelayed(target->GetInstanceID(), Record, SameName, const_cast<char*>("second"));
    };
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(gCalls, Names{"first"});
    // "second" is cleaned up inside the cancel, while "first" is still running; "first" is cleaned
    // up only after its callback returns.
    EXPECT_EQ(gCleanups, (Names{"second", "first"}));
}

TEST_F(DelayedCallTest, CallsOfADestroyedObjectAreDroppedWithTheirCleanUp)
{
    Call("orphan", 1.0F, 0.5F);
    DestroyObject(target);
    // Keeps the fixture's pointer valid; the new object must not inherit the orphan's call, which
    // was due at 101.
    target = NewObject<TestAsset>();
    gNow = 102.0;
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(gCleanups, Names{"orphan"});
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, CancellingByCallbackOrObjectRunsEachCleanUp)
{
    Call("a", 5.0F);
    Call("b", 5.0F);
    manager->CallDelayed(Record, 12345, 5.0F, const_cast<char*>("other"), 0.0F, RecordCleanup,
                         DelayedCallManager::kRunDynamicFrameRate);
    // With a null match function the user data is not compared, so both "a" and "b" go. "other"
    // stays because it is queued under another ID.
    manager->CancelCallsWithCallbacks(target->GetInstanceID(), Record, nullptr);
    EXPECT_EQ(gCleanups, (Names{"a", "b"}));
    manager->CancelAllCallsOfObject(12345);
    EXPECT_EQ(gCleanups, (Names{"a", "b", "other"}));
    EXPECT_EQ(manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, DelayedDestructionHappensAtTheFirstPassAfterTheDelay)
{
    GameObject& go = MakeGameObject("doomed");
    // Taken while the object is alive; afterwards only the ID may be used to ask whether it still
    // exists.
    int id = go.GetInstanceID();
    DestroyObjectDelayed(&go, 1.0F);
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_NE(Object::IDToPointer(id), nullptr);
    gNow = 101.0;
    // The destruction is due at 101. A fixed-rate pass carries it out as well, so it is not bound
    // to the dynamic pass.
    manager->Update(DelayedCallManager::kRunFixedFrameRate);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    // A null object names instance ID 0 and finds nothing.
    DestroyObjectDelayed(nullptr, 0.0F);
    manager->Update(DelayedCallManager::kRunDynamicFrameRate);
    EXPECT_EQ(manager->GetCallCount(), 0u);
}
} // namespace
