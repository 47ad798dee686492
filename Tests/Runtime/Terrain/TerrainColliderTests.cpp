// TerrainCollider over real Bullet: the height-field shape and where it stands, the tree capsules,
// the life of its shapes with the terrain data, and rays through the physics scene against the
// heightmap.
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxHeightField.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxScene.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cmath>

namespace
{
// Builds terrain colliders in a live physics scene and compares their shapes, actor counts and ray
// hits with the terrain data they came from. MakeCollider joins a collider to its data, while
// Prefab and AddTree describe the trees. Trees have to be in the data before the collider receives
// it, because AddTree writes straight into the instance list and tells no collider. Actor counts
// are compared with a count taken earlier in the same scene, so the tests depend on shapes being
// released as exactly as they are made.
class TerrainColliderTest : public TerrainTest
{
protected:
    TerrainCollider& MakeCollider(TerrainData* data, const Vector3f& p = Vector3f(0, 0, 0), bool trees = true)
    {
        Talmar::GameObject& go = MakeObject("terrain", p);
        // The object is inactive while the component is added and the tree flag set, and the data
        // comes last, so the first shapes built already follow the flag.
        go.Deactivate();
        TerrainCollider& collider = *AddComponent<TerrainCollider>(go);
        collider.SetCreateTreeColliders(trees);
        go.Activate();
        collider.SetTerrainData(data);
        return collider;
    }
    // A tree prefab with a capsule collider (inactive, as prefabs are).
    Talmar::GameObject& Prefab(float radius, float height, const Vector3f& center)
    {
        Talmar::GameObject& go = MakeObject("tree");
        // Layer 5 is a value the tree test can recognise when it reads the group of the finished
        // capsule.
        go.SetLayer(5);
        CapsuleCollider& capsule = *AddComponent<CapsuleCollider>(go);
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        capsule.SetCenter(center);
        // The prefab's own capsule must not add an actor to the scene: the lifetime test takes its
        // count before the prefab exists and then expects the terrain actors alone on top.
        go.Deactivate();
        return go;
    }
    // The position is a fraction of the terrain's size, not metres. The index is stored unchecked,
    // which lets a test add trees whose prototype does not exist.
    static void AddTree(TerrainData& data, const Vector3f& position, float width, float height, int index)
    {
        TreeInstance tree;
        tree.position = position;
        tree.widthScale = width;
        tree.heightScale = height;
        tree.index = index;
        data.GetTreeDatabase().GetInstances().push_back(tree);
    }
};

// The hit of a ray through the physics scene straight down through (x, z), from 1,000 m above;
// false without one.
bool RayDown(float x, float z, RaycastHit& hit)
{
    // A length of 2,000 m from y = 1000 reaches down to y = -1000, so terrain at any height used
    // here is crossed. The mask -1 has every bit set and leaves no layer out.
    return GetPhysicsManager().Raycast(Ray(Vector3f(x, 1000, z), Vector3f(0, -1, 0)), 2000.0F, hit, -1);
}
} // namespace

