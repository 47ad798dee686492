// WorldParticleCollider: the ray per moving particle, the bounce, the collision messages and the kill.
#include "Runtime/Filters/Particles/WorldParticleCollider.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Checks particles against the physics world after they have moved, casting a ray back along the
// last step through a replaceable query function. A hit is worked out in world space and written
// back in the emitter's own space where that is used: new place, damped and reflected velocity,
// then optional messages, energy loss and removal. Messages run scripts in the middle of the walk,
// so particle references taken before them must not be used afterwards.
IMPLEMENT_CLASS(WorldParticleCollider)
IMPLEMENT_OBJECT_SERIALIZE(WorldParticleCollider)

namespace
{
// A miss, a missing physics manager or an empty layer mask returns false and leaves out unwritten.
bool PhysicsRaycast(const Vector3f& origin, const Vector3f& direction, float distance, std::uint32_t layerMask,
                    ParticleRayHit& out)
{
    PhysicsManager* physics = GetPhysicsManagerPtr();
    if (physics == nullptr || layerMask == 0)
        return false;
    Ray ray;
    ray.SetOrigin(origin);
    ray.SetApproxDirection(direction);
    RaycastHit hit;
    if (!physics->Raycast(ray, distance, hit, static_cast<int>(layerMask)))
        return false;
    out.point = hit.point;
    out.normal = hit.normal;
    out.gameObjectID = hit.collider != nullptr ? hit.collider->GetGameObjectInstanceID() : 0;
    return true;
}

// Never null, because the setter turns null into the default; the walk calls it without a test.
ParticleRaycastFunction gRaycast = &PhysicsRaycast;

// Needs a unit normal: (1, -2, 0) against (0, 1, 0) has the dot product -2 and gives (1, 2, 0).
Vector3f Reflect(const Vector3f& a, const Vector3f& n) { return a - n * (2.0F * Dot(a, n)); }

// "OnParticleCollision" to the components of one game object, with the other as the argument.
void SendCollision(int receiverID, int argumentID)
{
    // Looked up anew for each message, since the script that heard the first one may have
    // destroyed either object.
    Talmar::GameObject* receiver = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(receiverID));
    Talmar::GameObject* argument = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(argumentID));
    if (receiver == nullptr)
        return;
    MessageData data = MessageData::FromObject(argument, CLASS_GameObject);
    receiver->SendMessageAny(kParticleCollision, data);
}
} // namespace

void SetParticleRaycastFunction(ParticleRaycastFunction function)
{
    gRaycast = function != nullptr ? function : &PhysicsRaycast;
}

WorldParticleCollider::WorldParticleCollider(BaseAllocator* allocator, ObjectCreationMode mode)
    : Component(allocator, mode)
{
}

void WorldParticleCollider::Reset()
{
    Super::Reset();
    m_BounceFactor = 0.5F;
    m_CollisionEnergyLoss = 0.0F;
    m_CollidesWith = 0xFFFFFFFFu;
    m_SendCollisionMessage = false;
    m_MinKillVelocity = 0.0F;
}

void WorldParticleCollider::UpdateParticles(ParticleEmitter& emitter, float deltaTime)
{
    const float dt = deltaTime;
    const float killSpeedSqr = m_MinKillVelocity * m_MinKillVelocity;
    ParticleSystemInfo& info = emitter.GetInfo();
    const bool world = info.useWorldSpace;
    Matrix4x4f toWorld;
    Matrix4x4f toLocal;
    // These matrices leave out scale, so lengths match in both spaces and the kill speed can be
    // compared with the stored velocity.
    if (!world)
        if (Transform* transform = GetTransformPtr())
        {
            toWorld = transform->GetLocalToWorldMatrixNoScale();
            toLocal = transform->GetWorldToLocalMatrixNoScale();
        }
    const int selfID = GetInstanceID();
    const int emitterID = emitter.GetInstanceID();
    const int ownObjectID = GetGameObjectInstanceID();

    size_t i = 0;
    while (i < emitter.GetParticles().size())
    {
        ParticleArray& particles = emitter.GetParticles();
        Particle& p = particles[i];
        const Vector3f step = p.velocity * dt;
        const Vector3f worldStep = world ? step : toWorld.MultiplyVector3(step);
        const float distance = Magnitude(worldStep);
        // Keeps the division by distance below away from zero; a zero time step skips the whole
        // list this way.
        if (distance < 0.00001F)
        {
            ++i;
            continue;
        }
        const Vector3f worldPosition = world ? p.position : toWorld.MultiplyPoint3(p.position);
        ParticleRayHit hit;
        // The ray starts where the step began and reaches half a size past its end: a step of 0.2
        // with size 0.1 gives 0.25.
        if (!gRaycast(worldPosition - worldStep, worldStep / distance, distance + 0.5F * p.size, m_CollidesWith.m_Bits,
                      hit))
        {
            ++i;
            continue;
        }
        const Vector3f worldVelocity = world ? p.velocity : toWorld.MultiplyVector3(p.velocity);
        const Vector3f bounced = Reflect(worldVelocity * m_BounceFactor, hit.normal);
        // Slightly more than half the size keeps the quad's centre off the surface: size 0.2 puts
        // it 0.102 away.
        const Vector3f placed = hit.point + hit.normal * (0.51F * p.size);
        p.velocity = world ? bounced : toLocal.MultiplyVector3(bounced);
        p.position = world ? placed : toLocal.MultiplyPoint3(placed);

        if (m_SendCollisionMessage)
        {
            // The scripts may destroy the system or change its particles: look again after each.
            auto systemAlive = [&] {
                // Compares addresses only, so neither object is touched if it has been destroyed.
                return Object::IDToPointer(selfID) == this && Object::IDToPointer(emitterID) == &emitter;
            };
            SendCollision(ownObjectID, hit.gameObjectID);
            if (!systemAlive())
                return;
            SendCollision(hit.gameObjectID, ownObjectID);
            if (!systemAlive())
                return;
            if (i >= emitter.GetParticles().size())
                break;
        }
        // Fetched again because scripts may have resized the array, which would leave p dangling.
        ParticleArray& after = emitter.GetParticles();
        Particle& q = after[i];
        q.energy -= m_CollisionEnergyLoss;
        // The negated test also removes a particle whose energy is NaN. With a kill velocity of 0
        // the speed test never succeeds.
        if (!(q.energy > 0.0F) || SqrMagnitude(q.velocity) < killSpeedSqr)
        {
            // The last particle fills the gap and i stays put, so that one is still checked; order
            // is not kept.
            q = after.back();
            after.pop_back();
            continue;
        }
        info.aabb.Encapsulate(q.position);
        ++i;
    }
}
