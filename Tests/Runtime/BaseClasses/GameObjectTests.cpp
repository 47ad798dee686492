// Game objects: component queries, activity and the active lists, layers and tags, messages.
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Exercises game objects through the engine's global state: active lists, tag names and message
// tables. SetUp starts the engine once and TearDown destroys the objects, but tag names and
// message registrations outlive a test. Tests that change those therefore put them back or
// register only once.
class GameObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureTestEngine(); }
    void TearDown() override { DestroyAllTestObjects(); }
};

TEST_F(GameObjectTest, QueryComponentFindsTheFirstOfADerivedClass)
{
    GameObject& go = MakeGameObject("a");
    TestBehaviour* first = AddComponent<TestBehaviour>(go);
    TestBehaviour* second = AddComponent<TestBehaviour>(go);
    // MakeGameObject already adds a Transform at index 0, so the two behaviours are at 1 and 2. A
    // query for the base class CLASS_Behaviour matches derived classes and returns the lowest
    // index.
    EXPECT_EQ(go.GetComponentCount(), 3);
    EXPECT_EQ(go.QueryComponentOfClass(CLASS_Behaviour), first);
    EXPECT_EQ(go.QueryComponent<Transform>(), &go.GetComponentAtIndex(0));
    EXPECT_EQ(go.QueryComponentOfClass(CLASS_TransformListener), nullptr);
    EXPECT_EQ(go.GetComponentIndex(second), 2);
    EXPECT_EQ(first->GetGameObjectPtr(), &go);
    // A component has no name of its own here; it answers with that of its game object.
    EXPECT_STREQ(first->GetName(), "a");
    EXPECT_EQ(go.FindComponentByClassAndScript(CLASS_Transform, nullptr), go.QueryComponent<Transform>());
    EXPECT_EQ(go.FindComponentByClassAndScript(CLASS_MonoBehaviour, nullptr), nullptr);
}

TEST_F(GameObjectTest, ActivityMovesTheObjectBetweenTheActiveLists)
{
    GameObject& go = MakeGameObject("a");
    // Searches by walking the list, so it shows real membership rather than a flag on the object.
    auto inList = [](GameObjectList& list, GameObject* target) {
        for (auto& node : list)
            if (node.GetData() == target)
                return true;
        return false;
    };
    EXPECT_TRUE(inList(GetActiveGameObjects(), &go));
    // Giving a tag to an active object moves it at once from the plain active list to the tagged
    // one; removing the tag at the end moves it back.
    go.SetTag(kPlayerTag);
    EXPECT_FALSE(inList(GetActiveGameObjects(), &go));
    EXPECT_TRUE(inList(GetTaggedActiveGameObjects(), &go));
    go.Deactivate();
    EXPECT_FALSE(go.IsActive());
    EXPECT_FALSE(inList(GetTaggedActiveGameObjects(), &go));
    // Components report the activity of their game object.
    EXPECT_FALSE(go.QueryComponent<Transform>()->IsActive());
    go.Activate();
    // The tag survives deactivation, so the object returns to the tagged list, not to the plain
    // one.
    EXPECT_TRUE(inList(GetTaggedActiveGameObjects(), &go));
    go.SetTag(kUntagged);
    EXPECT_TRUE(inList(GetActiveGameObjects(), &go));
}

TEST_F(GameObjectTest, FindGameObjectsWithTagUsesTheTaggedActiveListInOrder)
{
    GameObject& a = MakeGameObject("a");
    GameObject& b = MakeGameObject("b");
    GameObject& c = MakeGameObject("c");
    GameObject& untagged = MakeGameObject("u");
    (void)untagged;
    a.SetTag(kPlayerTag);
    b.SetTag(kRespawnTag);
    c.SetTag(kPlayerTag);
    EXPECT_EQ(FindGameObjectWithTag(kPlayerTag), &a);
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(kPlayerTag, found);
    // The result keeps the list's order and leaves out b, which lies between the two but has
    // another tag.
    EXPECT_EQ(found, (std::vector<GameObject*>{&a, &c}));
    // An active untagged object exists, yet the search finds none, because it looks only through
    // the tagged list.
    EXPECT_EQ(FindGameObjectWithTag(kUntagged), nullptr);
    a.Deactivate();
    // With a inactive, the next object in the list becomes the first match.
    EXPECT_EQ(FindGameObjectWithTag(kPlayerTag), &c);
    EXPECT_EQ(FindGameObjectWithTag(kFinishTag), nullptr);
}

