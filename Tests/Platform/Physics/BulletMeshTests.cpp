// The layer's cookers and cooked-stream reader, and the convex and triangle-mesh shapes built on the
// meshes: a cube cooked both ways and read back, damaged streams refused with the reason, a box landing
// on a triangle-mesh floor and a ray hitting a hull, triangle meshes refused on moving bodies, and
// meshes kept while shapes use them.
#include "Tests/Platform/Physics/BulletKitFixture.h"

#include "Platform/Physics/BulletCookedMesh.h"
#include "Platform/Physics/NxConvexMesh.h"
#include "Platform/Physics/NxTriangleMesh.h"
#include "fuzz/CookedMesh/CookedByteStream.h"

#include <cstring>
#include <limits>

namespace
{
// Corners 0 to 3 lie at z = -1 and 4 to 7 at z = 1, each four in the same order round the square.
// The tests depend on the order: the first three points are a flat triangle, and the inner point
// must stay last, at index 8, so that the triangle list can leave it out.
const Vector3f kCube[] = {Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
                          Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1),
                          Vector3f(0, 0, 0)}; // an inner point the hull drops
// Two triangles for each face, wound counter-clockwise seen from outside. The first, 0, 2, 1, has
// edges (2, 2, 0) and (2, 0, 0), whose cross product (0, 0, -4) points out through the z = -1
// face.
const NxU32 kCubeTriangles[] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};

// Serves both cookers, since their descriptions share these field names. The description holds the
// caller's pointers, so the arrays must live until the cook returns. A hull passes null and 0 for
// its triangles and has the cooker compute the faces.
template <class Desc> Desc Describe(const Vector3f* points, NxU32 count, const NxU32* triangles, NxU32 triangleCount,
                                    NxU32 flags = 0)
{
    Desc desc;
    desc.numVertices = count;
    desc.numTriangles = triangleCount;
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(NxU32);
    desc.points = points;
    desc.triangles = triangles;
    desc.flags = flags;
    return desc;
}

// The helpers go the whole way from raw points through a cooked stream in memory to a mesh made by
// the SDK, so a test that uses them exercises writer and reader together.
class BulletMeshTest : public BulletKitTest
{
protected:
    NxTriangleMesh* CookedCube(NxU32 flags = 0)
    {
        CookedByteStream out;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(kCube, 9, kCubeTriangles, 12, flags), out));
        return m_SDK->createTriangleMesh(out);
    }
    NxConvexMesh* CookedHull(const Vector3f* points, NxU32 count)
    {
        CookedByteStream out;
        EXPECT_TRUE(NxCookConvexMesh(Describe<NxConvexMeshDesc>(points, count, nullptr, 0, NX_CF_COMPUTE_CONVEX), out));
        return m_SDK->createConvexMesh(out);
    }
    // A static floor 20 wide at y = 0 made of two triangles.
    NxActor* TriangleFloor(NxTriangleMesh*& mesh)
    {
        static const Vector3f floor[] = {Vector3f(-10, 0, -10), Vector3f(10, 0, -10), Vector3f(10, 0, 10), Vector3f(-10, 0, 10)};
        // Wound so that the normals point up: edges (20, 0, 20) and (20, 0, 0) of the first
        // triangle give a cross product along +y.
        static const NxU32 triangles[] = {0, 2, 1, 0, 3, 2};
        CookedByteStream out;
        NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(floor, 4, triangles, 2), out);
        mesh = m_SDK->createTriangleMesh(out);
        NxTriangleMeshShapeDesc shape;
        shape.meshData = mesh;
        return MakeActor(shape, Vector3f(0, 0, 0), false, 0);
    }
};
} // namespace

TEST_F(BulletMeshTest, CookedMeshesReadBackWithTheirCounts)
{
    NxTriangleMesh* triangles = CookedCube();
    ASSERT_NE(nullptr, triangles);
    // A triangle mesh keeps a point no triangle uses, so the inner one still counts here, whereas
    // the hull below drops it.
    EXPECT_EQ(9u, triangles->getNbVertices());
    EXPECT_EQ(12u, triangles->getNbTriangles());

    NxConvexMesh* hull = CookedHull(kCube, 9);
    ASSERT_NE(nullptr, hull);
    EXPECT_EQ(8u, hull->getNbVertices()) << "the inner point is not on the hull";
    EXPECT_EQ(12u, hull->getNbTriangles()) << "six square faces, two triangles each";

    // Three points still make a (flat) hull: the mesh cooks a single triangle this way.
    EXPECT_NE(nullptr, CookedHull(kCube, 3));
    // The flat hull counts beside the cube's, as nothing has been released.
    EXPECT_EQ(2u, m_SDK->getNbConvexMeshes());
    EXPECT_EQ(1u, m_SDK->getNbTriangleMeshes());
}

