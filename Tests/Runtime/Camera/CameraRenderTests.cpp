// The camera render sequence and the render manager's stages over the recording device: render
// order by depth, cameras enabled mid-stage, targets, renders on demand with and without a
// replacement shader, the state they leave, the shader globals, clearing and skyboxes, the lightmap
// set-up, the object matrix, "OnRenderObject" scripts and the shader warm-up.
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Runtime/Camera/LightTestSupport.h"

#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/Pipeline.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace
{
enum
{
    // SetUp registers both message handlers under this id, so a message reaches OnPreRender or
    // OnPostRender only when its receiver is of this class.
    CLASS_CameraMessageRecorder = 189,
};

// The list is a function-local static, so it exists from the first call and outlives each fixture.
// Every test therefore sees what earlier renders left unless it is cleared: SetUp does so once per
// test, and tests that render twice call clear() between the renders.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}
} // namespace

// Records the camera messages its game object receives ("PreRender:name", "PostRender:name") and
// runs a test's action on "OnPreRender".
class CameraMessageRecorder : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(CameraMessageRecorder, Component)
public:
    CameraMessageRecorder(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    // Empty until a test assigns it, and OnPreRender checks for that, since calling an empty
    // std::function throws. The action may destroy the game object that owns this component.
    std::function<void()> m_OnPreRender;
};
IMPLEMENT_CLASS(CameraMessageRecorder)

