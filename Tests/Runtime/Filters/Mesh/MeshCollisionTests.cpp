// The mesh's collision data: the triangle list rebuilt with the indices, what is handed to the physics
// kit's cookers (a recording stand-in here), the shared meshes made on request or while loading, the
// dirty flag, and their release.
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Platform/Physics/NxStream.h"
#include "Runtime/Filters/Mesh/MeshPhysicsCooking.h"

#include <cstring>
#include <string>

namespace
{
// Stands in for the kit's memory stream. Every store method ends in storeBuffer, which appends the
// raw bytes, while the read methods return zeros because CreateFrom looks at the recorded bytes
// directly.
class RecordingStream : public NxStream
{
public:
    uint8_t readByte() const override { return 0; }
    uint16_t readWord() const override { return 0; }
    uint32_t readDword() const override { return 0; }
    float readFloat() const override { return 0; }
    double readDouble() const override { return 0; }
    void readBuffer(void*, NxU32) const override {}
    NxStream& storeByte(uint8_t value) override { return storeBuffer(&value, 1); }
    NxStream& storeWord(uint16_t value) override { return storeBuffer(&value, 2); }
    NxStream& storeDword(uint32_t value) override { return storeBuffer(&value, 4); }
    NxStream& storeFloat(float value) override { return storeBuffer(&value, 4); }
    NxStream& storeDouble(double value) override { return storeBuffer(&value, 8); }
    NxStream& storeBuffer(const void* buffer, NxU32 size) override
    {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// What the stand-in kit saw.
struct Cooked
{
    bool convex;
    // The copied description still holds the caller's raw pointers, good for comparing addresses.
    // The two vectors below are real copies, so tests can read the contents after the cook has
    // returned.
    MeshCookingDescription description;
    std::vector<UInt32> triangles;
    std::vector<Vector3f> points;
};
// One entry per cooking attempt, failed ones included, in call order. These globals connect the
// kit's callbacks with the tests, and SetUp resets the two lists and the failure switch.
std::vector<Cooked> gCooked;
std::vector<std::string> gKitCalls;
bool gCookingFails = false;
// Supplies distinct non-null addresses to pass off as physics meshes. Nothing is ever constructed
// in them, so the pointers may be compared but not dereferenced.
char gMeshSlots[64];
// Runs on across tests, because SetUp does not reset it; the index wraps after 64 meshes.
int gNextSlot = 0;

// Records the input before looking at the failure switch, so a failing cook still counts as an
// attempt but leaves the stream empty. A successful one writes a single tag byte, 'c' or 't', for
// CreateFrom to check.
bool Cook(bool convex, const MeshCookingDescription& d, NxStream& out)
{
    Cooked cooked{convex, d, {}, {}};
    const UInt32* triangles = static_cast<const UInt32*>(d.triangles);
    // Reads the indices as tightly packed UInt32 triples, so two triangles copy six values. The
    // stride in the description is not used here.
    cooked.triangles.assign(triangles, triangles + d.numTriangles * 3);
    const Vector3f* points = static_cast<const Vector3f*>(d.points);
    cooked.points.assign(points, points + d.numVertices);
    gCooked.push_back(cooked);
    if (gCookingFails)
        return false;
    out.storeByte(convex ? 'c' : 't');
    return true;
}

// Logs the call first, so even a creation that yields null appears in gKitCalls. The stream must
// hold exactly the one expected tag; a triangle stream passed to the convex creator gives null as
// well.
template <class T> T* CreateFrom(NxStream& stream, const char* name, uint8_t expected)
{
    const RecordingStream& recorded = static_cast<RecordingStream&>(stream);
    gKitCalls.push_back(name);
    if (recorded.bytes.size() != 1 || recorded.bytes[0] != expected)
        return nullptr; // an empty stream holds no mesh
    return reinterpret_cast<T*>(&gMeshSlots[gNextSlot++ % 64]);
}

void InstallRecordingKit()
{
    MeshPhysicsCooking& kit = GetMeshPhysicsCooking();
    kit.createMemoryStream = []() -> std::unique_ptr<NxStream> { return std::make_unique<RecordingStream>(); };
    kit.cookTriangleMesh = [](const MeshCookingDescription& d, NxStream& out) { return Cook(false, d, out); };
    kit.cookConvexMesh = [](const MeshCookingDescription& d, NxStream& out) { return Cook(true, d, out); };
    kit.createTriangleMesh = [](NxStream& s) { return CreateFrom<NxTriangleMesh>(s, "createTriangleMesh", 't'); };
    kit.createConvexMesh = [](NxStream& s) { return CreateFrom<NxConvexMesh>(s, "createConvexMesh", 'c'); };
    // The fake meshes own nothing, so a release is only logged.
    kit.releaseTriangleMesh = [](NxTriangleMesh&) { gKitCalls.push_back("releaseTriangleMesh"); };
    kit.releaseConvexMesh = [](NxConvexMesh&) { gKitCalls.push_back("releaseConvexMesh"); };
}

// Each test starts with the recording kit installed and empty logs. In TearDown the base class
// goes first, while the recording callbacks are still in place; only then is the global kit put
// back to its default state, so it does not leak into other tests.
class MeshCollisionTest : public MeshTest
{
protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        InstallRecordingKit();
        gCooked.clear();
        gKitCalls.clear();
        gCookingFails = false;
    }
    void TearDown() override
    {
        MeshTest::TearDown();
        GetMeshPhysicsCooking() = MeshPhysicsCooking();
    }
};

// A lone triangle is handed to the cooker twice, as the index list 0, 1, 2, 0, 1, 2 shows, while
// the three vertices are not duplicated.
TEST_F(MeshCollisionTest, OneTriangleIsCookedAsTwo)
{
    Mesh& mesh = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    ASSERT_NE(mesh.GetSharedTriangleMesh(), nullptr);
    ASSERT_EQ(gCooked.size(), 1u);
    // A reference into gCooked, valid only until the next cook appends to the vector. It is not
    // used after the convex mesh is requested below.
    const Cooked& cooked = gCooked[0];
    EXPECT_FALSE(cooked.convex);
    EXPECT_EQ(cooked.description.numTriangles, 2u);
    EXPECT_EQ(cooked.description.numVertices, 3u);
    // Three 4-byte floats per point, and likewise three 4-byte indices per triangle.
    EXPECT_EQ(cooked.description.pointStrideBytes, 12u);
    EXPECT_EQ(cooked.description.triangleStrideBytes, 12u);
    EXPECT_EQ(cooked.description.flags, 0u);
    EXPECT_EQ(cooked.triangles, (std::vector<UInt32>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(cooked.description.points, mesh.GetVertices().data()) << "unscaled: the positions themselves";

    EXPECT_EQ(mesh.GetSharedTriangleMesh(), mesh.GetSharedTriangleMesh());
    EXPECT_EQ(gCooked.size(), 1u) << "cooked once";
    // The convex mesh is shared separately from the triangle mesh, so the first request for it
    // causes a second cook.
    ASSERT_NE(mesh.GetSharedConvexMesh(), nullptr);
    EXPECT_EQ(gCooked[1].description.flags, (UInt32)kMeshCookingComputeConvex);

    Destroy(mesh);
    // Checked from the end of the log, since the create calls come before it: the triangle mesh is
    // released first, then the convex one.
    EXPECT_EQ(gKitCalls.back(), "releaseConvexMesh");
    EXPECT_EQ(gKitCalls[gKitCalls.size() - 2], "releaseTriangleMesh");
}

TEST_F(MeshCollisionTest, TwoIndicesOrFewerGiveNoPhysicsMesh)
{
    Mesh& mesh = MakeMesh();
    ASSERT_TRUE(mesh.SetVertices(Quad().data(), 4));
    const UInt32 strip[] = {0, 1};
    ASSERT_TRUE(mesh.SetTriangles(strip, 2, 0, true));
    EXPECT_EQ(mesh.GetSharedTriangleMesh(), nullptr);
    EXPECT_EQ(mesh.GetSharedConvexMesh(), nullptr);
    // The caller-owned path applies the same limit as the shared one. The empty gCooked below
    // shows that the mesh was turned away before any cooker ran.
    const CookedPhysicsMesh own = mesh.CookPhysicsMesh(false, Matrix4x4f::identity, 2);
    EXPECT_EQ(own.triangles, nullptr);
    EXPECT_TRUE(gCooked.empty());
}

TEST_F(MeshCollisionTest, ScaledAndMirroredCallersGetTheirOwnCook)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2, 2, 1, 3});
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2, 3, 4));
    matrix.SetPosition(Vector3f(9, 9, 9));
    const CookedPhysicsMesh own = mesh.CookPhysicsMesh(true, matrix, 4 | 8);
    EXPECT_NE(own.convex, nullptr);
    EXPECT_EQ(own.triangles, nullptr);
    ASSERT_EQ(gCooked.size(), 1u);
    // The corner (1, 1, 0) times the scale (2, 3, 4) is (2, 3, 0). Had the position been applied
    // too, it would be (11, 12, 9).
    EXPECT_EQ(gCooked[0].points[3], Vector3f(2, 3, 0)) << "scaled, not moved";
    EXPECT_EQ(gCooked[0].description.flags, (UInt32)(kMeshCookingComputeConvex | kMeshCookingFlipNormals));
    EXPECT_FALSE(mesh.HasSharedPhysicsMesh()) << "the caller owns it";
}