// Position is the only part of the transform that may reach the shape. It is changed after the
// shape exists, so the test covers the update as well as the creation.
TEST_F(TerrainColliderTest, TheFieldStandsAtTheTransformsPositionUnrotatedAndUnscaled)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(64, 20, 32));
    TerrainCollider& collider = MakeCollider(&data, Vector3f(5, 1, -3));
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_EQ(NX_SHAPE_HEIGHTFIELD, collider.GetShape()->getType());
    EXPECT_FALSE(collider.GetShape()->getActor().isDynamic());
    EXPECT_EQ(&collider, collider.GetShape()->userData);
    // The inverse size is compared exactly, so it has to be the plain quotient for each axis, such
    // as 1/64 for x.
    EXPECT_EQ(Vector3f(1.0F / 64.0F, 1.0F / 20.0F, 1.0F / 32.0F), collider.GetCachedInvSize());
    // The collider enters itself in the heightmap's list, which the end of this test expects to be
    // empty again.
    EXPECT_EQ(1u, data.GetHeightmap().GetTerrainColliders().size());

    Transform& transform = *collider.GetTransformPtr();
    transform.SetPosition(Vector3f(10, 2, 7));
    transform.SetRotation(EulerToQuaternion(Vector3f(0.3F, 1.1F, 0.2F)));
    transform.SetLocalScale(Vector3f(3, 3, 3));
    const NxMat34 pose = collider.GetShape()->getGlobalPose();
    EXPECT_EQ(Vector3f(10, 2, 7), pose.t);
    // Columns 0 and 2 fix the whole rotation: with both on their axes, the third column of a
    // rotation matrix has no freedom left.
    EXPECT_EQ(Matrix3x3f::identity.GetColumn(0), pose.M.GetColumn(0));
    EXPECT_EQ(Matrix3x3f::identity.GetColumn(2), pose.M.GetColumn(2));
    Vector3f low, high;
    collider.GetShape()->getWorldBounds(low, high);
    // The extent runs from the new position over the unscaled size: 10 + 64 = 74 in x and 7 + 32 =
    // 39 in z. Had the scale of 3 been applied, x would end at 202.
    EXPECT_NEAR(10.0F, low.x, 0.1F);
    EXPECT_NEAR(74.0F, high.x, 0.1F);
    EXPECT_NEAR(39.0F, high.z, 0.1F);
    // The texture coordinate of a hit is its place over the terrain's extent.
    const Vector2f uv = collider.GetRaycastTexCoord(Vector2f(0, 0), Vector3f(26, 0, 15), 0, 0);
    // The position is subtracted before dividing: (26 - 10) / 64 and (15 - 7) / 32 both give 0.25.
    EXPECT_FLOAT_EQ(0.25F, uv.x);
    EXPECT_FLOAT_EQ(0.25F, uv.y);

    // The same terrain data again changes nothing; none takes the shape away.
    NxShape* shape = collider.GetShape();
    // The pointer is compared, so building an equal shape anew would fail here.
    collider.SetTerrainData(&data);
    EXPECT_EQ(shape, collider.GetShape());
    collider.SetTerrainData(nullptr);
    EXPECT_EQ(nullptr, collider.GetShape());
    EXPECT_TRUE(data.GetHeightmap().GetTerrainColliders().empty());
    EXPECT_TRUE(m_Log->Entries().empty());
}