namespace
{
// The receiver arrives as an untyped pointer. It is cast to Object first and only then down to the
// recorder, because a void pointer may only be turned back into the type it was made from; the
// second cast then applies any base-class offset.
void OnCameraMessage(void* receiver, const char* what)
{
    CameraMessageRecorder& recorder = *static_cast<CameraMessageRecorder*>(static_cast<Object*>(receiver));
    Events().push_back(std::string(what) + ":" + recorder.GetName());
}

void OnPreRender(void* receiver, int, MessageData&)
{
    // The event is recorded before the action runs, so a message whose action destroys its own
    // game object still appears in Events(). Nothing may touch the recorder once the action has
    // been called, because it may be gone by then.
    OnCameraMessage(receiver, "PreRender");
    CameraMessageRecorder& recorder = *static_cast<CameraMessageRecorder*>(static_cast<Object*>(receiver));
    if (recorder.m_OnPreRender)
        recorder.m_OnPreRender();
}

void OnPostRender(void* receiver, int, MessageData&) { OnCameraMessage(receiver, "PostRender"); }

// A fixed-function pass that draws white; six of them make a six-sided skybox shader.
std::string SkyboxShaderText(const char* name, int passes)
{
    // The pass count is what tests vary. With passes = 2 the text is one SubShader holding two
    // identical Pass blocks. One pass makes the skybox draw as a single quad and six make it draw
    // one face per pass, while the warm-up test counts the passes themselves.
    std::string text = std::string("Shader \"") + name + "\" { SubShader {";
    for (int i = 0; i < passes; ++i)
        text += " Pass { Color (1,1,1,1) }";
    return text + " } }";
}

class CameraRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs for every test, but the initializer of a static local runs once per process,
        // so the class and its two handlers are registered a single time however many tests run.
        static bool registered = [] {
            EnsureCameraTestEngine();
            CameraMessageRecorder::RegisterClass();
            RegisterMessageHandler(CLASS_CameraMessageRecorder, kPreRender, &OnPreRender, 0);
            RegisterMessageHandler(CLASS_CameraMessageRecorder, kPostRender, &OnPostRender, 0);
            return true;
        }();
        (void)registered;
        ResetTestScene();
        // The 320 by 480 screen is the base of the pixel figures expected below: a camera with a
        // normalized width of 0.5 gets 160 pixels, and one with full height gets 480.
        m_Manager = &TestRenderManager(320, 480);
        // The program's one recording device, shared with the light tests.
        m_Device = &EnsureLightTestDevice();
        // The device outlives the test, so calls recorded by an earlier one are dropped here;
        // otherwise the counts and argument lists the tests compare would include them.
        m_Device->ClearCalls();
        m_Device->InvalidateState();
        m_Settings = &ResetTestRenderSettings();
        GraphicsCaps& caps = GetGraphicsCaps();
        // The caps are reached through a reference, so the lines below change the global object
        // itself. The copy has to be taken before the first change, because TearDown writes it
        // back for tests outside this fixture.
        m_SavedCaps = caps;
        caps.hasRenderToTexture = true;
        caps.maxRenderTextureSize = 1024;
        // ARGB32 is left as the one supported render texture format, so the tests do not depend on
        // which formats the device would otherwise report.
        for (int format = 0; format < kGraphicsCapsRenderTextureFormatCount; ++format)
            caps.supportsRenderTextureFormat[format] = format == kRTFormatARGB32;
        InitializeShaders();
        m_Mapper = NewObject<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        Events().clear();
        // The hooks are global. Default-constructed ones replace whatever was set before, and
        // TearDown does the same, so a hook that records into one test's list is not run by the
        // next test.
        GetCameraRenderHooks() = CameraRenderHooks();
    }
    void TearDown() override
    {
        GetCameraRenderHooks() = CameraRenderHooks();
        DestroyLightTestObjects();
        // Objects are looked up by instance id and skipped when the lookup gives null, so a test
        // may destroy a tracked object itself without this loop destroying it a second time.
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObject(object);
        m_Objects.clear();
        // The manager and the active render texture are global state that a test may leave
        // pointing at its own camera or texture, as the one that renders without restoring does.
        // Both are reset so that the next test starts from null.
        m_Manager->SetCurrentCamera(nullptr);
        RenderTexture::SetActive(nullptr);
        DestroyObject(Talmar::GetDefaultMaterial());
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroyObject(m_Mapper);
        CleanupShaders();
        GetGraphicsCaps() = m_SavedCaps;
    }

    // A camera at the origin looking down +z with a message recorder on its game object.
    Camera& MakeRecordedCamera(const std::string& name, float depth)
    {
        // The recorder goes on the camera's own game object because that is where the camera's
        // messages are delivered. Cameras made with plain MakeCamera render the same way but leave
        // no events.
        Camera& camera = MakeCamera(name, Vector3f::zero, depth);
        AddComponent<CameraMessageRecorder>(camera.GetGameObject());
        return camera;
    }
    Shader& MakeShader(const std::string& text)
    {
        Shader* shader = NewObject<Shader>();
        // The fixture takes over the shader by noting its id, so callers may keep the reference
        // until TearDown and must not delete it themselves. Materials and render textures made by
        // the helpers below follow the same rule.
        m_Objects.push_back(shader->GetInstanceID());
        shader->SetScriptDontDirty(text);
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        return *shader;
    }
    Talmar::Material& MakeMaterial(Shader& shader)
    {
        Talmar::Material* material = Talmar::Material::CreateMaterial(shader, 0);
        m_Objects.push_back(material->GetInstanceID());
        return *material;
    }
    RenderTexture& MakeRenderTexture(int width, int height)
    {
        RenderTexture* texture = CreateObjectFromCode<RenderTexture>();
        m_Objects.push_back(texture->GetInstanceID());
        texture->SetWidth(width);
        texture->SetHeight(height);
        return *texture;
    }
    Vector4f Vector(const char* name) const
    {
        int index = -1;
        // EXPECT is used rather than ASSERT because ASSERT can only be used in functions returning
        // void. The name is streamed so that a failure tells which parameter was not found.
        EXPECT_TRUE(GetBuiltinVectorParamIndex(name, &index)) << name;
        return m_Device->GetBuiltinParamValues().GetVectorParam(index);
    }
    // Returns the argument text of each recorded call of that name, in the order the calls were
    // made. Tests compare this text literally, so spacing and number format are part of what they
    // check.
    std::vector<std::string> Calls(const char* name) const
    {
        std::vector<std::string> out;
        for (const GfxRecordedCall& call : m_Device->GetCallsNamed(name))
            out.push_back(call.args);
        return out;
    }
    std::vector<int> Viewport() const
    {
        int v[4];
        m_Device->GetViewport(v);
        return {v[0], v[1], v[2], v[3]};
    }

    RenderManager* m_Manager = nullptr;
    RenderSettings* m_Settings = nullptr;
    GfxDeviceRecording* m_Device = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    GraphicsCaps m_SavedCaps;
    // Instance ids rather than pointers, so that TearDown can tell which objects still exist.
    std::vector<int> m_Objects;
};
} // namespace

