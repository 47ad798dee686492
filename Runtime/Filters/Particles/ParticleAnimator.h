// ParticleAnimator (class 12): ages, colours, pushes, moves, grows and turns the particles of the
// emitter beside it, rebuilds their bounds, and can destroy its game object once the system is spent.
// The emitter calls it from its frame step.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Misc/AutodestructFlag.h"
#include "Runtime/Filters/Particles/ParticleStruct.h"

class ParticleAnimator : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(ParticleAnimator, Component)
    DECLARE_OBJECT_SERIALIZE(ParticleAnimator)
public:
    ParticleAnimator(BaseAllocator* allocator, ObjectCreationMode mode);

    static void InitializeClass() {}
    static void CleanupClass() {}

    // One step over the emitter's particles.
    void Update(ParticleArray& particles, ParticleSystemInfo& info, float deltaTime);
    // Whether an empty system destroys the game object in this step.
    bool WillAutoDestruct(const ParticleSystemInfo& info) const;

    void SetColorAnimation(const ColorRGBAf colors[5]);
    void GetColorAnimation(ColorRGBAf colors[5]) const;
    bool GetAutodestruct() const { return m_AutodestructState != 0; }
    void SetAutodestruct(bool on) { m_AutodestructState = on ? 1 : 0; }
    int GetAutodestructState() const { return m_AutodestructState; }

    bool m_DoesAnimateColor = true;
    ColorRGBA32 m_ColorAnimation[5];
    Vector3f m_WorldRotationAxis = Vector3f::zero;
    Vector3f m_LocalRotationAxis = Vector3f::zero;
    float m_SizeGrow = 0.0F;
    Vector3f m_RndForce = Vector3f::zero;
    Vector3f m_Force = Vector3f::zero;
    float m_Damping = 1.0F;
    bool m_StopSimulation = false;

private:
    int m_AutodestructState = 0;
};

template <class TransferFunction> void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags shown = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_DoesAnimateColor, "Does Animate Color?");
    transfer.Align();
    transfer.Transfer(m_ColorAnimation[0], "colorAnimation[0]", shown);
    transfer.Transfer(m_ColorAnimation[1], "colorAnimation[1]", shown);
    transfer.Transfer(m_ColorAnimation[2], "colorAnimation[2]", shown);
    transfer.Transfer(m_ColorAnimation[3], "colorAnimation[3]", shown);
    transfer.Transfer(m_ColorAnimation[4], "colorAnimation[4]", shown);
    transfer.Transfer(m_WorldRotationAxis, "worldRotationAxis");
    transfer.Transfer(m_LocalRotationAxis, "localRotationAxis");
    transfer.Transfer(m_SizeGrow, "sizeGrow", shown);
    transfer.Transfer(m_RndForce, "rndForce", shown);
    transfer.Transfer(m_Force, "force", shown);
    transfer.Transfer(m_Damping, "damping", shown);
    transfer.Transfer(m_StopSimulation, "stopSimulation", kHideInEditorMask);
    TransferAutodestructFlag(transfer, m_AutodestructState, "autodestruct");
}