// A null result is not remembered as the answer: the second request cooks again, which makes two
// recorded attempts.
TEST_F(MeshCollisionTest, AFailedSharedCookIsTriedAgain)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2});
    gCookingFails = true;
    EXPECT_EQ(mesh.GetSharedTriangleMesh(), nullptr);
    gCookingFails = false;
    EXPECT_NE(mesh.GetSharedTriangleMesh(), nullptr);
    EXPECT_EQ(gCooked.size(), 2u);
}

// The same edit is made before and after the shared cook. Only the second one sets the flag,
// because until then no shared mesh exists that could be out of date.
TEST_F(MeshCollisionTest, ChangesAfterASharedCookMarkTheCollisionMeshDirty)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2});
    const UInt32 other[] = {1, 2, 3};
    ASSERT_TRUE(mesh.SetTriangles(other, 3, 0, false));
    EXPECT_FALSE(mesh.GetCollisionMeshDirty()) << "no shared mesh yet";
    ASSERT_NE(mesh.GetSharedTriangleMesh(), nullptr);
    ASSERT_TRUE(mesh.SetTriangles(other, 3, 0, false));
    EXPECT_TRUE(mesh.GetCollisionMeshDirty());
    EXPECT_EQ(mesh.GetCollisionVertexCount(), 4);
}

