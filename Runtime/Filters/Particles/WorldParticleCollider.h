// WorldParticleCollider (class 76): the particles of the emitter beside it hit the physics world. Each
// moving particle casts a ray along its last step; a hit puts it back in front of the surface with its
// velocity reflected and damped, takes energy and may kill it, and can tell both sides with
// "OnParticleCollision".
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/BitField.h"
#include "Runtime/Math/Vector3.h"

class ParticleEmitter;

// What the collider needs of a ray's closest hit: where, the surface normal, and the game object of
// the collider hit (0 when it has none).
struct ParticleRayHit
{
    Vector3f point;
    Vector3f normal;
    int gameObjectID = 0;
};

// The physics query the collider casts its rays through: (origin, unit direction, distance, layer
// mask, out hit) -> hit. By default the physics manager's closest-hit raycast; tests put a fake in.
typedef bool (*ParticleRaycastFunction)(const Vector3f& origin, const Vector3f& direction, float distance,
                                        std::uint32_t layerMask, ParticleRayHit& hit);
void SetParticleRaycastFunction(ParticleRaycastFunction function);

class WorldParticleCollider : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(WorldParticleCollider, Component)
    DECLARE_OBJECT_SERIALIZE(WorldParticleCollider)
public:
    WorldParticleCollider(BaseAllocator* allocator, ObjectCreationMode mode);

    static void InitializeClass() {}
    static void CleanupClass() {}

    void Reset() override;

    // The collision step over the emitter's particles (after its animator moved them). Scripts that
    // hear the collision run inside it; the walk re-reads the emitter's particles after them and stops
    // when the emitter or this collider is gone.
    void UpdateParticles(ParticleEmitter& emitter, float deltaTime);

    float m_BounceFactor = 0.5F;
    float m_CollisionEnergyLoss = 0.0F;
    BitField m_CollidesWith = BitField(0xFFFFFFFFu);
    bool m_SendCollisionMessage = false;
    float m_MinKillVelocity = 0.0F;
};

template <class TransferFunction> void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BounceFactor, "m_BounceFactor");
    transfer.Transfer(m_CollisionEnergyLoss, "m_CollisionEnergyLoss");
    transfer.Transfer(m_CollidesWith, "m_CollidesWith");
    transfer.Transfer(m_SendCollisionMessage, "m_SendCollisionMessage");
    transfer.Align();
    transfer.Transfer(m_MinKillVelocity, "m_MinKillVelocity");
}
