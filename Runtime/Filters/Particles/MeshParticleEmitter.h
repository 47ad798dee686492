// MeshParticleEmitter (class 87): particles start on the vertices, or on the triangle surface, of a
// mesh, and can be pushed along its normals. The mesh filter beside it hands it its mesh.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"

class Mesh;

class MeshParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(MeshParticleEmitter, ParticleEmitter)
    DECLARE_OBJECT_SERIALIZE(MeshParticleEmitter)
public:
    MeshParticleEmitter(BaseAllocator* allocator, ObjectCreationMode mode);

    // Registers with the mesh filter, which pushes its mesh into the emitter.
    static void InitializeClass();
    static void CleanupClass() {}

    void Reset() override;

    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    PPtr<Mesh> GetMesh() const { return m_Mesh; }
    int GetVertexIndex() const { return m_VertexIndex; }

    bool m_InterpolateTriangles = false;
    bool m_Systematic = false;
    float m_MinNormalVelocity = 0.0F;
    float m_MaxNormalVelocity = 0.0F;

protected:
    // Nothing is filled without a mesh, a sub-mesh 0 with indices, 16-bit indices ("Mesh particle
    // emitter requires 16 bit index buffers. Please use a mesh with fewer vertices.") and a source to
    // start from.
    bool SetupParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                        int firstIndex) override;

private:
    PPtr<Mesh> m_Mesh;
    int m_VertexIndex = 0;
};

template <class TransferFunction> void MeshParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_InterpolateTriangles, "m_InterpolateTriangles");
    transfer.Transfer(m_Systematic, "m_Systematic");
    transfer.Align();
    transfer.Transfer(m_MinNormalVelocity, "m_MinNormalVelocity");
    transfer.Transfer(m_MaxNormalVelocity, "m_MaxNormalVelocity");
    transfer.Transfer(m_Mesh, "m_Mesh");
}
