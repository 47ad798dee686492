// Test support for the renderers that build their geometry per camera.
#include "Tests/Runtime/Filters/Misc/CameraGeometryTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingPlayerSteps.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"

// Gives each test a fresh engine state and takes it down afterwards. SetUp installs a recording
// graphics device and a time manager; a test then makes objects and a current camera, renders, and
// reads back the vertices of the last chunk drawn through the device's dynamic buffer.
// SetGfxDevice takes ownership of the device, so m_Device is only a borrowed pointer, valid until
// TearDown installs null. Camera and render manager state must be set before rendering, because
// the geometry depends on the camera.
void CameraGeometryTest::SetUp()
{
    // A static initialiser runs once per process, so the steps are registered a single time
    // however many tests use the fixture.
    static const bool registered = [] {
        EnsureCameraTestEngine();
        RegisterRenderingPlayerSteps();
        return true;
    }();
    (void)registered;
    auto device = std::make_unique<GfxDeviceRecording>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty.
    m_Device = device.get();
    SetGfxDevice(std::move(device));
    ResetTestScene();
    m_Time = CreateObjectFromCode<TimeManager>();
    SetManagerInContext(ManagerContext::kTimeManager, m_Time);
    m_Time->SetTime(1.0);
    m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
}

void CameraGeometryTest::TearDown()
{
    DestroyCameraTestObjects();
    std::vector<int> meshes;
    Object::FindAllDerivedObjects(CLASS_Mesh, &meshes, true);
    // Ids are resolved one at a time, so a mesh that is already gone when its turn comes is
    // skipped.
    for (int id : meshes)
        if (Object* mesh = Object::IDToPointer(id))
            DestroyObject(mesh);
    // The context lets go of the time manager first, so it does not point to a destroyed object.
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    DestroyObject(m_Time);
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(nullptr);
    SetGfxDevice(nullptr);
}

Talmar::GameObject& CameraGeometryTest::MakeObject(const std::string& name, const std::vector<std::string>& components,
                                                  const Vector3f& position)
{
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    go.QueryComponent<Transform>()->SetPosition(position);
    for (const std::string& component : components)
        EXPECT_NE(nullptr, AddComponentByName(go, component)) << component;
    return go;
}

void CameraGeometryTest::AdvanceTime(float dt) { m_Time->SetTime(m_Time->GetCurTime() + static_cast<double>(dt)); }

Camera& CameraGeometryTest::MakeCurrentCamera(bool orthographic)
{
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    TestRenderManager(400, 400);
    camera.ResetAspect();
    camera.SetNear(0.3F);
    camera.SetFar(1000.0F);
    camera.SetFov(90.0F);
    camera.SetOrthographic(orthographic);
    camera.SetOrthographicSize(10.0F);
    GetRenderManager().SetCurrentCamera(&camera);
    GetGfxDevice().SetViewMatrix(camera.GetWorldToCameraMatrix());
    return camera;
}

const RecordedDynamicChunk& CameraGeometryTest::LastDrawnChunk() const
{
    return static_cast<RecordingDynamicVBO*>(m_Device->GetDynamicVBO())->GetLastDrawnChunk();
}

void CameraGeometryTest::CopyDrawnVertices(void* out, size_t stride, size_t& count) const
{
    const RecordedDynamicChunk& chunk = LastDrawnChunk();
    // Records of another size would be misread, so a different stride counts as no vertices.
    if (chunk.stride != stride)
    {
        count = 0;
        return;
    }
    count = chunk.vertexCount;
    // A null target asks for the count only; DrawnVertices uses this to size its vector before the
    // second call.
    if (out != nullptr)
        std::memcpy(out, chunk.vertices.data(), count * stride);
}
