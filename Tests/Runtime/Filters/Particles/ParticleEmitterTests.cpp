// The emitter: timed and one-shot emission, the particle limit, script records in and out, the
// global emitter list and reproducible output.
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Filters/Particles/ParticleTestSupport.h"

#include <cstring>

namespace
{
// Checks when and how many particles an emitter makes, what limits it, and how script records are
// converted both ways. MakeEmitter fixes rate and life so that results can be calculated; tests of
// timed emission advance frames with Step, and the others mostly set the rate to 0 and call the
// emitting or assigning methods directly. Most compare the particle count or single particles, and
// two also read the captured log.
class ParticleEmitterTest : public ParticleTest
{
protected:
    EllipsoidParticleEmitter& MakeEmitter(float emission, float energy, bool oneShot = false)
    {
        Talmar::GameObject& go = MakeObject("System", {"EllipsoidParticleEmitter"});
        EllipsoidParticleEmitter& emitter = Get<EllipsoidParticleEmitter>(go);
        // Equal limits take the randomness out of rate and life, so the counts below are exact.
        emitter.minEmission = emitter.maxEmission = emission;
        emitter.minEnergy = emitter.maxEnergy = energy;
        emitter.m_OneShot = oneShot;
        return emitter;
    }
};

TEST_F(ParticleEmitterTest, ASteadyStateOfPointFourReservesOneSlotAndKeepsOneParticleAlive)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.4F, 1.0F);
    for (int i = 0; i < 10; ++i)
        Step(1.0F);
    // The steady state is rate times life, 0.4 * 1 = 0.4, rounded up to one slot. Ten steps add up
    // to four particles' worth of emission, yet the list stays at one.
    EXPECT_EQ(1u, emitter.GetParticles().capacity());
    EXPECT_EQ(1, emitter.GetParticleCount());
}

TEST_F(ParticleEmitterTest, TenPerSecondAtSixtyHertzEmitsEverySixthOrSeventhFrameCarryingTheFraction)
{
    // The life of 100 seconds allows 1000 particles at this rate, so the steady-state limit does
    // not interfere with the timing.
    EllipsoidParticleEmitter& emitter = MakeEmitter(10.0F, 100.0F);
    std::vector<int> emittingFrames;
    for (int frame = 1; frame <= 40; ++frame)
    {
        const int before = emitter.GetParticleCount();
        Step(0.016F);
        if (emitter.GetParticleCount() > before)
        {
            EXPECT_EQ(before + 1, emitter.GetParticleCount());
            emittingFrames.push_back(frame);
        }
        EXPECT_LT(emitter.GetEmissionFrac(), 1.0F);
    }
    ASSERT_GE(emittingFrames.size(), 5u);
    // Each frame adds 10 * 0.016 = 0.16. Six frames give 0.96 and the seventh 1.12, so one
    // particle comes out and 0.12 is carried over.
    EXPECT_EQ(7, emittingFrames[0]);
    for (size_t i = 1; i < emittingFrames.size(); ++i)
    {
        const int gap = emittingFrames[i] - emittingFrames[i - 1];
        // From 0.12 six more frames reach 1.08. Later sums come close to exactly 1, where float
        // rounding decides between six and seven frames.
        EXPECT_TRUE(gap == 6 || gap == 7) << gap;
    }
}

TEST_F(ParticleEmitterTest, AOneShotOfFivePointFourEmitsFiveThenWaitsUntilAllAreGone)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(5.4F, 1.0F, true);
    Step(0.1F);
    EXPECT_EQ(5, emitter.GetParticleCount());
    Step(0.1F);
    // The five particles still exist, so the one-shot must not fire again; it does so only after
    // they have been cleared.
    EXPECT_EQ(5, emitter.GetParticleCount());
    emitter.ClearParticles();
    Step(0.1F);
    EXPECT_EQ(5, emitter.GetParticleCount());
}

TEST_F(ParticleEmitterTest, ANewParticleStartsWithItsLifePlusTheFrameAndAMillisecond)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.0F, 2.0F);
    // Sets a frame time of 0.25 without emitting; the new particle's energy includes it.
    AdvanceTime(0.25F);
    emitter.EmitFromScript(1);
    ASSERT_EQ(1, emitter.GetParticleCount());
    ScriptParticle read;
    emitter.ReadParticles(&read, 0, 1);
    EXPECT_FLOAT_EQ(2.0F, read.startEnergy);
    // Only the energy gets the extra time. The start energy stays at the plain life of 2, so the
    // two differ at birth.
    EXPECT_FLOAT_EQ(2.0F + 0.25F + 0.001F, read.energy);
    EXPECT_FLOAT_EQ(255.0F / 255.0F, read.color.a);
}

