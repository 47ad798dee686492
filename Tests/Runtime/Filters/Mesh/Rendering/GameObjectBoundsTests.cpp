// Game object bounds: the renderer when it is visible, else the filter's mesh, else nothing.
#include "Tests/Runtime/Filters/Mesh/Rendering/MeshRenderingTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/Rendering/GameObjectBounds.h"
#include "Runtime/GameCode/GameObjectUtility.h"

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class GameObjectBoundsTest : public MeshRenderingTest
{
};

TEST_F(GameObjectBoundsTest, AHiddenRendererFallsBackToItsFiltersMeshAndADisabledOneStillAnswers)
{
    Mesh& drawn = MakeSubMeshes(14, {{0, 1, 2}, {7, 8, 9}}, {false, false});
    MeshRenderer& renderer = MakeRenderer("Measured", &drawn, Vector3f(5, 0, 0), 1);
    renderer.SetSubsetIndex(0, 1); // the renderer's own bounds: sub-mesh 1 only
    Talmar::GameObject& go = renderer.GetGameObject();
    AABB own;
    renderer.GetLocalAABB(own);
    // The two boxes must differ, or the checks below could not tell which of them answered.
    ASSERT_NE(own.GetMax(), drawn.GetBounds().GetMax());

    AABB box;
    renderer.SetEnabled(false);
    EXPECT_TRUE(CalculateLocalAABB(go, box));
    EXPECT_EQ(box.GetMax(), own.GetMax()) << "m_Enabled is not consulted";

    // Once the renderer is not visible, the box covers the whole mesh, including the sub-mesh that
    // the renderer does not draw.
    renderer.SetVisible(false);
    EXPECT_TRUE(CalculateLocalAABB(go, box));
    EXPECT_EQ(box.GetMax(), drawn.GetBounds().GetMax());
    EXPECT_TRUE(CalculateWorldAABB(go, box));
    EXPECT_EQ(box.GetCenter(), drawn.GetBounds().GetCenter() + Vector3f(5, 0, 0));
}

TEST_F(GameObjectBoundsTest, AGameObjectWithNothingToMeasureAnswersAZeroBox)
{
    Talmar::GameObject& go = CreateGameObject("Bare", "Transform", nullptr);
    go.QueryComponent<Transform>()->SetPosition(Vector3f(3, 4, 5));
    // The box starts non-zero, so the zero extent below proves that a failed call still overwrites
    // it.
    AABB box(Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    EXPECT_FALSE(CalculateLocalAABB(go, box));
    EXPECT_EQ(box.GetExtent(), Vector3f::zero);
    EXPECT_FALSE(CalculateWorldAABB(go, box));
    // The centre is the world origin and not the object's position at (3, 4, 5).
    EXPECT_EQ(GetWorldAABB(go).GetCenter(), Vector3f::zero);
    // A filter without a mesh measures nothing either.
    AddComponent<MeshFilter>(go);
    EXPECT_FALSE(CalculateLocalAABB(go, box));
}