// The searches by tag keep to the tagged active list's order through tag changes, deactivations,
// activations, destructions and new objects.
TEST_F(GameObjectTest, SearchesByTagAnswerAsAWalkOfTheTaggedListWould)
{
    const uint32_t tags[] = {kUntagged, kPlayerTag, kRespawnTag, kFinishTag};
    // IDs are kept instead of pointers, because objects destroyed along the way stay in this list.
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back(MakeGameObject("g" + std::to_string(i)).GetInstanceID());
    // The fixed seed makes each run take the same steps, so a failing step number can be
    // reproduced.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are shifted out
        // before the remainder is taken.
        return (seed >> 8) % n;
    };
    for (int step = 0; step < 400; ++step)
    {
        const int id = ids[next(static_cast<uint32_t>(ids.size()))];
        // Null once the object has been destroyed. The step then changes nothing, but the
        // comparison below still runs.
        GameObject* go = dynamic_pptr_cast<GameObject>(Object::IDToPointer(id));
        // Out of five values, two change a tag, one toggles activity, one destroys and one
        // creates, so the population keeps changing over the 400 steps.
        switch (next(5))
        {
        case 0:
        case 1:
            if (go != nullptr)
                go->SetTag(tags[next(4)]);
            break;
        case 2:
            if (go != nullptr)
                go->IsActive() ? go->Deactivate() : go->Activate();
            break;
        case 3:
            if (go != nullptr)
                DestroyObjectImmediate(go, true);
            break;
        default:
        {
            GameObject& made = MakeGameObject("n" + std::to_string(step));
            made.SetTag(tags[next(4)]);
            ids.push_back(made.GetInstanceID());
        }
        }
        for (uint32_t tag : tags)
        {
            std::vector<GameObject*> walked;
            // The plain walk is the reference: the searches must return the same objects in the
            // same order, and the single search must return the first of them or null.
            for (auto& node : GetTaggedActiveGameObjects())
                if (node->GetTag() == tag)
                    walked.push_back(node.GetData());
            std::vector<GameObject*> found;
            FindGameObjectsWithTag(tag, found);
            // Stops at the first difference, since the following steps build on the same state.
            ASSERT_EQ(found, walked) << "step " << step << ", tag " << tag;
            ASSERT_EQ(FindGameObjectWithTag(tag), walked.empty() ? nullptr : walked.front())
                << "step " << step << ", tag " << tag;
        }
    }
}

TEST_F(GameObjectTest, LayersOutsideZeroToThirtyOneAreRefused)
{
    GameObject& go = MakeGameObject("a");
    go.SetLayer(31);
    EXPECT_EQ(go.GetLayer(), 31);
    for (int bad : {32, -1, 1000})
    {
        // A new capture for each value, so the count of 1 belongs to that value alone. The refused
        // call must leave the layer at 31.
        LogCapture log;
        go.SetLayer(bad);
        EXPECT_EQ(go.GetLayer(), 31) << bad;
        ASSERT_EQ(log.Count(), 1u) << bad;
        EXPECT_EQ(log.Entries()[0].message, "A game object can only be in one layer. The layer needs to be in the range [0...31]");
        EXPECT_EQ(log.Entries()[0].instanceID, go.GetInstanceID());
    }
}

