// Behaviour managers: membership follows enabled and active, passes run in execution order, and a
// pass survives members being removed, destroyed or added while it runs.
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"

#include <gtest/gtest.h>

namespace
{
class BehaviourManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestEngine();
        a = MakeBehaviour("a", 5);
        b = MakeBehaviour("b", -1);
        c = MakeBehaviour("c", 0);
        TestEventLog().clear();
    }
    void TearDown() override { DestroyAllTestObjects(); }

    TestBehaviour* MakeBehaviour(const char* name, int order)
    {
        GameObject& go = CreateGameObject(name, "Transform", nullptr);
        // Added disabled so the execution order is set before it joins.
        go.Deactivate();
        TestBehaviour* behaviour = AddComponent<TestBehaviour>(go);
        behaviour->m_ExecutionOrder = order;
        go.Activate();
        return behaviour;
    }
    std::vector<std::string> Pass()
    {
        TestEventLog().clear();
        GetBehaviourManager().Update();
        return TestEventLog();
    }
    TestBehaviour* a = nullptr;
    TestBehaviour* b = nullptr;
    TestBehaviour* c = nullptr;
};

typedef std::vector<std::string> Log;

TEST_F(BehaviourManagerTest, PassRunsMembersInExecutionOrder)
{
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:c", "Update:a"}));
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:c", "Update:a"}));
}

TEST_F(BehaviourManagerTest, MembershipFollowsEnabledAndActive)
{
    a->SetEnabled(false);
    EXPECT_EQ(TestEventLog(), (Log{"Detach:a"}));
    c->GetGameObject().Deactivate();
    EXPECT_EQ(Pass(), (Log{"Update:b"}));

    // Enabling an inactive behaviour does not attach it; activating its game object does.
    TestEventLog().clear();
    c->SetEnabled(false);
    c->GetGameObject().Activate();
    EXPECT_TRUE(TestEventLog().empty());
    c->SetEnabled(true);
    a->SetEnabled(true);
    a->SetEnabled(true); // no change, no second attach
    EXPECT_EQ(TestEventLog(), (Log{"Attach:c", "Attach:a"}));
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:c", "Update:a"}));
}

TEST_F(BehaviourManagerTest, MemberRemovedOrDestroyedDuringThePassIsNotCalled)
{
    // b runs first and disables c (next in order) and destroys a (last).
    b->m_OnUpdate = [this](TestBehaviour&) {
        c->SetEnabled(false);
        DestroyObjectImmediate(a);
        a = nullptr;
    };
    EXPECT_EQ(Pass(), (Log{"Update:b", "Detach:c", "Detach:a"}));
    b->m_OnUpdate = nullptr;
    EXPECT_EQ(Pass(), (Log{"Update:b"}));
}

TEST_F(BehaviourManagerTest, MemberDestroyingItselfDuringThePassLeavesTheRestRunning)
{
    c->m_OnUpdate = [](TestBehaviour& self) { DestroyObjectImmediate(&self.GetGameObject()); };
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:c", "Detach:c", "Update:a"}));
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:a"}));
}

TEST_F(BehaviourManagerTest, MemberAddedDuringThePassRunsFromTheNextPass)
{
    a->SetEnabled(false);
    b->m_OnUpdate = [this](TestBehaviour&) { a->SetEnabled(true); };
    EXPECT_EQ(Pass(), (Log{"Update:b", "Attach:a", "Update:c"}));
    b->m_OnUpdate = nullptr;
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:c", "Update:a"}));
}

// Members of one execution order run in the order they joined; one that leaves and joins again,
// also within a pass before its turn, goes to the end from the next pass on; gaps left by members
// that left close without changing the others' order.
TEST_F(BehaviourManagerTest, MemberThatLeavesAndJoinsAgainRunsLastOfItsOrder)
{
    TestBehaviour* d = MakeBehaviour("d", 0);
    MakeBehaviour("e", 0);
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:c", "Update:d", "Update:e", "Update:a"}));
    // b runs first: c leaves and joins again before its turn, d leaves for good.
    b->m_OnUpdate = [&](TestBehaviour&) {
        c->SetEnabled(false);
        c->SetEnabled(true);
        d->SetEnabled(false);
    };
    EXPECT_EQ(Pass(), (Log{"Update:b", "Detach:c", "Attach:c", "Detach:d", "Update:e", "Update:a"}));
    b->m_OnUpdate = nullptr;
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:e", "Update:c", "Update:a"}));
    d->SetEnabled(true);
    EXPECT_EQ(Pass(), (Log{"Update:b", "Update:e", "Update:c", "Update:d", "Update:a"}));
}
} // namespace
