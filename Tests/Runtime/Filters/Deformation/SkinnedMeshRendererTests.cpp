// The skinned mesh renderer on the recording device: the pass writing the deformed vertices into the
// renderer's buffer (alike with and without workers), the kernel the pass reaches, bounds, the
// skinning list, the refusals, and drawing.
#include "Runtime/Filters/Deformation/SkinMeshInfo.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/VertexKernels.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Filters/Mesh/Rendering/MeshRenderingTestSupport.h"

#include <cstring>
#include <memory>

namespace
{
// Drives skinned mesh renderers on the recording device and checks their vertex buffers, bounds,
// device calls and log lines. The fixture builds a weighted mesh and a renderer with bone objects.
// A test then moves bones and runs the pass with UpdateAllSkinnedMeshes, draws with Render, or
// takes one renderer through PrepareSkin, SkinMesh, FinishSkin and FreeSkinMeshInfo. The pass
// works on renderers on the skinning list, so tests first make a renderer visible or turn on
// off-screen updating. The job scheduler is shared by all renderers and is reset after each test.
const char kBindPoseMismatch[] = "Number of bind poses doesn't match number of bones in skinned mesh.";
const char kNoSkinningInformation[] = "SkinnedMeshRenderer requires a mesh with skinning information.";
const int kPositionNormalUV = kMeshChannelVertex | kMeshChannelNormal | kMeshChannelUV;
} // namespace

class SkinnedMeshRendererTest : public MeshRenderingTest
{
protected:
    void TearDown() override
    {
        // A test may have set a scheduler that lived on its own stack and is gone by now, so the
        // shared pointer is cleared before the base class tears down the rest.
        SkinnedMeshRenderer::SetSkinningJobScheduler(nullptr);
        MeshRenderingTest::TearDown();
    }

    // A mesh with normals and uv whose vertex i follows bone i % bones fully (the other three slots
    // carry weight 0 on the next bones), with identity bind poses.
    Mesh& MakeSkinnedMesh(int vertices, int bones)
    {
        Mesh& mesh = MakeMesh(vertices, true, "Skinned");
        std::vector<BoneInfluence> weights((size_t)vertices);
        for (int i = 0; i < vertices; ++i)
            for (int k = 0; k < 4; ++k)
            {
                // With 2 bones, vertex 1 gets indices 1, 0, 1, 0 and weights 1, 0, 0, 0. The
                // unused slots still name bones within range.
                weights[(size_t)i].boneIndex[k] = (i + k) % bones;
                weights[(size_t)i].weight[k] = k == 0 ? 1.0F : 0.0F;
            }
        EXPECT_TRUE(mesh.SetBoneWeights(weights.data(), vertices));
        // With these poses a bone moved from the origin by (0, 3, 0) moves its vertices by exactly
        // that, so tests can add the offset to the rest position.
        std::vector<Matrix4x4f> bindPoses((size_t)bones);
        mesh.SetBindposes(bindPoses.data(), bones);
        return mesh;
    }

    // A renderer on its own game object with `bones` bone game objects at the origin.
    SkinnedMeshRenderer& MakeSkinned(Mesh* mesh, int bones, std::vector<Transform*>* boneTransforms = nullptr)
    {
        Talmar::GameObject& go = CreateGameObject("Figure", "Transform", nullptr);
        SkinnedMeshRenderer* renderer = AddComponent<SkinnedMeshRenderer>(go);
        std::vector<int> ids;
        for (int b = 0; b < bones; ++b)
        {
            Talmar::GameObject& bone = CreateGameObject("Bone", "Transform", nullptr);
            Transform* transform = bone.QueryComponent<Transform>();
            // The renderer takes its bones as instance IDs. The transforms go back to the caller
            // separately, for tests that move or destroy them.
            ids.push_back(transform->GetInstanceID());
            if (boneTransforms != nullptr)
                boneTransforms->push_back(transform);
        }
        // The bones go in before the mesh, because a renderer made at run time measures its bounds
        // when it gets the mesh and needs the bones for that.
        renderer->SetBones(ids);
        renderer->SetMaterialCount(1);
        renderer->SetMesh(mesh);
        Renderer::UpdateAllRenderers();
        return *renderer;
    }