TEST_F(CameraRenderTest, CamerasRenderInDepthOrderAndOnesEnabledMidStageWaitForTheNextFrame)
{
    Camera& a = MakeRecordedCamera("A", 1);
    MakeRecordedCamera("B", -1);
    MakeRecordedCamera("C", 0);
    Camera& d = MakeRecordedCamera("D", 0);
    d.SetEnabled(false);
    d.GetGameObject().QueryComponent<CameraMessageRecorder>();
    // The action of A runs last in the stage, since A has the greatest depth. D is enabled at that
    // point, yet the stage still returns 3 and D sends no message until the next RenderCameras.
    a.GetGameObject().QueryComponent<CameraMessageRecorder>()->m_OnPreRender = [&] { d.SetEnabled(true); };

    EXPECT_EQ(m_Manager->RenderCameras(), 3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"PreRender:B", "PostRender:B", "PreRender:C", "PostRender:C",
                                                   "PreRender:A", "PostRender:A"}));
    Events().clear();
    a.GetGameObject().QueryComponent<CameraMessageRecorder>()->m_OnPreRender = nullptr;
    EXPECT_EQ(m_Manager->RenderCameras(), 4);
    // Depth sorts B (-1), then C and D (both 0), then A (1). C and D tie, and D follows because it
    // was enabled later.
    EXPECT_EQ(Events(), (std::vector<std::string>{"PreRender:B", "PostRender:B", "PreRender:C", "PostRender:C",
                                                   "PreRender:D", "PostRender:D", "PreRender:A", "PostRender:A"}))
        << "the camera of depth 0 enabled later renders after the first";
    EXPECT_EQ(m_Manager->GetCurrentCamera(), &a) << "the last camera rendered stays current";
}

// The camera-rendered observer (the player's per-camera figures) hears of the cameras that lived
// through their render, after their last message.
TEST_F(CameraRenderTest, ACameraDestroyedByItsOwnMessageEndsItsRenderAndTheStageGoesOn)
{
    Camera& first = MakeRecordedCamera("First", 0);
    MakeRecordedCamera("Second", 1);
    Talmar::GameObject* go = &first.GetGameObject();
    // The game object is captured by value as a pointer, because the reference to the camera is no
    // longer usable once the action has run.
    go->QueryComponent<CameraMessageRecorder>()->m_OnPreRender = [go] { DestroyObjectImmediate(go); };
    RenderManager::SetCameraRenderedObserver(
        [](Camera& camera) { Events().push_back(std::string("Rendered:") + camera.GetName()); });
    // The destroyed camera still counts as rendered, which gives 2. Its missing PostRender and
    // Rendered entries show that its render stopped right after the message, while Second went
    // through all its steps.
    EXPECT_EQ(m_Manager->RenderCameras(), 2);
    // The observer is set on the class, not on one manager instance, so it has to be cleared or it
    // would go on adding entries to Events() in later tests.
    RenderManager::SetCameraRenderedObserver(nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"PreRender:First", "PreRender:Second", "PostRender:Second",
                                                   "Rendered:Second"}));
    EXPECT_EQ(m_Manager->GetOnscreenCameras().size(), 1u);
}

TEST_F(CameraRenderTest, ATargetTextureMovesTheCameraOffScreenAndItRendersIntoTheTexture)
{
    Camera& camera = MakeRecordedCamera("Eye", 0);
    RenderTexture& texture = MakeRenderTexture(64, 32);
    camera.SetTargetTexture(PPtr<RenderTexture>(&texture));
    EXPECT_TRUE(m_Manager->GetOnscreenCameras().empty());
    ASSERT_EQ(m_Manager->GetOffscreenCameras().size(), 1u);

    RenderTexture* activeDuringRender = nullptr;
    // The active texture is sampled from inside the render through the pre-render message, which
    // proves that the target is already bound before the camera's messages go out.
    camera.GetGameObject().QueryComponent<CameraMessageRecorder>()->m_OnPreRender = [&] {
        activeDuringRender = RenderTexture::GetActive();
    };
    // These odd values serve as a marker. The off-screen render sets the device viewport to the
    // full 64 by 32 texture, and the width of 3 still found afterwards shows that the manager's
    // own viewport was left alone.
    m_Manager->SetCurrentViewport(Rectf(1, 2, 3, 4));
    EXPECT_EQ(m_Manager->RenderCameras(), 0);
    EXPECT_EQ(m_Manager->RenderOffScreenCameras(), 1);
    EXPECT_EQ(activeDuringRender, &texture);
    EXPECT_EQ(camera.GetCurrentTargetTexture(), &texture);
    EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 64, 32}));
    EXPECT_EQ(m_Manager->GetCurrentViewport().width, 3.0F) << "the off-screen stage keeps the screen's viewport";
}