TEST_F(ParticleEmitterTest, TheLimitOfSixteenThousandTwoHundredFiftyHolds)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.0F, 1.0F);
    // A negative count is ignored.
    emitter.Emit(-5, 1.0F);
    EXPECT_EQ(0, emitter.GetParticleCount());
    // Stops one short of the limit, so that the single particle added next fills the last place.
    // After that, both ways of emitting must leave the count as it is.
    emitter.Emit(kMaxParticleCount - 1, 1.0F);
    EXPECT_EQ(kMaxParticleCount - 1, emitter.GetParticleCount());
    emitter.EmitParticle(Vector3f(1, 2, 3), Vector3f::zero, 1, 1, ColorRGBA32(), 0, 0);
    EXPECT_EQ(kMaxParticleCount, emitter.GetParticleCount());
    emitter.EmitParticle(Vector3f(1, 2, 3), Vector3f::zero, 1, 1, ColorRGBA32(), 0, 0);
    emitter.Emit(10, 1.0F);
    EXPECT_EQ(kMaxParticleCount, emitter.GetParticleCount());
}

TEST_F(ParticleEmitterTest, NegativeStoredSettingsReserveNothing)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(-50.0F, 3.0F);
    Step(0.1F);
    emitter.minEmission = emitter.maxEmission = 50.0F;
    // Rate and life take turns at being negative, so their product is -150 both times. Turned into
    // an unsigned size, that would ask for an enormous reservation.
    emitter.minEnergy = emitter.maxEnergy = -3.0F;
    Step(0.1F);
    EXPECT_EQ(0, emitter.GetParticleCount());
    EXPECT_EQ(0u, emitter.GetParticles().capacity());
}

TEST_F(ParticleEmitterTest, AssigningTooManyParticlesLogsOnceAndKeepsTheFirstOnesThatLive)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.0F, 1.0F);
    // 50 records more than the limit of 16250; the surplus is cut off at the end of the array.
    std::vector<ScriptParticle> in(16300);
    for (size_t i = 0; i < in.size(); ++i)
    {
        ScriptParticle& p = in[i];
        p.position = Vector3f(static_cast<float>(i), 0, 0);
        p.energy = 1.0F;
        p.startEnergy = 0.5F; // below the energy: raised to it
        p.rotation = 180.0F;
        p.color = ColorRGBAf(1, 0.5F, 0, 2);
    }
    // This is the last record within the limit. It counts towards the 16250 but is not alive, so
    // 16249 particles remain and no later record takes its place.
    in[16249].energy = 0.0F; // dropped
    LogCapture log;
    emitter.SetParticles(in.data(), static_cast<int>(in.size()));
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ("You are assigning more than 16250 particles", log.Entries()[0].message);
    ASSERT_EQ(kMaxParticleCount - 1, emitter.GetParticleCount());
    const Particle& second = emitter.GetParticles()[1];
    EXPECT_EQ(Vector3f(1, 0, 0), second.position);
    EXPECT_FLOAT_EQ(1.0F, second.startEnergy);
    // Records hold degrees and particles radians, so 180 becomes pi.
    EXPECT_FLOAT_EQ(3.1415927F, second.rotation);
    // Channels are clamped and rounded: 0.5 * 255 = 127.5 gives 128, and an alpha of 2 gives 255.
    EXPECT_EQ(ColorRGBA32(255, 128, 0, 255), second.color);
    EXPECT_EQ(Vector3f(16248, 0, 0), emitter.GetParticles().back().position);
    // The dropped record's position still counts for the bounds.
    EXPECT_EQ(Vector3f(16249, 0, 0), emitter.GetInfo().aabb.GetMax());
}

TEST_F(ParticleEmitterTest, ReadingOutsideTheParticlesLogsAndWritesNothing)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.0F, 1.0F);
    emitter.Emit(2, 1.0F);
    ScriptParticle out[3];
    // Fills the output with a known byte, so that any write shows in the comparison at the end.
    std::memset(static_cast<void*>(out), 0x7F, sizeof(out));
    LogCapture log;
    // Two particles starting at index 1 would end at 3, but there are only two. Even the one that
    // exists is not copied; the next call fails on its negative start.
    emitter.ReadParticles(out, 1, 2);
    emitter.ReadParticles(out, -1, 1);
    ASSERT_EQ(2u, log.Entries().size());
    EXPECT_EQ("Reading out of bounds particles", log.Entries()[0].message);
    unsigned char untouched[sizeof(out)];
    std::memset(untouched, 0x7F, sizeof(untouched));
    EXPECT_EQ(0, std::memcmp(out, untouched, sizeof(out)));
}