TEST_F(BulletMeshTest, CookersRefuseWhatGivesNoMesh)
{
    CookedByteStream out;
    // With nine points the last valid index is 8, so 9 is the first one out of range.
    const NxU32 beyond[] = {0, 1, 9};
    EXPECT_FALSE(NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(kCube, 9, beyond, 1), out)) << "index past the points";
    const Vector3f nan[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, std::numeric_limits<float>::quiet_NaN(), 0)};
    const NxU32 one[] = {0, 1, 2};
    EXPECT_FALSE(NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(nan, 3, one, 1), out));
    EXPECT_FALSE(NxCookConvexMesh(Describe<NxConvexMeshDesc>(nan, 3, nullptr, 0, NX_CF_COMPUTE_CONVEX), out));
    const Vector3f line[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0)};
    EXPECT_FALSE(NxCookConvexMesh(Describe<NxConvexMeshDesc>(line, 3, nullptr, 0, NX_CF_COMPUTE_CONVEX), out))
        << "points on a line have no hull";
    // All four refused cooks share this one stream, so bytes left by any of them would show here.
    EXPECT_TRUE(out.bytes.empty()) << "a refused cook writes nothing";
}

TEST_F(BulletMeshTest, FlippedCookingReversesTheWinding)
{
    CookedByteStream plain, flipped;
    NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(kCube, 9, kCubeTriangles, 12), plain);
    NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(kCube, 9, kCubeTriangles, 12, NX_MF_FLIPNORMALS), flipped);
    ASSERT_EQ(plain.bytes.size(), flipped.bytes.size());
    // The indices follow a header of 16 bytes and nine points of 12 bytes, so they start at byte
    // 16 + 108 = 124.
    const size_t triangles = 16 + 9 * sizeof(Vector3f);
    NxU32 a[3], b[3];
    std::memcpy(a, plain.bytes.data() + triangles, sizeof(a));
    std::memcpy(b, flipped.bytes.data() + triangles, sizeof(b));
    // The flip keeps the first corner and swaps the other two: the first triangle 0, 2, 1 becomes
    // 0, 1, 2.
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[2]);
    EXPECT_EQ(a[2], b[1]);
}

TEST_F(BulletMeshTest, DamagedStreamsAreRefusedWithTheReason)
{
    CookedByteStream good;
    NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(kCube, 9, kCubeTriangles, 12), good);
    // Overwrites four bytes in place and leaves the size alone. It is handed to each damage
    // function as an argument because those are plain function pointers, which a lambda with
    // captures cannot become.
    auto dword = [](std::vector<std::uint8_t>& bytes, size_t at, NxU32 value) { std::memcpy(&bytes[at], &value, 4); };
    struct Case
    {
        const char* name;
        void (*damage)(std::vector<std::uint8_t>&, decltype(dword)&);
        const char* reason;
    };
    // The header's dwords are kind at 0, version at 4, vertex count at 8 and triangle count at 12.
    // The huge count times 12 bytes is 3 * 2^32, which wraps to 0 in 32 bits, so only a wider size
    // check catches it. Byte 128 is the second index of the first triangle, and byte 20 the y of
    // the first point.
    const Case cases[] = {
        {"short header", [](std::vector<std::uint8_t>& b, decltype(dword)&) { b.resize(10); }, "shorter than its header"},
        {"other kind", [](std::vector<std::uint8_t>& b, decltype(dword)& d) { d(b, 0, kCookedConvexMesh); }, "no cooked triangle mesh"},
        {"version", [](std::vector<std::uint8_t>& b, decltype(dword)& d) { d(b, 4, 7); }, "unknown version"},
        {"huge vertex count", [](std::vector<std::uint8_t>& b, decltype(dword)& d) { d(b, 8, 0x40000000u); }, "pass the end"},
        {"cut data", [](std::vector<std::uint8_t>& b, decltype(dword)&) { b.resize(b.size() - 4); }, "pass the end"},
        {"no triangle", [](std::vector<std::uint8_t>& b, decltype(dword)& d) { d(b, 12, 0); }, "no triangle"},
        {"index beyond", [](std::vector<std::uint8_t>& b, decltype(dword)& d) { d(b, 16 + 9 * 12 + 4, 9); }, "index beyond"},
        {"nan point", [](std::vector<std::uint8_t>& b, decltype(dword)& d) { d(b, 20, 0x7FC00000u); }, "not finite"},
    };
    for (const Case& c : cases)
    {
        // Each case damages a fresh copy, so that one fault alone decides the reason reported.
        std::vector<std::uint8_t> bytes = good.bytes;
        c.damage(bytes, dword);
        CookedByteStream stream(bytes.data(), bytes.size());
        // Cleared for each case, so the count of one below means exactly one report for this
        // stream, and errors[0] is its own.
        m_Output.errors.clear();
        EXPECT_EQ(nullptr, m_SDK->createTriangleMesh(stream)) << c.name;
        ASSERT_EQ(1u, m_Output.errors.size()) << c.name;
        EXPECT_NE(std::string::npos, m_Output.errors[0].find(c.reason)) << c.name << ": " << m_Output.errors[0];
    }
    EXPECT_EQ(0u, m_SDK->getNbTriangleMeshes());
}

