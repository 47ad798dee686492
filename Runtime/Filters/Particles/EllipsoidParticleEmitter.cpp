// EllipsoidParticleEmitter: start points in the ellipsoid and the tangent push.
#include "Runtime/Filters/Particles/EllipsoidParticleEmitter.h"

#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Places each new particle at a random point of an ellipsoid, or of a shell of it, and adds
// velocity derived from that same point. SetupParticles handles the entries from firstIndex to the
// end and grows the emitter's box around them. All draws come from one shared generator, so
// reordering the calls in SetupParticle changes the particles produced.
IMPLEMENT_CLASS(EllipsoidParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(EllipsoidParticleEmitter)

EllipsoidParticleEmitter::EllipsoidParticleEmitter(BaseAllocator* allocator, ObjectCreationMode mode)
    : ParticleEmitter(allocator, mode)
{
}

bool EllipsoidParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocity,
                                              const Matrix3x3f& rotation, int firstIndex)
{
    TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0F;
    for (size_t i = static_cast<size_t>(firstIndex); i < particles.size(); ++i)
    {
        SetupParticle(particles[i], velocity, rotation, deltaTime);
        m_PrivateInfo.aabb.Encapsulate(particles[i].position);
    }
    return true;
}

void EllipsoidParticleEmitter::SetupParticle(Particle& particle, const Vector3f& velocity, const Matrix3x3f& rotation,
                                             float deltaTime)
{
    Rand& rand = GetEllipsoidEmitterRand();
    InitParticleEnergy(rand, particle, deltaTime);
    const Vector3f path = DrawPathPosition(rand, velocity, deltaTime);
    // The offset is in the emitter's own axes; it is rotated for the position but used unrotated
    // to derive the push directions below.
    const Vector3f o = RandomPointBetweenEllipsoids(rand, m_Ellipsoid, m_MinEmitterRange);
    particle.position = path + rotation.MultiplyVector3(o);

    Vector3f v = velocity;
    // This direction is at right angles to o in the xz plane: o = (1, 0, 0) gives (0, 0, -1).
    v += rotation.MultiplyVector3(tangentVelocity.x * NormalizeSafe(Vector3f(o.z, 0.0F, -o.x)));
    v += rotation.MultiplyVector3(tangentVelocity.y * NormalizeSafe(Vector3f(o.x, 0.0F, -o.y)));
    // Pushes along the line from the centre through the start point, outwards for a positive
    // value.
    v += rotation.MultiplyVector3(tangentVelocity.z * NormalizeSafe(o));
    FinishParticle(rand, particle, v, rotation);
}