TEST_F(ParticleEmitterTest, AnEmitterIsSteppedOnlyWhileItsGameObjectIsActiveAndItIsEnabled)
{
    // A step of 0.1 gives 10.5 particles. The half keeps the result clear of a whole number, where
    // rounding could tip it to 9 or 10.
    EllipsoidParticleEmitter& emitter = MakeEmitter(105.0F, 5.0F);
    emitter.m_Enabled = false;
    Step(0.1F);
    EXPECT_EQ(0, emitter.GetParticleCount());
    emitter.m_Enabled = true;
    Step(0.1F);
    // The disabled step left nothing behind: with its share added, 21 particles would come out.
    EXPECT_EQ(10, emitter.GetParticleCount());
    emitter.GetGameObject().Deactivate(kNormalDeactivate);
    // Deactivating the game object takes the emitter out of the global list, and activating it
    // puts it back.
    EXPECT_FALSE(emitter.IsInEmitterList());
    Step(0.1F);
    EXPECT_EQ(10, emitter.GetParticleCount());
    emitter.GetGameObject().Activate();
    EXPECT_TRUE(emitter.IsInEmitterList());
}

TEST_F(ParticleEmitterTest, ReseededGeneratorsGiveTheSameParticlesInEveryRun)
{
    auto run = [this] {
        const int seeds[4] = {2, 3, 4, 5};
        // Both runs have to start from the same generator state, since velocity, rotation, size,
        // life and force are all drawn at random.
        ReseedParticleRandomGenerators(seeds);
        Talmar::GameObject& go = MakeObject("Run", {"EllipsoidParticleEmitter", "ParticleAnimator"});
        EllipsoidParticleEmitter& emitter = Get<EllipsoidParticleEmitter>(go);
        emitter.minEmission = 20.0F;
        emitter.maxEmission = 60.0F;
        emitter.rndVelocity = Vector3f(1, 2, 3);
        emitter.rndRotation = true;
        emitter.minSize = 0.1F;
        emitter.maxSize = 0.5F;
        emitter.minEnergy = 0.5F;
        Get<ParticleAnimator>(go).m_RndForce = Vector3f(5, 5, 5);
        for (int i = 0; i < 30; ++i)
            Step(0.033F);
        // The particles are copied first, because the emitter that owns them is destroyed on the
        // next line.
        ParticleArray out = emitter.GetParticles();
        // The first system has to be gone before the second run, or it would be stepped along with
        // it and draw from the same generators.
        DestroyObjectImmediate(&go);
        return out;
    };
    const ParticleArray first = run();
    const ParticleArray second = run();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, so even a difference in the last bit of a float fails.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(Particle)));
}

TEST_F(ParticleEmitterTest, AMinimumRangeOfOnePutsEveryParticleOnTheEllipsoidSurface)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.0F, 1.0F);
    emitter.m_Ellipsoid = Vector3f(2, 1, 3);
    emitter.m_MinEmitterRange = 1.0F;
    emitter.EmitFromScript(50);
    for (const Particle& p : emitter.GetParticles())
    {
        // Dividing by the radii 2, 1 and 3 turns the ellipsoid into the unit sphere, so a point on
        // its surface has length 1.
        const Vector3f q(p.position.x / 2, p.position.y, p.position.z / 3);
        EXPECT_NEAR(1.0F, Magnitude(q), 1e-4F);
    }
}

TEST_F(ParticleEmitterTest, TangentVelocityPushesAlongTheEllipsoidsTangentsAndNormal)
{
    // A flat ellipsoid along z gives offsets (0, 0, +-z): the first tangent is +-x, the second zero.
    EllipsoidParticleEmitter& emitter = MakeEmitter(0.0F, 1.0F);
    emitter.m_Ellipsoid = Vector3f(0, 0, 1);
    emitter.m_MinEmitterRange = 1.0F;
    // The second tangent is zero here, so its large factor of 5 must have no effect; y would show
    // it otherwise.
    emitter.tangentVelocity = Vector3f(1, 5, 0);
    emitter.EmitFromScript(20);
    for (const Particle& p : emitter.GetParticles())
    {
        // The first tangent turns round with the offset, so the x velocity has the sign of the
        // particle's z.
        const float sign = p.position.z > 0 ? 1.0F : -1.0F;
        EXPECT_NEAR(sign, p.velocity.x, 1e-5F);
        EXPECT_NEAR(0.0F, p.velocity.y, 1e-5F);
    }
}
} // namespace
