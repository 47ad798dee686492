// Test support for the particle system.
#include "Tests/Runtime/Filters/Particles/ParticleTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingPlayerSteps.h"
#include "Runtime/Filters/Particles/ParticleRandomGenerators.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Filters/Particles/WorldParticleCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"

#include <cstring>

void ParticleTest::SetUp()
{
    static const bool registered = [] {
        EnsureCameraTestEngine();
        RegisterRenderingPlayerSteps();
        return true;
    }();
    (void)registered;
    auto device = std::make_unique<GfxDeviceRecording>();
    m_Device = device.get();
    SetGfxDevice(std::move(device));
    ResetTestScene();
    m_Time = CreateObjectFromCode<TimeManager>();
    SetManagerInContext(ManagerContext::kTimeManager, m_Time);
    m_Time->SetTime(1.0);
    const int seeds[4] = {2, 3, 4, 5};
    ReseedParticleRandomGenerators(seeds);
    m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
}

void ParticleTest::TearDown()
{
    DestroyCameraTestObjects();
    std::vector<int> meshes;
    Object::FindAllDerivedObjects(CLASS_Mesh, &meshes, true);
    for (int id : meshes)
        if (Object* mesh = Object::IDToPointer(id))
            DestroyObject(mesh);
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    DestroyObject(m_Time);
    SetParticleRaycastFunction(nullptr);
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(nullptr);
    SetGfxDevice(nullptr);
}

Talmar::GameObject& ParticleTest::MakeObject(const std::string& name, const std::vector<std::string>& components,
                                            const Vector3f& position)
{
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    go.QueryComponent<Transform>()->SetPosition(position);
    for (const std::string& component : components)
        EXPECT_NE(nullptr, AddComponentByName(go, component)) << component;
    return go;
}

void ParticleTest::AdvanceTime(float dt) { m_Time->SetTime(m_Time->GetCurTime() + static_cast<double>(dt)); }

void ParticleTest::Step(float dt)
{
    AdvanceTime(dt);
    ParticleEmitter::UpdateAllParticleSystems();
}

Camera& ParticleTest::MakeCurrentCamera(bool orthographic)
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

std::vector<ParticleVertex> ParticleTest::DrawnParticleVertices() const
{
    const RecordedDynamicChunk& chunk =
        static_cast<RecordingDynamicVBO*>(m_Device->GetDynamicVBO())->GetLastDrawnChunk();
    std::vector<ParticleVertex> out(chunk.vertexCount);
    if (chunk.stride == sizeof(ParticleVertex) && !out.empty())
        std::memcpy(out.data(), chunk.vertices.data(), out.size() * sizeof(ParticleVertex));
    return out;
}

Particle MakeParticle(const Vector3f& position, const Vector3f& velocity, float energy, float startEnergy)
{
    Particle p{};
    p.position = position;
    p.velocity = velocity;
    p.size = 1.0F;
    p.energy = energy;
    p.startEnergy = startEnergy;
    p.color = ColorRGBA32(255, 255, 255, 255);
    return p;
}