TEST_F(CameraRenderTest, RenderWithShaderSuppressesTheMessagesFiltersAndGUI)
{
    // Static storage lets the hook lambdas reach the list without capturing anything. It also
    // keeps its contents if the test is run again in the same process, hence the clear.
    static std::vector<std::string> hooks;
    hooks.clear();
    CameraRenderHooks& h = GetCameraRenderHooks();
    h.prepareImageFilters = [](Camera&) { hooks.push_back("prepare filters"); };
    h.runImageFilters = [](Camera&, RenderTexture*) { hooks.push_back("run filters"); };
    h.renderGUILayer = [](Camera&) { hooks.push_back("gui"); };
    h.renderFlareLayer = [](Camera&) { hooks.push_back("flares"); };
    h.doRenderLoop = [](Camera&, int, const dynamic_array<TransformInfo*>&) { hooks.push_back("loop"); };
    h.renderReplacementLoop = [](Camera&, const dynamic_array<TransformInfo*>&, Shader&, const std::string& tag) {
        hooks.push_back("replacement " + tag);
    };
    Camera& camera = MakeRecordedCamera("Eye", 0);
    Shader& replacement = MakeShader(SkyboxShaderText("Test/Replacement", 1));

    // Passing a shader in the call makes this an explicit replacement: neither message is sent,
    // and of all the hooks only the replacement loop runs, with the tag handed through.
    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, &replacement, "RenderType");
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(hooks, (std::vector<std::string>{"replacement RenderType"}));

    hooks.clear();
    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    EXPECT_EQ(Events(), (std::vector<std::string>{"PreRender:Eye", "PostRender:Eye"}));
    // The order matters as much as the set: filters are prepared before anything is drawn, flares
    // come after the main loop, the filters then run over that result, and the GUI is last, so it
    // is not filtered.
    EXPECT_EQ(hooks, (std::vector<std::string>{"prepare filters", "loop", "flares", "run filters", "gui"}));

    // The camera's own replacement shader draws through the replacement loop, and the messages and
    // filters stay (it is not an explicit replacement); the flare layer does not draw.
    hooks.clear();
    Events().clear();
    camera.SetReplacementShader(&replacement, "Queue");
    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    EXPECT_EQ(Events(), (std::vector<std::string>{"PreRender:Eye", "PostRender:Eye"}));
    EXPECT_EQ(hooks, (std::vector<std::string>{"prepare filters", "replacement Queue", "run filters", "gui"}));
}

TEST_F(CameraRenderTest, RenderDontRestoreLeavesTheCameraActiveAndRenderRestores)
{
    Camera& camera = MakeCamera("Eye", Vector3f(0, 0, -5));
    RenderTexture& texture = MakeRenderTexture(128, 64);
    camera.SetTargetTexture(PPtr<RenderTexture>(&texture));
    // Half of the 128 by 64 texture in each direction gives the 64 by 32 viewport expected when
    // the state is not restored.
    camera.SetNormalizedViewportRect(Rectf(0, 0, 0.5F, 0.5F));
    Matrix4x4f projection;
    projection.SetOrtho(0, 1, 0, 1, -1, 100);
    // The viewport, the projection and the null camera are set to values the camera itself would
    // not produce, so finding them again after the first render can only mean that they were saved
    // and put back.
    m_Device->SetViewport(5, 6, 7, 8);
    m_Device->SetProjectionMatrix(projection);
    m_Manager->SetCurrentCamera(nullptr);

    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
    EXPECT_EQ(Viewport(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(m_Device->GetProjectionMatrix().Get(0, 0), projection.Get(0, 0));
    EXPECT_EQ(m_Manager->GetCurrentCamera(), nullptr);

    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget | Camera::kRenderFlagDontRestoreState, nullptr, "");
    EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 64, 32}));
    EXPECT_EQ(RenderTexture::GetActive(), &texture);
    EXPECT_EQ(m_Manager->GetCurrentCamera(), &camera);
    // All sixteen elements of both matrices are compared exactly. With the state left in place,
    // the device must hold the camera's own projection and world-to-camera matrices, so drawing
    // issued afterwards goes through that camera.
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(m_Device->GetProjectionMatrix()[i], camera.GetProjectionMatrix()[i]) << i;
        EXPECT_EQ(m_Device->GetViewMatrix()[i], camera.GetWorldToCameraMatrix()[i]) << i;
    }
}

