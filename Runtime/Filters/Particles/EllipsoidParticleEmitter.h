// EllipsoidParticleEmitter (class 15): particles start inside an ellipsoid around the emitter, or in a
// shell of it, and can be pushed along the ellipsoid's tangents and normal.
#pragma once

#include "Runtime/Filters/Particles/ParticleEmitter.h"

class EllipsoidParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(EllipsoidParticleEmitter, ParticleEmitter)
    DECLARE_OBJECT_SERIALIZE(EllipsoidParticleEmitter)
public:
    EllipsoidParticleEmitter(BaseAllocator* allocator, ObjectCreationMode mode);

    static void InitializeClass() {}
    static void CleanupClass() {}

    Vector3f m_Ellipsoid = Vector3f(1.0F, 1.0F, 1.0F); // half-extents
    float m_MinEmitterRange = 0.0F;                    // 0 the whole volume, 1 the surface

protected:
    bool SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                        int firstIndex) override;

private:
    void SetupParticle(Particle& particle, const Vector3f& velocity, const Matrix3x3f& rotation, float deltaTime);
};

template <class TransferFunction> void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", static_cast<TransferMetaFlags>(0x800));
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}
