// The mesh collider on the real kit: shared and private kit meshes by scale, the cooking limits,
// convex switching, the mesh's deletion, the release of a private kit mesh when the component
// alone is destroyed, and the triangle data of ray hits.
#include "Tests/Runtime/Dynamics/KitColliderFixture.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxConvexMesh.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxShape.h"
#include "Platform/Physics/NxTriangleMesh.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Geometry/Ray.h"

#include <vector>

namespace
{
// Drives a real MeshCollider through whole object lifetimes. MakeMesh builds the source mesh,
// Collide puts it on a game object through the base class's Make, and KitMesh reads back the kit
// mesh behind the shape, so a test can tell by pointer whether two colliders share one. The kit's
// own count of triangle meshes shows what was cooked and released.
class MeshColliderTest : public KitColliderTest
{
protected:
    // A mesh of the first `indices` indices of a unit cube's triangles (0 for none).
    Mesh* MakeMesh(int indices = 36)
    {
        // Corners run from -0.5 to 0.5, so the half extent on an axis is 0.5 times the scale,
        // which the bounds checks below rely on.
        static const Vector3f cube[] = {Vector3f(-0.5F, -0.5F, -0.5F), Vector3f(0.5F, -0.5F, -0.5F), Vector3f(0.5F, 0.5F, -0.5F),
                                        Vector3f(-0.5F, 0.5F, -0.5F),  Vector3f(-0.5F, -0.5F, 0.5F), Vector3f(0.5F, -0.5F, 0.5F),
                                        Vector3f(0.5F, 0.5F, 0.5F),    Vector3f(-0.5F, 0.5F, 0.5F)};
        // Twelve triangles, three indices apiece. Passing 3 for `indices` takes just the first
        // triangle (corners 0, 2, 1), and 0 leaves a mesh with vertices but no triangle.
        static const UInt32 triangles[] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                           2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
        // Keep records the instance ID, not the pointer, so a test may destroy the mesh itself:
        // TearDown looks the ID up and skips an object that is gone.
        Mesh* mesh = Keep(CreateObjectFromCode<Mesh>());
        mesh->SetVertices(cube, 8);
        mesh->SetIndices(triangles, indices, 0, kMeshIndicesRebuildCollision);
        return mesh;
    }
    // A null mesh gives a collider without one. `body` adds a Rigidbody before the collider, so
    // the shape is built with the body already there.
    MeshCollider& Collide(Mesh* mesh, const Vector3f& scale = Vector3f(1, 1, 1), bool convex = false, bool body = false)
    {
        return Make<MeshCollider>(
            scale,
            [&](MeshCollider& c) {
                // Make calls this while the game object is inactive. Both setters merely store
                // their values then, and the shape is built once, at activation, from the final
                // pair.
                c.SetConvex(convex);
                c.SetSharedMesh(mesh != nullptr ? mesh->GetInstanceID() : 0);
            },
            Vector3f(0, 0, 0), body);
    }
    static NxTriangleMesh* KitMesh(const MeshCollider& collider)
    {
        // A collider may have no shape, for example without a mesh, and the answer is then null
        // instead of a call through a null shape.
        return collider.GetShape() != nullptr ? collider.GetShape()->getTriangleMesh() : nullptr;
    }
};
} // namespace

TEST_F(MeshColliderTest, UnscaledCollidersShareTheMeshsKitMesh)
{
    Mesh* mesh = MakeMesh();
    MeshCollider& first = Collide(mesh);
    MeshCollider& second = Collide(mesh);
    ASSERT_NE(nullptr, KitMesh(first));
    EXPECT_EQ(NX_SHAPE_MESH, first.GetShape()->getType());
    EXPECT_TRUE(first.UsesSharedKitMesh());
    EXPECT_EQ(KitMesh(first), KitMesh(second));
    EXPECT_EQ(mesh->GetSharedTriangleMesh(), KitMesh(first));
    // Two colliders, one cooked mesh: the second took the kit mesh that the first had caused to be
    // made.
    EXPECT_EQ(1u, GetPhysicsSDK()->getNbTriangleMeshes());

    // This destroys the component alone. Its game object remains for TearDown, and `first` must
    // not be used from here on.
    DestroyObjectImmediate(&first);
    EXPECT_EQ(1u, GetPhysicsSDK()->getNbTriangleMeshes()) << "a shared kit mesh stays with the mesh";
    EXPECT_EQ(mesh->GetSharedTriangleMesh(), KitMesh(second));
}