    // The positions in the renderer's buffer.
    static std::vector<Vector3f> BufferPositions(SkinnedMeshRenderer& renderer, int count)
    {
        MeshBufferData data;
        // The return value is the size of a row, and the position channel's pointer is where the
        // first one starts. Each read must be closed with EndRead before the buffer is used again.
        const int stride = renderer.GetVBO()->BeginVertexRead(data);
        std::vector<Vector3f> out((size_t)count);
        const unsigned char* at = static_cast<const unsigned char*>(data.channelData[kShaderChannelVertex]);
        for (int i = 0; i < count && at != nullptr; ++i)
            std::memcpy(&out[(size_t)i], at + (size_t)i * (size_t)stride, 12);
        renderer.GetVBO()->EndRead();
        return out;
    }

    // Copies whole rows instead of positions alone, so a comparison covers the normals and uvs
    // too. The position comes first in a row, so its pointer is also the start of the buffer data.
    static std::vector<unsigned char> BufferBytes(SkinnedMeshRenderer& renderer, int count)
    {
        MeshBufferData data;
        const int stride = renderer.GetVBO()->BeginVertexRead(data);
        const unsigned char* at = static_cast<const unsigned char*>(data.channelData[kShaderChannelVertex]);
        std::vector<unsigned char> out(at, at + (size_t)stride * (size_t)count);
        renderer.GetVBO()->EndRead();
        return out;
    }
};

