// ParticleEmitter (class 88, abstract): owns a particle system's live particles and creates new ones;
// its subclasses give the shape particles start from. Once a frame every active emitter emits, has its
// animator and collider work on the particles, and marks its renderer for the update pass.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Utilities/LinkedList.h"

class Rand;

class ParticleEmitter : public Talmar::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(ParticleEmitter, Component)
    DECLARE_OBJECT_SERIALIZE(ParticleEmitter)
public:
    ParticleEmitter(BaseAllocator* allocator, ObjectCreationMode mode);
    ~ParticleEmitter() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    // ---- Object and component slots.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // ---- The frame step.
    // Steps every emitter on the global list with the frame's delta time.
    static void UpdateAllParticleSystems();
    // One emitter's step: emission, animation, collision, the renderer's refresh.
    void UpdateParticleSystem(float deltaTime);

    // ---- Emission.
    // Adds up to count particles (nothing for count <= 0) and has the subclass set them up.
    void Emit(int count, float inverseDeltaTime);
    // A script's burst: the emitter position is reset and the particles carry no emitter velocity.
    void EmitFromScript(int count);
    // Appends one particle with exactly these values; refused when the system is full.
    void EmitParticle(const Vector3f& position, const Vector3f& velocity, float size, float energy,
                      ColorRGBA32 color, float rotationDegrees, float angularVelocityDegrees);
    void ClearParticles();
    // Replaces the particles from script-side records; more than the limit logs
    // "You are assigning more than %d particles" and keeps the first 16,250.
    void SetParticles(const ScriptParticle* particles, int count);
    // Copies count particles from first; out of range logs "Reading out of bounds particles".
    void ReadParticles(ScriptParticle* out, int first, int count) const;

    // ---- Settings and state.
    bool GetEmit() const { return m_Emit; }
    void SetEmit(bool emit);
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    void ResetEmitterPos();
    // Links the emitter into (active) or out of the global list.
    void UpdateManagerState(bool active);
    bool IsInEmitterList() const { return m_EmittersNode.IsInList(); }

    ParticleArray& GetParticles() { return m_Particles; }
    const ParticleArray& GetParticles() const { return m_Particles; }
    int GetParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const ParticleSystemInfo& GetInfo() const { return m_PrivateInfo; }
    ParticleSystemInfo& GetInfo() { return m_PrivateInfo; }
    float GetEmissionFrac() const { return m_EmissionFrac; }

    // Serialized settings, named as stored.
    bool m_Enabled = true;
    bool m_Emit = true;
    float minSize = 0.1F, maxSize = 0.1F;
    float minEnergy = 3.0F, maxEnergy = 3.0F;
    float minEmission = 50.0F, maxEmission = 50.0F;
    Vector3f worldVelocity = Vector3f::zero;
    Vector3f localVelocity = Vector3f::zero;
    Vector3f rndVelocity = Vector3f::zero;
    float emitterVelocityScale = 0.05F;
    Vector3f tangentVelocity = Vector3f::zero;
    float angularVelocity = 0.0F;
    float rndAngularVelocity = 0.0F;
    bool rndRotation = false;
    bool m_UseWorldSpace = true;
    bool m_OneShot = false;

protected:
    // Fills the records from firstIndex to the end of the array and adds their positions to the bounds;
    // false when it filled none (no usable source): the new records are dropped again.
    virtual bool SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                                int firstIndex) = 0;
    // startEnergy from the energy range (clamped to 0..1e20); energy = startEnergy + deltaTime + 0.001.
    void InitParticleEnergy(Rand& rand, Particle& particle, float deltaTime) const;
    // A start point on the emitter's path this frame: P + v * RangedRandom(0, deltaTime) + (Q - P) *
    // GetFloat(), P and Q the previous and current emitter positions.
    Vector3f DrawPathPosition(Rand& rand, const Vector3f& velocity, float deltaTime) const;
    // The draws every subclass makes last, in this order: R x a random point in the rndVelocity
    // ellipsoid added to the velocity, the rotation (when random), the angular velocity and the size;
    // the velocity is stored and the colour set to opaque white.
    void FinishParticle(Rand& rand, Particle& particle, Vector3f velocity, const Matrix3x3f& rotation) const;

    Vector3f m_EmitterPos = Vector3f::zero;
    Vector3f m_PrevEmitterPos = Vector3f::zero;
    ParticleSystemInfo m_PrivateInfo;

private:
    void TimedEmit(float deltaTime);
    void CalcOffsets(Vector3f& velocity, Matrix3x3f& rotation, float inverseDeltaTime);

    ParticleArray m_Particles;
    float m_EmissionFrac = 0.0F;
    bool m_FirstFrame = true;
    ListNode<ParticleEmitter> m_EmittersNode;
};

template <class TransferFunction> void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    const TransferMetaFlags shown = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask);
    transfer.Transfer(m_Emit, "m_Emit", shown);
    transfer.Align();
    transfer.Transfer(minSize, "minSize", shown);
    transfer.Transfer(maxSize, "maxSize", shown);
    transfer.Transfer(minEnergy, "minEnergy", shown);
    transfer.Transfer(maxEnergy, "maxEnergy", shown);
    transfer.Transfer(minEmission, "minEmission", shown);
    transfer.Transfer(maxEmission, "maxEmission", shown);
    transfer.Transfer(worldVelocity, "worldVelocity", shown);
    transfer.Transfer(localVelocity, "localVelocity", shown);
    transfer.Transfer(rndVelocity, "rndVelocity", shown);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", shown);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", shown);
    transfer.Transfer(rndRotation, "rndRotation", shown);
    transfer.Transfer(m_UseWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}