TEST_F(MeshColliderTest, AScaledColliderCooksAPrivateKitMeshThatARescaleReleases)
{
    Mesh* mesh = MakeMesh();
    MeshCollider& collider = Collide(mesh, Vector3f(2, 2, 2));
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_FALSE(collider.UsesSharedKitMesh());
    // Half extent 0.5 times scale 2 is 1.0. The tolerance of 0.05 leaves room for a margin around
    // the shape.
    EXPECT_NEAR(1.0F, collider.GetBounds().m_Extent.x, 0.05F) << "the scale is baked into the vertices";
    // The single kit mesh is the private one. The mesh's shared version has not been cooked, since
    // no unscaled collider has asked for it.
    EXPECT_EQ(1u, GetPhysicsSDK()->getNbTriangleMeshes());

    // Rescaling an active collider replaces its shape at once: 0.5 times 3 is 1.5. A count of 2
    // afterwards would mean that the mesh cooked for scale 2 was leaked.
    collider.GetTransformPtr()->SetLocalScale(Vector3f(3, 3, 3));
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_NEAR(1.5F, collider.GetBounds().m_Extent.y, 0.05F);
    EXPECT_EQ(1u, GetPhysicsSDK()->getNbTriangleMeshes()) << "the previous private mesh went back";

    // At unit scale the collider moves to the shared mesh, which is cooked now. One is added and
    // the private one released, so the count stays at 1.
    collider.GetTransformPtr()->SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_TRUE(collider.UsesSharedKitMesh());
    EXPECT_EQ(1u, GetPhysicsSDK()->getNbTriangleMeshes()) << "only the mesh's shared one is left";
}

TEST_F(MeshColliderTest, OneTriangleGivesAShapeAndNoTriangleNone)
{
    // Three indices are the smallest mesh that cooks. A convex hull is accepted even for three
    // points, which are flat, while a mesh without triangles gives no shape in either mode.
    struct Case
    {
        int indices;
        bool convex;
        bool shape;
    };
    for (Case c : {Case{3, false, true}, Case{3, true, true}, Case{0, false, false}, Case{0, true, false}})
    {
        // A new mesh and collider are made for every case, so no result depends on the shape of
        // the case before.
        MeshCollider& collider = Collide(MakeMesh(c.indices), Vector3f(1, 1, 1), c.convex);
        EXPECT_EQ(c.shape, collider.GetShape() != nullptr) << c.indices << " indices, convex " << c.convex;
    }
    EXPECT_EQ(nullptr, Collide(nullptr).GetShape()) << "no mesh, no shape";
    EXPECT_TRUE(m_Log->Messages().empty()) << "none of these logs anything";
}

TEST_F(MeshColliderTest, ConvexSwitchingRecreatesAShapeAndOnlyStoresWithoutOne)
{
    Mesh* mesh = MakeMesh();
    MeshCollider& collider = Collide(mesh);
    // The switch on a live collider replaces the triangle shape with a hull, and that hull is
    // shared through the mesh just as the triangle mesh is.
    collider.SetConvex(true);
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_EQ(NX_SHAPE_CONVEX, collider.GetShape()->getType());
    EXPECT_EQ(mesh->GetSharedConvexMesh(), collider.GetShape()->getConvexMesh());

    // Without a mesh there is no shape to re-create, so SetConvex keeps the flag alone. The flag
    // takes effect once SetSharedMesh supplies a mesh: the first shape is already a hull.
    MeshCollider& idle = Collide(nullptr);
    idle.SetConvex(true);
    EXPECT_TRUE(idle.GetConvex());
    EXPECT_EQ(nullptr, idle.GetShape());
    idle.SetSharedMesh(mesh->GetInstanceID());
    ASSERT_NE(nullptr, idle.GetShape());
    EXPECT_EQ(NX_SHAPE_CONVEX, idle.GetShape()->getType());
}

TEST_F(MeshColliderTest, ConvexShapesGoOnBodiesAndTriangleMeshesDoNot)
{
    Mesh* mesh = MakeMesh();
    // The arguments are convex, then body. The hull must end up on the body's dynamic actor, not
    // on a static one.
    MeshCollider& hull = Collide(mesh, Vector3f(1, 1, 1), true, true);
    ASSERT_NE(nullptr, hull.GetShape());
    EXPECT_TRUE(hull.GetShape()->getActor().isDynamic());
    EXPECT_NE(nullptr, hull.GetRigidbody());

    // Same mesh, also with a body, but not convex. The kit refuses the shape, so the collider must
    // cope with a null shape after a failed creation, and the reason reaches the log.
    MeshCollider& exact = Collide(mesh, Vector3f(1, 1, 1), false, true);
    EXPECT_EQ(nullptr, exact.GetShape());
    EXPECT_TRUE(m_Log->Contains("static or kinematic")) << "the kit says why";
}

