// The mesh renderer on the recording device: its batched draw (static runs, dynamic chunks and their
// limits, the build switch, culling), the direct draw of a lone entry and of extra material slots,
// the scaled copy, the property block, the bounds and the mesh it takes from its filter.
#include "Tests/Runtime/Filters/Mesh/Rendering/MeshRenderingTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"

namespace
{
const int kPlain = kNoScaleTransform;
const int kUniform = kUniformScaleTransform;

enum
{
    CLASS_SelfDrawnRenderer = 190,
};

// Two statically batched renderers over sub-meshes 0 and 1 of one combined mesh.
struct StaticPair
{
    MeshRenderer* a;
    MeshRenderer* b;
};
} // namespace

// A renderer of the mesh kind that is not a mesh renderer: it draws itself, counting its draws.
class SelfDrawnRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(SelfDrawnRenderer, Renderer)
public:
    SelfDrawnRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int, const ShaderChannelBinding&) override
    {
        ++m_Draws;
        GetGfxDevice().GetFrameStats().AddDrawCall(1, 3);
    }
    void GetLocalAABB(AABB& out) override { out = AABB(Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F)); }

    int m_Draws = 0;
};
IMPLEMENT_CLASS(SelfDrawnRenderer)

class MeshRendererTest : public MeshRenderingTest
{
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            SelfDrawnRenderer::RegisterClass();
            return true;
        }();
        (void)registered;
        MeshRenderingTest::SetUp();
    }

    StaticPair MakeStaticPair(bool secondIsStrip)
    {
        const std::vector<UInt32> second =
            secondIsStrip ? std::vector<UInt32>{4, 5, 6, 7} : std::vector<UInt32>{4, 5, 6, 5, 7, 6};
        Mesh& combined = MakeSubMeshes(8, {{0, 1, 2, 1, 3, 2}, second}, {false, secondIsStrip});
        StaticPair pair{&MakeRenderer("A", &combined), &MakeRenderer("B", &combined)};
        pair.a->SetSubsetIndex(0, 0);
        pair.b->SetSubsetIndex(0, 1);
        return pair;
    }
};

TEST_F(MeshRendererTest, StaticallyBatchedRenderersShareOneDrawUnlessTheirTransformTypeOrStripFlagDiffers)
{
    StaticPair pair = MakeStaticPair(false);
    ASSERT_NE(pair.a->GetStaticBatchIndex(), 0);
    EXPECT_EQ(pair.a->GetStaticBatchIndex(), pair.b->GetStaticBatchIndex());

    // The render loops hand over each slot's subset index: sub-mesh 0 for A, 1 for B.
    Draw({{pair.a, pair.a->GetSubsetIndex(0), kPlain}, {pair.b, pair.b->GetSubsetIndex(0), kPlain}}, m_PositionNormal);
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_EQ(Batches(), 1);
    EXPECT_EQ(m_Device->GetFrameStats().batchedObjects, 2);
    const std::vector<GfxRecordedCall> draws = m_Device->GetCallsNamed("DrawWithIndices");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].args.find("12 indices, list, 4 triangles"), std::string::npos) << draws[0].args;

    Draw({{pair.a, 0, kPlain}, {pair.b, 1, kUniform}}, m_PositionNormal);
    EXPECT_EQ(DrawCalls(), 2) << "a different transform type splits the run";
    EXPECT_EQ(Batches(), 0);

    StaticPair mixed = MakeStaticPair(true);
    Draw({{mixed.a, 0, kPlain}, {mixed.b, 1, kPlain}}, m_PositionNormal);
    EXPECT_EQ(DrawCalls(), 2) << "a list and a strip sub-mesh do not share a run";
}

TEST_F(MeshRendererTest, ALoneRendererIsDrawnDirectly)
{
    MeshRenderer& lone = MakeRenderer("Lone", &MakeMesh(30));
    m_Device->ClearCalls();
    Draw({{&lone, 0, kPlain}}, m_PositionNormal);
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_EQ(Batches(), 0);
    EXPECT_EQ(m_Device->CountCalls("DrawIndexedRange"), 1u);
    EXPECT_EQ(m_Device->CountCalls("AcquireChunk"), 0u);
}

