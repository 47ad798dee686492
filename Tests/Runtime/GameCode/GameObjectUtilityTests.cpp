// Adding components and its refusals, destruction with its refusals, cloning of hierarchies,
// messages to everyone, and reference collection.
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
class GameObjectUtilityTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestEngine(); }
    void TearDown() override { DestroyAllTestObjects(); }
};

TEST_F(GameObjectUtilityTest, AddComponentRefusesBadClassesWithTheirMessages)
{
    GameObject& go = MakeGameObject("a");
    struct Case
    {
        const char* className;
        const char* message;
    };
    // The part before the dot is dropped before the lookup, so the second row reports the bare
    // class name. The Transform row fails because MakeGameObject has already added one. An empty
    // name is reported like an unknown class.
    const Case cases[] = {
        {"NoSuchClass", "Can't add component because class 'NoSuchClass' doesn't exist!"},
        {"TalmarEngine.NoSuchClass", "Can't add component because class 'NoSuchClass' doesn't exist!"},
        {"GameObject", "Can't add component because 'GameObject' is not derived from Component."},
        {"TestAbstractComponent", "Cannot add component of type 'TestAbstractComponent' because it is abstract. Add component of type that is derived from 'TestAbstractComponent' instead."},
        {"Transform", "Can't add component 'Transform' to a because such a component is already added to the game object!"},
        {"", "Can't add component because class '' doesn't exist!"},
    };
    for (const Case& c : cases)
    {
        // Declared per row, so a message left from the row before cannot satisfy the check.
        std::string error;
        EXPECT_EQ(AddComponentByClassName(go, c.className, &error), nullptr) << c.className;
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    // Adding by class rather than by name gives the same refusal text.
    EXPECT_EQ(AddComponentToGameObject(go, CLASS_GameObject, nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'GameObject' is not derived from Component.");
    // Only the Transform is there, so no refused attempt left a component behind.
    EXPECT_EQ(go.GetComponentCount(), 1);

    // The logging form: mode 4 with the game object's instance ID.
    LogCapture log;
    EXPECT_EQ(AddComponentByName(go, "NoSuchClass"), nullptr);
    // Asserted, not just expected, because the lines below index the first entry.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].mode, kLog);
    EXPECT_EQ(log.Entries()[0].instanceID, go.GetInstanceID());
    EXPECT_NE(AddComponentByName(go, "TalmarEngine.TestBehaviour"), nullptr);
}

TEST_F(GameObjectUtilityTest, RequiredComponentsComeFirstAndCannotBeRemovedWhileNeeded)
{
    GameObject& go = MakeGameObject("a");
    // Adding TestRequirer also adds the TransformListener it depends on, and places it first:
    // Transform at 0, listener at 1, requirer at 2, three in all.
    TestRequirer* requirer = AddComponent<TestRequirer>(go);
    ASSERT_NE(requirer, nullptr);
    ASSERT_EQ(go.GetComponentCount(), 3);
    EXPECT_EQ(go.GetComponentClassIDAtIndex(1), CLASS_TransformListener);
    EXPECT_EQ(go.GetComponentClassIDAtIndex(2), CLASS_TestRequirer);

    Component* listener = go.GetComponentPtrAtIndex(1);
    {
        // Each refusal gets its own capture, so a message logged by one cannot satisfy the check
        // of the other.
        LogCapture log;
        DestroyObjectImmediate(listener);
        EXPECT_TRUE(log.Contains("Can't remove TransformListener because TestRequirer depends on it"));
        EXPECT_EQ(go.GetComponentCount(), 3);
    }
    {
        LogCapture log;
        // The Transform is refused by a rule of its own, with a different message that points to
        // destroying the game object.
        DestroyObjectImmediate(go.QueryComponent<Transform>());
        EXPECT_TRUE(log.Contains("Can't destroy Transform component. If you want to destroy the game object please call 'Destroy' on the game object instead. Destroying the transform component is not allowed."));
        EXPECT_NE(go.QueryComponent<Transform>(), nullptr);
    }
    // Read before the destruction, since the pointer may not be used after it.
    int listenerID = listener->GetInstanceID();
    // The order matters: once the requirer is gone, the same call on the listener that was refused
    // above succeeds.
    DestroyObjectImmediate(requirer);
    DestroyObjectImmediate(listener);
    EXPECT_EQ(go.GetComponentCount(), 1);
    EXPECT_EQ(Object::IDToPointer(listenerID), nullptr);
}

TEST_F(GameObjectUtilityTest, DestroyedObjectsLeaveTheirReferencesResolvingToNull)
{
    GameObject& go = MakeGameObject("a");
    TestBehaviour* behaviour = AddComponent<TestBehaviour>(go);
    Transform* transform = go.QueryComponent<Transform>();
    Transform& child = MakeTransform("child", transform);
    // A PPtr can still be asked after its object is destroyed, when the raw pointers above may no
    // longer be touched.
    PPtr<GameObject> goRef(&go);
    PPtr<TestBehaviour> behaviourRef(behaviour);
    PPtr<Transform> childRef(&child);

    TestEventLog().clear();
    // Destroying a component removes it from its game object and detaches it from the update pass,
    // but leaves the game object and its Transform in place.
    DestroyObjectImmediate(behaviour);
    EXPECT_TRUE(behaviourRef.IsNull());
    EXPECT_EQ(go.GetComponentCount(), 1);
    EXPECT_EQ(TestEventLog(), (std::vector<std::string>{"Detach:a"}));

    DestroyObjectImmediate(&go);
    EXPECT_EQ(goRef.Deref(), nullptr);
    EXPECT_EQ(childRef.Deref(), nullptr); // children go with their father
    // The count covers the child's game object too, so destroying the root removed the whole
    // hierarchy and not only the transforms.
    EXPECT_EQ(Object::FindObjectsOfType(CLASS_GameObject, nullptr), 0);
}

TEST_F(GameObjectUtilityTest, DestroyImmediateIsRefusedWhileLocked)
{
    GameObject& go = MakeGameObject("a");
    SetDestroyImmediateLocked(true);
    LogCapture log;
    DestroyObjectImmediate(&go);
    // A null object is refused and logged as well, which makes the count 2: the lock is checked
    // before the pointer.
    DestroyObjectImmediate(nullptr);
    // The lock is not part of the fixture, so it has to be released here or later tests would be
    // refused too.
    SetDestroyImmediateLocked(false);
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("Destroying object immediately is not permitted during physics trigger and contact callbacks. You must use Destroy instead."));
    EXPECT_NE(go.QueryComponent<Transform>(), nullptr);
}

TEST_F(GameObjectUtilityTest, CloneOfAThreeLevelHierarchyPointsInsideTheCopy)
{
    // Parent > Top > Middle > Bottom; Bottom's behaviour refers to Top's game object, Top's behaviour to
    // an asset outside the hierarchy.
    Transform& parent = MakeTransform("Parent");
    Transform& top = MakeTransform("Top", &parent);
    Transform& middle = MakeTransform("Middle", &top);
    Transform& bottom = MakeTransform("Bottom", &middle);
    middle.SetLocalPosition(Vector3f(1.0F, 2.0F, 3.0F));
    TestBehaviour* topBehaviour = AddComponent<TestBehaviour>(top.GetGameObject());
    TestBehaviour* bottomBehaviour = AddComponent<TestBehaviour>(bottom.GetGameObject());
    TestAsset* outside = NewObject<TestAsset>();
    topBehaviour->m_Target = outside;
    bottomBehaviour->m_Target = &top.GetGameObject();
    bottomBehaviour->m_ExecutionOrder = 7;

    Object* result = InstantiateObject(top.GetGameObject());
    GameObject* clone = dynamic_pptr_cast<GameObject>(result);
    ASSERT_NE(clone, nullptr);
    // Only the root of the copy gets the suffix; "Middle" below keeps its name.
    EXPECT_STREQ(clone->GetName(), "Top(Clone)");
    Transform* cloneTop = clone->QueryComponent<Transform>();
    ASSERT_NE(cloneTop, nullptr);
    EXPECT_NE(cloneTop, &top);
    // The copy starts without a father although its source has one, and Parent still has one
    // child, so the clone was not attached beside the original.
    EXPECT_EQ(cloneTop->GetParent(), nullptr);
    EXPECT_EQ(parent.GetChildrenCount(), 1);

    ASSERT_EQ(cloneTop->GetChildrenCount(), 1);
    Transform& cloneMiddle = cloneTop->GetChild(0);
    EXPECT_NE(&cloneMiddle, &middle);
    EXPECT_STREQ(cloneMiddle.GetGameObject().GetName(), "Middle");
    EXPECT_EQ(cloneMiddle.GetParent(), cloneTop);
    EXPECT_EQ(cloneMiddle.GetLocalPosition(), Vector3f(1.0F, 2.0F, 3.0F));
    ASSERT_EQ(cloneMiddle.GetChildrenCount(), 1);
    Transform& cloneBottom = cloneMiddle.GetChild(0);
    EXPECT_NE(&cloneBottom, &bottom);
    EXPECT_EQ(cloneBottom.GetParent(), &cloneMiddle);

    TestBehaviour* cloneBottomBehaviour = cloneBottom.GetGameObject().QueryComponent<TestBehaviour>();
    TestBehaviour* cloneTopBehaviour = clone->QueryComponent<TestBehaviour>();
    ASSERT_NE(cloneBottomBehaviour, nullptr);
    ASSERT_NE(cloneTopBehaviour, nullptr);
    EXPECT_EQ(cloneBottomBehaviour->m_Target.Deref(), clone); // inside: remapped to the copy
    EXPECT_EQ(cloneTopBehaviour->m_Target.Deref(), outside); // outside: unchanged
    EXPECT_EQ(cloneBottomBehaviour->m_ExecutionOrder, 7);
    // The component's link to its own game object is remapped like other inside references;
    // otherwise it would still name the original Bottom.
    EXPECT_EQ(cloneBottomBehaviour->GetGameObjectPtr(), &cloneBottom.GetGameObject());
    // The originals are untouched.
    EXPECT_EQ(bottomBehaviour->m_Target.Deref(), &top.GetGameObject());
    EXPECT_EQ(top.GetParent(), &parent);

    // Awoken clones are active members of the update pass.
    EXPECT_TRUE(clone->IsActive());
    // Cleared so that only entries of the coming pass are counted, not those from adding and
    // cloning.
    TestEventLog().clear();
    GetBehaviourManager().Update();
    // Two original behaviours and two cloned ones, one update each.
    EXPECT_EQ(TestEventLog().size(), 4u);
}

TEST_F(GameObjectUtilityTest, CloneOfAComponentAtAPoseAnswersTheCopiedComponent)
{
    GameObject& go = MakeGameObject("solo");
    TestBehaviour* behaviour = AddComponent<TestBehaviour>(go);
    Quaternionf rotation = AxisAngleToQuaternion(Vector3f(0.0F, 1.0F, 0.0F), 1.0F);
    // Cloning a component copies its whole game object and returns the matching component of the
    // copy. The pose is applied to the copy's Transform.
    Object* result = InstantiateObjectAt(*behaviour, Vector3f(5.0F, 6.0F, 7.0F), rotation);
    TestBehaviour* clone = dynamic_pptr_cast<TestBehaviour>(result);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, behaviour);
    EXPECT_STREQ(clone->GetName(), "solo(Clone)");
    Transform* transform = clone->GetTransformPtr();
    EXPECT_EQ(transform->GetPosition(), Vector3f(5.0F, 6.0F, 7.0F));
    EXPECT_TRUE(CompareRotations(transform->GetRotation(), rotation));
    EXPECT_STREQ(go.GetName(), "solo");

    // A plain object is copied alone.
    TestAsset* asset = NewObject<TestAsset>();
    asset->SetName("asset");
    // A reference to itself counts as inside the copy, so the clone's m_First must name the clone
    // and not the original.
    asset->m_First = asset;
    TestAsset* assetClone = dynamic_pptr_cast<TestAsset>(InstantiateObject(*asset));
    ASSERT_NE(assetClone, nullptr);
    EXPECT_STREQ(assetClone->GetName(), "asset(Clone)");
    EXPECT_EQ(assetClone->m_First.Deref(), assetClone);
}

int gPauseMessages = 0;
// Globals because the handler is a plain function and cannot capture the test's locals.
GameObject* gVictim = nullptr;
GameObject* gSleeper = nullptr;
// Counts each message. When the receiver is "killer" it also destroys one later receiver and
// deactivates another, while the message is still being sent round.
void OnPause(void* receiver, int, MessageData&)
{
    ++gPauseMessages;
    // A void pointer has to be cast back to the type it was made from, taken here to be Object*,
    // before going down to the derived class.
    TestRequirer* r = static_cast<TestRequirer*>(static_cast<Object*>(receiver));
    if (std::string(r->GetName()) == "killer")
    {
        if (gVictim != nullptr)
            DestroyObjectImmediate(gVictim);
        // Cleared because the pointer dangles now; a second message to "killer" would otherwise
        // destroy it again.
        gVictim = nullptr;
        if (gSleeper != nullptr)
            gSleeper->Deactivate();
    }
}

TEST_F(GameObjectUtilityTest, SendMessageToEveryoneSkipsObjectsDestroyedOrDeactivatedMeanwhile)
{
    // The registration outlives the test, so a repeated run in one process must not register the
    // handler twice.
    static bool registered = false;
    if (!registered)
    {
        RegisterMessageHandler(CLASS_TestRequirer, kApplicationPause, OnPause, ClassID_bool);
        registered = true;
    }
    GameObject& killer = MakeGameObject("killer");
    GameObject& victim = MakeGameObject("victim");
    GameObject& sleeper = MakeGameObject("sleeper");
    GameObject& survivor = MakeGameObject("survivor");
    // "killer" comes first. The expected count of 2 holds only if its handler runs before the
    // turns of "victim" and "sleeper".
    for (GameObject* go : {&killer, &victim, &sleeper, &survivor})
        AddComponent<TestRequirer>(*go);
    gVictim = &victim;
    gSleeper = &sleeper;
    gPauseMessages = 0;
    SendMessageToEveryone(kApplicationPause, MessageData::Bool(true));
    EXPECT_EQ(gPauseMessages, 2); // killer and survivor
    // Only "victim" is gone; "sleeper" is inactive but still exists.
    EXPECT_EQ(Object::FindObjectsOfType(CLASS_GameObject, nullptr), 3);
    gSleeper = nullptr;
}

TEST_F(GameObjectUtilityTest, CollectReferencedObjectsFollowsReferencesThroughCycles)
{
    TestAsset* a = NewObject<TestAsset>();
    TestAsset* b = NewObject<TestAsset>();
    GameObject& go = MakeGameObject("go");
    a->m_First = b;
    a->m_Second = &go;
    // Closes the cycle a, b, a. The walk has to skip objects already collected, or it would not
    // end.
    b->m_First = a;
    std::set<int> ids;
    CollectReferencedObjects(a, ids);
    // The starting object is part of the result, and the Transform is reached through its game
    // object, not from either asset.
    std::set<int> expected = {a->GetInstanceID(), b->GetInstanceID(), go.GetInstanceID(),
                              go.QueryComponent<Transform>()->GetInstanceID()};
    EXPECT_EQ(ids, expected);
}

TEST_F(GameObjectUtilityTest, CreatedObjectsHaveTheirNamesAndDescriptions)
{
    // A null name falls back to the default one, and the object still gets its Transform.
    GameObject& unnamed = CreateGameObjectFromScript(nullptr);
    EXPECT_STREQ(unnamed.GetName(), "New Game Object");
    EXPECT_NE(unnamed.QueryComponent<Transform>(), nullptr);
    GameObject& camera = CreateGameObjectFromScript("Main Camera");
    EXPECT_EQ(ObjectToString(&camera), "Main Camera (TalmarEngine.GameObject)");
    EXPECT_EQ(ObjectToString(nullptr), "null");
}
} // namespace
