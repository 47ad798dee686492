// The world collider over a fake ray cast against the floor y = 0: bounce, placement, energy loss,
// the kill speed, the collision messages and local-space systems.
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Runtime/Filters/Particles/ParticleTestSupport.h"

#include <cmath>
#include <functional>

namespace
{
// Checks the world collider by swapping its ray cast for an exact floor at y = 0 and running it on
// particles placed by hand. SetUp installs the fake, builds a floor object and a particle system,
// and turns emission off. The ray cast and the message handler are plain functions, so they share
// state with the fixture through these globals, which SetUp sets afresh. A test drops particles,
// runs the collider and then reads the particles left, the ray count or the recorded messages.
int gFloorID = 0;
int gRays = 0;
std::vector<std::string> gMessages;
// Optional action run inside the message handler, so a test can change the scene while the
// collider is still walking its particles.
std::function<void()> gOnMessage;

// The plane y = 0, hit from above, belonging to the game object gFloorID.
bool FloorRaycast(const Vector3f& origin, const Vector3f& direction, float distance, std::uint32_t mask,
                  ParticleRayHit& hit)
{
    // Counted before any rejection, so the count tells whether a ray was cast, not whether it hit.
    ++gRays;
    // Refusing level and rising rays here also keeps the division below from dividing by zero.
    if (mask == 0 || direction.y >= 0.0F || origin.y < 0.0F)
        return false;
    const float t = origin.y / -direction.y;
    if (t > distance)
        return false;
    hit.point = origin + direction * t;
    hit.normal = Vector3f(0, 1, 0);
    hit.gameObjectID = gFloorID;
    return true;
}

void OnParticleCollision(void* receiver, int, MessageData& data)
{
    Object* self = static_cast<Object*>(receiver);
    Object* argument = data.GetPointer<Object>();
    // Logged as receiver<-argument before the action runs, because the action may destroy either
    // object.
    gMessages.push_back(std::string(self->GetName()) + "<-" + (argument != nullptr ? argument->GetName() : "null"));
    if (gOnMessage)
        gOnMessage();
}

class WorldParticleColliderTest : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        // A static initialiser runs once, so the handler is registered a single time however many
        // tests use the fixture.
        static const bool handler = [] {
            RegisterMessageHandler(CLASS_VisibilityRecorder, kParticleCollision, &OnParticleCollision, CLASS_GameObject);
            return true;
        }();
        (void)handler;
        SetParticleRaycastFunction(&FloorRaycast);
        gMessages.clear();
        gOnMessage = nullptr;
        gRays = 0;
        Talmar::GameObject& floor = MakeObject("Floor", {"VisibilityRecorder"});
        gFloorID = floor.GetInstanceID();
        Talmar::GameObject& go =
            MakeObject("Sparks", {"EllipsoidParticleEmitter", "WorldParticleCollider", "VisibilityRecorder"});
        emitter = &Get<EllipsoidParticleEmitter>(go);
        emitter->m_Emit = false;
        collider = &Get<WorldParticleCollider>(go);
        collider->Reset();
    }
    void TearDown() override
    {
        // The action may capture the test itself, so it is dropped before the fixture goes.
        gOnMessage = nullptr;
        ParticleTest::TearDown();
    }
    // A particle that has just stepped from y = 0.3 to y = 0.3 - speed * 0.1 while falling.
    void DropParticle(float speed, float energy = 10.0F)
    {
        const Vector3f v(0, -speed, 0);
        // The position is the end of the step: at speed 10 it is 0.3 - 1.0 = -0.7, already under
        // the floor.
        emitter->GetParticles().push_back(MakeParticle(Vector3f(0, 0.3F, 0) + v * 0.1F, v, energy));
    }
    void Collide() { collider->UpdateParticles(*emitter, 0.1F); }

    EllipsoidParticleEmitter* emitter = nullptr;
    WorldParticleCollider* collider = nullptr;
};

TEST_F(WorldParticleColliderTest, AFallingParticleBouncesUpAtHalfSpeedJustAboveTheFloor)
{
    DropParticle(10.0F);
    Collide();
    ASSERT_EQ(1, emitter->GetParticleCount());
    const Particle& p = emitter->GetParticles()[0];
    EXPECT_NEAR(5.0F, p.velocity.y, 1e-5F);
    // 0.51 is 0.01 above the floor plus one step of 0.1 at the new speed 5.
    EXPECT_NEAR(0.51F, p.position.y, 1e-5F);
    EXPECT_NEAR(0.51F, emitter->GetInfo().aabb.GetMax().y, 1e-5F);
}