TEST_F(SkinnedMeshRendererTest, ThePassWritesTheDeformedVerticesAndTheBoundsFollowTheBones)
{
    std::vector<Transform*> bones;
    Mesh& mesh = MakeSkinnedMesh(12, 2);
    SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 2, &bones);
    renderer.SetUpdateWhenOffscreen(true);
    bones[1]->SetPosition(Vector3f(0, 3, 0));
    // The wanted channels are named once here; the pass that follows takes no channel argument.
    renderer.SkinImmediate(kPositionNormalUV);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();

    const std::vector<Vector3f> positions = BufferPositions(renderer, 12);
    for (int i = 0; i < 12; ++i)
    {
        const Vector3f rest = mesh.GetVertices()[(size_t)i];
        // Odd vertices follow bone 1, which was raised by 3; even ones follow bone 0, which stayed
        // at the origin.
        const Vector3f expected = i % 2 == 1 ? rest + Vector3f(0, 3, 0) : rest;
        EXPECT_EQ(positions[(size_t)i], expected) << "vertex " << i;
    }
    const AABB bounds = renderer.GetStoredAABB();
    // The top is a rest height of 0.1 plus the 3 of bone 1. The bottom stays at 0 because the
    // vertices of bone 0 did not move.
    EXPECT_FLOAT_EQ(bounds.GetMax().y, 3.1F);
    EXPECT_FLOAT_EQ(bounds.GetMin().y, 0.0F);

    // Off-screen updating recomputes the bounds every frame.
    bones[1]->SetPosition(Vector3f(0, -5, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // A rest height of 0 lowered by 5.
    EXPECT_FLOAT_EQ(renderer.GetStoredAABB().GetMin().y, -5.0F);
    EXPECT_TRUE(renderer.IsOnSkinList());
}

TEST_F(SkinnedMeshRendererTest, BoundsAreKeptWhenNotDirtyAndNotUpdatingOffscreen)
{
    std::vector<Transform*> bones;
    Mesh& mesh = MakeSkinnedMesh(6, 2);
    SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 2, &bones);
    EXPECT_FALSE(renderer.IsAABBDirty()) << "a renderer made at run time measures itself on getting a mesh";
    // Kept from before the bone moves, so the comparison after the pass shows whether the box was
    // measured again.
    const AABB first = renderer.GetStoredAABB();
    // Being visible puts the renderer on the skinning list without asking for new bounds, which
    // off-screen updating would do.
    renderer.OnBecameVisible();
    bones[1]->SetPosition(Vector3f(0, 9, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(renderer.GetStoredAABB(), first);
    // Vertex 1 is the first one bound to bone 1.
    EXPECT_EQ(BufferPositions(renderer, 6)[1].y, mesh.GetVertices()[1].y + 9.0F) << "the vertices still follow";
}

TEST_F(SkinnedMeshRendererTest, OutputIsTheSameWithAndWithoutWorkers)
{
    std::vector<SkinnedMeshRenderer*> renderers;
    for (int r = 0; r < 5; ++r)
    {
        std::vector<Transform*> bones;
        // The meshes have 900, 930, 960, 990 and 1020 vertices, so the jobs differ in size.
        Mesh& mesh = MakeSkinnedMesh(900 + 30 * r, 4);
        SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 4, &bones);
        // Fixed at four bones, so the result does not depend on the count that quality 0 would
        // pick.
        renderer.SetQuality(4);
        for (int b = 0; b < 4; ++b)
            bones[(size_t)b]->SetPosition(Vector3f(0.1F * (float)b, (float)r, -0.2F * (float)b));
        renderer.SkinImmediate(kPositionNormalUV);
        renderer.OnBecameVisible();
        renderers.push_back(&renderer);
    }
    std::vector<std::vector<unsigned char>> inline_, workers;
    // A scheduler without workers gives the reference output.
    JobScheduler none(0);
    SkinnedMeshRenderer::SetSkinningJobScheduler(&none);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // Copied before the next pass, which writes into the same buffers.
    for (SkinnedMeshRenderer* renderer : renderers)
        inline_.push_back(BufferBytes(*renderer, renderer->GetMesh()->GetVertexCount()));

    JobScheduler three(3);
    SkinnedMeshRenderer::SetSkinningJobScheduler(&three);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    for (SkinnedMeshRenderer* renderer : renderers)
        workers.push_back(BufferBytes(*renderer, renderer->GetMesh()->GetVertexCount()));
    EXPECT_EQ(inline_, workers);

    // Every group taken: the jobs run inline, with the same result.
    JobGroupID groups[JobScheduler::kDefaultGroupCount];
    // Holds every group the scheduler has by default, so the pass below finds none free.
    for (JobGroupID& group : groups)
        group = three.BeginGroup();
    {
        // Captures the log for this one pass; what it holds is not checked.
        LogCapture log;
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    }
    // Gives the held groups back before the scheduler goes out of scope at the end of the test.
    for (JobGroupID group : groups)
        three.WaitForGroup(group);
    for (size_t i = 0; i < renderers.size(); ++i)
        EXPECT_EQ(BufferBytes(*renderers[i], renderers[i]->GetMesh()->GetVertexCount()), inline_[i]);
}

TEST_F(SkinnedMeshRendererTest, ThePassReachesTheVectorKernelForOneTwoAndFourBonesWithNormalsAndUVs)
{
    for (int bones : {1, 2, 4})
    {
        Mesh& mesh = MakeSkinnedMesh(30, 4);
        SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 4);
        renderer.SetQuality(bones);
        // Giving the box by hand means the bounds need no measuring. A record with a bounds target
        // would go to the portable loops, and FindSkinKernel would return null.
        renderer.SetLocalAABB(AABB(Vector3f::zero, Vector3f(1, 1, 1)));
        SkinMeshInfo info;
        ASSERT_TRUE(renderer.PrepareSkin(kPositionNormalUV, info));
        EXPECT_EQ(info.bonesPerVertex, bones);
        EXPECT_TRUE(info.mappedVBO);
        // Position and normal make the 24 deformed bytes and the uv the 8 copied ones, together
        // the stride of 32.
        EXPECT_EQ(info.skinnedSize, 24);
        EXPECT_EQ(info.copySize, 8);
        EXPECT_EQ(info.sourceStride, 32);
        EXPECT_NE(FindSkinKernel(info), nullptr);
        // The last argument is the copy size in words, 8 / 4 = 2.
        EXPECT_EQ(FindSkinKernel(info), GetSkinVerticesKernel(bones, true, false, 2)) << bones << " bones";
        // From here the order matters: the vertices are written while the buffer is mapped, then
        // FinishSkin ends the work on the renderer, and only then is the record freed. Afterwards
        // the buffer must no longer be open.
        SkinMesh(info);
        renderer.FinishSkin(info);
        FreeSkinMeshInfo(info);
        EXPECT_FALSE(renderer.GetVBO()->IsVertexAccessOpen());
    }
}