TEST_F(MeshCollisionTest, MeshesCookedWhileLoadingAreReadyAfterAwaking)
{
    Mesh& source = MakeMesh(Quad(), {0, 1, 2, 2, 1, 3});
    source.SetMeshUsageFlags(kMeshUsageCookConvex | kMeshUsageCookTriangles);
    const std::vector<UInt8> bytes = Write(source);

    Mesh& threaded = Read(bytes, (AwakeFromLoadMode)(kDidLoadFromDisk | kDidLoadThreaded));
    EXPECT_TRUE(threaded.HasSharedPhysicsMesh());
    EXPECT_FALSE(threaded.GetCollisionMeshDirty());
    // The triangle mesh is created before the convex one. The log is then cleared and the cook
    // count stays at two, so the later requests must be returning these meshes.
    EXPECT_EQ(gKitCalls, (std::vector<std::string>{"createTriangleMesh", "createConvexMesh"}));
    gKitCalls.clear();
    const NxTriangleMesh* shared = threaded.GetSharedTriangleMesh();
    EXPECT_NE(shared, nullptr);
    EXPECT_NE(threaded.GetSharedConvexMesh(), nullptr);
    EXPECT_EQ(gCooked.size(), 2u) << "nothing cooked again on request";

    // A failed cook on the loading thread leaves an empty stream that yields no mesh; the next
    // request cooks on the main thread.
    gCookingFails = true;
    Mesh& failed = Read(bytes, (AwakeFromLoadMode)(kDidLoadFromDisk | kDidLoadThreaded));
    EXPECT_FALSE(failed.HasSharedPhysicsMesh());
    gCookingFails = false;
    EXPECT_NE(failed.GetSharedTriangleMesh(), nullptr);

    // Not read from a file (a copy): the shared meshes count as stale.
    Mesh& copy = MakeMesh();
    // Makes sure that a shared mesh exists before the second awake, since there would otherwise be
    // nothing to become stale. The untouched mesh named copy has none and stays unmarked.
    ASSERT_NE(threaded.GetSharedTriangleMesh(), nullptr);
    threaded.AwakeAfterLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(threaded.GetCollisionMeshDirty());
    EXPECT_FALSE(copy.GetCollisionMeshDirty());
}

TEST_F(MeshCollisionTest, ADamagedMeshIsNotCookedOnTheLoadingThread)
{
    Mesh& source = MakeMesh(Quad(), {0, 1, 2});
    source.SetMeshUsageFlags(kMeshUsageCookTriangles);
    std::vector<UInt8> bytes = Write(source);
    // m_CollisionVertexCount is the second-last int: past the four vertices.
    const SInt32 tooMany = 9;
    // Eight bytes from the end is the start of the second-last 4-byte int. Replacing it with 9
    // claims more collision vertices than the four stored, so the requested cook is skipped and
    // one message is logged.
    std::memcpy(bytes.data() + bytes.size() - 8, &tooMany, 4);
    LogCapture log;
    Mesh& mesh = Read(bytes, (AwakeFromLoadMode)(kDidLoadFromDisk | kDidLoadThreaded));
    EXPECT_TRUE(gCooked.empty());
    EXPECT_FALSE(mesh.HasSharedPhysicsMesh());
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(MeshCollisionTest, WithoutAPhysicsKitNothingIsCooked)
{
    // SetUp has installed the recording kit, so it is replaced here by a default one without
    // callbacks. Both the shared and the caller-owned path then return null.
    GetMeshPhysicsCooking() = MeshPhysicsCooking();
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2});
    EXPECT_EQ(mesh.GetSharedTriangleMesh(), nullptr);
    EXPECT_EQ(mesh.CookPhysicsMesh(true, Matrix4x4f::identity, 1).convex, nullptr);
}
} // namespace