// Two channels a vertex: 450 vertices are within the 900 channel-vertices of a dynamic batch, 451 are
// not; a mesh lacking a wanted channel never batches; with the build switch off nothing batches
// dynamically.
TEST_F(MeshRendererTest, SmallDynamicRenderersBatchWithinTheVertexLimitAndTheBuildSwitch)
{
    struct Case
    {
        int vertices;
        bool uvWanted;
        bool dynamicBatching;
        int drawCalls;
        int batches;
    };
    const Case cases[] = {
        {450, false, true, 1, 1},
        {451, false, true, 2, 0},
        {30, true, true, 2, 0},  // the mesh has no texture coordinates
        {30, false, false, 2, 0}, // enableDynamicBatching off
    };
    for (const Case& c : cases)
    {
        m_Build->enableDynamicBatching = c.dynamicBatching;
        Mesh& mesh = MakeMesh(c.vertices);
        MeshRenderer& a = MakeRenderer("A", &mesh, Vector3f(0, 0, 0));
        MeshRenderer& b = MakeRenderer("B", &mesh, Vector3f(3, 0, 0));
        ShaderChannelBinding channels = m_PositionNormal;
        if (c.uvWanted)
            channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
        Draw({{&a, 0, kPlain}, {&b, 0, kPlain}}, channels);
        EXPECT_EQ(DrawCalls(), c.drawCalls) << c.vertices << " vertices";
        EXPECT_EQ(Batches(), c.batches) << c.vertices << " vertices";
    }
}

// A renderer of the mesh kind that is another class draws itself among mesh renderers that would
// batch, and is never handed to the batch as a mesh renderer: after them it leaves their batch whole,
// between them it parts them.
TEST_F(MeshRendererTest, ARendererOfTheMeshKindThatIsNoMeshRendererDrawsItselfBesideABatch)
{
    Mesh& mesh = MakeMesh(3);
    MeshRenderer& a = MakeRenderer("A", &mesh, Vector3f(0, 0, 0));
    MeshRenderer& b = MakeRenderer("B", &mesh, Vector3f(3, 0, 0));
    Talmar::GameObject& go = CreateGameObject("Other", "Transform", nullptr);
    SelfDrawnRenderer* other = AddComponent<SelfDrawnRenderer>(go);
    ASSERT_NE(other, nullptr);
    Renderer::UpdateAllRenderers();
    struct Case
    {
        std::vector<Queued> entries;
        int drawCalls;
        int batches;
    };
    const Case cases[] = {
        {{{&a, 0, kPlain}, {&b, 0, kPlain}, {other, 0, kPlain}}, 2, 1},
        {{{&a, 0, kPlain}, {other, 0, kPlain}, {&b, 0, kPlain}}, 3, 0},
    };
    for (const Case& c : cases)
    {
        other->m_Draws = 0;
        Draw(c.entries, m_PositionNormal);
        EXPECT_EQ(other->m_Draws, 1) << c.drawCalls;
        EXPECT_EQ(DrawCalls(), c.drawCalls);
        EXPECT_EQ(Batches(), c.batches) << c.drawCalls;
    }
}

TEST_F(MeshRendererTest, ADynamicBatchIsOneChunkDrawnWithTheIdentityMatrix)
{
    Mesh& mesh = MakeMesh(3);
    MeshRenderer& a = MakeRenderer("A", &mesh, Vector3f(0, 0, 0));
    MeshRenderer& b = MakeRenderer("B", &mesh, Vector3f(10, 0, 0));
    m_Device->ClearCalls();
    Draw({{&a, 0, kUniform}, {&b, 0, kUniform}}, m_PositionNormal);
    ASSERT_EQ(Batches(), 1);
    const std::vector<GfxRecordedCall> commits = m_Device->GetCallsNamed("CommitChunk");
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].args, "6, 6");
    // The chunk is drawn with the identity world matrix, its normals normalized (not rescaled).
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_Device->GetWorldMatrix().GetPtr()[i], Matrix4x4f::identity.GetPtr()[i]) << i;
    EXPECT_EQ(m_Device->GetFrameStats().batchedVertices, 6);
}

// A run of small objects whose vertices would pass 65,535 is cut before its 16-bit indices wrap: the
// per-object and per-run index limits alone would let it through.
TEST_F(MeshRendererTest, ADynamicRunStopsBeforeItsVerticesPassSixteenBitIndices)
{
    // One triangle over a range of 300 vertices of one channel: 219 of them pass 65,535 vertices.
    Mesh& mesh = MakeSubMeshes(300, {{0, 1, 299}}, {false});
    ASSERT_EQ(mesh.GetSubMeshFast(0).vertexCount, 300u);
    ShaderChannelBinding position;
    position.Bind(kShaderChannelVertex, kVertexCompVertex);
    std::vector<Queued> entries;
    for (int i = 0; i < 220; ++i)
        entries.push_back({&MakeRenderer("R" + std::to_string(i), &mesh, Vector3f(float(i), 0, 0)), 0, kPlain});
    m_Device->ClearCalls();
    Draw(entries, position);
    for (const GfxRecordedCall& call : m_Device->GetCallsNamed("AcquireChunk"))
    {
        const int vertices = std::stoi(call.args.substr(call.args.find(", ") + 2));
        EXPECT_LT(vertices, 65536) << call.args;
    }
    EXPECT_EQ(Batches(), 2);
    EXPECT_EQ(m_Device->GetFrameStats().batchedObjects, 220);
}

