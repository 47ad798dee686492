// Mesh: a new mesh, the channel setters with their limits and padding, sub-meshes and indices, strips,
// bounds, skin caches, the change messages to users, per-owner copies and normals.
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"

#include <string>

namespace
{
// One heard message. The receiver is stored as an instance ID, so an entry can be compared without
// touching the object again.
struct ReceivedMessage
{
    int receiver;
    std::string message;
};
// Shared by the handler and the tests and emptied by nothing else, so a test has to clear it
// before each step it wants to look at alone.
std::vector<ReceivedMessage> gReceived;

// Handler for all three messages: it finds the name that belongs to the ID and appends it with the
// receiver's instance ID. The void pointer is cast straight to Object, so it must point to the
// Object part of the receiver. An ID outside the table is ignored.
void Receive(void* receiver, int messageID, MessageData&)
{
    const char* names[] = {"OnDidModifyMesh", "OnDidModifyMeshBounds", "OnDidModifyMeshDelete"};
    const int ids[] = {kDidModifyMesh.messageID, kDidModifyMeshBounds.messageID, kDidDeleteMesh.messageID};
    for (int i = 0; i < 3; ++i)
        if (ids[i] == messageID)
            gReceived.push_back({static_cast<Object*>(receiver)->GetInstanceID(), names[i]});
}

// Another mesh stands in for a renderer: meshes hear the three messages in this test binary.
void RegisterReceivers()
{
    // Handlers are registered for the class and not for a test, so the static flag keeps a
    // repeated call from registering them again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterMessageHandler(CLASS_Mesh, kDidModifyMesh, Receive, 0);
    RegisterMessageHandler(CLASS_Mesh, kDidModifyMeshBounds, Receive, 0);
    RegisterMessageHandler(CLASS_Mesh, kDidDeleteMesh, Receive, 0);
}

// Drops the receivers and keeps the order of arrival, for tests that compare the sequence of
// messages.
std::vector<std::string> MessageNames()
{
    std::vector<std::string> names;
    for (const ReceivedMessage& m : gReceived)
        names.push_back(m.message);
    return names;
}

class MeshDataTest : public MeshTest
{
};

TEST_F(MeshDataTest, NewMeshHasOneEmptySubMeshSixteenBitIndicesAndBothChangeFlags)
{
    Mesh& mesh = MakeMesh();
    ASSERT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMeshFast(0).indexCount, 0u);
    EXPECT_TRUE(mesh.GetUse16BitIndices());
    EXPECT_EQ(mesh.GetBounds(), AABB::zero);
    EXPECT_TRUE(mesh.GetVerticesDirty());
    EXPECT_TRUE(mesh.GetIndicesDirty());
    EXPECT_EQ(mesh.GetAvailableChannels(), kMeshChannelVertex);
    // A mesh without bone weights answers 0, the same as one whose weights use bone 0 alone.
    EXPECT_EQ(mesh.GetMaxBoneIndex(), 0);
}