TEST_F(MeshColliderTest, DeletingTheMeshLeavesNoShapeAndAnotherMeshBuildsOne)
{
    Mesh* mesh = MakeMesh();
    MeshCollider& collider = Collide(mesh);
    ASSERT_NE(nullptr, collider.GetShape());
    // The collider is still active and refers to the mesh. Its shape has to go along with the
    // mesh, because the shape uses the kit mesh that is released here.
    DestroyObjectImmediate(mesh);
    EXPECT_EQ(nullptr, collider.GetShape());
    EXPECT_EQ(0u, GetPhysicsSDK()->getNbTriangleMeshes());
    // The collider survives the loss of its mesh and stays usable: a new assignment builds a shape
    // without reactivating the object.
    collider.SetSharedMesh(MakeMesh()->GetInstanceID());
    EXPECT_NE(nullptr, collider.GetShape());
}

TEST_F(MeshColliderTest, DestroyingTheComponentAloneReleasesItsPrivateKitMesh)
{
    Mesh* mesh = MakeMesh();
    // One axis differing from 1 is enough for a private kit mesh, so the count of 1 below belongs
    // to this collider and not to the mesh.
    MeshCollider& collider = Collide(mesh, Vector3f(2, 1, 1));
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_EQ(1u, GetPhysicsSDK()->getNbTriangleMeshes());
    // The game object and the source mesh both live on, so the release has to come from the
    // component's own destruction.
    DestroyObjectImmediate(&collider);
    EXPECT_EQ(0u, GetPhysicsSDK()->getNbTriangleMeshes()) << "no kit mesh is left behind";
    EXPECT_EQ(0u, GetPhysicsScene()->getNbStaticShapes());
}

TEST_F(MeshColliderTest, AssigningTheMeshInUseDoesNothingAndAnInactiveColliderOnlyStores)
{
    Mesh* mesh = MakeMesh();
    MeshCollider& collider = Collide(mesh);
    // The pointer is kept for comparison: assigning the same mesh must leave this very shape in
    // place.
    NxShape* shape = collider.GetShape();
    ASSERT_NE(nullptr, shape);
    collider.SetSharedMesh(mesh->GetInstanceID());
    EXPECT_EQ(shape, collider.GetShape()) << "not re-created";

    // Deactivation takes the shape away. The assignment that follows changes the stored mesh, and
    // Activate builds the shape from it, not from the mesh used before.
    collider.GetGameObject().Deactivate();
    Mesh* other = MakeMesh(3);
    collider.SetSharedMesh(other->GetInstanceID());
    EXPECT_EQ(nullptr, collider.GetShape());
    EXPECT_EQ(other, collider.GetSharedMesh());
    collider.GetGameObject().Activate();
    ASSERT_NE(nullptr, collider.GetShape());
    EXPECT_EQ(other->GetSharedTriangleMesh(), collider.GetShape()->getTriangleMesh());
}

