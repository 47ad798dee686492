// Test support of the screen-space GUI.
#include "Tests/Runtime/Camera/RenderLayers/GUITestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"

#include <fstream>
#include <memory>
#include <sstream>

// Sets up the engine for screen-space GUI tests and makes the cameras, elements and textures they
// use. SetUp registers the texture class and the GUI shader once per process, while the base
// fixture is set up again for each test. Elements come from the base fixture's MakeObject, but
// textures are bare objects, so TearDown has to find and destroy them.
IMPLEMENT_CLASS(GUITestTexture)

namespace
{
// The shipped shader text, parsed once and entered as the built-in resource of its file name.
void RegisterGUITextureShader()
{
    static const bool registered = [] {
        std::ifstream in(TALMAR_GUI_TEXTURE_SHADER);
        std::stringstream text;
        text << in.rdbuf();
        Shader* shader = NewObject<Shader>();
        shader->Reset();
        shader->SetScript(text.str(), false);
        shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Found through the persistent manager, as the built-in resources file's objects are; kept for the run.
        static std::unique_ptr<PersistentManager> persistent;
        // An existing manager is used as it is; a new one is static because the registered shader
        // has to resolve in later tests too.
        if (GetPersistentManagerPtr() == nullptr)
            persistent = std::make_unique<PathNamePersistentManager>(0, 2);
        // RegisterResource takes the local identifier returned here, so the shader has to be made
        // persistent first.
        const SInt32 local = GetPersistentManager().MakeObjectPersistent(shader->GetInstanceID(), kDefaultResourcesPathName);
        GetBuiltinResourceManager().RegisterResource("Internal-GUITexture.shader", CLASS_Shader, local);
        return true;
    }();
    (void)registered;
}
} // namespace

void GUITest::SetUp()
{
    static const bool classes = [] {
        EnsureCameraTestEngine();
        GUITestTexture::RegisterClass();
        return true;
    }();
    (void)classes;
    CameraGeometryTest::SetUp();
    RegisterGUITextureShader();
}

void GUITest::TearDown()
{
    // IDs are collected instead of pointers because the base TearDown runs in between; an ID that
    // no longer resolves is skipped below.
    std::vector<int> textures;
    Object::FindAllDerivedObjects(CLASS_GUITestTexture, &textures, true);
    CameraGeometryTest::TearDown();
    for (int id : textures)
        if (Object* texture = Object::IDToPointer(id))
            DestroyObject(texture);
}

Camera& GUITest::MakeGUICamera(float width, float height)
{
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    TestRenderManager(width, height);
    AddComponentByName(camera.GetGameObject(), "GUILayer");
    return camera;
}

// Dereferences the query result unchecked, so the camera must carry a GUILayer, as one from
// MakeGUICamera does.
GUILayer& GUITest::LayerOf(Camera& camera) { return *camera.QueryComponent<GUILayer>(); }

GUITexture& GUITest::MakeGUITexture(const std::string& name, const Vector3f& position, int layer)
{
    Talmar::GameObject& go = MakeObject(name, {"GUITexture"}, position);
    go.SetLayer(layer);
    return Get<GUITexture>(go);
}

GUIText& GUITest::MakeGUIText(const std::string& name, const Vector3f& position, const std::string& text)
{
    GUIText& element = Get<GUIText>(MakeObject(name, {"GUIText"}, position));
    element.SetText(text);
    return element;
}

// The caller does not own the result: TearDown destroys it by its class.
GUITestTexture& GUITest::MakeTexture(int width, int height, int deviceWidth, int deviceHeight)
{
    GUITestTexture* texture = NewObject<GUITestTexture>();
    texture->SetSizes(width, height, deviceWidth, deviceHeight);
    return *texture;
}