TEST_F(MeshRendererTest, OnlyTheRenderersInsideTheFrustumAreDrawn)
{
    Mesh& mesh = MakeMesh(30);
    std::vector<MeshRenderer*> renderers;
    // Eight renderers; the camera at z = 10 looks down -z: three stand in front of it.
    const float xs[8] = {0, 1, -1, 50, -50, 0, 0, 200};
    const float zs[8] = {0, -2, -4, 0, 0, 20, 30, -5};
    for (int i = 0; i < 8; ++i)
        renderers.push_back(&MakeRenderer("R" + std::to_string(i), &mesh, Vector3f(xs[i], 0, zs[i])));
    dynamic_array<TransformInfo*> visible;
    Culler culler(visible);
    CullFrom(culler, Vector3f(0, 0, 10), 1);
    m_Build->enableDynamicBatching = false;
    m_Device->GetFrameStats().ResetFrame();
    BatchRenderer batch;
    for (TransformInfo* info : visible)
        batch.Add(info->node->renderer, 0, &m_PositionNormal, info->worldMatrix, info->transformType);
    batch.Flush();
    EXPECT_EQ(visible.size(), 3u);
    EXPECT_EQ(DrawCalls(), 3);
    culler.Flush();
}

TEST_F(MeshRendererTest, ThreeMaterialSlotsOnAOneSubMeshMeshDrawItThreeTimes)
{
    MeshRenderer& renderer = MakeRenderer("Three", &MakeMesh(30), Vector3f::zero, 3);
    m_Device->GetFrameStats().ResetFrame();
    for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        renderer.Render(renderer.GetSubsetIndex(slot), m_PositionNormal);
    EXPECT_EQ(DrawCalls(), 3);
    // A negative subset index names no sub-mesh and draws nothing, directly or batched.
    renderer.Render(-1, m_PositionNormal);
    Draw({{&renderer, -1, kPlain}, {&renderer, -1, kPlain}}, m_PositionNormal);
    EXPECT_EQ(DrawCalls(), 0);
}

TEST_F(MeshRendererTest, TheScaledCopyFollowsNonUniformScaleAndMeshChanges)
{
    Mesh& mesh = MakeMesh(3);
    MeshRenderer& renderer = MakeRenderer("Scaled", &mesh);
    Transform& transform = *renderer.GetGameObject().QueryComponent<Transform>();
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), &mesh) << "unscaled: the shared mesh";

    transform.SetLocalScale(Vector3f(2, 1, 1));
    Mesh* copy = renderer.GetMeshUsedForRendering();
    ASSERT_NE(copy, &mesh);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetVertices()[1].x, 2 * mesh.GetVertices()[1].x);
    const int copyID = copy->GetInstanceID();

    transform.SetLocalScale(Vector3f(2.000001F, 1, 1));
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), copy) << "a change below 0.00001 keeps the copy";
    EXPECT_FLOAT_EQ(copy->GetVertices()[1].x, 2 * mesh.GetVertices()[1].x);

    std::vector<Vector3f> moved = mesh.GetVertices();
    moved[1].x += 1.0F;
    ASSERT_TRUE(mesh.SetVertices(moved.data(), static_cast<int>(moved.size())));
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), copy);
    EXPECT_FLOAT_EQ(copy->GetVertices()[1].x, 2.000001F * moved[1].x) << "a modified mesh is re-baked";

    transform.SetLocalScale(Vector3f(3, 3, 3));
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), &mesh) << "uniform scale draws the shared mesh";
    EXPECT_FALSE(renderer.HasScaledMesh());
    EXPECT_EQ(Object::IDToPointer(copyID), nullptr) << "the copy is destroyed";
}