TEST_F(WorldParticleColliderTest, ParticlesSlowerThanTheKillSpeedAfterAHitDie)
{
    collider->m_MinKillVelocity = 2.0F;
    DropParticle(3.8F); // 1.9 after the bounce
    DropParticle(4.0F); // 2.0 after the bounce
    Collide();
    // The bounce halves the speed, and exactly 2.0 survives, so the kill test is a strict
    // less-than.
    ASSERT_EQ(1, emitter->GetParticleCount());
    EXPECT_NEAR(2.0F, emitter->GetParticles()[0].velocity.y, 1e-5F);
}

TEST_F(WorldParticleColliderTest, EnergyLossKillsAtTheFirstHitWhenItTakesAllTheLife)
{
    collider->m_CollisionEnergyLoss = 1.0F;
    DropParticle(10.0F, 0.8F);
    Collide();
    EXPECT_EQ(0, emitter->GetParticleCount());
}

TEST_F(WorldParticleColliderTest, ParticlesAtRestAndAnEmptyLayerMaskCastNoUsefulRays)
{
    emitter->GetParticles().push_back(MakeParticle(Vector3f(0, 0.01F, 0)));
    Collide();
    EXPECT_EQ(0, gRays);
    collider->m_CollidesWith = 0u;
    DropParticle(10.0F);
    Collide();
    // Index 1, because the resting particle is still at index 0. The speed is unchanged: with no
    // layer to hit, the particle falls through.
    EXPECT_NEAR(-10.0F, emitter->GetParticles()[1].velocity.y, 1e-5F);
}

TEST_F(WorldParticleColliderTest, AHitTellsTheSystemFirstAndThenTheObjectHit)
{
    collider->m_SendCollisionMessage = true;
    DropParticle(10.0F);
    Collide();
    EXPECT_EQ((std::vector<std::string>{"Sparks<-Floor", "Floor<-Sparks"}), gMessages);
}

TEST_F(WorldParticleColliderTest, AScriptClearingTheParticlesInsideTheMessageEndsTheWalk)
{
    collider->m_SendCollisionMessage = true;
    DropParticle(10.0F);
    DropParticle(10.0F);
    gOnMessage = [this] { emitter->ClearParticles(); };
    Collide();
    EXPECT_EQ(0, emitter->GetParticleCount());
    // Both messages of the first hit are still sent; the second particle, now gone, adds none.
    EXPECT_EQ(2u, gMessages.size());
}

TEST_F(WorldParticleColliderTest, AScriptDestroyingTheSystemInsideTheMessageStopsTheStep)
{
    collider->m_SendCollisionMessage = true;
    emitter->m_Emit = false;
    DropParticle(10.0F);
    DropParticle(10.0F);
    const int systemID = emitter->GetGameObjectInstanceID();
    // Looks the system up by ID, as the emitter pointer dangles once the object is destroyed.
    gOnMessage = [systemID] { DestroyObjectImmediate(Object::IDToPointer(systemID)); };
    ParticleEmitter::UpdateAllParticleSystems();
    // The system is told first and destroys itself there, so neither the floor's message nor the
    // second particle's hit follows.
    EXPECT_EQ(1u, gMessages.size());
}

TEST_F(WorldParticleColliderTest, ALocalSpaceSystemBouncesOffWorldGeometryAndStaysLocal)
{
    // The system stands at height 1, turned a quarter round z: its local -x points down.
    emitter->m_UseWorldSpace = false;
    // Both flags are set by hand because Collide calls the collider directly, with no emitter
    // update in between.
    emitter->GetInfo().useWorldSpace = false;
    Transform& transform = *emitter->GetTransformPtr();
    transform.SetPosition(Vector3f(0, 1, 0));
    transform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.5707964F));
    // Local (-0.8, 0, 0) is world height 0.2 after a step of local (-1, 0, 0).
    emitter->GetParticles().push_back(MakeParticle(Vector3f(-0.8F, 0, 0), Vector3f(-10, 0, 0)));
    Collide();
    ASSERT_EQ(1, emitter->GetParticleCount());
    const Particle& p = emitter->GetParticles()[0];
    // World height is 1 + p.position.x here, so 0.51 means a local x of -0.49.
    const Vector3f world = transform.TransformPoint(p.position);
    EXPECT_NEAR(0.51F, world.y, 1e-4F);
    EXPECT_NEAR(5.0F, p.velocity.x, 1e-4F); // local +x is world up
    EXPECT_NEAR(0.0F, p.velocity.y, 1e-4F);
}
} // namespace