TEST_F(MeshDataTest, VertexCountLimits)
{
    // With 65535 vertices the highest index is 65534, which still fits in 16 bits; one vertex more
    // is refused.
    const struct
    {
        int count;
        bool accepted;
    } cases[] = {{65535, true}, {65536, false}, {100000, false}};
    for (const auto& c : cases)
    {
        Mesh& mesh = MakeMesh();
        const std::vector<Vector3f> old = Quad();
        // Four positions are set first, so a refused call has something to preserve.
        ASSERT_TRUE(mesh.SetVertices(old.data(), 4));
        std::vector<Vector3f> positions((size_t)c.count, Vector3f(1, 2, 3));
        LogCapture log;
        EXPECT_EQ(mesh.SetVertices(positions.data(), c.count), c.accepted) << c.count;
        if (c.accepted)
        {
            EXPECT_EQ(log.Count(), 0u);
            EXPECT_EQ(mesh.GetVertexCount(), c.count);
        }
        else
        {
            ASSERT_EQ(log.Count(), 1u) << c.count;
            EXPECT_EQ(log.Entries()[0].message,
                      "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
            EXPECT_EQ(mesh.GetVertices(), old) << "the old positions stay";
        }
    }
}

TEST_F(MeshDataTest, FewerVerticesThanTheIndicesUseAreRefusedUntilTheIndicesGo)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 3});
    LogCapture log;
    // Index 3 is in use and needs four vertices, so three are too few.
    EXPECT_FALSE(mesh.SetVertices(Quad().data(), 3));
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Mesh.vertices is too small. The supplied vertex array has less vertices "
                                         "than are referenced by the triangles array.");
    EXPECT_EQ(mesh.GetVertexCount(), 4);
    // Removing the sub-meshes removes their indices as well, after which no vertex is referenced
    // and the smaller count is accepted.
    ASSERT_TRUE(mesh.SetSubMeshCount(0));
    EXPECT_TRUE(mesh.SetVertices(Quad().data(), 3));
}

TEST_F(MeshDataTest, ANewVertexCountPadsTheOtherChannels)
{
    Mesh& mesh = MakeMesh();
    const std::vector<Vector3f> two = {Vector3f(0, 0, 0), Vector3f(1, 0, 0)};
    ASSERT_TRUE(mesh.SetVertices(two.data(), 2));
    const Vector2f uv[] = {Vector2f(0.5F, 0.5F), Vector2f(0.25F, 1)};
    const ColorRGBA32 colors[] = {ColorRGBA32(1, 2, 3, 4), ColorRGBA32(5, 6, 7, 8)};
    const Vector3f normals[] = {Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    const Vector4f tangents[] = {Vector4f(1, 0, 0, 1), Vector4f(0, 1, 0, -1)};
    BoneInfluence skin[2];
    // Only the last vertex uses bone 3, so finding it on vertex 3 later shows which element was
    // repeated.
    skin[1].boneIndex[0] = 3;
    skin[1].weight[0] = 1;
    ASSERT_TRUE(mesh.SetUV(uv, 2));
    ASSERT_TRUE(mesh.SetColors32(colors, 2));
    ASSERT_TRUE(mesh.SetNormals(normals, 2));
    ASSERT_TRUE(mesh.SetTangents(tangents, 2));
    ASSERT_TRUE(mesh.SetBoneWeights(skin, 2));

    // Growing from two to four vertices pads the channels in use. UVs get zeros and colours opaque
    // white, while normals, tangents and bone weights repeat their last element.
    ASSERT_TRUE(mesh.SetVertices(Quad().data(), 4));
    EXPECT_EQ(mesh.GetUV()[3], Vector2f(0, 0));
    EXPECT_EQ(mesh.GetColors()[2].GetUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(mesh.GetNormals()[3], Vector3f(0, 0, 1));
    EXPECT_EQ(mesh.GetTangents()[2].w, -1.0F);
    EXPECT_EQ(mesh.GetBoneWeights()[3].boneIndex[0], 3);
    EXPECT_TRUE(mesh.GetUV1().empty()) << "an empty channel stays empty";

    // Shrinking cuts the channels to the new length and keeps their first elements.
    ASSERT_TRUE(mesh.SetVertices(two.data(), 1));
    EXPECT_EQ(mesh.GetUV().size(), 1u);
    EXPECT_EQ(mesh.GetUV()[0], Vector2f(0.5F, 0.5F));
}

TEST_F(MeshDataTest, ChannelsOfAnotherLengthAreRefusedAndEmptyOnesClearSilently)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2});
    const Vector3f normals[3] = {};
    LogCapture log;
    // Three normals for four vertices are refused with a message. The next call passes no data and
    // a zero count, which clears the channel without one, so the log still holds a single entry.
    EXPECT_FALSE(mesh.SetNormals(normals, 3));
    EXPECT_TRUE(mesh.SetUV1(nullptr, 0));
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Mesh.normals is out of bounds. The supplied array needs to be the same size "
                                         "as the Mesh.vertices array.");
    const ColorRGBAf colors[4] = {ColorRGBAf(2, -1, 0.5F, 1)};
    ASSERT_TRUE(mesh.SetColors(colors, 4));
    // Red 2 is clamped to 1 and becomes 255 in the lowest byte, green -1 becomes 0, blue gives 0.5
    // * 255 + 0.5 = 128 or 0x80, and alpha fills the top byte.
    EXPECT_EQ(mesh.GetColors()[0].GetUInt32(), 0xFF8000FFu) << "clamped, times 255, plus a half";
}