TEST_F(CameraRenderTest, ShaderGlobalsAtTimeZero)
{
    Camera& camera = MakeCamera("Eye", Vector3f(1, 2, 3));
    camera.SetNormalizedViewportRect(Rectf(0, 0, 0.5F, 1));
    // Nothing is rendered here: making the camera current must be enough to upload the globals and
    // to set both the device's and the manager's viewport.
    camera.SetupCurrent();
    auto expect = [&](const char* name, const Vector4f& v) {
        const Vector4f got = Vector(name);
        EXPECT_FLOAT_EQ(got.x, v.x) << name;
        EXPECT_FLOAT_EQ(got.y, v.y) << name;
        EXPECT_FLOAT_EQ(got.z, v.z) << name;
        EXPECT_FLOAT_EQ(got.w, v.w) << name;
    };
    expect("_Time", Vector4f(0, 0, 0, 0));
    expect("_SinTime", Vector4f(0, 0, 0, 0));
    // The cosine of zero is one, so these four components differ from the zeros of the other time
    // vectors.
    expect("_CosTime", Vector4f(1, 1, 1, 1));
    expect("_PiTime", Vector4f(0, 0, 0, 0));
    expect("_WorldSpaceCameraPos", Vector4f(1, 2, 3, 0));
    expect("_ProjectionParams", Vector4f(1, 0.3F, 1000, 0.001F));
    // Width and height are those of the camera's pixel rect, not of the screen: 320 * 0.5 = 160,
    // and 480. The other two are one plus the size of a pixel, 1.00625 and about 1.00208.
    expect("_ScreenParams", Vector4f(160, 480, 1 + 1 / 160.0F, 1 + 1 / 480.0F));
    // The ratio is far over near, 1000 / 0.3, about 3333.33, so the vector is about (-3332.33,
    // 3333.33, -3.33233, 3.33333). The near plane is widened from float on purpose, since 0.3 as a
    // double is a slightly different number.
    const double ratio = 1000.0 / static_cast<double>(0.3F);
    expect("_ZBufferParams", Vector4f(static_cast<float>(1 - ratio), static_cast<float>(ratio),
                                      static_cast<float>((1 - ratio) / 1000), static_cast<float>(ratio / 1000)));
    EXPECT_FLOAT_EQ(Vector("_ZBufferParams").x, 1.0F - 1000.0F / 0.3F);
    EXPECT_EQ(m_Manager->GetCurrentViewport().width, 160.0F);
    EXPECT_EQ(Viewport(), (std::vector<int>{0, 0, 160, 480}));
}

TEST_F(CameraRenderTest, ClearFlagsDecideWhatIsClearedWithinThePixelRect)
{
    Talmar::Material& sky = MakeMaterial(MakeShader(SkyboxShaderText("Test/Sky1", 1)));
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    // The right half of the 320 pixel wide screen starts at 160 and is 160 wide, which is the
    // scissor rectangle expected around each clear.
    camera.SetNormalizedViewportRect(Rectf(0.5F, 0, 0.5F, 1));
    camera.SetBackgroundColor(ColorRGBAf(1, 0.5F, 0, 1));
    const struct
    {
        int flags;
        bool sceneSkybox;
        const char* cleared; // the flags of the recorded Clear, or "" for none
        size_t skyboxDraws;
    } cases[] = {{Camera::kSolidColor, true, "7", 0}, {Camera::kDepthOnly, false, "6", 0},
                 {Camera::kDontClear, false, "", 0},  {Camera::kSkybox, true, "6", 1},
                 {Camera::kSkybox, false, "7", 0}};
    for (const auto& c : cases)
    {
        m_Settings->SetSkyboxMaterial(PPtr<Talmar::Material>(c.sceneSkybox ? &sky : nullptr));
        camera.SetClearFlags(c.flags);
        m_Device->ClearCalls();
        camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, "");
        const std::vector<std::string> clears = Calls("Clear");
        if (c.cleared[0] == 0)
            EXPECT_TRUE(clears.empty()) << c.flags;
        else
        {
            ASSERT_EQ(clears.size(), 1u) << c.flags;
            // Searching backwards from position 0 makes this a prefix test: only the leading flags
            // are compared, whatever arguments follow them.
            EXPECT_EQ(clears[0].rfind(c.cleared, 0), 0u) << clears[0];
            EXPECT_EQ(Calls("SetScissorRect"), std::vector<std::string>{"160, 0, 160, 480"}) << c.flags;
            EXPECT_EQ(m_Device->CountCalls("DisableScissor"), 1u) << c.flags;
        }
        EXPECT_EQ(m_Device->CountCalls("DrawChunk"), c.skyboxDraws) << c.flags;
    }
}

