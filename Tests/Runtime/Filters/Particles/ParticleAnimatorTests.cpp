// The animator: aging and removal, colour keys, damping, growth, bounds, and autodestruction.
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Tests/Runtime/Filters/Particles/ParticleTestSupport.h"

#include <cmath>

namespace
{
// Checks how one simulation step changes particles, their bounds and the life of the whole system.
// Animate runs only the animator on the emitter's own particle array and info, while Step advances
// the system as a frame would, emission included. Emission is off by default, so a test sees only
// the particles it puts in. The playing flag is global and is cleared after each test.
class ParticleAnimatorTest : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        Talmar::GameObject& go = MakeObject("System", {"EllipsoidParticleEmitter", "ParticleAnimator"});
        // The id outlives the object: after an autodestruct the component pointers dangle, while a
        // lookup by id just gives null.
        m_ObjectID = go.GetInstanceID();
        emitter = &Get<EllipsoidParticleEmitter>(go);
        animator = &Get<ParticleAnimator>(go);
        emitter->m_Emit = false;
    }
    void TearDown() override
    {
        // Without this reset, a test that turns playing on would change the outcome of the tests
        // that run after it.
        SetIsWorldPlaying(false);
        ParticleTest::TearDown();
    }
    void Animate(float dt) { animator->Update(emitter->GetParticles(), emitter->GetInfo(), dt); }
    // Runs the delayed calls that are due: what destroys an autodestructing system.
    bool SystemSurvivesDelayedCalls()
    {
        GetDelayedCallManager().Update(DelayedCallManager::kRunDynamicFrameRate);
        return Object::IDToPointer(m_ObjectID) != nullptr;
    }

    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleAnimator* animator = nullptr;
    int m_ObjectID = 0;
};

TEST_F(ParticleAnimatorTest, DampingScalesTheVelocityPerSecondBeforeTheForce)
{
    animator->m_Damping = 0.5F;
    animator->m_Force = Vector3f(0, 1, 0);
    emitter->GetParticles() = {MakeParticle(Vector3f::zero, Vector3f(4, 0, 0)),
                               MakeParticle(Vector3f::zero, Vector3f(4, 0, 0))};
    Animate(1.0F);
    // Damping multiplies by 0.5 to the power of the step, so 4 becomes 2 after one second. The
    // force is added afterwards: y would be 0.5 if it were damped too. The position then moves by
    // the new velocity.
    EXPECT_FLOAT_EQ(2.0F, emitter->GetParticles()[0].velocity.x);
    EXPECT_FLOAT_EQ(1.0F, emitter->GetParticles()[0].velocity.y);
    EXPECT_EQ(Vector3f(2, 1, 0), emitter->GetParticles()[0].position);
    animator->m_Force = Vector3f::zero;
    emitter->GetParticles()[1].velocity = Vector3f(4, 0, 0);
    Animate(0.5F);
    // Half a second takes 0.5 to the power 0.5, about 0.707, so 4 becomes about 2.83.
    EXPECT_FLOAT_EQ(4.0F * std::sqrt(0.5F), emitter->GetParticles()[1].velocity.x);
}

TEST_F(ParticleAnimatorTest, ADeadParticleIsReplacedByTheLastWhichIsProcessedInTheSameStep)
{
    ParticleArray& particles = emitter->GetParticles();
    for (int i = 0; i < 10; ++i)
        particles.push_back(MakeParticle(Vector3f(static_cast<float>(i), 0, 0), Vector3f(0, 1, 0)));
    particles[3].energy = 0.5F; // exactly 0 after the step: removed
    Animate(0.5F);
    ASSERT_EQ(9u, particles.size());
    // The last particle fills slot 3 and still has to move in this step, hence y = 0.5. Removal
    // therefore does not keep the order of the array, and a loop that went on past the slot would
    // leave the moved particle a step behind.
    EXPECT_EQ(Vector3f(9, 0.5F, 0), particles[3].position);
    EXPECT_EQ(Vector3f(9, 0.5F, 0), emitter->GetInfo().aabb.GetMax());
}

TEST_F(ParticleAnimatorTest, DefaultKeysFadeInFromAlphaTenToOpaqueAtHalfLife)
{
    emitter->GetParticles() = {MakeParticle(Vector3f::zero, Vector3f::zero, 10.0F, 10.0F),
                               MakeParticle(Vector3f::zero, Vector3f::zero, 5.0F, 10.0F)};
    // A step of zero length recomputes the colours without aging the particles, so the energies 10
    // and 5 of 10 stay at exactly birth and half life.
    Animate(0.0F);
    EXPECT_NEAR(10, emitter->GetParticles()[0].color.a, 1);
    EXPECT_EQ(255, emitter->GetParticles()[1].color.a);
    EXPECT_EQ(255, emitter->GetParticles()[1].color.r);
}

TEST_F(ParticleAnimatorTest, ANegativeGrowthOfAHalfHalvesTheSizeEverySecondAtAnyFrameRate)
{
    animator->m_SizeGrow = -0.5F;
    emitter->GetParticles() = {MakeParticle(Vector3f::zero)};
    for (int i = 0; i < 10; ++i)
        Animate(0.1F);
    // Each step multiplies by 0.5 to the power 0.1, and ten of them give 0.5. Subtracting 5 % per
    // step would give about 0.6 and depend on the frame rate.
    EXPECT_NEAR(0.5F, emitter->GetParticles()[0].size, 1e-5F);
}