TEST_F(MeshDataTest, IndexRules)
{
    const UInt32 four[] = {0, 1, 2, 3};
    // The first window (0, 0, 1) repeats an index and is not counted, which leaves (0, 1, 2) as
    // the one triangle.
    const UInt32 degenerateStart[] = {0, 0, 1, 2};
    // Four vertices allow indices up to 3, so 4 is the first one outside.
    const UInt32 outside[] = {0, 1, 4};
    const struct
    {
        const char* name;
        const UInt32* data;
        int count;
        // A new mesh has one sub-mesh, so 0 is the valid choice, and 1 and -1 probe both sides of
        // the range.
        int subMesh;
        bool strip;
        const char* message; // null: accepted
        UInt32 triangleCount;
    } cases[] = {
        {"list of 4", four, 4, 0, false,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.", 0},
        {"strip of 4", four, 4, 0, true, nullptr, 2},
        {"strip with a degenerate start", degenerateStart, 4, 0, true, nullptr, 1},
        {"index outside", outside, 3, 0, false,
         "Failed setting triangles. Some indices are referencing out of bounds vertices.", 0},
        {"sub-mesh 1 of 1", four, 3, 1, false, "Failed setting triangles. Submesh index is out of bounds.", 0},
        {"sub-mesh -1", four, 3, -1, false, "Failed setting triangles. Submesh index is out of bounds.", 0},
        {"no data", nullptr, 3, 0, false, "failed setting triangles. triangles is NULL", 0},
    };
    for (const auto& c : cases)
    {
        Mesh& mesh = MakeMesh();
        ASSERT_TRUE(mesh.SetVertices(Quad().data(), 4));
        LogCapture log;
        const bool accepted = mesh.SetTriangles(c.data, c.count, c.subMesh, c.strip);
        EXPECT_EQ(accepted, c.message == nullptr) << c.name;
        if (c.message != nullptr)
        {
            ASSERT_EQ(log.Count(), 1u) << c.name;
            EXPECT_EQ(log.Entries()[0].message, c.message) << c.name;
            // A refused call writes no indices, so the sub-mesh stays as empty as it was made.
            EXPECT_EQ(mesh.GetSubMeshFast(0).indexCount, 0u) << c.name;
        }
        else
            EXPECT_EQ(mesh.GetSubMeshFast(0).triangleCount, c.triangleCount) << c.name;
    }
}

TEST_F(MeshDataTest, AStripReadsAsTheTrianglesItHolds)
{
    Mesh& mesh = MakeMesh();
    ASSERT_TRUE(mesh.SetVertices(Quad().data(), 4));
    const UInt16 strip[] = {0, 1, 2, 3};
    ASSERT_TRUE(mesh.SetTriangles16(strip, 4, 0, true));
    std::vector<UInt32> triangles;
    EXPECT_EQ(mesh.GetTriangles(triangles), 1);
    // The second window of the strip is (1, 2, 3); it comes out as (2, 1, 3) because odd windows
    // are flipped to keep the winding.
    EXPECT_EQ(triangles, (std::vector<UInt32>{0, 1, 2, 2, 1, 3}));
    // Collision triangles are a plain list even when the sub-mesh is a strip.
    EXPECT_EQ(mesh.GetCollisionTriangles(), triangles);
    EXPECT_EQ(mesh.GetCollisionVertexCount(), 4);
    std::vector<UInt32> kept;
    mesh.GetTriangleStrip(kept, 0);
    // GetTriangleStrip returns the stored indices themselves, not unrolled.
    EXPECT_EQ(kept, (std::vector<UInt32>{0, 1, 2, 3}));

    UInt32 corners[3];
    // Triangles count from 0, so this is (2, 1, 3), with 3 as its last corner.
    EXPECT_TRUE(mesh.GetTriangle(1, corners));
    EXPECT_EQ(corners[2], 3u);
    EXPECT_FALSE(mesh.GetTriangle(2, corners)) << "two triangles";

    LogCapture log;
    // kept still holds the strip from above. Finding it empty after these two bad indices shows
    // that a failed read clears the caller's list.
    mesh.GetTriangleStrip(kept, -1);
    mesh.GetSubMeshTriangles(kept, 1);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_TRUE(log.Contains("Failed getting triangles. Submesh index is out of bounds."));
}

TEST_F(MeshDataTest, SubMeshRangesFollowEachOther)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2, 1, 3, 2});
    // New sub-meshes are empty and start where the indices end: six indices of two bytes, hence
    // byte 12 for both.
    ASSERT_TRUE(mesh.SetSubMeshCount(3));
    EXPECT_EQ(mesh.GetSubMeshFast(1).firstByte, 12u);
    EXPECT_EQ(mesh.GetSubMeshFast(2).firstByte, 12u);
    EXPECT_EQ(mesh.GetSubMeshFast(2).indexCount, 0u);

    const UInt32 longer[] = {0, 1, 3, 3, 2, 0, 1, 2, 3};
    // Nine indices go into the middle range, so the one after it moves to 12 + 18 = 30.
    ASSERT_TRUE(mesh.SetTriangles(longer, 9, 1, false));
    EXPECT_EQ(mesh.GetSubMeshFast(0).firstByte, 0u);
    EXPECT_EQ(mesh.GetSubMeshFast(2).firstByte, 30u);
    EXPECT_EQ(mesh.GetTotalIndexCount(), 15);
    EXPECT_EQ(mesh.GetSubMeshFast(1).firstVertex, 0u);
    EXPECT_EQ(mesh.GetSubMeshFast(1).vertexCount, 4u);

    const UInt32 shorter[] = {3, 2, 1};
    // Replacing nine indices by three closes the gap, and the last range moves back to 12 + 6 =
    // 18.
    ASSERT_TRUE(mesh.SetTriangles(shorter, 3, 1, false));
    EXPECT_EQ(mesh.GetSubMeshFast(2).firstByte, 18u);
    // The range's vertices are derived from its indices: 1 to 3 give first vertex 1 and a count of
    // 3.
    EXPECT_EQ(mesh.GetSubMeshFast(1).firstVertex, 1u);
    EXPECT_EQ(mesh.GetSubMeshFast(1).vertexCount, 3u);
    std::vector<UInt32> triangles;
    mesh.GetSubMeshTriangles(triangles, 1);
    EXPECT_EQ(triangles, (std::vector<UInt32>{3, 2, 1}));
    mesh.GetSubMeshTriangles(triangles, 0);
    EXPECT_EQ(triangles, (std::vector<UInt32>{0, 1, 2, 1, 3, 2})) << "the first sub-mesh keeps its indices";

    // Dropping the later sub-meshes also drops their indices, leaving the first one's six.
    ASSERT_TRUE(mesh.SetSubMeshCount(1));
    EXPECT_EQ(mesh.GetTotalIndexCount(), 6);
    LogCapture log;
    EXPECT_FALSE(mesh.SetSubMeshCount(-1));
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
}

