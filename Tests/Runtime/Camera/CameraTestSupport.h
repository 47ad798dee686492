// Engine start-up for the camera and culling tests: a scene in the level slot, a renderer with bounds
// of its own, and a component that records the visibility messages its game object receives.
#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Scene.h"

#include <functional>
#include <string>
#include <vector>

// Class IDs of the test classes (unused by the engine, below the registry's limit of 200).
enum
{
    CLASS_TestRenderer = 187,
    CLASS_VisibilityRecorder = 188,
};

// Initialises the engine once per test program and registers the test classes.
void EnsureCameraTestEngine();

// A fresh scene in the level slot (the old one destroyed) and an empty event log.
Talmar::Scene& ResetTestScene();
// Destroys every game object, the scene and the event log's entries.
void DestroyCameraTestObjects();

// "Visible:name", "Invisible:name", "WillRender:name" in the order they arrived.
std::vector<std::string>& VisibilityEvents();

// A mesh-kind renderer whose local bounds the test sets.
class TestRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(TestRenderer, Renderer)
public:
    TestRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int, const ShaderChannelBinding&) override {}
    void GetLocalAABB(AABB& out) override { out = m_LocalBounds; }

    AABB m_LocalBounds = AABB(Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F));
};

// Records the visibility messages; with m_WantsWillRender its game object asks for
// "OnWillRenderObject", and m_OnWillRender runs when that arrives (m_OnBecameVisible and
// m_OnBecameInvisible likewise).
class VisibilityRecorder : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(VisibilityRecorder, Component)
public:
    VisibilityRecorder(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    int GetSupportedMessages() override { return m_WantsWillRender ? kSupportsWillRenderObject : 0; }

    bool m_WantsWillRender = false;
    std::function<void()> m_OnWillRender;
    std::function<void()> m_OnBecameVisible;
    std::function<void()> m_OnBecameInvisible;
};

// An active game object at the position with a TestRenderer (and a VisibilityRecorder), updated
// into the scene.
TestRenderer& MakeTestRenderer(const std::string& name, const Vector3f& position, int layer = 0);
VisibilityRecorder& RecorderOf(TestRenderer& renderer);

class Culler;

// The world-to-clip matrix of a camera at the position looking down -z (field of view 60, aspect 1,
// near 0.3).
Matrix4x4f LookDownNegativeZ(const Vector3f& position, float farPlane = 1000.0F);
// One run of the culler over every layer (or the mask) with no layer distances.
void CullFrom(Culler& culler, const Vector3f& position, int frame, std::uint32_t mask = 0xFFFFFFFFu,
              bool useVisibilityData = true, int ownerInstanceID = 0);

class Camera;
class RenderManager;

// The render manager in its slot, made once, with the window rect (0, 0, width, height).
RenderManager& TestRenderManager(float width = 320, float height = 480);
// An active game object at the position with an enabled camera (attached to the render manager).
Camera& MakeCamera(const std::string& name, const Vector3f& position, float depth = 0);