TEST_F(BulletMeshTest, ABoxLandsOnATriangleFloorAndARayHitsAHull)
{
    NxTriangleMesh* floorMesh = nullptr;
    ASSERT_NE(nullptr, TriangleFloor(floorMesh));
    // The bottom starts 1.5 above the floor, a fall of about 0.55 s, which leaves most of the
    // steps for settling.
    NxActor* box = MakeBox(Vector3f(0, 2, 0), Vector3f(0.5F, 0.5F, 0.5F), true);
    Step(150);
    EXPECT_NEAR(0.5F, box->getGlobalPosition().y, 0.06F) << "resting on the floor, not through it";

    NxConvexShapeDesc shape;
    shape.meshData = CookedHull(kCube, 9);
    // Centred at (5, 3, 0), the hull spans x from 4 to 6 and y from 2 to 4, so the ray from above
    // meets its top at y = 4 before the floor beneath.
    NxActor* hull = MakeActor(shape, Vector3f(5, 3, 0), false, 0);
    ASSERT_NE(nullptr, hull);
    NxRay ray{Vector3f(5, 10, 0), Vector3f(0, -1, 0)};
    NxRaycastHit hit;
    EXPECT_EQ(hull->getShapes()[0], m_Scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 0xFFFFFFFFu, 100.0F));
    EXPECT_NEAR(4.0F, hit.worldImpact.y, 0.02F);
    // The hull's side is at x = 6. The touching sphere reaches back to 6.4 - 0.5 = 5.9 and
    // overlaps, the far one only to 6.5. The first lies wholly within and meets no face, so the
    // hull must count as solid.
    NxSphere inside{Vector3f(5, 3, 0), 0.1F}, touching{Vector3f(6.4F, 3, 0), 0.5F}, away{Vector3f(7, 3, 0), 0.5F};
    EXPECT_TRUE(hull->getShapes()[0]->checkOverlapSphere(inside));
    EXPECT_TRUE(hull->getShapes()[0]->checkOverlapSphere(touching));
    EXPECT_FALSE(hull->getShapes()[0]->checkOverlapSphere(away));
    // The lower sphere reaches y = -0.1 and crosses the floor, the upper one stops at 0.7. Both
    // end at x = 3.3, short of the hull at 4, so only the floor can answer.
    NxSphere onFloor{Vector3f(3, 0.2F, 3), 0.3F}, aboveFloor{Vector3f(3, 1, 3), 0.3F};
    EXPECT_TRUE(m_Scene->checkOverlapSphere(onFloor, NX_STATIC_SHAPES, 0xFFFFFFFFu));
    EXPECT_FALSE(m_Scene->checkOverlapSphere(aboveFloor, NX_STATIC_SHAPES, 0xFFFFFFFFu));
}

TEST_F(BulletMeshTest, TriangleMeshesGoOnStaticOrKinematicActorsOnly)
{
    NxTriangleMesh* mesh = CookedCube();
    NxTriangleMeshShapeDesc shape;
    shape.meshData = mesh;
    NxActor* moving = MakeBox(Vector3f(0, 5, 0), Vector3f(1, 1, 1), true);
    EXPECT_EQ(nullptr, moving->createShape(shape));
    ASSERT_FALSE(m_Output.errors.empty());
    EXPECT_NE(std::string::npos, m_Output.errors.back().find("static or kinematic"));
    // The same shape on the same actor is accepted once the actor is kinematic, so the refusal
    // came from the body's state and not from the mesh.
    moving->raiseBodyFlag(NX_BF_KINEMATIC);
    EXPECT_NE(nullptr, moving->createShape(shape));
}

TEST_F(BulletMeshTest, AMeshStaysWhileShapesUseIt)
{
    NxTriangleMesh* mesh = CookedCube();
    NxTriangleMeshShapeDesc shape;
    shape.meshData = mesh;
    NxActor* first = MakeActor(shape, Vector3f(0, 0, 0), false, 0);
    NxActor* second = MakeActor(shape, Vector3f(5, 0, 0), false, 0);
    EXPECT_EQ(2u, mesh->getReferenceCount()) << "both shapes share the one kit mesh";
    m_SDK->releaseTriangleMesh(*mesh);
    // The refused release must leave the mesh intact, since both actors and the checks below still
    // use it.
    EXPECT_EQ(1u, m_SDK->getNbTriangleMeshes()) << "refused while shapes use it";
    m_Scene->releaseActor(*first);
    m_Scene->releaseActor(*second);
    // Releasing the actors gives back their shapes' references but does not destroy the mesh: it
    // stays with the SDK until the explicit release that follows.
    EXPECT_EQ(0u, mesh->getReferenceCount());
    m_SDK->releaseTriangleMesh(*mesh);
    EXPECT_EQ(0u, m_SDK->getNbTriangleMeshes());
}