// Covers the capsule arithmetic, trees without a prototype, and rebuilding. Two prototypes are
// used so that one capsule has no straight part left and the other has one.
TEST_F(TerrainColliderTest, TreesGetCapsulesSizedByTheirPrefabAndScales)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(100, 50, 200));
    TreePrototype small, tall;
    small.prefab = &Prefab(0.5F, 1.0F, Vector3f(0, 0, 0));
    tall.prefab = &Prefab(0.5F, 4.0F, Vector3f(0, 2, 0));
    data.GetTreeDatabase().GetTreePrototypes() = {small, tall};
    AddTree(data, Vector3f(0.1F, 0.0F, 0.1F), 1, 1, 0);
    AddTree(data, Vector3f(0.5F, 0.2F, 0.25F), 2, 3, 1);
    // With two prototypes the valid indices are 0 and 1, so 2 and -1 miss on either side. Each of
    // these trees logs one message and gets no capsule, and the trees before them keep theirs.
    AddTree(data, Vector3f(0.5F, 0.2F, 0.25F), 1, 1, 2);
    AddTree(data, Vector3f(0.5F, 0.2F, 0.25F), 1, 1, -1);

    TerrainCollider& collider = MakeCollider(&data, Vector3f(10, 0, 20));
    EXPECT_EQ(2u, m_Log->Count());
    EXPECT_TRUE(m_Log->Contains("Prototype for tree missing."));
    ASSERT_EQ(2u, collider.GetTreeColliders().size());
    NxShape& first = *collider.GetTreeColliders()[0];
    NxShape& second = *collider.GetTreeColliders()[1];
    EXPECT_FLOAT_EQ(0.5F, first.isCapsule()->getRadius());
    // The physics height is the straight part alone, without the two round ends. Here 1.0 - 2 x
    // 0.5 leaves 0, which is raised to a tiny positive length.
    EXPECT_FLOAT_EQ(0.00001F, first.isCapsule()->getHeight());
    EXPECT_FLOAT_EQ(1.0F, second.isCapsule()->getRadius());
    // Radius follows the width scale and height the height scale, before the ends are taken off:
    // 0.5 x 2 = 1, then 4 x 3 - 2 x 1 = 10.
    EXPECT_FLOAT_EQ(10.0F, second.isCapsule()->getHeight());
    // Ground at (10 + 50, 0 + 10, 20 + 50); the capsule's centre 3 x 2 m above it.
    const Vector3f p = second.getGlobalPose().t;
    EXPECT_FLOAT_EQ(60.0F, p.x);
    EXPECT_FLOAT_EQ(16.0F, p.y);
    EXPECT_FLOAT_EQ(70.0F, p.z);
    EXPECT_EQ(5, second.getGroup());
    // A tree's shape leads back to the terrain collider, not to the capsule component of its
    // prefab.
    EXPECT_EQ(&collider, second.userData);
    EXPECT_FALSE(second.getActor().isDynamic());

    // Each Create starts clean; without tree colliders none are made.
    NxScene& scene = *GetPhysicsScene();
    // The count includes the field and both capsules. A rebuild that left any old shape behind
    // would raise it.
    const NxU32 actors = scene.getNbActors();
    collider.Create(nullptr);
    EXPECT_EQ(actors, scene.getNbActors());
    collider.SetCreateTreeColliders(false);
    collider.Create(nullptr);
    EXPECT_TRUE(collider.GetTreeColliders().empty());
    // Exactly the two capsules go; the field keeps its actor.
    EXPECT_EQ(actors - 2, scene.getNbActors());
}

// Checks both directions of release: the data going away under living colliders, and a collider
// going away while its data lives on.
TEST_F(TerrainColliderTest, ShapesGoBeforeTheirFieldAndNoTreeOutlivesItsCollider)
{
    NxPhysicsSDK& sdk = *GetPhysicsSDK();
    NxScene& scene = *GetPhysicsScene();
    // Taken before anything is made, so every later count is a difference from an otherwise
    // unchanged scene.
    const NxU32 actors = scene.getNbActors();
    TerrainData& data = MakeTerrainData(33, Vector3f(10, 10, 10));
    TreePrototype prototype;
    prototype.prefab = &Prefab(0.5F, 3.0F, Vector3f(0, 0, 0));
    data.GetTreeDatabase().GetTreePrototypes() = {prototype};
    AddTree(data, Vector3f(0.5F, 0, 0.5F), 1, 1, 0);

    // A collider whose game object uses the data, and one that does not.
    TerrainCollider& user = MakeCollider(&data);
    // Only the first object is listed as a user. Both colliders must still lose their shapes
    // below, so the release cannot rest on the user list.
    data.AddUser(user.GetGameObjectPtr());
    TerrainCollider& other = MakeCollider(&data, Vector3f(20, 0, 0));
    // Both colliders share one height field. The four actors are two fields and two capsules,
    // since each collider makes its own capsule for the single tree.
    EXPECT_EQ(1u, sdk.getNbHeightFields());
    EXPECT_EQ(actors + 4, scene.getNbActors());
    // The colliders outlive their data here, and their shapes refer to the height field that goes
    // with it. After this call the data reference must not be used.
    DestroyObjectImmediate(&data);
    EXPECT_EQ(nullptr, user.GetShape());
    EXPECT_EQ(nullptr, other.GetShape());
    EXPECT_TRUE(user.GetTreeColliders().empty());
    EXPECT_EQ(0u, sdk.getNbHeightFields());
    EXPECT_EQ(actors, scene.getNbActors());
    EXPECT_TRUE(m_Log->Entries().empty());

    // Destroying the component alone releases its trees too.
    TerrainData& again = MakeTerrainData(33, Vector3f(10, 10, 10));
    again.GetTreeDatabase().GetTreePrototypes() = {prototype};
    AddTree(again, Vector3f(0.5F, 0, 0.5F), 1, 1, 0);
    TerrainCollider& doomed = MakeCollider(&again);
    EXPECT_EQ(actors + 2, scene.getNbActors());
    // Only the component is destroyed, not its game object, and both of its actors, field and
    // capsule, have to go with it.
    DestroyObjectImmediate(&doomed);
    EXPECT_EQ(actors, scene.getNbActors());
    EXPECT_TRUE(again.GetHeightmap().GetTerrainColliders().empty());
}

