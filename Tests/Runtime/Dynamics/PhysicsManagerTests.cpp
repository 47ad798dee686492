// PhysicsManager against the recording kit: start-up calls, settings mirrored into the kit, the
// layer collision matrix, loading, the scene rebuild, the refused kit and the error stream.
#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Runtime/Dynamics/ErrorStream.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

using testing::Contains;
using testing::ElementsAre;

namespace
{
// Serializes an object as a load would expect it. The writer is flushed before the bytes are
// returned, so two results can be compared whole.
std::vector<UInt8> Write(Object& object)
{
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    object.VirtualRedirectTransfer(writer);
    writer.Flush();
    return bytes;
}

// True if there was no read error and not a byte was left over, which also catches a reader and
// writer that disagree about the layout.
bool Read(Object& object, const std::vector<UInt8>& bytes)
{
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasError() && reader.GetRemaining() == 0;
}

int CountCalls(const std::vector<std::string>& calls, const std::string& prefix)
{
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test
    // that does not scan the rest of the string.
    return (int)std::count_if(calls.begin(), calls.end(),
                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}
} // namespace

TEST_F(FakePhysicsTest, InitializationCreatesTheSDKAndBothScenes)
{
    // TakeCalls hands over the recorded calls and starts a new record. Here they are those of the
    // start-up.
    const std::vector<std::string> calls = TakeCalls();
    ASSERT_NE(nullptr, SDK());
    ASSERT_NE(nullptr, GetInactivePhysicsScene());
    ASSERT_NE(nullptr, GetPhysicsScene());
    EXPECT_EQ("NxCreatePhysicsSDK 34079488", calls.at(0));
    EXPECT_EQ("setParameter 98 0", calls.at(1));
    // Both scenes simulate on the calling thread; the inactive one is made first.
    const int inactive = static_cast<RecordingScene*>(GetInactivePhysicsScene())->Id();
    const std::string active = "scene" + std::to_string(Scene()->Id());
    EXPECT_EQ("createScene scene" + std::to_string(inactive) + " flags 0", calls.at(2));
    EXPECT_EQ("createScene " + active + " flags 0", calls.at(3));
    EXPECT_THAT(calls, Contains(active + ".setGravity (0, -9.81, 0)"));
    EXPECT_THAT(calls, Contains(active + ".setTiming 1 8 1"));
    EXPECT_THAT(calls, Contains(active + ".setGroupCollisionFlag 3 3 0"));
    // Actor groups 0, 1, 2 ask for no reports, start and end, and start, end and touch.
    const NxU32 expected[3][3] = {{0, 6, 14}, {6, 6, 14}, {14, 14, 14}};
    // A pair gets the reports of the more demanding group: 0 with 1 gives 6, 0 with 2 gives 14.
    // Both orders are checked, so the table must be symmetric.
    for (NxU16 i = 0; i < 3; ++i)
        for (NxU16 j = 0; j < 3; ++j)
            EXPECT_EQ(expected[i][j], Scene()->getActorGroupPairFlags(i, j));
    // Materials 1 and 2 from the default description, 2 without friction.
    ASSERT_NE(nullptr, Scene()->getMaterialFromIndex(2));
    EXPECT_EQ(0u, Scene()->getMaterialFromIndex(1)->getFlags());
    EXPECT_EQ((NxU32)NX_MF_DISABLE_FRICTION, Scene()->getMaterialFromIndex(2)->getFlags());
    EXPECT_TRUE(m_Log->Messages().empty());
}

TEST_F(FakePhysicsTest, ANewManagerHasTheProjectDefaults)
{
    PhysicsManager& manager = Manager();
    EXPECT_EQ(Vector3f(0, -9.81F, 0), manager.GetGravity());
    EXPECT_EQ(6, manager.GetSolverIterationCount());
    EXPECT_TRUE(manager.GetRaycastsHitTriggers());
    EXPECT_EQ(std::vector<UInt32>(32, 0xFFFFFFFFu), manager.GetLayerCollisionMatrix());
    EXPECT_FLOAT_EQ(0.01F, SDK()->getParameter(NX_SKIN_WIDTH));
    // The setting has no separate default: it is the kit's skin width, read back.
    EXPECT_FLOAT_EQ(0.01F, manager.GetMinPenetrationForPenalty());
    // Without a default material kit material 0 gets friction 0.6.
    EXPECT_FLOAT_EQ(0.6F, Scene()->getMaterialFromIndex(0)->getDynamicFriction());
    EXPECT_FLOAT_EQ(0.6F, Scene()->getMaterialFromIndex(0)->getStaticFriction());
    // Its reports are on the scene, and leave it with the manager.
    EXPECT_NE(nullptr, Scene()->getUserTriggerReport());
    EXPECT_NE(nullptr, Scene()->getUserContactReport());
    EXPECT_NE(nullptr, Scene()->getUserNotify());
    // The scene outlives the manager. Reports left on it would be pointers into a destroyed
    // object, called at the next simulation step.
    m_Manager.reset();
    EXPECT_EQ(nullptr, Scene()->getUserTriggerReport());
    EXPECT_EQ(nullptr, Scene()->getUserContactReport());
    EXPECT_EQ(nullptr, Scene()->getUserNotify());
}

TEST_F(FakePhysicsTest, SettingsAreMirroredIntoTheKit)
{
    PhysicsManager& manager = Manager();
    struct IterationCase
    {
        int given, stored;
    };
    // Counts are clamped to 1 to 100: 0 and -3 become 1, 500 becomes 100, and both ends pass
    // unchanged.
    for (IterationCase c : {IterationCase{0, 1}, {-3, 1}, {1, 1}, {50, 50}, {100, 100}, {500, 100}})
    {
        manager.SetSolverIterationCount(c.given);
        EXPECT_EQ(c.stored, manager.GetSolverIterationCount()) << c.given;
    }
    // The kit keeps the square, 0.5 x 0.5 = 0.25, and the getter has to take the root to give 0.5
    // back. The angular velocity below works alike: 0.3 becomes 0.09.
    manager.SetSleepVelocity(0.5F);
    EXPECT_FLOAT_EQ(0.25F, SDK()->getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED));
    EXPECT_FLOAT_EQ(0.5F, manager.GetSleepVelocity());
    manager.SetSleepAngularVelocity(0.3F);
    EXPECT_FLOAT_EQ(0.09F, SDK()->getParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED));
    EXPECT_FLOAT_EQ(0.3F, manager.GetSleepAngularVelocity());
    // The kit wants the threshold as a negative velocity, so the sign is turned on the way in and
    // again on the way out.
    manager.SetBounceThreshold(2.0F);
    EXPECT_FLOAT_EQ(-2.0F, SDK()->getParameter(NX_BOUNCE_THRESHOLD));
    EXPECT_FLOAT_EQ(2.0F, manager.GetBounceThreshold());
    manager.SetMaxAngularVelocity(9.0F);
    EXPECT_FLOAT_EQ(9.0F, SDK()->getParameter(NX_MAX_ANGULAR_VELOCITY));
    manager.SetMinPenetrationForPenalty(0.05F);
    EXPECT_FLOAT_EQ(0.05F, SDK()->getParameter(NX_SKIN_WIDTH));
    // Drops the calls recorded so far, so that ElementsAre below proves that SetGravity makes
    // exactly one kit call.
    TakeCalls();
    manager.SetGravity(Vector3f(0, -20, 0));
    EXPECT_EQ(Vector3f(0, -20, 0), manager.GetGravity());
    EXPECT_THAT(TakeCalls(), ElementsAre("scene" + std::to_string(Scene()->Id()) + ".setGravity (0, -20, 0)"));
}