TEST_F(SkinnedMeshRendererTest, TwoBonesUseTheRenormalisedFirstTwoWeights)
{
    std::vector<Transform*> bones;
    Mesh& mesh = MakeSkinnedMesh(3, 3);
    std::vector<BoneInfluence> weights(3);
    for (BoneInfluence& w : weights)
    {
        // The largest weight is not in the first slot, so a renderer that picked the strongest
        // bones instead of the first ones would give other offsets.
        w.weight[0] = 0.25F, w.weight[1] = 0.5F, w.weight[2] = 0.25F;
        w.boneIndex[0] = 0, w.boneIndex[1] = 1, w.boneIndex[2] = 2;
    }
    ASSERT_TRUE(mesh.SetBoneWeights(weights.data(), 3));
    SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 3, &bones);
    bones[1]->SetPosition(Vector3f(3, 0, 0));
    bones[2]->SetPosition(Vector3f(0, 30, 0));
    renderer.SetUpdateWhenOffscreen(true);
    // Bone 0 stays at the origin, so quality 1 gives no offset. Quality 2 divides 0.25 and 0.5 by
    // their sum 0.75, which leaves 2/3 on bone 1: 2/3 * 3 = 2. Quality 4 uses the weights as they
    // are: 0.5 * 3 = 1.5 in x and 0.25 * 30 = 7.5 in y.
    struct Case
    {
        int quality;
        Vector3f offset;
    } cases[] = {{1, Vector3f(0, 0, 0)}, {2, Vector3f(2, 0, 0)}, {4, Vector3f(1.5F, 7.5F, 0)}};
    for (const Case& c : cases)
    {
        renderer.SetQuality(c.quality);
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        const Vector3f moved = BufferPositions(renderer, 1)[0] - mesh.GetVertices()[0];
        // A small tolerance, because thirds are not exact in binary.
        EXPECT_NEAR(moved.x, c.offset.x, 1e-5F) << c.quality;
        EXPECT_NEAR(moved.y, c.offset.y, 1e-5F) << c.quality;
    }
}

