// The mesh emitter: systematic and random vertices, strip and list triangles, normal pushes, scale,
// and meshes it cannot emit from.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Particles/MeshParticleEmitter.h"
#include "Tests/Runtime/Filters/Particles/ParticleTestSupport.h"

namespace
{
// Checks which points of a small mesh become particle positions, and how normals and the
// transform's scale affect the particles. SetUp puts a mesh filter and an emitter on one game
// object; MakeMesh builds a mesh and gives it to the filter, through which the emitter gets it. A
// test then sets the emitter's mode, calls EmitFromScript and compares the particles with the mesh
// data.
class MeshParticleEmitterTest : public ParticleTest
{
protected:
    void SetUp() override
    {
        ParticleTest::SetUp();
        Talmar::GameObject& go = MakeObject("Emitter", {"MeshFilter", "MeshParticleEmitter"});
        emitter = &Get<MeshParticleEmitter>(go);
        // Equal limits leave nothing random in the particles' life.
        emitter->minEnergy = emitter->maxEnergy = 1.0F;
        filter = &Get<MeshFilter>(go);
    }
    // Vertices (-5, 0, 0), (0, 0, 0), (1, 0, 0), (0, 1, 0) with normals +z, and one sub-mesh.
    Mesh& MakeMesh(const std::vector<UInt32>& indices, bool strip, bool normals = true)
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        // Vertex 0 is the only one with a negative x, so a particle drawn from a triangle that
        // uses it can be told apart. The other three form a right triangle at the origin.
        const Vector3f positions[4] = {Vector3f(-5, 0, 0), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
        const Vector3f up[4] = {Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1), Vector3f(0, 0, 1)};
        EXPECT_TRUE(mesh->SetVertices(positions, 4));
        if (normals)
        {
            EXPECT_TRUE(mesh->SetNormals(up, 4));
        }
        EXPECT_TRUE(mesh->SetSubMeshCount(1));
        // An empty list leaves the sub-mesh in place without indices, the case one of the tests
        // needs.
        if (!indices.empty())
        {
            EXPECT_TRUE(mesh->SetTriangles(indices.data(), static_cast<int>(indices.size()), 0, strip));
        }
        // Calling MakeMesh again replaces the filter's mesh, so one test can try several meshes on
        // the same emitter.
        filter->SetSharedMesh(mesh);
        return *mesh;
    }
    MeshParticleEmitter* emitter = nullptr;
    MeshFilter* filter = nullptr;
};

TEST_F(MeshParticleEmitterTest, TheMeshFilterHandsItsMeshToTheEmitter)
{
    Mesh& mesh = MakeMesh({0, 1, 2}, false);
    EXPECT_EQ(&mesh, static_cast<Mesh*>(emitter->GetMesh()));
}

TEST_F(MeshParticleEmitterTest, ASystematicEmitterWalksTheVerticesAcrossEmissions)
{
    Mesh& mesh = MakeMesh({0, 1, 2, 1, 2, 3}, false);
    emitter->m_Systematic = true;
    emitter->EmitFromScript(6);
    ASSERT_EQ(6, emitter->GetParticleCount());
    // There are four vertices, so the walk wraps to 0 after 3. It follows the vertex array and not
    // the index list, which would give 0, 1, 2, 1, 2, 3.
    const int expected[6] = {0, 1, 2, 3, 0, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mesh.GetVertices()[static_cast<size_t>(expected[i])], emitter->GetParticles()[static_cast<size_t>(i)].position)
            << i;
    emitter->EmitFromScript(1);
    // The seventh particle takes vertex 2, so the position in the walk is kept between calls.
    EXPECT_EQ(mesh.GetVertices()[2], emitter->GetParticles().back().position);
}

TEST_F(MeshParticleEmitterTest, AStripEmitsOnlyFromItsNonDegenerateTriangle)
{
    // Five strip indices make three overlapping triangles: (0, 1, 1), (1, 1, 2) and (1, 2, 3).
    // Only the last has three different corners.
    MakeMesh({0, 1, 1, 2, 3}, true);
    emitter->m_InterpolateTriangles = true;
    emitter->EmitFromScript(200);
    ASSERT_EQ(200, emitter->GetParticleCount());
    // Triangle (1, 2, 3) is the unit corner triangle; (0, 1, 1) and (1, 1, 2) would reach x < 0.
    for (const Particle& p : emitter->GetParticles())
    {
        EXPECT_GE(p.position.x, -1e-6F);
        EXPECT_GE(p.position.y, -1e-6F);
        // The long side from (1, 0) to (0, 1) is the line x + y = 1; the tolerances allow for
        // rounding in the interpolation.
        EXPECT_LE(p.position.x + p.position.y, 1.0F + 1e-5F);
    }
}

TEST_F(MeshParticleEmitterTest, MeshesWithoutAUsableSourceEmitNothing)
{
    emitter->EmitFromScript(3); // no mesh yet
    EXPECT_EQ(0, emitter->GetParticleCount());
    // The triangles are (0, 1, 1), (1, 1, 2) and (1, 2, 2). None is usable, so a search for a good
    // one has to end without a result.
    MakeMesh({0, 1, 1, 2, 2}, true); // a strip of degenerate triangles only
    emitter->m_InterpolateTriangles = true;
    emitter->EmitFromScript(3);
    EXPECT_EQ(0, emitter->GetParticleCount());
    MakeMesh({}, false); // no indices
    // Even in vertex mode, where the four vertices could serve as sources, a mesh without indices
    // emits nothing.
    emitter->m_InterpolateTriangles = false;
    emitter->EmitFromScript(3);
    EXPECT_EQ(0, emitter->GetParticleCount());
}

TEST_F(MeshParticleEmitterTest, NormalsPushAlongTheSurfaceOnlyWhenTheMeshHasThem)
{
    MakeMesh({0, 1, 2}, false);
    // Equal limits fix the push at 3 along the normal +z, which gives the velocity (0, 0, 3).
    emitter->m_MinNormalVelocity = emitter->m_MaxNormalVelocity = 3.0F;
    emitter->EmitFromScript(5);
    for (const Particle& p : emitter->GetParticles())
        EXPECT_NEAR(0.0F, Magnitude(Vector3f(0, 0, 3) - p.velocity), 1e-5F);
    // Removes the pushed particles, so that the loop below sees only those from the mesh without
    // normals.
    emitter->ClearParticles();
    MakeMesh({0, 1, 2}, false, false);
    emitter->EmitFromScript(5);
    for (const Particle& p : emitter->GetParticles())
        EXPECT_EQ(Vector3f::zero, p.velocity);
}

TEST_F(MeshParticleEmitterTest, AScaledTransformScalesTheSourcePositions)
{
    Mesh& mesh = MakeMesh({0, 1, 2}, false);
    emitter->m_Systematic = true;
    emitter->GetTransformPtr()->SetLocalScale(Vector3f(2, 3, 4));
    emitter->EmitFromScript(4);
    ASSERT_EQ(4, emitter->GetParticleCount());
    // Vertex 0 at (-5, 0, 0) becomes (-10, 0, 0), and vertex 3 at (0, 1, 0) becomes (0, 3, 0).
    EXPECT_EQ(Scale(mesh.GetVertices()[0], Vector3f(2, 3, 4)), emitter->GetParticles()[0].position);
    EXPECT_EQ(Scale(mesh.GetVertices()[3], Vector3f(2, 3, 4)), emitter->GetParticles()[3].position);
}
} // namespace
