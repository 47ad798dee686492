// The character controller on the real kit: the kit dimensions and slope limit it derives, and the
// moves themselves among static boxes: sliding along a wall, climbing low steps but not high ones,
// refusing steep slopes, zero moves, SimpleMove on the ground and off a ledge, teleports, and a
// controller the kit refuses.
#include "Tests/Runtime/Dynamics/KitColliderFixture.h"

#include "Platform/Physics/NxController.h"
#include "Platform/Physics/NxShape.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Input/TimeManager.h"

#include <cmath>

namespace
{
class CharacterControllerTest : public KitColliderTest
{
protected:
    BoxCollider& Box(const Vector3f& centre, const Vector3f& size, const Vector3f& eulerDegrees = Vector3f(0, 0, 0))
    {
        BoxCollider& box = Make<BoxCollider>(Vector3f(1, 1, 1), [&](BoxCollider& b) { b.SetSize(size); }, centre);
        if (eulerDegrees != Vector3f(0, 0, 0))
            box.GetTransformPtr()->SetLocalEulerAngles(eulerDegrees);
        return box;
    }
    // A floor whose top is y = 0.
    void Floor() { Box(Vector3f(0, -0.5F, 0), Vector3f(100, 1, 100)); }
    // A character standing on y = 0 at (x, z): radius 0.3, height 2, its centre 1 above its feet.
    CharacterController& Character(float x = 0.0F, float z = 0.0F)
    {
        return Make<CharacterController>(Vector3f(1, 1, 1), [](CharacterController&) {}, Vector3f(x, 1.1F, z));
    }
    // Walks by the step each frame for the count of frames.
    static void Walk(CharacterController& c, const Vector3f& step, int frames)
    {
        for (int i = 0; i < frames; ++i)
            c.Move(step + Vector3f(0, -0.05F, 0));
    }
    static Vector3f Position(const CharacterController& c) { return c.GetTransformPtr()->GetPosition(); }
};
} // namespace

TEST_F(CharacterControllerTest, KitDimensionsAndSlopeLimitFollowTheFields)
{
    struct Case
    {
        Vector3f scale;
        float radius, height;
    };
    for (const Case& c : {Case{{1, 1, 1}, 0.3F, 1.4F}, Case{{2, 0.5F, 1}, 0.6F, 0.00001F}})
    {
        CharacterController& character = Make<CharacterController>(c.scale, [](CharacterController&) {});
        ASSERT_NE(nullptr, character.GetController());
        EXPECT_NEAR(c.radius, character.GetController()->getRadius(), 1e-6F);
        EXPECT_NEAR(c.height, character.GetController()->getHeight(), 1e-6F);
        EXPECT_EQ(character.GetController()->getActor()->getShapes()[0], character.GetShape())
            << "the controller's actor shape is the collider's shape";
        EXPECT_EQ(&character, character.GetShape()->userData);
    }
    CharacterController& character = Character();
    struct Slope
    {
        float degrees, kit;
    };
    for (Slope s : {Slope{90, 0.0F}, Slope{45, 0.70710677F}, Slope{120, 0.0F}})
    {
        character.SetSlopeLimit(s.degrees);
        EXPECT_NEAR(s.kit, character.GetKitSlopeLimit(), 1e-6F) << s.degrees;
    }
}

TEST_F(CharacterControllerTest, AWallSlidesTheCharacterAlongIt)
{
    Floor();
    BoxCollider& wall = Box(Vector3f(0, 1, 2.5F), Vector3f(20, 2, 1));
    CharacterController& character = Character();
    Walk(character, Vector3f(0.1F, 0, 0.1F), 60);
    const Vector3f p = Position(character);
    EXPECT_NEAR(2.0F - 0.3F - 0.08F, p.z, 0.03F) << "stopped a skin away from the wall";
    EXPECT_GT(p.x, 5.5F) << "and slid along it";
    EXPECT_NE(0, character.GetCollisionFlags() & 1);
    EXPECT_TRUE(character.IsGrounded());
    (void)wall;
}

