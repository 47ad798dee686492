// Intermediate renderers: the stored layer and sub-mesh, bounds without a mesh, clearing from an
// index, the pool, and culling with the scene from the shared and the camera's lists.
#include "Tests/Runtime/Camera/Effects/EffectsTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks single renderers built on the stack for the values they store, then heap-allocated ones
// handed to the lists that delete them. The fixture supplies a square split into two sub-meshes
// and a translation matrix, so each expected centre can be read straight from the position passed
// in. Lifetime is checked by comparing the pool's allocation count with a count taken at the start
// of the test. The last test puts both kinds of list through camera culling before emptying them.
class IntermediateRendererTest : public EffectsTest
{
protected:
    // A mesh of two triangle sub-meshes around the origin.
    Mesh& MakeTwoSubMeshMesh()
    {
        Mesh& mesh = MakeObject<Mesh>();
        const Vector3f vertices[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
        mesh.SetVertices(vertices, 4);
        mesh.SetSubMeshCount(2);
        // The two triangles share the diagonal from corner 0 to corner 2, and the valid sub-mesh
        // indices are 0 and 1.
        const UInt32 first[3] = {0, 1, 2};
        const UInt32 second[3] = {0, 2, 3};
        mesh.SetTriangles(first, 3, 0, false);
        mesh.SetTriangles(second, 3, 1, false);
        // The box comes out centred on the origin, so a renderer's world centre equals the
        // translation of its matrix; the bounds checks depend on that.
        mesh.RecalculateBounds();
        return mesh;
    }
    static Matrix4x4f At(const Vector3f& position)
    {
        Matrix4x4f m;
        m.SetTranslate(position);
        return m;
    }
};

TEST_F(IntermediateRendererTest, ALayerOutsideTheRangeIsStoredAsZero)
{
    // Pairs of the layer passed in and the layer stored: 31 is the highest one kept, while 32 and
    // -1 lie just outside on either side.
    const int layers[][2] = {{40, 0}, {32, 0}, {-1, 0}, {31, 31}, {5, 5}};
    for (const auto& layer : layers)
    {
        IntermediateRenderer renderer(Matrix4x4f(), nullptr, PPtr<Talmar::Material>(), layer[0], false, false, 0);
        EXPECT_EQ(layer[1], renderer.GetLayer()) << layer[0];
        // The mask follows the stored layer, not the one passed in: 40 is stored as 0 and gives
        // mask 1.
        EXPECT_EQ(1u << layer[1], renderer.GetLayerMask()) << layer[0];
        EXPECT_EQ(layer[1], renderer.GetSceneNode().layer);
    }
}

TEST_F(IntermediateRendererTest, ASubMeshOutsideTheMeshDrawsSubMeshZero)
{
    Mesh& mesh = MakeTwoSubMeshMesh();
    // Pairs of requested and stored index. With two sub-meshes, 2 is the first index past the end
    // and falls back to 0, while 1 is kept.
    const int cases[][2] = {{5, 0}, {2, 0}, {-3, 0}, {1, 1}};
    for (const auto& c : cases)
    {
        IntermediateRenderer renderer(At(Vector3f(0, 0, 5)), &mesh, PPtr<Talmar::Material>(), 0, true, false, c[0]);
        EXPECT_EQ(c[1], renderer.GetSubMeshIndex()) << c[0];
    }
    IntermediateRenderer renderer(At(Vector3f(0, 0, 5)), &mesh, PPtr<Talmar::Material>(), 0, true, false, 0);
    EXPECT_TRUE(renderer.GetCastShadows());
    EXPECT_FALSE(renderer.GetReceiveShadows());
    EXPECT_EQ(Vector3f(0, 0, 5), renderer.GetSceneNode().worldAABB.GetCenter());
    // The node points at the transform info inside the renderer itself, so that address identifies
    // the renderer in a camera's visible list.
    EXPECT_EQ(&renderer.GetTransformInfo(), renderer.GetSceneNode().transformInfo);
    EXPECT_EQ(1, renderer.GetTransformInfo().transformType);
}

TEST_F(IntermediateRendererTest, WithoutAMeshTheBoundsAreEmptyAndNothingIsDrawn)
{
    IntermediateRenderer renderer(At(Vector3f(3, 0, 0)), nullptr, PPtr<Talmar::Material>(), 0, false, false, 0);
    AABB local;
    renderer.GetLocalAABB(local);
    EXPECT_EQ(Vector3f::zero, local.GetExtent());
    // The box has no size but still sits at the matrix's translation.
    EXPECT_EQ(Vector3f(3, 0, 0), renderer.GetSceneNode().worldAABB.GetCenter());
    m_Device->ClearCalls();
    renderer.Render(0, ShaderChannelBinding());
    EXPECT_TRUE(m_Device->GetCalls().empty());
}

TEST_F(IntermediateRendererTest, ADestroyedMeshIsForgotten)
{
    Mesh& mesh = MakeTwoSubMeshMesh();
    IntermediateRenderer renderer(Matrix4x4f(), &mesh, PPtr<Talmar::Material>(), 0, false, false, 1);
    // The renderer outlives its mesh here, so it has to answer null instead of a pointer to the
    // destroyed object.
    DestroyObject(&mesh);
    EXPECT_EQ(nullptr, renderer.GetMesh());
}

TEST_F(IntermediateRendererTest, ClearingFromAnIndexDeletesOnlyThoseFromThereOn)
{
    // The count is not tied to one list, so the checks are relative to this starting value.
    const int before = IntermediateRenderer::GetPoolAllocationCount();
    IntermediateRenderers list;
    // The layer doubles as a label: after the partial clear, layers 0, 1 and 2 show which entries
    // survived and that their order held.
    for (int i = 0; i < 5; ++i)
        list.Append(new IntermediateRenderer(Matrix4x4f(), nullptr, PPtr<Talmar::Material>(), i, false, false, 0));
    EXPECT_EQ(before + 5, IntermediateRenderer::GetPoolAllocationCount());
    // Deletes the entries at 3 and 4, so five allocations become three.
    list.Clear(3);
    ASSERT_EQ(3u, list.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, list[i]->GetLayer());
    EXPECT_EQ(before + 3, IntermediateRenderer::GetPoolAllocationCount());
    list.Clear(0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(before, IntermediateRenderer::GetPoolAllocationCount());
}

TEST_F(IntermediateRendererTest, TheSharedAndTheCamerasOwnAreCulledLikeRenderersAndClearedAfterwards)
{
    Mesh& mesh = MakeTwoSubMeshMesh();
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    // Stands in the same place as the first camera, so a difference between their visible lists
    // comes from who owns the renderers, not from the view.
    Camera& other = MakeCamera("Other", Vector3f::zero, 1);
    const int before = IntermediateRenderer::GetPoolAllocationCount();
    // In front of the camera (looking down +z), behind it, and one for the camera alone.
    auto* shared = new IntermediateRenderer(At(Vector3f(0, 0, 5)), &mesh, PPtr<Talmar::Material>(), 0, false, false, 0);
    auto* behind = new IntermediateRenderer(At(Vector3f(0, 0, -5)), &mesh, PPtr<Talmar::Material>(), 0, false, false, 0);
    auto* own = new IntermediateRenderer(At(Vector3f(1, 0, 6)), &mesh, PPtr<Talmar::Material>(), 0, false, false, 1);
    // A null camera means the shared list. The lists take over the renderers, so the test never
    // deletes them itself.
    IntermediateRenderers::Add(shared, nullptr);
    IntermediateRenderers::Add(behind, nullptr);
    IntermediateRenderers::Add(own, &camera);

    camera.Cull(camera.GetPosition(), nullptr, false, true);
    const auto& visible = camera.GetVisibleList();
    // The shared one in front and the camera's own; the one at z = -5 is culled.
    EXPECT_EQ(2u, visible.size());
    EXPECT_NE(visible.end(), std::find(visible.begin(), visible.end(), shared->GetSceneNode().transformInfo));
    EXPECT_NE(visible.end(), std::find(visible.begin(), visible.end(), own->GetSceneNode().transformInfo));
    other.Cull(other.GetPosition(), nullptr, false, true);
    EXPECT_EQ(1u, other.GetVisibleList().size()) << "the camera's own are its alone";

    // Frees only the camera's own renderer, leaving the two shared ones. The visible one and the
    // culled one both stay allocated until the scene's lists are cleared.
    camera.GetIntermediateRenderers().Clear(0);
    EXPECT_EQ(before + 2, IntermediateRenderer::GetPoolAllocationCount());
    Talmar::GetScene().ClearIntermediateRenderers();
    EXPECT_EQ(before, IntermediateRenderer::GetPoolAllocationCount());
}
} // namespace
