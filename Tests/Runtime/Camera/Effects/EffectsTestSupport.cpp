// Shared set-up of the camera effects tests.
#include "Tests/Runtime/Camera/Effects/EffectsTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraEffects.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

// The tags are pasted unchecked ahead of the passes, so they must be valid subshader text. The
// name becomes the shader's own name, under which MakeShader lists it.
std::string TwoPassShaderText(const std::string& name, int passes, const std::string& tags)
{
    std::string text = "Shader \"" + name + "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { " + tags;
    for (int i = 0; i < passes; ++i)
        text += " Pass { Color (1,1,1,1) }";
    return text + " } }";
}

std::vector<std::string> CaptureErrors(const std::function<void()>& action)
{
    std::vector<std::string> errors;
    // The mode is tested as a set of bits, so an entry that carries other flags besides kError is
    // still collected.
    const int handle = AddLogEntryHandler([&errors](const LogEntry& entry) {
        if ((entry.mode & kError) != 0)
            errors.push_back(entry.message);
        return false;
    });
    action();
    // The handler writes to the local vector by reference, so it has to be gone before this
    // function returns.
    RemoveLogEntryHandler(handle);
    return errors;
}

void EffectsTest::SetUp()
{
    ResetTestScene();
    m_Manager = &TestRenderManager(320, 480);
    m_Device = &EnsureLightTestDevice();
    // TearDown does not destroy this device, so recorded calls and cached state could carry over
    // from an earlier test. Both are dropped here.
    m_Device->ClearCalls();
    m_Device->InvalidateState();
    ResetTestRenderSettings();
    GraphicsCaps& caps = GetGraphicsCaps();
    // The caps are a global changed in place through the reference, so the copy must be made
    // before the first override. TearDown puts it back.
    m_SavedCaps = caps;
    caps.hasRenderToTexture = true;
    caps.npot = 2;
    caps.maxRenderTextureSize = 1024;
    for (int format = 0; format < kGraphicsCapsRenderTextureFormatCount; ++format)
        caps.supportsRenderTextureFormat[format] = true;
    InitializeShaders();
    InitializeRenderBufferManager();
    m_Mapper = NewObject<ScriptMapper>();
    SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
    // Temporaries of size -1 take the pixel size of the render manager's current camera.
    RenderTextureRenderingQueries queries;
    queries.getCurrentCameraPixelRect = [](Rectf& out) {
        Camera* camera = GetRenderManager().GetCurrentCamera();
        // Without a current camera the query reports failure and leaves the rect untouched.
        if (camera == nullptr)
            return false;
        out = camera->GetScreenViewportRect();
        return true;
    };
    RenderTexture::SetRenderingQueries(queries);
    // Emptied before the registrations below, so that hooks from an earlier test are gone while
    // anything the registrations install is kept.
    GetCameraRenderHooks() = CameraRenderHooks();
    RegisterRenderLoops();
    RegisterCameraEffects();
}

void EffectsTest::TearDown()
{
    GetCameraRenderHooks() = CameraRenderHooks();
    RenderTexture::SetRenderingQueries(RenderTextureRenderingQueries());
    DestroyLightTestObjects();
    DestroyCameraTestObjects();
    // Objects are kept by instance ID because a test may already have destroyed some; those IDs no
    // longer resolve to a pointer and are skipped.
    for (int id : m_Objects)
        if (Object* object = Object::IDToPointer(id))
            DestroyObject(object);
    m_Objects.clear();
    m_Manager->SetCurrentCamera(nullptr);
    // No pooled texture may still be the active target when the pool is released on the next line.
    RenderTexture::SetActive(nullptr);
    ReleaseRenderBufferManager();
    DestroyObject(Talmar::GetDefaultMaterial());
    // The context slot is cleared first, so it does not point at a destroyed mapper.
    SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
    DestroyObject(m_Mapper);
    CleanupShaders();
    GetGraphicsCaps() = m_SavedCaps;
}

Shader& EffectsTest::MakeShader(const std::string& text)
{
    Shader* shader = NewObject<Shader>();
    m_Objects.push_back(shader->GetInstanceID());
    shader->SetScriptDontDirty(text);
    shader->AwakeAfterLoad(kDidLoadFromDisk);
    // The name comes from the shader text, so the shader must have loaded that text before it can
    // be listed.
    m_Mapper->AddShader(shader->GetName(), shader);
    return *shader;
}

Talmar::Material& EffectsTest::MakeMaterial(const std::string& shaderText)
{
    // MakeShader records the shader's ID before the material's is added below, so TearDown
    // destroys the shader first.
    Talmar::Material* material = Talmar::Material::CreateMaterial(MakeShader(shaderText), 0);
    m_Objects.push_back(material->GetInstanceID());
    return *material;
}
