// Engine start-up and test classes of the camera and culling tests.
#include "Tests/Runtime/Camera/CameraTestSupport.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"

// Starts the engine without graphics and supplies what the camera tests work on: a scene, a render
// manager, cameras, renderers and a shared event log. A message sent to a VisibilityRecorder
// reaches one of the handlers registered here, which logs it and then runs the hook the test has
// set. The scene is replaced from test to test, while the engine and the render manager stay once
// they are made. The matrix and cull helpers work from a bare position, so a Culler can be run
// without a Camera.
IMPLEMENT_CLASS(TestRenderer)
IMPLEMENT_CLASS(VisibilityRecorder)

namespace
{
// The receiver arrives as an untyped pointer to an Object, so it is cast back to Object before the
// downcast to the recorder.
void Record(void* receiver, const char* what)
{
    VisibilityRecorder& recorder = *static_cast<VisibilityRecorder*>(static_cast<Object*>(receiver));
    VisibilityEvents().push_back(std::string(what) + ":" + recorder.GetName());
}

void OnBecameVisible(void* receiver, int, MessageData&)
{
    // Logged before the hook runs, so this entry precedes whatever the hook sets off, such as a
    // nested cull.
    Record(receiver, "Visible");
    VisibilityRecorder& recorder = *static_cast<VisibilityRecorder*>(static_cast<Object*>(receiver));
    if (recorder.m_OnBecameVisible)
        recorder.m_OnBecameVisible();
}

void OnBecameInvisible(void* receiver, int, MessageData&)
{
    Record(receiver, "Invisible");
    VisibilityRecorder& recorder = *static_cast<VisibilityRecorder*>(static_cast<Object*>(receiver));
    if (recorder.m_OnBecameInvisible)
        recorder.m_OnBecameInvisible();
}

void OnWillRenderObject(void* receiver, int, MessageData&)
{
    Record(receiver, "WillRender");
    VisibilityRecorder& recorder = *static_cast<VisibilityRecorder*>(static_cast<Object*>(receiver));
    if (recorder.m_OnWillRender)
        recorder.m_OnWillRender();
}
} // namespace

std::vector<std::string>& VisibilityEvents()
{
    static std::vector<std::string> events;
    return events;
}

void EnsureCameraTestEngine()
{
    // The initialiser of a function-local static runs once, however often tests call this. The
    // engine comes up first, then the classes, then the handlers that refer to a class ID.
    static bool initialized = [] {
        InitializeEngineNoGraphics();
        TestRenderer::RegisterClass();
        VisibilityRecorder::RegisterClass();
        RegisterMessageHandler(CLASS_VisibilityRecorder, kBecameVisible, &OnBecameVisible, 0);
        RegisterMessageHandler(CLASS_VisibilityRecorder, kBecameInvisible, &OnBecameInvisible, 0);
        RegisterMessageHandler(CLASS_VisibilityRecorder, kWillRenderObject, &OnWillRenderObject, 0);
        return true;
    }();
    (void)initialized;
}

Talmar::Scene& ResetTestScene()
{
    EnsureCameraTestEngine();
    if (GameManager* old = GetManagerPtrFromContext(ManagerContext::kScene))
    {
        // The slot is emptied first, so it does not point at a scene that is being destroyed.
        SetManagerInContext(ManagerContext::kScene, nullptr);
        DestroyObject(old);
    }
    Talmar::Scene* scene = CreateObjectFromCode<Talmar::Scene>();
    SetManagerInContext(ManagerContext::kScene, scene);
    // Cleared last, so that nothing logged while the old scene went away reaches the next test.
    VisibilityEvents().clear();
    return *scene;
}

void DestroyCameraTestObjects()
{
    // IDs are collected instead of pointers: an object already gone when its turn comes resolves
    // to null and is skipped.
    std::vector<int> ids;
    Object::FindAllDerivedObjects(CLASS_GameObject, &ids, true);
    for (int id : ids)
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectImmediate(object);
    Renderer::UpdateAllRenderers();
    if (GameManager* scene = GetManagerPtrFromContext(ManagerContext::kScene))
    {
        SetManagerInContext(ManagerContext::kScene, nullptr);
        DestroyObject(scene);
    }
    VisibilityEvents().clear();
}

TestRenderer& MakeTestRenderer(const std::string& name, const Vector3f& position, int layer)
{
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    go.SetLayer(layer);
    go.QueryComponent<Transform>()->SetPosition(position);
    AddComponent<VisibilityRecorder>(go);
    TestRenderer* renderer = AddComponent<TestRenderer>(go);
    Renderer::UpdateAllRenderers();
    return *renderer;
}

VisibilityRecorder& RecorderOf(TestRenderer& renderer)
{
    // The result is dereferenced unchecked, so the renderer must sit on a game object with a
    // recorder, as MakeTestRenderer builds it.
    return *renderer.GetGameObject().QueryComponent<VisibilityRecorder>();
}

Matrix4x4f LookDownNegativeZ(const Vector3f& position, float farPlane)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0F, 1.0F, 0.3F, farPlane);
    // View space looks down -z already: the view is the translation alone.
    Matrix4x4f translate;
    // For a camera at (0, 0, 5), a point at (0, 0, -10) moves to (0, 0, -15), 15 units in front.
    translate.SetTranslate(-position);
    return projection * translate;
}

void CullFrom(Culler& culler, const Vector3f& position, int frame, std::uint32_t mask, bool useVisibilityData,
              int ownerInstanceID)
{
    const float offsets[32] = {};
    culler.Run(ownerInstanceID, position, LookDownNegativeZ(position), mask, offsets, useVisibilityData, frame);
}

RenderManager& TestRenderManager(float width, float height)
{
    EnsureCameraTestEngine();
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
    {
        manager = CreateObjectFromCode<RenderManager>();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
    }
    // Applied on each call, also to a manager that already exists.
    manager->SetWindowRect(Rectf(0, 0, width, height));
    return *manager;
}

Camera& MakeCamera(const std::string& name, const Vector3f& position, float depth)
{
    // Called with the default size, this sets the window back to 320 by 480; a test that wants
    // another size must set it after making its cameras.
    TestRenderManager();
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    go.QueryComponent<Transform>()->SetPosition(position);
    Camera* camera = AddComponent<Camera>(go);
    camera->SetDepth(depth);
    return *camera;
}