TEST_F(GameObjectTest, TagAndLayerNamesFollowTheTables)
{
    struct TagCase
    {
        int tag;
        const char* name;
    };
    for (TagCase c : {TagCase{0, "Untagged"}, TagCase{1, "Respawn"}, TagCase{2, "Finish"}, TagCase{3, "EditorOnly"},
                      TagCase{5, "MainCamera"}, TagCase{6, "Player"}, TagCase{7, "GameController"}})
    {
        EXPECT_EQ(TagManager::TagToString(c.tag), c.name);
        EXPECT_EQ(TagManager::StringToTag(c.name), c.tag);
    }
    EXPECT_EQ(TagManager::TagToString(4), "");
    EXPECT_EQ(TagManager::StringToTag("NoSuchTag"), -1);
    TagManager::SetUserTags({"Enemy", "", "Pickup"});
    EXPECT_EQ(TagManager::StringToTag("Enemy"), kFirstUserTag);
    // User tags are numbered by their place in the list, so the third entry is kFirstUserTag + 2.
    EXPECT_EQ(TagManager::StringToTag("Pickup"), kFirstUserTag + 2);
    // A name given twice is the first of its tags; user tags follow every change of the list.
    TagManager::SetUserTags({"Wächter", "Player", "Enemy", "Enemy"});
    // The built-in tags win over a user tag of the same name: Player stays 6, although it also has
    // a place in the user list.
    EXPECT_EQ(TagManager::StringToTag("Player"), 6);
    EXPECT_EQ(TagManager::StringToTag("Enemy"), kFirstUserTag + 2);
    EXPECT_EQ(TagManager::StringToTag("Wächter"), kFirstUserTag);
    EXPECT_EQ(TagManager::StringToTag("Pickup"), -1);
    // The second Enemy keeps its number and can be turned into its name, even though the name
    // leads back only to the first.
    EXPECT_EQ(TagManager::TagToString(kFirstUserTag + 3), "Enemy");
    // The table is shared by the whole process, so the user tags are removed again; their names
    // must then stop resolving.
    TagManager::SetUserTags({});
    EXPECT_EQ(TagManager::StringToTag("Enemy"), -1);
    EXPECT_EQ(TagManager::StringToTag("Wächter"), -1);

    EXPECT_EQ(TagManager::LayerToString(0), "Default");
    EXPECT_EQ(TagManager::StringToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(TagManager::StringToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(TagManager::StringToLayer(""), -1);
    for (int bad : {32, -1})
    {
        LogCapture log;
        EXPECT_EQ(TagManager::LayerToString(bad), "");
        ASSERT_EQ(log.Count(), 1u);
        CapturedLogEntry e = log.Entries()[0];
        EXPECT_EQ(e.message, "Layer index out of bounds");
        EXPECT_EQ(e.file, "Runtime/BaseClasses/Tags");
        // File and line are part of the expected entry, so they have to stay as they are even if
        // the code that logs it moves.
        EXPECT_EQ(e.line, 136);
        EXPECT_EQ(e.mode, kError);
    }
}

// ---------------------------------------------------------------------------------------------
int gLayerMessages = 0;
// A handler is a plain function without a capture, hence the global counter.
void CountLayerMessage(void*, int, MessageData&) { ++gLayerMessages; }

TEST_F(GameObjectTest, MessagesReachTheComponentsWhoseClassReceivesThem)
{
    static bool registered = false;
    // The registration lives in the global message handler and outlasts the test, so a repeated
    // run must not add it again.
    if (!registered)
    {
        RegisterMessageHandler(CLASS_TestRequirer, kLayersChanged, CountLayerMessage, 0);
        registered = true;
    }
    GameObject& go = MakeGameObject("a");
    AddComponent<TestRequirer>(go);
    gLayerMessages = 0;
    go.SetLayer(3);
    go.SetTag(kPlayerTag);
    // The layer change and the tag change each send kLayersChanged, which makes 2.
    EXPECT_EQ(gLayerMessages, 2);
    EXPECT_TRUE(go.WillHandleMessage(kLayersChanged));
    EXPECT_FALSE(go.WillHandleMessage(kDidModifyMesh));

    // Switched off for the class without unregistering.
    GetMessageHandler().SetMessageEnabled(CLASS_TestRequirer, kLayersChanged.messageID, false);
    go.SetLayer(4);
    EXPECT_EQ(gLayerMessages, 2);
    // Switched on again because the setting is shared. The next layer, 5, differs from 4, so it
    // counts as a change and brings the count to 3.
    GetMessageHandler().SetMessageEnabled(CLASS_TestRequirer, kLayersChanged.messageID, true);
    go.SetLayer(5);
    EXPECT_EQ(gLayerMessages, 3);
}

// The component walk that calls out of the engine: in list order, and what a call destroys is not
// touched afterwards (a later component destroyed is skipped, the game object destroyed ends the
// walk), also when the walk began with nothing destroyed.
TEST_F(GameObjectTest, TheComponentWalkSkipsWhatAVisitDestroyedAndStopsWithItsGameObject)
{
    struct Case
    {
        const char* name;
        int destroyAt;      // the visit (0-based) that destroys, -1 for none
        bool gameObject;    // it destroys the game object, else the last component
        std::vector<int> visited;
        bool exists;
    };
    // Destroying component 3 during visit 1 leaves 0, 1, 2 visited. Destroying the game object
    // during visit 1 ends the walk after 0, 1, and the walk returns false.
    const Case cases[] = {
        {"nothing destroyed", -1, false, {0, 1, 2, 3}, true},
        {"a later component destroyed", 1, false, {0, 1, 2}, true},
        {"the game object destroyed", 1, true, {0, 1}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& go = MakeGameObject("walked");
        std::vector<Component*> components = {&go.GetComponentAtIndex(0)};
        for (int i = 0; i < 3; ++i)
            components.push_back(AddComponent<TestBehaviour>(go));
        std::vector<int> visited;
        // The first callback accepts everything, so only destruction can shorten the walk.
        const bool exists = ForEachComponentByID(go, [](int) { return true; }, [&](Component& component) {
            // Compares addresses only. The vector may hold pointers to destroyed components, which
            // must not be followed.
            const int index = static_cast<int>(
                std::find(components.begin(), components.end(), &component) - components.begin());
            visited.push_back(index);
            // The size minus one is the number of the current visit, which never equals -1, so the
            // first case destroys nothing.
            if (static_cast<int>(visited.size()) - 1 == c.destroyAt)
                DestroyObjectImmediate(c.gameObject ? static_cast<Object*>(&go) : components.back());
        });
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(exists, c.exists);
    }
}

int gScriptDeliveries = 0;
void DeliverToScript(void*, int, MessageData&) { ++gScriptDeliveries; }

TEST_F(GameObjectTest, ScriptDeliveryTakesOnlyMessagesMarkedForScripts)
{
    // The test behaviour class stands in for script behaviours here.
    RegisterClassMessageCallbacks(CLASS_TestBehaviour, DeliverToScript, nullptr);
    GameObject& go = MakeGameObject("a");
    AddComponent<TestBehaviour>(go);
    gScriptDeliveries = 0;
    // One value serves both sends, so only the message identifier decides whether the script
    // callback is reached.
    MessageData data = MessageData::Bool(true);
    go.SendMessageAny(kApplicationPause, data); // for scripts
    go.SendMessageAny(kDidModifyMesh, data);    // native only
    EXPECT_EQ(gScriptDeliveries, 1);
    // Clears the callback, as the class table is global and later tests use TestBehaviour too.
    RegisterClassMessageCallbacks(CLASS_TestBehaviour, nullptr, nullptr);
}

TEST_F(GameObjectTest, BuiltinMessagesHaveTheirParameterClasses)
{
    MessageHandler& handler = GetMessageHandler();
    // At least, not exactly, because messages may be registered beyond the built-in ones.
    EXPECT_GE(handler.GetMessageCount(), GetBuiltinMessageCount());
    struct Case
    {
        const char* name;
        int parameterClass;
        int options;
    };
    // A parameter class of 0 means no parameter, and the options are compared as a whole, so an
    // extra flag fails as well.
    const Case cases[] = {
        {"OnTransformChanged", ClassID_int, 0},
        {"OnTriggerEnter", CLASS_Collider, MessageIdentifier::kSendToScripts},
        {"OnCollisionStay", ClassID_Collision, MessageIdentifier::kSendToScripts},
        {"OnJointBreak", ClassID_float, MessageIdentifier::kSendToScripts},
        {"OnApplicationPause", ClassID_bool, MessageIdentifier::kSendToScripts},
        {"OnLevelWasLoaded", ClassID_int, MessageIdentifier::kSendToScripts},
        {"OnParticleCollision", CLASS_GameObject, MessageIdentifier::kSendToScripts},
        {"OnWillRenderObject", 0, MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled},
    };
    for (const Case& c : cases)
    {
        int id = handler.MessageNameToIndex(c.name);
        // Has to stop the test: an index of -1 yields a null identifier, which the next lines
        // would dereference.
        ASSERT_GE(id, 0) << c.name;
        const MessageIdentifier* m = handler.GetMessageIdentifier(id);
        EXPECT_EQ(m->messageID, id);
        EXPECT_EQ(m->parameterClassId, c.parameterClass) << c.name;
        EXPECT_EQ(m->options, c.options) << c.name;
    }
    EXPECT_STREQ(handler.GetMessageIdentifier(handler.MessageNameToIndex("OnTerrainChanged"))->scriptParamName,
                 "TerrainChangedFlags");
    EXPECT_EQ(handler.GetMessageIdentifier(-1), nullptr);
    EXPECT_EQ(handler.MessageNameToIndex("OnNothing"), -1);
}
} // namespace