TEST_F(ParticleAnimatorTest, StoppedSimulationKeepsParticlesAndBounds)
{
    animator->m_StopSimulation = true;
    // The energy of 0.1 would run out in the step of one second, so a surviving particle shows
    // that aging is stopped too.
    emitter->GetParticles() = {MakeParticle(Vector3f(1, 2, 3), Vector3f(1, 0, 0), 0.1F)};
    emitter->GetInfo().aabb = MinMaxAABB(Vector3f(-5, -5, -5), Vector3f(5, 5, 5));
    Animate(1.0F);
    ASSERT_EQ(1, emitter->GetParticleCount());
    EXPECT_EQ(Vector3f(1, 2, 3), emitter->GetParticles()[0].position);
    EXPECT_EQ(Vector3f(5, 5, 5), emitter->GetInfo().aabb.GetMax());
}

TEST_F(ParticleAnimatorTest, AnEmitterWithoutLifeGivesParticlesThatLiveOneStep)
{
    emitter->m_Emit = true;
    emitter->m_OneShot = true;
    emitter->minEnergy = emitter->maxEnergy = 0.0F;
    emitter->minEmission = emitter->maxEmission = 1.0F;
    Step(0.02F);
    ASSERT_EQ(1, emitter->GetParticleCount());
    // At birth the particle has its life of 0 plus the frame's 0.02 and 0.001; the animation of
    // the same step takes the 0.02 off again.
    EXPECT_NEAR(0.001F, emitter->GetParticles()[0].energy, 1e-6F);
    // The birth colour: startEnergy 0 puts the key position at its top.
    EXPECT_EQ(10, emitter->GetParticles()[0].color.a);
    Step(0.02F);
    EXPECT_EQ(0, emitter->GetParticleCount());
}

TEST_F(ParticleAnimatorTest, GrowingParticlesPadTheBoundsWithTheirLargestSize)
{
    emitter->m_Emit = true;
    // Emission stays on but produces nothing, so the particle placed by hand is the only one.
    emitter->minEmission = emitter->maxEmission = 0.0F;
    emitter->maxSize = 10.0F;
    emitter->maxEnergy = 3.0F;
    animator->m_SizeGrow = 1.0F;
    emitter->GetParticles() = {MakeParticle(Vector3f::zero)};
    Step(0.02F);
    // The largest size is multiplied by 1 + growth for every second of the longest life: 10 * 2 *
    // 2 * 2 = 80.
    EXPECT_FLOAT_EQ(80.0F, emitter->GetInfo().grownMaxSize);
    animator->m_SizeGrow = -0.5F;
    Step(0.02F);
    // Shrinking must not reduce the padding, since new particles still start at up to 10.
    EXPECT_FLOAT_EQ(10.0F, emitter->GetInfo().grownMaxSize);
}

TEST_F(ParticleAnimatorTest, AutodestructionOnlyWhilePlayingAndOnlyOnceTheSystemIsSpent)
{
    SetIsWorldPlaying(true);
    animator->SetAutodestruct(true);
    // Armed, never had particles, never emitted: nothing happens.
    Animate(0.1F);
    EXPECT_TRUE(SystemSurvivesDelayedCalls());
    // Particles seen (state 2), then gone: the game object goes at the next delayed-call pass.
    emitter->GetParticles() = {MakeParticle(Vector3f::zero, Vector3f::zero, 0.05F)};
    Animate(0.1F);
    // The particle's 0.05 runs out in this step, but it was there when the step began, so the
    // system counts as having had particles. Only the next step finds it empty and asks for the
    // destruction.
    EXPECT_EQ(2, animator->GetAutodestructState());
    EXPECT_TRUE(SystemSurvivesDelayedCalls());
    Animate(0.1F);
    EXPECT_FALSE(SystemSurvivesDelayedCalls());
}

TEST_F(ParticleAnimatorTest, AnArmedSystemThatEmittedAndStoppedGoesWithoutEverHavingParticles)
{
    SetIsWorldPlaying(true);
    animator->SetAutodestruct(true);
    emitter->m_Emit = true;
    // With a rate of 0 no particle is ever made; having been switched on is enough to count as
    // having emitted.
    emitter->minEmission = emitter->maxEmission = 0.0F;
    Step(0.1F); // emitting: hadEverEmitted
    EXPECT_TRUE(SystemSurvivesDelayedCalls());
    emitter->SetEmit(false);
    Step(0.1F);
    EXPECT_FALSE(SystemSurvivesDelayedCalls());
}

TEST_F(ParticleAnimatorTest, NotPlayingNeverAutodestructs)
{
    animator->SetAutodestruct(true);
    // The same two steps destroy the system while playing, so the flag alone makes the difference.
    emitter->GetParticles() = {MakeParticle(Vector3f::zero, Vector3f::zero, 0.05F)};
    Animate(0.1F);
    Animate(0.1F);
    EXPECT_TRUE(SystemSurvivesDelayedCalls());
}
} // namespace