TEST_F(MeshDataTest, BoundsSpanThePositions)
{
    Mesh& mesh = MakeMesh({Vector3f(0, 0, 0), Vector3f(2, 4, 6), Vector3f(-2, 0, 0)}, {0, 1, 1});
    ASSERT_TRUE(mesh.SetSubMeshCount(2));
    // Uses vertices 0 and 1 alone, so the sub-mesh's box is smaller than the mesh's, which also
    // takes in vertex 2 at x = -2.
    const UInt32 first[] = {0, 1, 0};
    ASSERT_TRUE(mesh.SetTriangles(first, 3, 0, false));
    mesh.RecalculateBounds();
    // The box is given as centre and extent: x runs from -2 to 2, y from 0 to 4 and z from 0 to 6.
    EXPECT_EQ(mesh.GetBounds(), AABB(Vector3f(0, 2, 3), Vector3f(2, 2, 3)));
    EXPECT_EQ(mesh.GetSubMeshFast(0).localAABB, AABB(Vector3f(1, 2, 3), Vector3f(1, 2, 3)));
    EXPECT_EQ(mesh.GetSubMeshFast(1).localAABB, AABB::zero) << "no indices";

    // A new count on a mesh with positions keeps its bounds; on a mesh without them they are computed.
    const std::vector<Vector3f> far = {Vector3f(10, 0, 0), Vector3f(12, 0, 0), Vector3f(8, 0, 0), Vector3f(9, 0, 0)};
    ASSERT_TRUE(mesh.SetVertices(far.data(), 4));
    // Still the old centre, although the new positions lie around x = 10; a caller who replaces
    // positions has to recalculate the bounds.
    EXPECT_EQ(mesh.GetBounds().GetCenter(), Vector3f(0, 2, 3));
    Mesh& fresh = MakeMesh();
    ASSERT_TRUE(fresh.SetVertices(far.data(), 4));
    // x runs from 8 to 12, which gives centre 10 and extent 2.
    EXPECT_EQ(fresh.GetBounds(), AABB(Vector3f(10, 0, 0), Vector3f(2, 0, 0)));
}