// A thin wall (0.3 m, as the game's gate blocker) holds a character pushed into it for three seconds at
// walking, sprinting and boosted speeds, whether the frames are short or long.
TEST_F(CharacterControllerTest, AThinWallHoldsACharacterAtAnySpeedAndFrameTime)
{
    Floor();
    Box(Vector3f(2, 0.4F, 0), Vector3f(0.3F, 0.8F, 4));
    for (float speed : {6.0F, 9.0F, 12.5F})
        for (float frameTime : {1.0F / 60.0F, 1.0F / 30.0F, 0.1F, 0.25F})
        {
            CharacterController& character = Character(0, 0.5F);
            Walk(character, Vector3f(speed * frameTime, 0, 0), (int)(3.0F / frameTime));
            EXPECT_LT(Position(character).x, 2.0F - 0.15F - 0.3F + 0.01F) << speed << " m/s, " << frameTime << " s";
            EXPECT_GT(Position(character).x, 2.0F - 0.15F - 0.3F - 0.1F - 0.01F) << "up against it";
            DestroyObjectImmediate(character.GetGameObjectPtr());
        }
}

TEST_F(CharacterControllerTest, StepsUpToTheStepOffsetAreClimbedHigherOnesStop)
{
    Floor();
    Box(Vector3f(0, 0.125F, 3), Vector3f(4, 0.25F, 2));  // 0.25 high, below the 0.3 step offset
    Box(Vector3f(10, 0.25F, 3), Vector3f(4, 0.5F, 2));   // 0.5 high
    CharacterController& low = Character(0, 0);
    CharacterController& high = Character(10, 0);
    Walk(low, Vector3f(0, 0, 0.05F), 60);
    Walk(high, Vector3f(0, 0, 0.05F), 60);
    EXPECT_GT(Position(low).z, 2.5F) << "on top of the low step";
    EXPECT_NEAR(1.1F + 0.25F, Position(low).y, 0.05F);
    EXPECT_LT(Position(high).z, 2.0F - 0.3F + 0.01F) << "in front of the high step";
    EXPECT_NEAR(1.1F, Position(high).y, 0.05F);
}

TEST_F(CharacterControllerTest, ASlopeSteeperThanTheLimitIsNotClimbed)
{
    Floor();
    // Ramps rising along +z from z = 1: 30 degrees and 60 degrees.
    const float steep = 60.0F, gentle = 30.0F, rad = 3.14159265F / 180.0F;
    Box(Vector3f(0, 4 * std::sin(gentle * rad), 1 + 4 * std::cos(gentle * rad)), Vector3f(3, 0.02F, 8), Vector3f(-gentle, 0, 0));
    Box(Vector3f(10, 4 * std::sin(steep * rad), 1 + 4 * std::cos(steep * rad)), Vector3f(3, 0.02F, 8), Vector3f(-steep, 0, 0));
    CharacterController& walker = Character(0, 0);
    CharacterController& blocked = Character(10, 0);
    Walk(walker, Vector3f(0, 0, 0.05F), 80);
    Walk(blocked, Vector3f(0, 0, 0.05F), 80);
    EXPECT_GT(Position(walker).y, 2.0F) << "the gentle slope is walked up";
    EXPECT_LT(Position(blocked).y, 1.1F + 0.3F) << "the steep one is not";
    EXPECT_LT(Position(blocked).z, 1.5F);
}

TEST_F(CharacterControllerTest, AZeroMoveStillRunsAndStopsTheVelocity)
{
    Floor();
    CharacterController& character = Character();
    character.Move(Vector3f(0.5F, 0, 0));
    character.Move(Vector3f(0, -0.1F, 0));
    EXPECT_TRUE(character.IsGrounded());
    const Vector3f before = Position(character);
    EXPECT_EQ(0, character.Move(Vector3f(0, 0, 0)));
    EXPECT_EQ(Vector3f(0, 0, 0), character.GetVelocity());
    EXPECT_EQ(before, Position(character));
}

