// Test support for the particle system.
#include "Tests/Runtime/Filters/Particles/ParticleTestSupport.h"

#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"

// Gives each particle test the same seeds and an empty ray cast hook afterwards, and lets the test
// drive frames by hand through Step.
void ParticleTest::SetUp()
{
    CameraGeometryTest::SetUp();
    const int seeds[4] = {2, 3, 4, 5};
    ReseedParticleRandomGenerators(seeds);
}

void ParticleTest::TearDown()
{
    // The hook is set through a free function and would outlive the fixture, so a fake left in it
    // could answer rays in later tests.
    SetParticleRaycastFunction(nullptr);
    CameraGeometryTest::TearDown();
}

void ParticleTest::Step(float dt)
{
    AdvanceTime(dt);
    ParticleEmitter::UpdateAllParticleSystems();
}

std::vector<ParticleVertex> ParticleTest::DrawnParticleVertices() const { return DrawnVertices<ParticleVertex>(); }

Particle MakeParticle(const Vector3f& position, const Vector3f& velocity, float energy, float startEnergy)
{
    Particle p{};
    p.position = position;
    p.velocity = velocity;
    p.size = 1.0F;
    p.energy = energy;
    p.startEnergy = startEnergy;
    p.color = ColorRGBA32(255, 255, 255, 255);
    return p;
}