TEST_F(FakePhysicsTest, TheSettingsTravelThroughTheKitWhenSerialized)
{
    PhysicsManager& manager = Manager();
    manager.SetSleepVelocity(0.5F);
    manager.SetBounceThreshold(3.0F);
    // The bytes hold the values in the manager's form, 0.5 and 3. The kit's form, 0.25 and -3, has
    // to be made again when they are read.
    const std::vector<UInt8> bytes = Write(manager);
    // Another value in the kit now; reading the bytes puts the stored ones back.
    manager.SetSleepVelocity(0.1F);
    manager.SetBounceThreshold(1.0F);
    ASSERT_TRUE(Read(manager, bytes));
    EXPECT_FLOAT_EQ(0.25F, SDK()->getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED));
    EXPECT_FLOAT_EQ(-3.0F, SDK()->getParameter(NX_BOUNCE_THRESHOLD));
    // Writing once more gives the same bytes, so nothing is lost on the way into the kit and back.
    EXPECT_EQ(bytes, Write(manager));
}

TEST_F(FakePhysicsTest, IgnoreLayerCollisionKeepsTheMatrixSymmetric)
{
    PhysicsManager& manager = Manager();
    TakeCalls();
    // One kit call covers the pair, but two matrix entries change: bit 5 of row 3 and bit 3 of row
    // 5.
    manager.IgnoreLayerCollision(3, 5, true);
    const std::string scene = "scene" + std::to_string(Scene()->Id());
    EXPECT_THAT(TakeCalls(), ElementsAre(scene + ".setGroupCollisionFlag 3 5 0"));
    EXPECT_EQ(0xFFFFFFFFu & ~(1u << 5), manager.GetLayerCollisionMatrix()[3]);
    EXPECT_EQ(0xFFFFFFFFu & ~(1u << 3), manager.GetLayerCollisionMatrix()[5]);
    EXPECT_TRUE(manager.GetIgnoreLayerCollision(5, 3));
    EXPECT_FALSE(manager.GetIgnoreLayerCollision(3, 4));
    // The layers are given in the other order here, and this still undoes the first call
    // completely.
    manager.IgnoreLayerCollision(5, 3, false);
    EXPECT_EQ(std::vector<UInt32>(32, 0xFFFFFFFFu), manager.GetLayerCollisionMatrix());
    EXPECT_FALSE(manager.GetIgnoreLayerCollision(3, 5));
}