TEST_F(CameraRenderTest, SkyboxesDrawSixFacesOrOneQuadAndADisabledSkyboxUsesTheScenes)
{
    Talmar::Material& six = MakeMaterial(MakeShader(SkyboxShaderText("Test/Sky6", 6)));
    Talmar::Material& one = MakeMaterial(MakeShader(SkyboxShaderText("Test/Sky1", 1)));
    Camera& camera = MakeCamera("Eye", Vector3f(1, 2, 3));
    // With the far plane at 100 the single-quad box is scaled to 1000, the number looked for in
    // the recorded world matrix below.
    camera.SetFar(100);

    m_Device->ClearCalls();
    RenderSkybox(&six, camera);
    EXPECT_EQ(m_Device->CountCalls("DrawChunk"), 6u);
    const std::vector<GfxRecordedCall> acquired = m_Device->GetCallsNamed("AcquireChunk");
    ASSERT_EQ(acquired.size(), 6u);
    EXPECT_EQ(acquired[0].args, "9, 4, 0, 2") << "positions and first uv, four vertices, quads";
    const auto* drawn = static_cast<RecordingDynamicVBO*>(m_Device->GetDynamicVBO());
    const RecordedDynamicChunk& last = drawn->GetLastDrawnChunk();
    // The sizes have to match before the bytes are compared; otherwise memcmp could read past the
    // end of the recorded vertices.
    ASSERT_EQ(last.vertices.size(), sizeof(kSkyboxQuads[5]));
    EXPECT_EQ(std::memcmp(last.vertices.data(), kSkyboxQuads[5], sizeof(kSkyboxQuads[5])), 0) << "the last face is -y";

    m_Device->ClearCalls();
    Matrix4x4f view;
    // A recognisable translation is loaded so that the 4 read back from the view matrix afterwards
    // can only be the caller's own.
    view.SetTranslate(Vector3f(4, 5, 6));
    m_Device->SetViewMatrix(view);
    RenderSkybox(&one, camera);
    EXPECT_EQ(m_Device->CountCalls("DrawChunk"), 1u);
    EXPECT_EQ(std::memcmp(drawn->GetLastDrawnChunk().vertices.data(), kSkyboxQuads[6], sizeof(kSkyboxQuads[6])), 0);
    EXPECT_EQ(m_Device->GetViewMatrix().Get(0, 3), 4.0F) << "the matrices are restored";
    // One quad is drawn with an identity view and the box scaled to ten times the far plane.
    const std::vector<std::string> worlds = Calls("SetWorldMatrix");
    ASSERT_GE(worlds.size(), 2u);
    EXPECT_NE(worlds[1].find("1000"), std::string::npos) << worlds[1];

    m_Device->ClearCalls();
    RenderSkybox(nullptr, camera);
    // With no material the function returns before touching the device, so not even a matrix is
    // set and restored.
    EXPECT_TRUE(m_Device->GetCalls().empty());

    // The camera's skybox material: its own enabled Skybox's, else the scene's.
    m_Settings->SetSkyboxMaterial(PPtr<Talmar::Material>(&one));
    EXPECT_EQ(camera.GetSkyboxMaterial(), &one);
    Skybox* skybox = AddComponent<Skybox>(camera.GetGameObject());
    skybox->SetMaterial(&six);
    EXPECT_EQ(camera.GetSkyboxMaterial(), &six);
    skybox->SetEnabled(false);
    EXPECT_EQ(camera.GetSkyboxMaterial(), &one);
    skybox->SetEnabled(true);
    // Being enabled is not enough: a Skybox component without a material also yields to the
    // scene's.
    skybox->SetMaterial(nullptr);
    EXPECT_EQ(camera.GetSkyboxMaterial(), &one);
}