TEST_F(SkinnedMeshRendererTest, RenderersThatCannotBeDeformedGetZeroBounds)
{
    struct Case
    {
        const char* name;
        int boneTransforms;
        // How many of the bones, counted from the first, lose their game object before the pass.
        int destroyed;
        int maxBoneIndexBump; // the mesh names a bone one past the last
        // Whether the pass should open the vertex buffer for writing. One surviving bone is
        // enough.
        bool deformed;
        // Whether the bind pose message is expected; missing bones alone must not log it.
        bool error;
    } cases[] = {
        {"no bones", 0, 0, 0, false, false},
        {"all three bone transforms destroyed", 3, 3, 0, false, false},
        {"one of three surviving", 3, 2, 0, true, false},
        {"a bone index equal to the bone count", 3, 0, 1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Transform*> bones;
        Mesh& mesh = MakeSkinnedMesh(6, 3);
        if (c.maxBoneIndexBump != 0)
        {
            // The influences name bones 0 to 2, but mesh and renderer are now given only two
            // bones, so index 2 equals the bone count.
            std::vector<Matrix4x4f> two(2);
            mesh.SetBindposes(two.data(), 2);
        }
        // Opened before the renderer is made, so a message logged while it gets its mesh is caught
        // as well.
        LogCapture log;
        SkinnedMeshRenderer& renderer =
            MakeSkinned(&mesh, c.maxBoneIndexBump != 0 ? 2 : c.boneTransforms, &bones);
        for (int b = 0; b < c.destroyed; ++b)
            DestroyObjectImmediate(bones[(size_t)b]->GetGameObjectPtr());
        // A box that is not zero, so a zero box after the pass must have been written by it.
        renderer.SetLocalAABB(AABB(Vector3f(1, 1, 1), Vector3f(1, 1, 1)));
        renderer.SetUpdateWhenOffscreen(true);
        // Dropped here so that only writes made by the pass are counted, not those of the setup.
        m_Device->ClearCalls();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        EXPECT_EQ(m_Device->CountCalls("BeginVertexWrite") > 0, c.deformed);
        if (!c.deformed)
        {
            EXPECT_EQ(renderer.GetStoredAABB(), AABB());
        }
        EXPECT_EQ(log.Contains(kBindPoseMismatch), c.error);
        // Off the skinning list before the next case counts its writes.
        DestroyObjectImmediate(renderer.GetGameObjectPtr());
    }
}

TEST_F(SkinnedMeshRendererTest, AMeshWithoutWeightsIsNotDrawnAndSaysWhy)
{
    Mesh& mesh = MakeMesh(6, true);
    SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 1);
    // Without weights there is nothing to measure, so getting the mesh already leaves the zero
    // box.
    EXPECT_EQ(renderer.GetStoredAABB(), AABB());
    // Starts after the setup, so the count of two comes from the two draws alone.
    LogCapture log;
    m_Device->ClearCalls();
    renderer.Render(0, m_PositionNormal);
    renderer.Render(0, m_PositionNormal);
    EXPECT_EQ(log.Count(), 2u) << "on every draw";
    EXPECT_TRUE(log.Contains(kNoSkinningInformation));
    EXPECT_EQ(m_Device->CountCalls("DrawIndexedRange"), 0u);
}

TEST_F(SkinnedMeshRendererTest, ARendererSeenDuringCullingIsSkinnedAtItsFirstDrawAndListedFromTheNextFrame)
{
    Mesh& mesh = MakeSkinnedMesh(6, 2);
    SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 2);
    EXPECT_FALSE(renderer.IsOnSkinList()) << "not seen, bounds known, not updating off screen";
    renderer.OnBecameVisible();
    EXPECT_TRUE(renderer.IsOnSkinList());
    EXPECT_TRUE(renderer.NeedsSkinOnRender());
    m_Device->ClearCalls();
    renderer.Render(0, m_PositionNormal);
    // The first draw deforms once and then draws once, without waiting for the next pass.
    EXPECT_EQ(m_Device->CountCalls("BeginVertexWrite"), 1u);
    EXPECT_EQ(m_Device->CountCalls("DrawIndexedRange"), 1u);
    EXPECT_FALSE(renderer.NeedsSkinOnRender());
    // Only the channels this draw needs are checked; the mask lets the buffer hold others as well.
    EXPECT_EQ(renderer.GetChannelsInVBO() & (kMeshChannelVertex | kMeshChannelNormal),
              kMeshChannelVertex | kMeshChannelNormal);

    // The next draw of the same channels does not deform again; the pass does.
    m_Device->ClearCalls();
    renderer.Render(0, m_PositionNormal);
    EXPECT_EQ(m_Device->CountCalls("BeginVertexWrite"), 0u);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(m_Device->CountCalls("BeginVertexWrite"), 1u);

    renderer.OnBecameInvisible();
    EXPECT_FALSE(renderer.IsOnSkinList());
}