TEST_F(FakePhysicsTest, LayersOutsideTheRangeAreRefused)
{
    PhysicsManager& manager = Manager();
    TakeCalls();
    m_Log->Clear();
    // One number of each pair is just outside 0 to 31. Setter and getter both refuse and log, so
    // four pairs give eight messages, and the getter answers false.
    for (std::pair<int, int> layers : {std::pair<int, int>{32, 0}, {-1, 0}, {0, 32}, {0, -1}})
    {
        manager.IgnoreLayerCollision(layers.first, layers.second, true);
        EXPECT_FALSE(manager.GetIgnoreLayerCollision(layers.first, layers.second));
    }
    EXPECT_EQ(std::vector<std::string>(8, "layer numbers must be between 0 and 32"), m_Log->Messages());
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(std::vector<UInt32>(32, 0xFFFFFFFFu), manager.GetLayerCollisionMatrix());
}

TEST_F(FakePhysicsTest, AShortStoredMatrixIsCompletedAfterLoading)
{
    PhysicsManager& manager = Manager();
    std::vector<UInt8> bytes = Write(manager);
    // Replace the stored 32 entries by 5: layer 0 collides only with layer 1.
    bytes.resize(bytes.size() - 4 - 32 * 4);
    // The first number is the entry count, the other five are rows. The cut above took a 4-byte
    // count and 32 rows of 4 bytes off the end, which works because the matrix is written last.
    const UInt32 entries[6] = {5, 0x2, 0x1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const UInt8* raw = reinterpret_cast<const UInt8*>(entries);
    bytes.insert(bytes.end(), raw, raw + sizeof(entries));
    ASSERT_TRUE(Read(manager, bytes));
    // Reading takes the matrix as stored. CheckConsistency then adds rows of all ones up to 32,
    // and it comes before AwakeAfterLoad, which applies all 32 layers to the kit.
    EXPECT_EQ(5u, manager.GetLayerCollisionMatrix().size());
    manager.CheckConsistency();
    ASSERT_EQ(32u, manager.GetLayerCollisionMatrix().size());
    EXPECT_EQ(0xFFFFFFFFu, manager.GetLayerCollisionMatrix()[31]);
    TakeCalls();
    manager.AwakeAfterLoad(kDidLoadFromDisk);
    // The upper triangle is applied: 32 x 33 / 2 flags.
    const std::vector<std::string> calls = TakeCalls();
    const std::string scene = "scene" + std::to_string(Scene()->Id());
    // 32 + 31 + ... + 1 = 528: a pair is applied once, with the diagonal included.
    EXPECT_EQ(528, CountCalls(calls, scene + ".setGroupCollisionFlag"));
    EXPECT_FALSE(Scene()->getGroupCollisionFlag(0, 0));
    EXPECT_TRUE(Scene()->getGroupCollisionFlag(0, 1));
    // Row 2 has bit 0 set while row 0 lacks bit 2. The row of the lower layer decides, so the pair
    // is off.
    EXPECT_FALSE(Scene()->getGroupCollisionFlag(0, 2));
    EXPECT_TRUE(Scene()->getGroupCollisionFlag(5, 31));
}

TEST_F(FakePhysicsTest, ResetKeepsTheEditedMatrix)
{
    PhysicsManager& manager = Manager();
    // The matrix is edited first, along with two plain settings. Reset puts the plain ones back to
    // their defaults and must leave the layers as the user set them.
    manager.IgnoreLayerCollision(1, 2, true);
    manager.SetSolverIterationCount(20);
    manager.SetGravity(Vector3f(0, 1, 0));
    manager.Reset();
    EXPECT_EQ(Vector3f(0, -9.81F, 0), manager.GetGravity());
    EXPECT_EQ(6, manager.GetSolverIterationCount());
    EXPECT_TRUE(manager.GetIgnoreLayerCollision(1, 2));
    EXPECT_EQ(0xFFFFFFFFu & ~(1u << 2), manager.GetLayerCollisionMatrix()[1]);
}

TEST_F(FakePhysicsTest, AnEmptySceneIsRebuiltWithNewMaterials)
{
    ScopedManager<BuildSettings> build(ManagerContext::kBuildSettings);
    struct Case
    {
        // The version decides whether the rebuild makes two extra parameter calls. 2.6.1f3 does
        // not get them, and 2.7a1 shows that an alpha of 2.7 already does.
        const char* version;
        bool continuous;
    };
    for (Case c : {Case{"2.6.1f3", false}, Case{"2.7a1", true}, Case{"3.4.0f5", true}})
    {
        SCOPED_TRACE(c.version);
        // Every pass starts physics anew, so that the parameters and scene of the previous version
        // do not carry over.
        StartPhysics();
        build->m_Version = c.version;
        build->AwakeAfterLoad(kDidLoadFromDisk);
        PhysicsManager& manager = Manager();
        manager.SetGravity(Vector3f(0, -20, 0));
        manager.IgnoreLayerCollision(3, 5, true);
        PhysicMaterial* material = CreateObjectFromCode<PhysicMaterial>();
        NxMaterial* before = material->GetKitMaterial();
        ASSERT_NE(nullptr, before);
        const int oldScene = Scene()->Id();
        // From here on the record holds the rebuild alone, so the setParameter calls looked for
        // below cannot come from the start-up.
        TakeCalls();
        manager.RecreateSceneIfEmpty();
        const std::vector<std::string> calls = TakeCalls();
        EXPECT_THAT(calls, Contains("releaseScene scene" + std::to_string(oldScene)));
        EXPECT_NE(oldScene, Scene()->Id());
        // The old kit material went with the old scene. The material object must point to a new
        // one, or it would be left with a released pointer.
        EXPECT_EQ(Scene()->getMaterialFromIndex((NxU16)material->GetMaterialIndex()), material->GetKitMaterial());
        EXPECT_EQ(3, material->GetMaterialIndex()); // after the scene's own 0, 1, 2
        // Gravity and the ignored layer pair were set before the rebuild, so a new scene that
        // merely had the defaults would fail here.
        EXPECT_EQ(Vector3f(0, -20, 0), Scene()->getGravity());
        EXPECT_FALSE(Scene()->getGroupCollisionFlag(3, 5));
        EXPECT_NE(nullptr, Scene()->getUserContactReport());
        // Both calls are present or both are absent, depending on the version.
        EXPECT_EQ(c.continuous, std::find(calls.begin(), calls.end(), "setParameter 8 1") != calls.end());
        EXPECT_EQ(c.continuous, std::find(calls.begin(), calls.end(), "setParameter 73 0.01") != calls.end());
        // The material goes first, while the manager and the scene that holds its kit material are
        // still there.
        DestroyObject(material);
        m_Manager.reset();
    }
}

TEST_F(FakePhysicsTest, ASceneWithSomethingInItStays)
{
    Manager();
    NxBoxShapeDesc box;
    NxActorDesc actor;
    // The descriptor takes the box's address, so the box must live until createActor has run.
    // Without a body the actor is static, and even that counts as content.
    actor.shapes.push_back(&box);
    ASSERT_NE(nullptr, Scene()->createActor(actor));
    const int scene = Scene()->Id();
    Manager().RecreateSceneIfEmpty();
    EXPECT_EQ(scene, Scene()->Id());
}

TEST_F(FakePhysicsTest, ARefusedKitLeavesPhysicsOff)
{
    // SetUp has already started a working kit. It is taken down by hand, so that the start below,
    // with the refusal switched on, is the one being tested.
    TearDown();
    StartPhysics(true);
    EXPECT_EQ(std::vector<std::string>{"Couldn't load physics"}, m_Log->Messages());
    EXPECT_EQ(nullptr, GetPhysicsSDK());
    EXPECT_EQ(nullptr, GetPhysicsScene());
    PhysicsManager& manager = Manager();
    TakeCalls();
    m_Log->Clear();
    // These settings live in the kit or its scene. Without them the setters do nothing and the
    // getters give fixed values, as the checks below show.
    manager.SetSolverIterationCount(50);
    manager.SetGravity(Vector3f(0, 1, 0));
    manager.SetSleepVelocity(3.0F);
    EXPECT_EQ(6, manager.GetSolverIterationCount());
    EXPECT_EQ(Vector3f(0, -9.81F, 0), manager.GetGravity());
    // Not the usual 0.01: there is no skin width to read, and 1 is the answer without a kit.
    EXPECT_FLOAT_EQ(1.0F, manager.GetMinPenetrationForPenalty());
    // The frame and step entry points are called whether physics loaded or not, so each must
    // return before it touches the missing scene.
    manager.AfterUpdate();
    manager.BeforeFirstFixedStep();
    manager.FixedStep();
    manager.AfterFixedSteps();
    manager.OnEmptyScene();
    manager.ZeroTimeStep();
    EXPECT_FALSE(manager.IsLineOfSightBlocked(Vector3f(0, 0, 0), Vector3f(0, 0, 10)));
    manager.AwakeAfterLoad(kDidLoadFromDisk);
    manager.Reset();
    PhysicMaterial* material = CreateObjectFromCode<PhysicMaterial>();
    // -1 marks a material without a kit material. Creating and destroying one must both work in
    // this state.
    EXPECT_EQ(-1, material->GetMaterialIndex());
    DestroyObject(material);
    // The whole sequence since the record and log were cleared made no kit call and no message, so
    // a failed start is reported once and not again in each frame.
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(m_Log->Messages().empty());
}

TEST_F(FakePhysicsTest, ARefusedCookingLibraryIsReportedAndPhysicsStillRuns)
{
    TearDown();
    // The switch lies outside the fixture. It is set just around the start and turned off before
    // the first check, so that a failure cannot leave it on for later tests.
    SetCookingRefusedForTests(true);
    StartPhysics();
    SetCookingRefusedForTests(false);
    // The text ends in a space, which tells it apart from the message for a refused kit.
    EXPECT_EQ(std::vector<std::string>{"Couldn't load physics "}, m_Log->Messages());
    // Unlike a refused kit, missing cooking still leaves a scene to simulate.
    EXPECT_NE(nullptr, GetPhysicsScene());
}

TEST(ErrorStream, KitMessagesReachTheLogExceptDebugWarnings)
{
    // No fixture is needed: the stream is called directly, in the way the kit would call it, and
    // the capture collects what reaches the log.
    LogCapture log;
    ErrorStream stream;
    stream.reportError(NXE_DB_WARNING, "dropped", "kit.cpp", 1);
    stream.reportError(NXE_INVALID_PARAMETER, "bad value", "kit.cpp", 12);
    // The answer tells the kit to carry on, so a failed assertion is logged and does not stop the
    // program.
    EXPECT_EQ(NX_AR_CONTINUE, stream.reportAssertViolation("broken", "kit.cpp", 34));
    stream.print("hello");
    const std::vector<CapturedLogEntry> entries = log.Entries();
    // Four calls, three entries: the debug warning left no trace, and the others kept their order.
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ("bad value", entries[0].message);
    EXPECT_EQ("kit.cpp", entries[0].file);
    EXPECT_EQ(12, entries[0].line);
    EXPECT_EQ(kError, entries[0].mode);
    EXPECT_EQ("broken", entries[1].message);
    EXPECT_EQ(kAssert, entries[1].mode);
    // Printed text is logged as a plain message, while the two reports above arrive as an error
    // and an assertion.
    EXPECT_EQ("hello", entries[2].message);
    EXPECT_EQ(kLog, entries[2].mode);
}
