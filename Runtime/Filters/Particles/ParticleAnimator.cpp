// ParticleAnimator: the step over the particles, the colour keys and autodestruction.
#include "Runtime/Filters/Particles/ParticleAnimator.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Misc/CameraFacingStrip.h"
#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

// Advances an emitter's particles by one step and, in the same call, destroys the game object once
// the system is spent. The emitter fills the ParticleSystemInfo first; Update reads the space,
// emission flags and sizes from it and writes back the bounds and grown size that the renderer
// uses. Autodestruction hangs on one shared state: 0 is off, 1 waits for a live particle, 2 has
// seen one.
IMPLEMENT_CLASS(ParticleAnimator)
IMPLEMENT_OBJECT_SERIALIZE(ParticleAnimator)

ParticleAnimator::ParticleAnimator(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode)
{
    // Index 0 is the colour at birth and 4 the one at death, so by default a particle fades in to
    // full alpha at mid-life and out again.
    const std::uint8_t alphas[5] = {10, 180, 255, 180, 10};
    for (int i = 0; i < 5; ++i)
        m_ColorAnimation[i] = ColorRGBA32(255, 255, 255, alphas[i]);
}

bool ParticleAnimator::WillAutoDestruct(const ParticleSystemInfo& info) const
{
    if (m_AutodestructState == 0 || !IsWorldPlaying())
        return false;
    // In state 2 an empty array means a spent system, even while emission is still on.
    if (m_AutodestructState == 2)
        return true;
    return info.hadEverEmitted && !info.isEmitting;
}

void ParticleAnimator::SetColorAnimation(const ColorRGBAf colors[5])
{
    for (int i = 0; i < 5; ++i)
        m_ColorAnimation[i] = ColorRGBA32::FromColorRGBAf(colors[i]);
}

void ParticleAnimator::GetColorAnimation(ColorRGBAf colors[5]) const
{
    for (int i = 0; i < 5; ++i)
    {
        const ColorRGBA32& c = m_ColorAnimation[i];
        colors[i] = ColorRGBAf(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F);
    }
}

void ParticleAnimator::Update(ParticleArray& particles, ParticleSystemInfo& info, float deltaTime)
{
    if (particles.empty())
    {
        if (WillAutoDestruct(info))
            if (Talmar::GameObject* go = GetGameObjectPtr())
                DestroyObjectDelayed(go, -100.0F);
        return;
    }
    if (m_AutodestructState == 1)
        m_AutodestructState = 2;
    // Returning before the bounds are emptied lets frozen particles keep the box they had.
    if (m_StopSimulation)
        return;
    info.aabb.MakeEmpty();

    const float dt = deltaTime;
    const Vector3f forceStep = m_Force * dt;
    Vector3f rotationAxis = m_WorldRotationAxis;
    if (Transform* transform = GetTransformPtr())
    {
        if (info.useWorldSpace)
            rotationAxis = (m_WorldRotationAxis + transform->TransformDirection(m_LocalRotationAxis)) * dt;
        else
            rotationAxis = (m_LocalRotationAxis + transform->InverseTransformDirection(m_WorldRotationAxis)) * dt;
    }
    else
        rotationAxis = (m_WorldRotationAxis + m_LocalRotationAxis) * dt;
    // Damping is a factor per second: 0.5 gives about 0.707 for a half-second step, and two such
    // steps give 0.5 again, whatever the frame rate.
    const float damp = std::pow(m_Damping, dt);
    const Vector3f randomExtents = m_RndForce * dt;
    const float grow = std::pow(m_SizeGrow + 1.0F, dt);
    // Keys from death to birth: the blend runs from energy fraction 0 upward.
    const ColorRGBA32 keys[5] = {m_ColorAnimation[4], m_ColorAnimation[3], m_ColorAnimation[2], m_ColorAnimation[1],
                                 m_ColorAnimation[0]};
    Rand& rand = GetParticleAnimatorRand();

    size_t i = 0;
    while (i < particles.size())
    {
        Particle& p = particles[i];
        p.energy -= dt;
        // The last particle fills the gap and i stays put, so the moved one is aged and tested in
        // its turn. The negated test also drops an energy that is not a number.
        if (!(p.energy > 0.0F))
        {
            p = particles.back();
            particles.pop_back();
            continue;
        }
        if (m_DoesAnimateColor)
        {
            // Energy 1.125 of 3 gives v = 1.5, so j = 1 and w = 128. The cap below 4 keeps keys[j
            // + 1] inside the table, since a new particle's energy exceeds its startEnergy.
            float v = p.energy * 4.0F / p.startEnergy;
            if (!(v <= 3.99999F))
                v = 3.99999F;
            v = std::max(v, 0.0F);
            const int j = static_cast<int>(v);
            const int w = static_cast<int>((v - static_cast<float>(j)) * 255.0F + 0.5F);
            p.color = BlendColor32(keys[j], keys[j + 1], w);
        }
        p.velocity = p.velocity * damp + forceStep;
        p.velocity += RandomSignedVector(rand, randomExtents);
        p.velocity += Cross(rotationAxis, p.velocity);
        p.position += p.velocity * dt;
        p.size *= grow;
        info.aabb.Encapsulate(p.position);
        p.rotation += dt * p.angularVelocity;
        ++i;
    }

    // Bounds padding: the largest size a particle can grow to over its life. The product, never below
    // the emitter's size, so growing particles are not culled while on screen.
    const float growth = std::pow(1.0F + m_SizeGrow, info.maxEnergy);
    info.grownMaxSize = std::max(info.emitterMaxSize, info.emitterMaxSize * growth);
}