TEST_F(SkinnedMeshRendererTest, QualitySnapsToABoneCountAKernelExistsFor)
{
    Mesh& mesh = MakeSkinnedMesh(3, 1);
    SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 1);
    // Pairs of the requested and the kept quality. Negative values become 0, 3 falls to 2, and
    // values above 4 stop at 4.
    const int cases[][2] = {{-3, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {100, 4}};
    for (const auto& c : cases)
    {
        renderer.SetQuality(c[0]);
        EXPECT_EQ(renderer.GetQuality(), c[1]) << c[0];
    }
    renderer.SetQuality(0);
    // Quality 0 is kept as 0, but the effective bone count must still be one that has a kernel.
    // Which of the three it is depends on settings outside this test, so each is accepted.
    const int fromLevel = renderer.GetBonesPerVertex();
    EXPECT_TRUE(fromLevel == 1 || fromLevel == 2 || fromLevel == 4);
}

TEST_F(SkinnedMeshRendererTest, TheStoredFormFollowsTheRendererFieldsAtVersionTwoAndReadsBackSnapped)
{
    Mesh& mesh = MakeSkinnedMesh(3, 2);
    SkinnedMeshRenderer& renderer = MakeSkinned(&mesh, 2);
    TypeTree tree;
    // Runs the renderer's own transfer function into a type tree, which records field names and
    // version instead of values.
    TypeTreeTransfer types(tree);
    renderer.VirtualRedirectTransfer(types);
    EXPECT_EQ(tree.m_Version, 2);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    const std::vector<std::string> own = {"m_Quality", "m_UpdateWhenOffscreen", "m_Mesh", "m_Bones", "m_AABB",
                                          "m_DirtyAABB"};
    // Without this check the subtraction from end() below could run past the start of the list.
    ASSERT_GE(names.size(), own.size());
    // Compares only the last six names; the fields before them belong to the base classes and may
    // change without failing this test.
    EXPECT_EQ(std::vector<std::string>(names.end() - (long)own.size(), names.end()), own);

    renderer.SetUpdateWhenOffscreen(true);
    auto write = [&](int quality) {
        renderer.SetQuality(quality);
        std::vector<UInt8> bytes;
        BinaryWriteTransfer writer(bytes);
        renderer.VirtualRedirectTransfer(writer);
        // Flushed before the bytes are handed back, so that nothing is still waiting in the
        // writer.
        writer.Flush();
        return bytes;
    };
    // The one byte where quality 1 and 2 differ is m_Quality's: store 3 there, as an older file might.
    std::vector<UInt8> bytes = write(1);
    const std::vector<UInt8> two = write(2);
    ASSERT_EQ(bytes.size(), two.size());
    // The size serves as the mark for "no difference found", which the check after the loop
    // rejects.
    size_t qualityAt = bytes.size();
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != two[i])
            qualityAt = i;
    ASSERT_LT(qualityAt, bytes.size());
    // The value has to be patched in, because SetQuality(3) would already store 2.
    bytes[qualityAt] = 3;

    Talmar::GameObject& go = CreateGameObject("Copy", "Transform", nullptr);
    SkinnedMeshRenderer* copy = AddComponent<SkinnedMeshRenderer>(go);
    // Reads between two raw pointers, so bytes must stay alive and unchanged until the transfer is
    // done.
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    copy->VirtualRedirectTransfer(reader);
    ASSERT_FALSE(reader.HasError()) << reader.GetErrorMessage();
    // The stored form names the original's game object; the copy belongs to its own, whose
    // component list holds it (a loaded file joins both sides of that link).
    EXPECT_EQ(copy->GetGameObjectInstanceID(), renderer.GetGameObjectInstanceID());
    // Has to come before the awake call, which should find the copy on its own game object and not
    // on the original's.
    copy->SetGameObjectInternal(&go);
    copy->AwakeAfterLoad(kDidLoadFromDisk);
    // The stored 3 has become 2, as it would through SetQuality.
    EXPECT_EQ(copy->GetQuality(), 2);
    EXPECT_TRUE(copy->GetUpdateWhenOffscreen());
    EXPECT_EQ(copy->GetMesh(), &mesh);
    EXPECT_EQ(copy->GetBones().size(), 2u);
    // Bones are compared by their stored reference, so the copy follows the same bone objects as
    // the original.
    EXPECT_EQ(copy->GetBones()[1], renderer.GetBones()[1]);
}