TEST_F(CameraRenderTest, LightmapSetupSetsKeywordsAndTextures)
{
    // ShaderKeyword::Create returns the keyword's bit position, so each mask is a single bit that
    // can be compared directly with gShaderKeywords.
    const uint32_t off = 1u << ShaderKeyword::Create("LIGHTMAP_OFF");
    const uint32_t on = 1u << ShaderKeyword::Create("LIGHTMAP_ON");
    LightmapSettings* settings = CreateObjectFromCode<LightmapSettings>();
    m_Objects.push_back(settings->GetInstanceID());
    Texture2D* lightmap = CreateObjectFromCode<Texture2D>();
    m_Objects.push_back(lightmap->GetInstanceID());
    lightmap->InitTexture(4, 4, kTexFormatRGBA32);
    LightmapData data;
    data.m_Lightmap = PPtr<Texture2D>(lightmap);
    // There is exactly one lightmap, so 0 is the only valid index. In the loop below, 1 is just
    // past the end.
    settings->SetLightmaps({data});

    int lightmapIndex = -1;
    ASSERT_TRUE(GetBuiltinTextureParamIndex("talmar_Lightmap", &lightmapIndex));
    // This is a reference into the device's live parameter values, so later reads through it see
    // new bindings without another lookup. The texture id is copied on the next line to keep the
    // old value for comparison.
    const Lumenform::TexEnv& env = m_Device->GetBuiltinParamValues().GetTexEnvParam(lightmapIndex);
    const TextureID before = env.textureID;
    for (int index : {255, 1, -1})
    {
        // The mask starts with the opposite keyword, so ending with only LIGHTMAP_OFF proves that
        // one bit was cleared and the other set, rather than left as they were.
        gShaderKeywords = on;
        EXPECT_FALSE(SetupLightmaps(settings, index, Vector4f(1, 1, 0, 0), true)) << index;
        EXPECT_EQ(gShaderKeywords, off) << index;
        EXPECT_EQ(env.textureID, before) << "no texture is touched";
    }
    EXPECT_FALSE(SetupLightmaps(nullptr, 0, Vector4f(1, 1, 0, 0), false));

    gShaderKeywords = off;
    // The vector holds scale in x and y and offset in z and w. In the matrix the scale 0.5 and
    // 0.25 lands on the diagonal and the offset 0.1 and 0.2 in the last column.
    EXPECT_TRUE(SetupLightmaps(settings, 0, Vector4f(0.5F, 0.25F, 0.1F, 0.2F), true));
    EXPECT_EQ(gShaderKeywords, on);
    EXPECT_EQ(env.textureID, lightmap->GetTextureID());
    const Vector4f st = Vector("talmar_LightmapST");
    EXPECT_EQ(st.x, 0.5F);
    EXPECT_EQ(st.w, 0.2F);
    int matrixIndex = -1;
    ASSERT_TRUE(GetBuiltinMatrixParamIndex("talmar_LightmapMatrix", &matrixIndex));
    const Matrix4x4f& m = m_Device->GetBuiltinParamValues().GetMatrixParam(matrixIndex);
    EXPECT_EQ(m.Get(0, 0), 0.5F);
    EXPECT_EQ(m.Get(1, 1), 0.25F);
    EXPECT_EQ(m.Get(0, 3), 0.1F);
    EXPECT_EQ(m.Get(1, 3), 0.2F);
    EXPECT_EQ(m.Get(2, 2), 1.0F);
    // The keyword mask is global and the fixture does not reset it, so the test has to.
    gShaderKeywords = 0;
}

TEST_F(CameraRenderTest, ObjectMatrixSetsNormalizationAndMirroring)
{
    const struct
    {
        int type;
        // The type is a set of bits. Bit 8 alone decides the second argument, so 4 | 8 = 12 gives
        // "4, true". Bit 1 adds nothing: by itself it gives 0, and in 2 | 8 | 1 = 11 the first
        // argument is still 2.
        const char* expected;
    } cases[] = {{1, "0, false"}, {2, "2, false"}, {4, "4, false"}, {4 | 8, "4, true"}, {2 | 8 | 1, "2, true"}};
    for (const auto& c : cases)
    {
        m_Device->ClearCalls();
        Matrix4x4f world;
        world.SetTranslate(Vector3f(1, 2, 3));
        SetupObjectMatrix(world, c.type);
        EXPECT_EQ(Calls("SetNormalizationBackface"), std::vector<std::string>{c.expected}) << c.type;
        EXPECT_EQ(m_Device->GetWorldMatrix().Get(1, 3), 2.0F);
    }
}