// Compares two independent answers for the same place: the physics hit and the heightmap's own
// interpolation.
TEST_F(TerrainColliderTest, RaysMeetTheFieldAtTheHeightmapsInterpolatedHeight)
{
    // 129 samples over 256 x 64 m, hills of several frequencies, the terrain's corner at (-30, 4, 12).
    TerrainData& data = MakeTerrainData(129, Vector3f(256, 64, 256));
    Heightmap& map = data.GetHeightmap();
    std::vector<float> heights(129 * 129);
    // Rows are stored one after another along x. The sum stays between 0.5 - 0.45 = 0.05 and 0.5 +
    // 0.45 = 0.95, inside the 0 to 1 range of heights, so no hill is cut off.
    for (int y = 0; y < 129; ++y)
        for (int x = 0; x < 129; ++x)
            heights[(size_t)y * 129 + x] =
                0.5F + 0.3F * std::sin(x * 0.21F) * std::cos(y * 0.13F) + 0.15F * std::sin((x + 2 * y) * 0.9F);
    map.SetHeights(0, 0, 129, 129, heights.data(), false);
    TerrainCollider& collider = MakeCollider(&data, Vector3f(-30, 4, 12));
    ASSERT_NE(nullptr, collider.GetShape());
    // One ten-thousandth of the 64 m height, or 6.4 mm.
    const float tolerance = 1e-4F * 64.0F;
    int rays = 0;
    // The steps put the rays between the samples, which lie 1/128 apart, so the height inside a
    // cell is tested and not just its corners. They give 23 x 26 = 598 rays.
    for (float u = 0.0031F; u < 1.0F; u += 0.0437F)
        for (float v = 0.0017F; v < 1.0F; v += 0.0391F, ++rays)
        {
            RaycastHit hit;
            ASSERT_TRUE(RayDown(-30.0F + u * 256.0F, 12.0F + v * 256.0F, hit)) << u << " " << v;
            EXPECT_EQ(&collider, hit.collider);
            EXPECT_NEAR(4.0F + map.GetInterpolatedHeight(u, v), hit.point.y, tolerance) << u << " " << v;
            // The hit's texture coordinate is its place over the terrain.
            const Vector2f uv = CalculateRaycastTexCoord(hit.collider, hit.uv, hit.point, hit.faceID, 0);
            EXPECT_NEAR(u, uv.x, 1e-5F);
            EXPECT_NEAR(v, uv.y, 1e-5F);
        }
    // Guards against loops that run too few times to prove anything.
    EXPECT_GT(rays, 500);
    // After a block write the field follows the new heights.
    const float flat[4] = {0.1F, 0.1F, 0.1F, 0.1F};
    // Samples 64 and 65 in both directions are the four corners of one cell. With samples 2 m
    // apart it spans 128 to 130 m, and the ray at 129 m meets its middle, at 0.1 x 64 = 6.4 m. The
    // collider is not called in between, so the change has to reach it through the heightmap.
    map.SetHeights(64, 64, 2, 2, flat, false);
    RaycastHit hit;
    ASSERT_TRUE(RayDown(-30.0F + 129.0F, 12.0F + 129.0F, hit));
    EXPECT_NEAR(4.0F + 6.4F, hit.point.y, tolerance);
}