TEST_F(MeshDataTest, UsersHearChangesInListOrder)
{
    RegisterReceivers();
    // Held by pointer because this mesh is destroyed before the test ends.
    Mesh* mesh = &MakeMesh();
    Mesh& first = MakeMesh("first");
    Mesh& second = MakeMesh("second");
    // The nodes live on the stack and link the two listening meshes into the user list; the mesh
    // only links them and does not own them.
    ListNode<Object> firstNode(&first), secondNode(&second);
    mesh->GetUsers().push_back(firstNode);
    mesh->GetUsers().push_back(secondNode);
    // Starts from an empty record, so that only messages from the steps below are counted.
    gReceived.clear();

    ASSERT_TRUE(mesh->SetVertices(Quad().data(), 4)); // no positions before: bounds, then data
    ASSERT_EQ(gReceived.size(), 4u);
    EXPECT_EQ(gReceived[0].receiver, first.GetInstanceID());
    EXPECT_EQ(gReceived[1].receiver, second.GetInstanceID());
    EXPECT_EQ(MessageNames(), (std::vector<std::string>{"OnDidModifyMeshBounds", "OnDidModifyMeshBounds",
                                                        "OnDidModifyMesh", "OnDidModifyMesh"}));
    gReceived.clear();
    // From here on a single user listens, so each change is expected to add one message.
    secondNode.RemoveFromList();
    ASSERT_TRUE(mesh->SetNormals(nullptr, 4)); // emptying: no message
    EXPECT_TRUE(gReceived.empty());
    mesh->SetBounds(AABB::zero);
    EXPECT_EQ(MessageNames(), std::vector<std::string>{"OnDidModifyMeshBounds"});

    gReceived.clear();
    // Goes through the fixture, which also takes the mesh off its list; otherwise it would be
    // destroyed a second time at the end of the test.
    Destroy(*mesh);
    EXPECT_EQ(MessageNames(), std::vector<std::string>{"OnDidModifyMeshDelete"});
    EXPECT_FALSE(firstNode.IsInList()) << "the user's node is unlinked, not freed";
}