TEST_F(CameraRenderTest, RenderObjectScriptsAreCalledAfterEachCameraAndMayRemoveOthers)
{
    static std::vector<int> calls;
    calls.clear();
    static std::vector<ListNode<Behaviour>*> nodes;
    nodes.clear();
    RenderManager::SetRenderObjectInvoker([](Behaviour& behaviour) {
        calls.push_back(behaviour.GetInstanceID());
        // The first script takes the second off the list: it is not called.
        if (behaviour.GetInstanceID() == nodes[0]->GetData()->GetInstanceID())
            nodes[1]->RemoveFromList();
    });
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    // Each node is allocated on its own, so growing this vector does not move it. The raw pointers
    // in nodes and the manager's list depend on that address staying the same.
    std::vector<std::unique_ptr<ListNode<Behaviour>>> owned;
    for (int i = 0; i < 3; ++i)
    {
        Skybox* behaviour = AddComponent<Skybox>(camera.GetGameObject());
        owned.push_back(std::make_unique<ListNode<Behaviour>>(behaviour));
        nodes.push_back(owned.back().get());
        m_Manager->AddRenderObjectScript(*owned.back());
    }
    EXPECT_EQ(m_Manager->RenderCameras(), 1);
    EXPECT_EQ(calls, (std::vector<int>{nodes[0]->GetData()->GetInstanceID(), nodes[2]->GetData()->GetInstanceID()}));
    calls.clear();
    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, &MakeShader(SkyboxShaderText("Test/R", 1)), "");
    EXPECT_TRUE(calls.empty()) << "not with a replacement shader";
    owned.clear();
    RenderManager::SetRenderObjectInvoker(nullptr);
}

TEST_F(CameraRenderTest, ShaderWarmupAppliesEveryPassOnceAndPrintsItsCounts)
{
    MakeShader(SkyboxShaderText("Test/Two", 2));
    MakeShader(SkyboxShaderText("Test/Three", 3));
    m_Device->ClearCalls();
    // Shaders are counted rather than written as a number, because others than the two made here
    // are loaded.
    const int shaders = static_cast<int>([] {
        std::vector<Shader*> all;
        Object::FindObjectsOfType(&all);
        return all.size();
    }());
    ::testing::internal::CaptureStdout();
    WarmupAllShaders();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The default shader is loaded too: one fixed-function pass.
    const std::string expected = "Shader warmup: " + std::to_string(shaders) + " shaders 6 combinations ";
    EXPECT_EQ(out.rfind(expected, 0), 0u) << out;
    EXPECT_EQ(out.substr(out.size() - 2), "s\n") << out;
    EXPECT_EQ(m_Device->CountCalls("DrawChunk"), 6u);
    EXPECT_EQ(m_Device->GetCallsNamed("AcquireChunk")[0].args, "63, 3, 0, 1");
}

TEST_F(CameraRenderTest, PipelineStoresOnlyItsGameObject)
{
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    Pipeline* pipeline = AddComponent<Pipeline>(camera.GetGameObject());
    EXPECT_EQ(Pipeline::GetClassIDStatic(), 17);
    TypeTree tree;
    BuildTypeTreeOf(*pipeline, tree);
    EXPECT_EQ(tree.m_Type, "Pipeline");
    ASSERT_EQ(tree.m_Children.size(), 1u) << TypeTreeToString(tree);
    EXPECT_EQ(tree.m_Children[0].m_Name, "m_GameObject");

    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    pipeline->VirtualRedirectTransfer(writer);
    // The writer has to be flushed before the bytes are read, and the reader is built only
    // afterwards, because its pointers into the vector would not survive further growth.
    writer.Flush();
    Pipeline* loaded = NewObject<Pipeline>();
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    loaded->VirtualRedirectTransfer(reader);
    EXPECT_FALSE(reader.HasError());
    EXPECT_EQ(loaded->GetGameObjectInstanceID(), camera.GetGameObject().GetInstanceID());
    // This copy was never added to m_Objects, so TearDown would not destroy it.
    DestroyObject(loaded);
}
