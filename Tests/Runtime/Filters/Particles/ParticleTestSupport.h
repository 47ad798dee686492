// Test support for the particle system: the per-camera geometry fixture with the generators reseeded
// for every test, the frame step, and particles made in code.
#pragma once

#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Tests/Runtime/Filters/Misc/CameraGeometryTestSupport.h"

#include <vector>

struct ParticleVertex;

class ParticleTest : public CameraGeometryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances game time by dt and runs the particle step of every emitter.
    void Step(float dt);
    // The vertices of the last chunk drawn through the dynamic buffer.
    std::vector<ParticleVertex> DrawnParticleVertices() const;
};

// A particle at the position with the velocity, size 1 and the given life.
Particle MakeParticle(const Vector3f& position, const Vector3f& velocity = Vector3f::zero, float energy = 10.0F,
                      float startEnergy = 10.0F);