TEST_F(MeshDataTest, IntermediateUsersForgetADestroyedMesh)
{
    // Records what it is told: destruction clears its pointer and each bounds change raises the
    // counter. These are direct virtual calls, so no message handlers need to be registered.
    struct User : MeshIntermediateUser
    {
        Mesh* mesh = nullptr;
        int boundsChanges = 0;
        void OnMeshDestroyed() override { mesh = nullptr; }
        void OnMeshBoundsChanged() override { ++boundsChanges; }
    } user;
    Mesh& mesh = MakeMesh();
    user.mesh = &mesh;
    mesh.GetIntermediateUsers().push_back(user.m_MeshNode);
    mesh.RecalculateBounds();
    EXPECT_EQ(user.boundsChanges, 1);
    Destroy(mesh);
    EXPECT_EQ(user.mesh, nullptr);
}

TEST_F(MeshDataTest, SkinCachesComeFromTheBoneWeights)
{
    Mesh& mesh = MakeMesh();
    // Takes just the first two of the quad's positions, to match the two bone weights.
    ASSERT_TRUE(mesh.SetVertices(Quad().data(), 2));
    BoneInfluence skin[2];
    // Two-bone weights are scaled to sum to 1: 0.3 and 0.1 add up to 0.4, which gives 0.75 and
    // 0.25.
    skin[0].weight[0] = 0.3F;
    skin[0].weight[1] = 0.1F;
    skin[0].boneIndex[0] = 2;
    skin[0].boneIndex[1] = 5;
    // The bone has no weight at all, yet it still counts for the highest bone index checked below.
    skin[1].boneIndex[3] = 7; // both first weights 0
    EXPECT_EQ(mesh.GetSkinForBoneCount(2), nullptr) << "no bone weights yet";
    ASSERT_TRUE(mesh.SetBoneWeights(skin, 2));

    // For one bone the cache is a plain array with a bone index per vertex and no weights.
    const int* one = static_cast<const int*>(mesh.GetSkinForBoneCount(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one[0], 2);
    const TwoBoneWeights* two = static_cast<const TwoBoneWeights*>(mesh.GetSkinForBoneCount(2));
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two[0].weight0, 0.75F);
    EXPECT_FLOAT_EQ(two[0].weight1, 0.25F);
    EXPECT_EQ(two[0].boneIndex1, 5);
    EXPECT_EQ(two[1].weight0, 1.0F) << "two zero weights give the first bone the whole vertex";
    EXPECT_EQ(two[1].weight1, 0.0F);
    // Four bones need no conversion, so the mesh's own array is returned and nothing is copied.
    EXPECT_EQ(mesh.GetSkinForBoneCount(4), mesh.GetBoneWeights().data());
    // Three bones per vertex have no matching format, so the answer is null even though the mesh
    // has weights.
    EXPECT_EQ(mesh.GetSkinForBoneCount(3), nullptr);
    EXPECT_EQ(mesh.GetMaxBoneIndex(), 7);

    // A refused count still drops the caches; a negative bone is refused like an out-of-range count.
    LogCapture log;
    // One weight for two vertices is refused. The pointers fetched above must not be used after
    // this call, since the caches they point to are dropped.
    EXPECT_FALSE(mesh.SetBoneWeights(skin, 1));
    skin[1].boneIndex[2] = -1;
    EXPECT_FALSE(mesh.SetBoneWeights(skin, 2));
    EXPECT_EQ(log.Count(), 2u);
    // The -1 was written to the local array; the refused call left the mesh's own copy at 0.
    EXPECT_EQ(mesh.GetBoneWeights()[1].boneIndex[2], 0);
    EXPECT_EQ(mesh.GetMaxBoneIndex(), 7) << "recomputed from the kept weights";
}