TEST_F(CharacterControllerTest, SimpleMoveWalksAtTheSpeedAndKeepsItOffALedge)
{
    Box(Vector3f(0, -0.5F, 0), Vector3f(6, 1, 6)); // a platform ending at x = 3
    Box(Vector3f(0, -20.5F, 0), Vector3f(100, 1, 100));
    CharacterController& character = Character(0, 0);
    ScopedManager<TimeManager> clock(ManagerContext::kTimeManager);
    TimeManager& time = *clock;
    time.SetCaptureFramerate(50);
    time.Update();
    time.Update();
    // Frames on the ground: 5 units per second sideways, never up.
    for (int guard = 0; guard < 50 && !character.IsGrounded(); ++guard)
        character.SimpleMove(Vector3f(0, 0, 0)); // lands on the platform first
    ASSERT_TRUE(character.IsGrounded());
    float highest = Position(character).y;
    const Vector3f start = Position(character);
    int frames = 0;
    for (; frames < 10; ++frames)
    {
        character.SimpleMove(Vector3f(5, 10, 0));
        highest = std::max(highest, Position(character).y);
    }
    const float frameTime = time.GetDeltaTime();
    ASSERT_GT(frameTime, 0.0F) << "the time manager runs a frame time";
    EXPECT_NEAR(5.0F * frameTime * (float)frames, Position(character).x - start.x, 0.01F);
    EXPECT_LE(highest, 1.1F + 1e-3F);
    EXPECT_NEAR(5.0F, character.GetVelocity().x, 0.05F);
    // Off the ledge with no speed asked: the ground speed is kept while falling.
    for (int guard = 0; guard < 200 && Position(character).x < 3.5F; ++guard)
        character.SimpleMove(Vector3f(5, 0, 0));
    ASSERT_GE(Position(character).x, 3.5F) << "walked past the ledge";
    const float x = Position(character).x;
    for (int i = 0; i < 10; ++i)
        character.SimpleMove(Vector3f(0, 0, 0));
    EXPECT_FALSE(character.IsGrounded());
    EXPECT_NEAR(5.0F * frameTime * 10.0F, Position(character).x - x, 0.01F);
    EXPECT_LT(Position(character).y, 1.0F) << "falling";
}

TEST_F(CharacterControllerTest, SettingThePositionTeleportsTheController)
{
    CharacterController& character = Character();
    character.GetTransformPtr()->SetPosition(Vector3f(4, 5, 6));
    const NxExtendedVec3 p = character.GetController()->getPosition();
    EXPECT_NEAR(4.0, p.x, 1e-5);
    EXPECT_NEAR(5.0, p.y, 1e-5);
    character.SetCenter(Vector3f(0, 1, 0));
    EXPECT_NEAR(6.0, character.GetController()->getPosition().y, 1e-5) << "a new centre re-creates it there";
    NxController* before = character.GetController();
    character.SetStepOffset(0.1F);
    EXPECT_EQ(before, character.GetController());
    EXPECT_FLOAT_EQ(0.1F, before->getStepOffset());
}

TEST_F(CharacterControllerTest, AControllerTheKitRefusesLeavesNoController)
{
    CharacterController& character = Make<CharacterController>(Vector3f(1, 1, 1), [](CharacterController& c) {
        c.SetStepOffset(-1.0F); // the kit refuses a negative step offset
    });
    EXPECT_EQ(nullptr, character.GetController());
    EXPECT_EQ(nullptr, character.GetShape());
    EXPECT_EQ(0, character.Move(Vector3f(1, 0, 0)));
    EXPECT_EQ(Vector3f(0, 0, 0), Position(character));
    EXPECT_FALSE(character.SimpleMove(Vector3f(1, 0, 0)));
}

// Characters placed inside one another (spawned on one point, teleported together) walk apart in
// any direction, while a move deeper into one they overlap still stops where it starts.
TEST_F(CharacterControllerTest, CharactersInsideOneAnotherWalkApartButNoDeeper)
{
    Floor();
    const int kCrowd = 8;
    std::vector<CharacterController*> crowd;
    for (int i = 0; i < kCrowd; ++i)
        crowd.push_back(&Character());
    for (int i = 0; i < kCrowd; ++i)
    {
        const float angle = (float)i * 6.2831853F / (float)kCrowd;
        const Vector3f step(0.1F * std::cos(angle), 0, 0.1F * std::sin(angle));
        const Vector3f before = Position(*crowd[(size_t)i]);
        crowd[(size_t)i]->Move(step);
        const Vector3f moved = Position(*crowd[(size_t)i]) - before;
        EXPECT_NEAR(step.x, moved.x, 1e-4F) << "character " << i << " of a crowd on one point";
        EXPECT_NEAR(step.z, moved.z, 1e-4F) << "character " << i << " of a crowd on one point";
        crowd[(size_t)i]->GetTransformPtr()->SetPosition(before); // back among the others
    }

    CharacterController& still = Character(10, 0);
    CharacterController& inside = Character(10.3F, 0);
    inside.Move(Vector3f(-0.1F, 0, 0));
    EXPECT_NEAR(10.3F, Position(inside).x, 1e-4F) << "deeper into the other: stopped";
    EXPECT_NE(0, inside.GetCollisionFlags() & 1) << "by a side contact";
    inside.Move(Vector3f(0.1F, 0, 0.05F));
    EXPECT_NEAR(10.4F, Position(inside).x, 1e-4F) << "out of the other: free";
    EXPECT_NEAR(0.05F, Position(inside).z, 1e-4F);
    EXPECT_NEAR(10.0F, Position(still).x, 1e-6F);
}
