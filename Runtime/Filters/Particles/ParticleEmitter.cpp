// ParticleEmitter: the global emitter list and frame step, timed and scripted emission, particle
// records to and from scripts, and the stored form.
#include "Runtime/Filters/Particles/ParticleEmitter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

// Keeps the active emitters on one global list and steps them once a frame. A step refreshes the
// shared ParticleSystemInfo, emits, then lets the animator, the collider and the renderer beside
// the emitter work on the same particle array, in that order. Timed and scripted bursts meet in
// Emit, which grows the array and has the subclass fill the new records through SetupParticles,
// with the helpers here for energy, path position and the last random draws. The previous and
// current emitter positions give moving emitters their path and inherited velocity, so they are
// reset wherever a jump must not count as movement.
IMPLEMENT_CLASS(ParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(ParticleEmitter)

namespace
{
const float kPI = 3.1415927F;
const float kMaxEnergy = 1e20F;

List<ParticleEmitter>& EmitterList()
{
    // A function-local static is built on first use, so the list exists whenever the first emitter
    // links itself.
    static List<ParticleEmitter> list;
    return list;
}

// Scripts speak degrees and particles hold radians: 90 becomes about 1.5708, and the function
// below turns it back.
float ScriptDegreesToRadians(float degrees) { return degrees / 360.0F * 2.0F * kPI; }
float RadiansToScriptDegrees(float radians) { return radians * 0.5F / kPI * 360.0F; }
// A negative energy, or one that is not a number, fails the comparison and becomes 0.
float ClampEnergy(float energy) { return energy > 0.0F ? std::min(energy, kMaxEnergy) : 0.0F; }

float FrameDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0F;
}
} // namespace

ParticleEmitter::ParticleEmitter(BaseAllocator* allocator, ObjectCreationMode mode)
    : Component(allocator, mode), m_EmittersNode(this)
{
}

// The list node is a member, so it must be unlinked before its memory goes.
ParticleEmitter::~ParticleEmitter() { m_EmittersNode.RemoveFromList(); }

void ParticleEmitter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (IsActive())
        ResetEmitterPos();
    // A one-shot emitter bursts only while it has no particles, so clearing them lets it fire
    // again after a load.
    if (m_OneShot)
        ClearParticles();
    UpdateManagerState(IsActive());
}

void ParticleEmitter::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    // Forgetting past emission keeps a reactivated system from being taken for a spent one before
    // it has emitted again.
    m_PrivateInfo.hadEverEmitted = false;
    UpdateManagerState(false);
}

void ParticleEmitter::UpdateManagerState(bool active)
{
    // Being in the wanted state already is a no-op, so callers may ask for the same state
    // repeatedly without linking the node twice.
    if (active == m_EmittersNode.IsInList())
        return;
    if (active)
        EmitterList().push_back(m_EmittersNode);
    else
        m_EmittersNode.RemoveFromList();
}

void ParticleEmitter::UpdateAllParticleSystems()
{
    // Scripts hearing "OnParticleCollision" run inside a step and may destroy any emitter, so the
    // walk goes over the emitters' instance IDs and looks each one up again.
    static std::vector<int> ids;
    ids.clear();
    for (ListNode<ParticleEmitter>& node : EmitterList())
        ids.push_back(node.GetData()->GetInstanceID());
    const float deltaTime = FrameDeltaTime();
    for (int id : ids)
    {
        ParticleEmitter* emitter = dynamic_pptr_cast<ParticleEmitter>(Object::IDToPointer(id));
        // An emitter unlinked earlier in this walk is skipped, and one linked during it waits for
        // the next frame.
        if (emitter != nullptr && emitter->IsInEmitterList())
            emitter->UpdateParticleSystem(deltaTime);
    }
}