// Rays on a two-triangle quad (2 x 2 units, UV 0-1 over it, a second UV set at half size) turned
// and moved off the origin: each hit names its triangle, the impact's weights in it and the
// texture coordinate they blend, both through the scene's query and the collider's own.
TEST_F(MeshColliderTest, RayHitsCarryTheirTriangleItsBarycentricWeightsAndTheTextureCoordinate)
{
    // Counter-clockwise corners in the quad's own xy plane. Triangle 0 is the lower right half
    // (corners 0, 1, 2), triangle 1 the upper left half (corners 0, 2, 3).
    static const Vector3f corners[] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(2, 2, 0), Vector3f(0, 2, 0)};
    static const Vector2f uv[] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
    static const Vector2f uv1[] = {Vector2f(0, 0), Vector2f(0.5F, 0), Vector2f(0.5F, 0.5F), Vector2f(0, 0.5F)};
    static const UInt32 triangles[] = {0, 1, 2, 0, 2, 3};
    Mesh* mesh = Keep(CreateObjectFromCode<Mesh>());
    mesh->SetVertices(corners, 4);
    mesh->SetUV(uv, 4);
    mesh->SetUV1(uv1, 4);
    mesh->SetIndices(triangles, 6, 0, kMeshIndicesRebuildCollision);
    MeshCollider& collider = Collide(mesh);
    Transform& transform = *collider.GetTransformPtr();
    // The collider is moved after its shape exists, so the hits are right only if the shape
    // follows the transform and the results are worked out for the moved pose.
    transform.SetLocalPosition(Vector3f(3, 1, 4));
    transform.SetLocalEulerAngles(Vector3f(0, 30, 0));
    ASSERT_NE(nullptr, collider.GetShape());

    const struct
    {
        // The weights times the corners give the point back. For (1.5, 0.5) on triangle 0: 0.25 x
        // (0, 0) + 0.5 x (2, 0) + 0.25 x (2, 2) = (1.5, 0.5).
        Vector2f onQuad; // where the ray meets the quad, in its own xy plane
        UInt32 face;
        Vector3f barycentric; // weights of the triangle's first, second and third corner
    } cases[] = {
        {Vector2f(1.5F, 0.5F), 0, Vector3f(0.25F, 0.5F, 0.25F)},
        {Vector2f(0.5F, 1.5F), 1, Vector3f(0.25F, 0.25F, 0.5F)},
        {Vector2f(1.9F, 0.1F), 0, Vector3f(0.05F, 0.9F, 0.05F)},
    };
    const Matrix4x4f& toWorld = transform.GetLocalToWorldMatrix();
    for (const auto& c : cases)
    {
        const Vector3f target = toWorld.MultiplyPoint3(Vector3f(c.onQuad.x, c.onQuad.y, 0));
        const Vector3f normal = Normalize(toWorld.MultiplyVector3(Vector3f(0, 0, 1)));
        // The ray starts 5 units from the target along the quad's normal and runs towards it, so a
        // length of 10 reaches the quad halfway.
        const Ray ray(target - normal * 5.0F, normal);
        RaycastHit fromScene, fromCollider;
        ASSERT_TRUE(Manager().Raycast(ray, 10, fromScene, PhysicsManager::kDefaultQueryMask));
        ASSERT_TRUE(collider.Raycast(ray, 10, fromCollider));
        for (const RaycastHit* hit : {&fromScene, &fromCollider})
        {
            SCOPED_TRACE(::testing::Message() << "(" << c.onQuad.x << ", " << c.onQuad.y << ")"
                                              << (hit == &fromScene ? " scene" : " collider"));
            EXPECT_EQ(&collider, hit->collider);
            EXPECT_EQ(c.face, hit->faceID);
            // The hit's uv holds the weights of the second and third corner. The first is what is
            // left, 1 - x - y, and needs no field.
            EXPECT_NEAR(c.barycentric.y, hit->uv.x, 1e-3F);
            EXPECT_NEAR(c.barycentric.z, hit->uv.y, 1e-3F);
            const Vector2f first = CalculateRaycastTexCoord(hit->collider, hit->uv, hit->point, hit->faceID, 0);
            const Vector2f second = CalculateRaycastTexCoord(hit->collider, hit->uv, hit->point, hit->faceID, 1);
            // The quad is 2 units wide, so set 0 is the position over 2 and set 1, at half size,
            // the position over 4: x = 1.5 gives 0.75 and 0.375.
            EXPECT_NEAR(c.onQuad.x / 2, first.x, 1e-3F);
            EXPECT_NEAR(c.onQuad.y / 2, first.y, 1e-3F);
            EXPECT_NEAR(c.onQuad.x / 4, second.x, 1e-3F);
            EXPECT_NEAR(c.onQuad.y / 4, second.y, 1e-3F);
        }
    }

    // A face the mesh does not have, or a mesh without texture coordinates: (0, 0).
    const Vector2f none = CalculateRaycastTexCoord(&collider, Vector2f(0.5F, 0.25F), Vector3f(0, 0, 0), 7, 0);
    // The quad has faces 0 and 1, so face 7 must be turned away before its indices are looked up.
    EXPECT_EQ(0.0F, none.x);
    EXPECT_EQ(0.0F, none.y);
    std::vector<Vector2f> noUV;
    // A count of 0 removes the coordinates. Both sets are emptied, so the query below cannot fall
    // back from one to the other.
    mesh->SetUV(noUV.data(), 0);
    mesh->SetUV1(noUV.data(), 0);
    // Face 0 exists, so this zero comes from the lack of coordinates and not from the face check.
    const Vector2f bare = CalculateRaycastTexCoord(&collider, Vector2f(0.5F, 0.25F), Vector3f(0, 0, 0), 0, 1);
    EXPECT_EQ(0.0F, bare.x);
    EXPECT_EQ(0.0F, bare.y);
}