TEST_F(MeshDataTest, InstantiatingForAnOwnerMakesOneCopy)
{
    Mesh& source = MakeMesh(Quad(), {0, 1, 2});
    source.SetName("Rock");
    Mesh& owner = MakeMesh("Owner");
    // A global flag. It is set for the first half because instantiating outside play mode logs an
    // error, which the second half looks for.
    SetIsWorldPlaying(true);
    // The copy is a new object, so it is handed to the fixture to be destroyed with the rest.
    Mesh& copy = Keep(Mesh::InstantiateMeshForOwner(&source, owner));
    EXPECT_NE(&copy, &source);
    EXPECT_EQ(std::string(copy.GetName()), "Rock Instance");
    EXPECT_EQ(copy.GetOwner(), owner.GetInstanceID());
    EXPECT_EQ(copy.GetVertices(), source.GetVertices());
    EXPECT_EQ(copy.GetIndexBuffer(), source.GetIndexBuffer());
    // A mesh that already belongs to this owner comes back as it is. The result is not kept again,
    // which would destroy the copy twice.
    EXPECT_EQ(Mesh::InstantiateMeshForOwner(&copy, owner), &copy);

    SetIsWorldPlaying(false);
    LogCapture log;
    // Without a source the owner gets an empty mesh that carries the owner's own name, and the
    // message is tied to the owner's instance ID.
    Mesh& made = Keep(Mesh::InstantiateMeshForOwner(nullptr, owner));
    EXPECT_EQ(std::string(made.GetName()), "Owner");
    EXPECT_EQ(made.GetVertexCount(), 0);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].instanceID, owner.GetInstanceID());
    EXPECT_TRUE(log.Contains("Instantiating mesh due to calling MeshFilter.mesh during edit mode."));
}

TEST_F(MeshDataTest, ClearKeepsBindPosesAndBounds)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2, 2, 1, 3});
    const Matrix4x4f pose = Matrix4x4f::identity;
    mesh.SetBindposes(&pose, 1);
    // Gives the mesh a non-zero box first; with the initial zero bounds the last check could not
    // tell keeping from resetting.
    mesh.RecalculateBounds();
    mesh.Clear();
    EXPECT_EQ(mesh.GetVertexCount(), 0);
    // Clearing leaves one empty sub-mesh, the state of a new mesh, and not zero.
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetTotalIndexCount(), 0);
    EXPECT_TRUE(mesh.GetCollisionTriangles().empty());
    EXPECT_EQ(mesh.GetBindposes().size(), 1u);
    // Half the unit quad's size, although no vertices are left to span it.
    EXPECT_EQ(mesh.GetBounds().GetExtent(), Vector3f(0.5F, 0.5F, 0));
}

TEST_F(MeshDataTest, NormalsAndTransformedCopies)
{
    Mesh& mesh = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(5, 5, 5)}, {0, 1, 2});
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.GetNormals().size(), 4u);
    // The edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1), which the triangle's
    // three corners share.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mesh.GetNormals()[(size_t)i], Vector3f(0, 0, 1)) << i;
    EXPECT_EQ(mesh.GetNormals()[3], Vector3f::zero) << "used by no triangle";

    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 1, 1));
    // Sets the translation and keeps the scale, so vertex (1, 0, 0) goes to (2, 0, 3).
    scale.SetPosition(Vector3f(0, 0, 3));
    Mesh& copy = MakeMesh();
    copy.CopyTransformed(mesh, scale);
    EXPECT_EQ(copy.GetVertices()[1], Vector3f(2, 0, 3));
    // Stretching along x and moving the mesh leave a normal along z unchanged; the translation
    // must not be added to it.
    EXPECT_EQ(copy.GetNormals()[0], Vector3f(0, 0, 1));
    EXPECT_EQ(copy.GetIndexBuffer(), mesh.GetIndexBuffer());
    EXPECT_EQ(copy.GetBounds(), mesh.GetBounds()) << "the bounds are copied, not moved";
}
} // namespace