void ParticleEmitter::UpdateParticleSystem(float deltaTime)
{
    if (!IsActive() || !m_Enabled)
        return;
    // The info must be current before the animator is asked about autodestruction. grownMaxSize
    // starts at the plain maximum, which stands when there is no animator or it returns early.
    m_PrivateInfo.emitterMaxSize = maxSize;
    m_PrivateInfo.grownMaxSize = maxSize;
    m_PrivateInfo.maxEnergy = ClampEnergy(maxEnergy);
    m_PrivateInfo.useWorldSpace = m_UseWorldSpace;
    m_PrivateInfo.isEmitting = m_Emit;
    if (m_Emit)
        m_PrivateInfo.hadEverEmitted = true;

    ParticleAnimator* animator = QueryComponent<ParticleAnimator>();
    if (m_Emit)
    {
        // A spent one-shot system that is about to destroy itself must not burst again first.
        const bool spentOneShot =
            animator != nullptr && m_OneShot && m_Particles.empty() && animator->WillAutoDestruct(m_PrivateInfo);
        // While m_Emit is on, WillAutoDestruct can only be true in state 2, after the animator has
        // seen live particles. Skipping the burst leaves the array empty, and the animator's
        // update below then destroys the object.
        if (!spentOneShot)
            TimedEmit(deltaTime);
    }
    if (animator != nullptr)
        animator->Update(m_Particles, m_PrivateInfo, deltaTime);

    // The ID is taken before the collider runs, because afterwards no member of this emitter may
    // be read until the lookup has shown it still exists.
    const int selfID = GetInstanceID();
    if (WorldParticleCollider* collider = QueryComponent<WorldParticleCollider>())
    {
        collider->UpdateParticles(*this, deltaTime);
        // Collision messages may have destroyed the emitter.
        if (Object::IDToPointer(selfID) != this)
            return;
    }
    if (ParticleRenderer* renderer = QueryComponent<ParticleRenderer>())
        renderer->SetDirty(true);
}

void ParticleEmitter::TimedEmit(float deltaTime)
{
    // Stored settings may be negative (or not numbers): the reserve is never below 0.
    float target, bias;
    if (m_OneShot)
    {
        target = maxEmission;
        bias = 0.5F;
    }
    else
    {
        // Continuous emission needs room for all particles alive at once: 50 a second living 3
        // seconds make 150. A one-shot needs only its largest burst.
        target = maxEmission * maxEnergy;
        bias = 0.99999994F;
    }
    target = target > 0.0F ? std::min(target, static_cast<float>(kMaxParticleCount)) : 0.0F;
    const size_t capacity = static_cast<size_t>(target + bias);
    if (m_Particles.capacity() < capacity)
        m_Particles.reserve(capacity);

    float rate = RangedRandom(GetEmissionRand(), minEmission, maxEmission);
    // A negative rate emits nothing, as does one that is not a number.
    rate = rate > 0.0F ? std::min(rate, static_cast<float>(capacity)) : 0.0F;

    int count = 0;
    if (m_OneShot)
        count = m_Particles.empty() ? static_cast<int>(rate + 0.5F) : 0;
    else
    {
        // The part below one particle is carried over: at 50 a second and steps of 0.016, the
        // first total is 0.8 and emits none, the second is 1.6 and emits one, leaving 0.6.
        const float total = rate * deltaTime + m_EmissionFrac;
        count = static_cast<int>(total);
        m_EmissionFrac = total - static_cast<float>(count);
    }
    // Timed emission stays within the reserved capacity. The fraction was stored before this cut,
    // so particles dropped here are not made up later.
    const int room = static_cast<int>(m_Particles.capacity()) - static_cast<int>(m_Particles.size());
    count = std::min(count, room);

    if (m_UseWorldSpace)
    {
        // The positions move on even when nothing is emitted, so that the next emission spreads
        // over one frame's path only.
        m_PrevEmitterPos = m_EmitterPos;
        if (Transform* transform = GetTransformPtr())
            m_EmitterPos = transform->GetPosition();
    }
    else
        m_EmitterPos = m_PrevEmitterPos = Vector3f::zero;

    // A step close to zero would make the inverse huge and fling particles away, so 1 is used
    // instead.
    if (count > 0)
        Emit(count, deltaTime > 0.00001F ? 1.0F / deltaTime : 1.0F);
}