// The block's values reach the device for the renderer's own draw; other renderers sharing the
// material see the material's own values again, and a value the material lacked is gone again.
TEST_F(MeshRendererTest, APropertyBlockAppliesToItsRenderersDrawOnly)
{
    Talmar::Material* material = CreateObjectFromCode<Talmar::Material>();
    const FastPropertyName shine("_Shine");
    const FastPropertyName glow("_Glow");
    material->GetProperties().SetFloat(shine, 1.0F);
    Mesh& mesh = MakeMesh(3);
    MeshRenderer& custom = MakeRenderer("Custom", &mesh);
    custom.SetMaterial(material, 0);
    EXPECT_FALSE(custom.ApplyCustomProperties(0)) << "no block yet";
    custom.GetPropertyBlock().AddFloat(shine, 5.0F);
    custom.GetPropertyBlock().AddFloat(glow, 2.0F);

    m_Device->ClearCalls();
    ASSERT_TRUE(custom.ApplyCustomProperties(0));
    EXPECT_EQ(m_Device->CountCalls("NotifyPropertiesChanged"), 1u);
    EXPECT_FLOAT_EQ(material->GetProperties().GetFloat(shine), 5.0F);
    EXPECT_FLOAT_EQ(material->GetProperties().GetFloat(glow), 2.0F);
    custom.Render(0, m_PositionNormal);
    EXPECT_FLOAT_EQ(material->GetProperties().GetFloat(shine), 1.0F);
    EXPECT_FALSE(material->GetProperties().HasProperty(glow));

    // A pass that draws nothing still gets its values back before the next renderer applies its own.
    ASSERT_TRUE(custom.ApplyCustomProperties(0));
    MeshRenderer& plain = MakeRenderer("Plain", &mesh);
    plain.SetMaterial(material, 0);
    EXPECT_FALSE(plain.ApplyCustomProperties(0));
    EXPECT_FLOAT_EQ(material->GetProperties().GetFloat(shine), 1.0F);
    DestroyObject(material);
}

TEST_F(MeshRendererTest, LocalBoundsCoverTheWholeMeshOrABatchedRenderersOwnSubMeshes)
{
    Mesh& combined = MakeSubMeshes(14, {{0, 1, 2}, {7, 8, 9}, {11, 12, 13}}, {false, false, false});
    MeshRenderer& whole = MakeRenderer("Whole", &combined);
    AABB box;
    whole.GetLocalAABB(box);
    EXPECT_EQ(box.GetMin(), combined.GetBounds().GetMin());
    EXPECT_EQ(box.GetMax(), combined.GetBounds().GetMax());

    MeshRenderer& batched = MakeRenderer("Batched", &combined, Vector3f::zero, 2);
    batched.SetSubsetIndex(0, 0);
    batched.SetSubsetIndex(1, 1);
    batched.GetLocalAABB(box);
    MinMaxAABB expected(combined.GetSubMeshFast(0).localAABB);
    expected.Encapsulate(combined.GetSubMeshFast(1).localAABB);
    EXPECT_EQ(box.GetMin(), expected.GetMin());
    EXPECT_EQ(box.GetMax(), expected.GetMax());

    MeshRenderer& empty = MakeRenderer("Empty", nullptr);
    empty.GetLocalAABB(box);
    EXPECT_EQ(box.GetExtent(), Vector3f::zero);
    EXPECT_EQ(empty.GetStaticBatchIndex(), 0);
}

TEST_F(MeshRendererTest, TheFilterPushesItsMeshAndADeletedMeshLeavesTheRendererEmpty)
{
    Mesh& first = MakeMesh(3);
    Mesh& second = MakeMesh(6);
    MeshRenderer& renderer = MakeRenderer("Pushed", &first);
    MeshFilter& filter = *renderer.GetGameObject().QueryComponent<MeshFilter>();
    EXPECT_EQ(renderer.GetSharedMesh().GetInstanceID(), first.GetInstanceID());
    filter.SetInstantiatedMesh(&second);
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), &second);
    filter.SetInstantiatedMesh(&second);
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), &second) << "the same mesh again changes nothing";

    // A renderer added after the filter takes the filter's mesh when it arrives.
    Talmar::GameObject& go = CreateGameObject("Late", "Transform", nullptr);
    AddComponent<MeshFilter>(go)->SetInstantiatedMesh(&first);
    MeshRenderer* late = AddComponent<MeshRenderer>(go);
    EXPECT_EQ(late->GetMeshUsedForRendering(), &first);

    DestroyObject(&second);
    EXPECT_EQ(renderer.GetMeshUsedForRendering(), nullptr);
    m_Device->GetFrameStats().ResetFrame();
    renderer.Render(0, m_PositionNormal);
    EXPECT_EQ(DrawCalls(), 0);
}
