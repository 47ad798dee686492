// Test support for mesh rendering.
#include "Tests/Runtime/Filters/Mesh/Rendering/MeshRenderingTestSupport.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/RenderingPlayerSteps.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"

#include <algorithm>
#include <memory>

// Gives a test a scene on a recording device and takes it apart afterwards. SetUp installs the
// device and the build settings, the Make functions add meshes and renderers, and Draw sends
// queued renderers through one batch, leaving its counts in the device's frame statistics.
// TearDown removes the objects before the device, so pointers a test kept are dead once it has
// run.
void MeshRenderingTest::SetUp()
{
    static const bool registered = [] {
        EnsureCameraTestEngine();
        RegisterRenderingPlayerSteps();
        return true;
    }();
    (void)registered;
    auto device = std::make_unique<GfxDeviceRecording>();
    // The raw pointer is taken before ownership moves to SetGfxDevice, and is not to be used after
    // TearDown.
    m_Device = device.get();
    SetGfxDevice(std::move(device));
    ResetTestScene();
    m_Build = CreateObjectFromCode<BuildSettings>();
    m_Build->enableDynamicBatching = true;
    SetManagerInContext(ManagerContext::kBuildSettings, m_Build);
    m_PositionNormal.Bind(kShaderChannelVertex, kVertexCompVertex);
    m_PositionNormal.Bind(kShaderChannelNormal, kVertexCompNormal);
}

void MeshRenderingTest::TearDown()
{
    DestroyCameraTestObjects();
    // Ids are gathered first and looked up again one by one, so a mesh already gone by its turn is
    // skipped.
    std::vector<int> meshes;
    Object::FindAllDerivedObjects(CLASS_Mesh, &meshes, true);
    for (int id : meshes)
        if (Object* mesh = Object::IDToPointer(id))
            DestroyObject(mesh);
    SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
    DestroyObject(m_Build);
    SetGfxDevice(nullptr);
}

Mesh& MeshRenderingTest::MakeMesh(int vertices, bool uv, const char* name)
{
    std::vector<UInt32> triangles;
    // Four vertices give 0, 1, 2 and then 3, 3, 3: clamping to the last vertex keeps the indices
    // in range.
    for (int i = 0; i < vertices; i += 3)
        for (int k = 0; k < 3; ++k)
            triangles.push_back(static_cast<UInt32>(std::min(i + k, vertices - 1)));
    Mesh& mesh = MakeSubMeshes(vertices, {triangles}, {false});
    mesh.SetName(name);
    if (uv)
    {
        std::vector<Vector2f> coordinates(static_cast<size_t>(vertices), Vector2f(0.5F, 0.5F));
        mesh.SetUV(coordinates.data(), vertices);
    }
    return mesh;
}

Mesh& MeshRenderingTest::MakeSubMeshes(int vertices, const std::vector<std::vector<UInt32>>& subMeshes,
                                       const std::vector<bool>& strips)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    std::vector<Vector3f> positions, normals;
    for (int i = 0; i < vertices; ++i)
    {
        // A flat grid seven vertices wide: vertex 8 lands at (0.1, 0.1, 0).
        positions.emplace_back(static_cast<float>(i % 7) * 0.1F, static_cast<float>(i / 7) * 0.1F, 0.0F);
        normals.emplace_back(0.0F, 0.0F, -1.0F);
    }
    EXPECT_TRUE(mesh->SetVertices(positions.data(), vertices));
    EXPECT_TRUE(mesh->SetNormals(normals.data(), vertices));
    EXPECT_TRUE(mesh->SetSubMeshCount(static_cast<int>(subMeshes.size())));
    // strips is indexed unchecked, so it needs at least as many entries as subMeshes.
    for (size_t i = 0; i < subMeshes.size(); ++i)
        EXPECT_TRUE(mesh->SetTriangles(subMeshes[i].data(), static_cast<int>(subMeshes[i].size()), static_cast<int>(i),
                                       strips[i]));
    mesh->RecalculateBounds();
    return *mesh;
}

MeshRenderer& MeshRenderingTest::MakeRenderer(const std::string& name, Mesh* mesh, const Vector3f& position, int slots)
{
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    go.QueryComponent<Transform>()->SetPosition(position);
    MeshFilter* filter = AddComponent<MeshFilter>(go);
    // The filter holds its mesh, which may be null, before the renderer is added, so the renderer
    // can take it on arrival.
    filter->SetInstantiatedMesh(mesh);
    MeshRenderer* renderer = AddComponent<MeshRenderer>(go);
    renderer->SetMaterialCount(slots);
    Renderer::UpdateAllRenderers();
    return *renderer;
}

void MeshRenderingTest::Draw(const std::vector<Queued>& entries, const ShaderChannelBinding& channels)
{
    // Resets the statistics but not the recorded calls; a test that counts calls clears those
    // itself.
    m_Device->GetFrameStats().ResetFrame();
    BatchRenderer batch;
    for (const Queued& entry : entries)
        batch.Add(entry.renderer, entry.subset, &channels, entry.renderer->GetLocalToWorldMatrix(),
                  entry.transformType);
    batch.Flush();
}