void ParticleEmitter::Emit(int count, float inverseDeltaTime)
{
    if (count <= 0)
        return;
    // The stored position may not belong to this emitter's current place before the first
    // emission; resetting it avoids a streak from there.
    if (m_FirstFrame)
    {
        ResetEmitterPos();
        m_FirstFrame = false;
    }
    const int live = static_cast<int>(m_Particles.size());
    // The sum is made in 64 bits so that a huge script count cannot overflow. With 16,200 alive
    // and a limit of 16,250, a request for 100 adds 50.
    const int newCount = static_cast<int>(std::min<long long>(static_cast<long long>(live) + count, kMaxParticleCount));
    if (newCount <= live)
        return;
    m_Particles.resize(static_cast<size_t>(newCount), Particle{});
    Vector3f velocity;
    Matrix3x3f rotation;
    CalcOffsets(velocity, rotation, inverseDeltaTime);
    if (!SetupParticles(m_Particles, velocity, rotation, live))
        m_Particles.resize(static_cast<size_t>(live));
}

void ParticleEmitter::EmitFromScript(int count)
{
    // With both positions equal and an inverse time of 0, the emitter's own movement adds nothing
    // to the velocity.
    ResetEmitterPos();
    Emit(count, 0.0F);
}

void ParticleEmitter::CalcOffsets(Vector3f& velocity, Matrix3x3f& rotation, float inverseDeltaTime)
{
    Transform* transform = GetTransformPtr();
    if (m_UseWorldSpace)
    {
        rotation.SetIdentity();
        if (transform != nullptr)
        {
            m_EmitterPos = transform->GetPosition();
            QuaternionToMatrix(transform->GetRotation(), rotation);
        }
        // An emitter that moved 0.1 in 0.02 seconds travels at 5 a second; with a scale of 0.05
        // its particles inherit 0.25.
        velocity = rotation.MultiplyVector3(localVelocity) + worldVelocity +
                   (m_EmitterPos - m_PrevEmitterPos) * inverseDeltaTime * emitterVelocityScale;
    }
    else
    {
        // Local particles are turned by the transform when drawn, so the rotation stays identity
        // and only the world velocity is brought into local space.
        rotation.SetIdentity();
        velocity = localVelocity +
                   (transform != nullptr ? transform->InverseTransformDirection(worldVelocity) : worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(Rand& rand, Particle& particle, float deltaTime) const
{
    particle.startEnergy = ClampEnergy(RangedRandom(rand, minEnergy, maxEnergy));
    // The surplus outlasts the animator's subtraction in the same frame: with startEnergy 3 and a
    // step of 0.02, energy starts at 3.021 and is 3.001 after it. Even a startEnergy of 0 survives
    // that first step.
    particle.energy = particle.startEnergy + deltaTime + 0.001F;
}

Vector3f ParticleEmitter::DrawPathPosition(Rand& rand, const Vector3f& velocity, float deltaTime) const
{
    // Separate statements fix the order of the two draws, which operands of one expression would
    // leave open.
    const float flight = RangedRandom(rand, 0.0F, deltaTime);
    const float along = rand.GetFloat();
    return m_PrevEmitterPos + velocity * flight + (m_EmitterPos - m_PrevEmitterPos) * along;
}

void ParticleEmitter::FinishParticle(Rand& rand, Particle& particle, Vector3f velocity,
                                     const Matrix3x3f& rotation) const
{
    velocity += rotation.MultiplyVector3(RandomPointInsideEllipsoid(rand, rndVelocity));
    particle.velocity = velocity;
    // No number is drawn when random rotation is off, so switching it shifts every later draw from
    // the shared generator.
    particle.rotation = rndRotation ? RangedRandom(rand, 0.0F, 6.2831855F) : 0.0F;
    particle.angularVelocity =
        ScriptDegreesToRadians(angularVelocity + RangedRandom(rand, -rndAngularVelocity, rndAngularVelocity));
    particle.color = ColorRGBA32(255, 255, 255, 255);
    particle.size = RangedRandom(rand, minSize, maxSize);
}

void ParticleEmitter::EmitParticle(const Vector3f& position, const Vector3f& velocity, float size, float energy,
                                   ColorRGBA32 color, float rotationDegrees, float angularVelocityDegrees)
{
    if (static_cast<int>(m_Particles.size()) >= kMaxParticleCount)
        return;
    Particle p;
    p.position = position;
    p.velocity = velocity;
    p.size = size;
    p.rotation = ScriptDegreesToRadians(rotationDegrees);
    p.angularVelocity = ScriptDegreesToRadians(angularVelocityDegrees);
    p.energy = p.startEnergy = energy;
    p.color = color;
    m_Particles.push_back(p);
    // The box is widened at once, so the particle is covered before the next step rebuilds the
    // bounds.
    m_PrivateInfo.aabb.Encapsulate(position);
    UpdateManagerState(IsActive());
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    UpdateManagerState(IsActive());
}

void ParticleEmitter::SetParticles(const ScriptParticle* particles, int count)
{
    if (count > kMaxParticleCount)
    {
        ErrorString(FormatString("You are assigning more than %d particles", kMaxParticleCount));
        count = kMaxParticleCount;
    }
    count = std::max(count, 0);
    m_PrivateInfo.aabb.MakeEmpty();
    m_Particles.resize(static_cast<size_t>(count));
    size_t kept = 0;
    for (int i = 0; i < count; ++i)
    {
        const ScriptParticle& in = particles[i];
        // Records are packed as they are read: kept advances only past positive energy, so a dead
        // record is overwritten by the next one. Energies 2, 0 and 1 leave the first and third.
        Particle& out = m_Particles[kept];
        out.position = in.position;
        m_PrivateInfo.aabb.Encapsulate(in.position);
        out.velocity = in.velocity;
        out.size = in.size;
        out.rotation = ScriptDegreesToRadians(in.rotation);
        out.angularVelocity = ScriptDegreesToRadians(in.angularVelocity);
        out.energy = in.energy;
        // Never letting startEnergy fall below energy keeps the life fraction at 1 or less.
        out.startEnergy = std::max(in.startEnergy, in.energy);
        out.color = ColorRGBA32::FromColorRGBAf(in.color);
        if (in.energy > 0.0F)
            ++kept;
    }
    m_Particles.resize(kept);
}

void ParticleEmitter::ReadParticles(ScriptParticle* out, int first, int count) const
{
    // The 64-bit sum cannot overflow. A request that runs past the end is refused whole: with 10
    // particles, first 8 and count 3 end at 11 and copy nothing.
    const long long end = static_cast<long long>(first) + count;
    if (first < 0 || count < 0 || end > static_cast<long long>(m_Particles.size()))
    {
        ErrorString("Reading out of bounds particles");
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const Particle& in = m_Particles[static_cast<size_t>(first + i)];
        ScriptParticle& o = out[i];
        o.position = in.position;
        o.velocity = in.velocity;
        o.size = in.size;
        o.rotation = RadiansToScriptDegrees(in.rotation);
        o.angularVelocity = RadiansToScriptDegrees(in.angularVelocity);
        o.energy = in.energy;
        o.startEnergy = in.startEnergy;
        o.color = ColorRGBAf(in.color.r / 255.0F, in.color.g / 255.0F, in.color.b / 255.0F, in.color.a / 255.0F);
    }
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (emit == m_Emit)
        return;
    m_Emit = emit;
    UpdateManagerState(IsActive());
    // The position is not tracked while emission is off, so without this the distance moved
    // meanwhile would count as one frame's path.
    if (emit)
        ResetEmitterPos();
}

void ParticleEmitter::ResetEmitterPos()
{
    Transform* transform = m_UseWorldSpace ? GetTransformPtr() : nullptr;
    // Local particles are relative to the transform, so their emitter sits at the origin.
    m_EmitterPos = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
    m_PrevEmitterPos = m_EmitterPos;
}
