// RenderManager: the window rectangle, the camera lists with their deferred changes, the camera
// stages, the current viewport, custom renderables and "OnRenderObject" scripts; the object matrix,
// the lightmap set-up, the pass check and the shader warm-up.
#include "Runtime/Camera/RenderManager.h"

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/ProgramList.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <algorithm>
#include <cstring>
#include <set>

// Keeps cameras in two depth-ordered lists, runs either list as a stage, and holds the custom
// renderables and scripts that draw along with them. While a stage runs, m_Rendering is raised and
// camera changes only fill two pending queues, which RunCameraStage replays after lowering the
// flag. Stages and script calls go by instance ID, because script code may destroy objects in the
// middle of a walk. The lightmap set-up and the warm-up share the global mask gShaderKeywords,
// whose value at the time a pass is applied selects the shader variant.
IMPLEMENT_CLASS(RenderManager)

RenderManager::RenderManager(BaseAllocator* allocator, ObjectCreationMode mode)
    : GlobalGameManager(allocator, mode), m_Rendering(false), m_WindowRect(0, 0, 128, 128),
      m_CaptureRect(0, 0, 128, 128)
{
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    SetWindowRect(rect, rect);
}

void RenderManager::SetWindowRect(const Rectf& rect, const Rectf& captureRect)
{
    m_WindowRect = rect;
    m_CaptureRect = captureRect;
    // Off-screen cameras are left alone, since the window does not size their targets. An entry
    // whose camera no longer exists resolves to null and is passed over.
    for (const PPtr<Camera>& entry : m_Cameras)
        if (Camera* camera = entry)
            if (camera->IsImplicitAspect())
                camera->ResetAspect();
}

// Matches by instance ID and drops every entry that has it, so duplicates go too and an absent
// camera changes nothing. The camera itself is dereferenced, so callers rule out null first.
void RenderManager::Erase(CameraContainer& cameras, Camera* camera)
{
    const int id = camera->GetInstanceID();
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(),
                                 [id](const PPtr<Camera>& entry) { return entry.GetInstanceID() == id; }),
                  cameras.end());
}

void RenderManager::AddCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    // The running stage walks its list by index, and an insertion would shift the entries under
    // it. Taking the camera out of the removal queue makes the latest request win: removed and
    // then added within one stage, it ends up listed.
    if (m_Rendering)
    {
        Erase(m_CamerasToRemove, camera);
        m_CamerasToAdd.push_back(PPtr<Camera>(camera));
        return;
    }
    // Clearing the camera from all four containers first keeps it listed once, and makes a
    // repeated call the way to re-sort it: its depth and target texture are read here, and the
    // lists are not re-sorted elsewhere.
    Erase(m_CamerasToAdd, camera);
    Erase(m_CamerasToRemove, camera);
    Erase(m_Cameras, camera);
    Erase(m_OffScreenCameras, camera);
    CameraContainer& list = camera->GetTargetTextureObject() != nullptr ? m_OffScreenCameras : m_Cameras;
    const float depth = camera->GetDepth();
    // Finds the first entry of strictly greater depth. Adding depth 1 to 0, 1, 1, 2 inserts before
    // the 2, behind both equal entries. With no greater depth the result is the end of the list;
    // entries that resolve to null are stepped over.
    auto position = std::find_if(list.begin(), list.end(), [depth](const PPtr<Camera>& entry) {
        const Camera* other = entry;
        return other != nullptr && other->GetDepth() > depth;
    });
    list.insert(position, PPtr<Camera>(camera));
}

void RenderManager::RemoveCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    // Leaving both queues before possibly entering the removal queue keeps a camera in at most one
    // of them, so replaying removals before additions cannot undo a later request.
    Erase(m_CamerasToAdd, camera);
    Erase(m_CamerasToRemove, camera);
    if (m_Rendering)
        m_CamerasToRemove.push_back(PPtr<Camera>(camera));
    else
    {
        Erase(m_Cameras, camera);
        Erase(m_OffScreenCameras, camera);
    }
    if (m_CurrentCamera == camera)
    {
        // During a stage the camera is still listed: hand over to the first other on-screen camera.
        m_CurrentCamera = nullptr;
        for (const PPtr<Camera>& entry : m_Cameras)
        {
            // Compared by ID because a deferred removal leaves the camera in the list, where it
            // could otherwise be chosen as its own successor. If no other entry exists, the
            // current camera stays null.
            if (entry.GetInstanceID() == camera->GetInstanceID())
                continue;
            m_CurrentCamera = entry;
            break;
        }
    }
}

// Replays the queued changes through the ordinary add and remove paths. It needs m_Rendering to be
// false: with the flag raised, both calls would only queue the live cameras again.
void RenderManager::AddRemovePendingCameras()
{
    CameraContainer removals;
    CameraContainer additions;
    // The queues are emptied into locals because RemoveCamera and AddCamera erase from the member
    // queues, which would invalidate a loop running over them.
    removals.swap(m_CamerasToRemove);
    additions.swap(m_CamerasToAdd);
    for (const PPtr<Camera>& entry : removals)
        if (Camera* camera = entry)
            RemoveCamera(camera);
        else
        {
            // A camera destroyed since its removal was queued has no object left to pass to
            // RemoveCamera, but its ID still identifies the stale entries in both lists.
            const int id = entry.GetInstanceID();
            auto gone = [id](const PPtr<Camera>& listed) { return listed.GetInstanceID() == id; };
            m_Cameras.erase(std::remove_if(m_Cameras.begin(), m_Cameras.end(), gone), m_Cameras.end());
            m_OffScreenCameras.erase(std::remove_if(m_OffScreenCameras.begin(), m_OffScreenCameras.end(), gone),
                                     m_OffScreenCameras.end());
        }
    // A camera destroyed while waiting to be added resolves to null and is simply dropped.
    for (const PPtr<Camera>& entry : additions)
        if (Camera* camera = entry)
            AddCamera(camera);
}

namespace
{
// One observer serves the whole process; setting another replaces it.
void (*gCameraRendered)(Camera& camera) = nullptr;
}

void RenderManager::SetCameraRenderedObserver(void (*observe)(Camera& camera)) { gCameraRendered = observe; }

// Raises the flag that defers list changes, walks the list, then lowers the flag before replaying
// them; the replay depends on that order. The last listed camera remains current afterwards unless
// the replay removes it, and an empty list leaves the current camera as it was.
int RenderManager::RunCameraStage(CameraContainer& cameras)
{
    m_Rendering = true;
    int rendered = 0;
    // The list does not change while the stage runs (changes wait), but scripts may destroy cameras:
    // each is resolved by its instance ID when its turn comes, and again after its cull.
    for (size_t i = 0; i < cameras.size(); ++i)
    {
        Camera* camera = cameras[i];
        // Set before the enabled test, so even a disabled camera becomes current for its turn, and
        // a destroyed one leaves null.
        m_CurrentCamera = camera;
        if (camera == nullptr || !camera->GetEnabled())
            continue;
        // Taken while the camera is known to exist; once culling or rendering has run scripts,
        // only the ID may be used to ask whether the pointer is still good.
        const int id = camera->GetInstanceID();
        camera->CullFromCameraPosition();
        // Without a device (tools, tests of culling) cameras are culled but draw nothing.
        if (Object::IDToPointer(id) != camera || !camera->GetEnabled() || GetGfxDevicePtr() == nullptr)
            continue;
        // Validity is asked before rendering, while the camera is certain to exist, and affects
        // only the count: Render is called either way.
        if (camera->IsValidToRender())
            ++rendered;
        camera->Render(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
        // Rendering may have destroyed the camera, so the ID is looked up once more before the
        // observer receives a reference.
        if (gCameraRendered != nullptr && Object::IDToPointer(id) == camera)
            gCameraRendered(*camera);
    }
    m_Rendering = false;
    AddRemovePendingCameras();
    return rendered;
}

int RenderManager::RenderOffScreenCameras()
{
    // The off-screen cameras leave the viewport of the screen as they found it.
    const Rectf viewport = m_CurrentViewport;
    const int rendered = RunCameraStage(m_OffScreenCameras);
    m_CurrentViewport = viewport;
    return rendered;
}

int RenderManager::RenderCameras() { return RunCameraStage(m_Cameras); }

// ---- Custom renderables and "OnRenderObject" scripts.

void RenderManager::AddCustomRenderable(Renderable* renderable, int key)
{
    // A multimap inserts after the entries of an equal key.
    m_CustomRenderables.insert(std::make_pair(key, renderable));
}

// The map is keyed by queue, not by renderable, so the whole of it is searched. Continuing from
// the iterator erase returns keeps the walk valid. The map holds plain pointers it does not
// delete, so a renderable has to be removed before it is destroyed.
void RenderManager::RemoveCustomRenderable(Renderable* renderable)
{
    for (auto it = m_CustomRenderables.begin(); it != m_CustomRenderables.end();)
        it = it->second == renderable ? m_CustomRenderables.erase(it) : std::next(it);
}

namespace
{
void (*gRenderObjectInvoker)(Behaviour&) = nullptr;
}

void RenderManager::SetRenderObjectInvoker(void (*invoke)(Behaviour&)) { gRenderObjectInvoker = invoke; }

void RenderManager::InvokeScriptCallbacks()
{
    if (gRenderObjectInvoker == nullptr || m_RenderObjectScripts.empty())
        return;
    // Scripts may destroy or disable each other: the walk goes over instance IDs taken beforehand,
    // and each is called only while still listed.
    std::vector<int> ids;
    for (ListNode<Behaviour>& node : m_RenderObjectScripts)
        ids.push_back(node->GetInstanceID());
    // Each ID is searched for from the head of the list, because the previous call may have
    // unlinked any node. A script added during the walk has no ID in the snapshot and waits for
    // the next call.
    for (int id : ids)
    {
        for (ListNode<Behaviour>& node : m_RenderObjectScripts)
        {
            if (node->GetInstanceID() != id)
                continue;
            gRenderObjectInvoker(*node);
            // Leaving the inner loop at once matters: the script may have unlinked its own node,
            // so the iterator must not be advanced after the call.
            break;
        }
    }
}

RenderManager* GetRenderManagerPtr()
{
    return static_cast<RenderManager*>(GetManagerPtrFromContext(ManagerContext::kRenderManager));
}

// Dereferences the slot without a test, so the manager must exist; callers that may run without
// one use the pointer form.
RenderManager& GetRenderManager()
{
    return *static_cast<RenderManager*>(GetManagerFromContext(ManagerContext::kRenderManager));
}

// ---- Rendering services.

void SetupObjectMatrix(const Matrix4x4f& matrix, int transformType)
{
    GfxDevice& device = GetGfxDevice();
    device.SetWorldMatrix(matrix);
    // Type 10 (2 + 8) passes normalization 2 with back faces flipped; type 4 passes 4 without
    // flipping.
    device.SetNormalizationBackface(transformType & 6, (transformType & 8) != 0);
}

void SetupObjectMatrixFromTransform(const Transform& transform)
{
    Matrix4x4f matrix;
    const int type = transform.CalculateTransformMatrix(matrix);
    SetupObjectMatrix(matrix, type);
}

namespace
{
// Answers -1 if the lookup writes no index.
int BuiltinTextureIndex(const char* name)
{
    int index = -1;
    GetBuiltinTextureParamIndex(name, &index);
    return index;
}
} // namespace

bool SetupLightmaps(const LightmapSettings* settings, int lightmapIndex, const Vector4f& tilingOffset, bool setMatrix)
{
    // Keyword numbers are looked up on the first call and kept. They serve as shift counts into
    // the 32-bit keyword mask, so they have to stay below 32.
    static const int kLightmapOff = ShaderKeyword::Create("LIGHTMAP_OFF");
    static const int kLightmapOn = ShaderKeyword::Create("LIGHTMAP_ON");
    Texture2D* lightmap = nullptr;
    Texture2D* indirect = nullptr;
    // The index comes from a renderer (255: none); compared unsigned, a negative one names nothing.
    if (settings != nullptr && static_cast<unsigned>(lightmapIndex) < settings->GetLightmaps().size())
    {
        const LightmapData& data = settings->GetLightmaps()[static_cast<size_t>(lightmapIndex)];
        lightmap = data.m_Lightmap;
        indirect = data.m_IndirectLightmap;
    }
    if (lightmap == nullptr)
    {
        // The two keywords exclude each other, so setting one always clears the other. If off were
        // bit 3 and on bit 4, a mask of 16 would become 8 here. The return leaves the texture
        // parameters untouched.
        gShaderKeywords = (gShaderKeywords | (1u << kLightmapOff)) & ~(1u << kLightmapOn);
        return false;
    }
    gShaderKeywords = (gShaderKeywords | (1u << kLightmapOn)) & ~(1u << kLightmapOff);

    static const int kLightmapTexture = BuiltinTextureIndex("talmar_Lightmap");
    static const int kIndirectTexture = BuiltinTextureIndex("talmar_LightmapInd");
    BuiltinShaderParamValues& params = GetGfxDevice().GetBuiltinParamValues();
    params.GetTexEnvParam(kLightmapTexture).SetTextureFromObject(lightmap);
    if (indirect != nullptr)
        params.GetTexEnvParam(kIndirectTexture).SetTextureFromObject(indirect);
    else
        params.GetTexEnvParam(kIndirectTexture).SetTexture(GetBlackTextureID(), kTexDim2D, nullptr, nullptr);

    static int tilingIndex = -1;
    if (tilingIndex < 0)
        GetBuiltinVectorParamIndex("talmar_LightmapST", &tilingIndex);
    params.SetVectorParam(tilingIndex, tilingOffset);
    if (setMatrix)
    {
        static int matrixIndex = -1;
        if (matrixIndex < 0)
            GetBuiltinMatrixParamIndex("talmar_LightmapMatrix", &matrixIndex);
        Matrix4x4f matrix;
        // Tiling scales on the diagonal and the offset sits in the fourth column, the matrix form
        // of u * x + z and v * y + w. A tiling of 0.25 with an offset of 0.5 takes u = 0.4 to 0.6.
        matrix.Get(0, 0) = tilingOffset.x;
        matrix.Get(1, 1) = tilingOffset.y;
        matrix.Get(0, 3) = tilingOffset.z;
        matrix.Get(1, 3) = tilingOffset.w;
        params.SetMatrixParam(matrixIndex, matrix);
    }
    return true;
}

bool CanUseMaterialPass(const Talmar::Material& material, int pass)
{
    const Shader* shader = material.GetShader();
    const Lumenform::IntShader* parsed = shader != nullptr ? shader->GetLumenformShader() : nullptr;
    if (parsed == nullptr || parsed->subShaders.empty())
        return false;
    // Only the first subshader is consulted, and the pass number counts within it.
    const Lumenform::SubShader& sub = *parsed->subShaders[0];
    if (pass < 0 || pass >= sub.GetPassCount())
        return false;
    // The low 16 bits hold the required features. A requirement of 1 passes only with soft
    // vegetation on; a requirement of 3 fails even then, because bit 1 remains after masking; 0
    // always passes. Without quality settings nothing is offered.
    const uint32_t required = sub.GetPass(pass)->lightModeAndOptions & 0xFFFFu;
    const QualitySettings* quality = GetQualitySettingsPtr();
    const uint32_t offered = quality != nullptr && quality->GetCurrent().softVegetation ? 1u : 0u;
    return (required & ~offered) == 0;
}

namespace
{
// The program of a pass that warming it compiles: of the vertex and fragment lists the one with more
// variants, the fragment one on a tie; null for a fixed-function pass.
Lumenform::ProgramList* ChooseWarmupProgram(const Lumenform::Pass& pass)
{
    Lumenform::ProgramList* vertex = pass.state.GetProgramList(Lumenform::kProgramSlotVertex);
    Lumenform::ProgramList* fragment = pass.state.GetProgramList(Lumenform::kProgramSlotFragment);
    if (vertex == nullptr || fragment == nullptr)
        return vertex != nullptr ? vertex : fragment;
    return vertex->GetCount() > fragment->GetCount() ? vertex : fragment;
}
} // namespace

// Draws a single shared triangle with each distinct pass and variant. Keywords and matrices are
// global state, so the keywords are put back after each shader and the matrices at the end.
void WarmupAllShaders()
{
    const double start = GetMonotonicTimeSeconds();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO* vbo = device.GetDynamicVBO();
    // One bit per channel, so a count of 8 would give 255. A chunk holding every channel can feed
    // whichever ones a pass binds.
    const uint32_t allChannels = (1u << kShaderChannelCount) - 1;
    void* vertices = nullptr;
    void* indices = nullptr;
    // Returning here is harmless to the device state, as the matrices have not yet been saved or
    // replaced.
    if (vbo == nullptr || !vbo->AcquireChunk(allChannels, 3, 0, kDynamicVBOTriangleStrip, &vertices, &indices))
        return;
    // Three identical vertices make a triangle without area: the draw call is issued but covers no
    // pixels. The chunk is filled and committed once, then reused for every draw below.
    std::memset(vertices, 0, 3 * vbo->GetChunkStride());
    vbo->CommitChunk(3, 0);

    DeviceMatricesState matrices;
    matrices.Save();
    LoadFullScreenOrthoMatrix(-1.0F, 100.0F);

    std::vector<Shader*> shaders;
    Object::FindObjectsOfType(&shaders);
    std::set<const Lumenform::Pass*> warmedPasses;
    std::set<const Lumenform::ProgramList*> warmedPrograms;
    int shaderCount = 0;
    int combinations = 0;
    for (Shader* shader : shaders)
    {
        Lumenform::IntShader* parsed = shader != nullptr ? shader->GetLumenformShader() : nullptr;
        if (parsed == nullptr)
            continue;
        // Saved because the variant loop overwrites the global mask.
        const uint32_t keywords = gShaderKeywords;
        const Lumenform::PropertySheet* sheet = parsed->properties.get();
        for (const std::unique_ptr<Lumenform::SubShader>& sub : parsed->subShaders)
        {
            for (int p = 0; p < sub->GetPassCount(); ++p)
            {
                Lumenform::Pass* pass = sub->GetPass(p);
                // The insertion doubles as the test: it reports false for a pass already met, so
                // one reachable from several subshaders is warmed once. Passes of another kind are
                // not recorded.
                if (pass->kind != Lumenform::kPassNormal || !warmedPasses.insert(pass).second)
                    continue;
                Lumenform::ProgramList* program = ChooseWarmupProgram(*pass);
                if (program == nullptr)
                {
                    // A pass without programs has no variants to walk, so it is drawn once under
                    // the keywords in force. The combination is counted even when ApplyPass
                    // returns null and nothing is drawn.
                    if (const ShaderChannelBinding* channels = pass->ApplyPass(sheet))
                        vbo->DrawChunk(*channels, 1);
                    ++combinations;
                    continue;
                }
                // Different passes can share a program list, whose variants need compiling only
                // once.
                if (!warmedPrograms.insert(program).second)
                    continue;
                for (int variant = 0; variant < program->GetCount(); ++variant)
                {
                    // The mask has to be in place before ApplyPass, which picks the variant by it.
                    // A list of 4 variants therefore adds 4 combinations, each with its own mask.
                    gShaderKeywords = program->GetKeywordMask(variant);
                    if (const ShaderChannelBinding* channels = pass->ApplyPass(sheet))
                        vbo->DrawChunk(*channels, 1);
                    ++combinations;
                }
            }
        }
        // Puts back the mask that was in force before this shader, so the last variant's keywords
        // do not leak into the next shader or into later rendering.
        gShaderKeywords = keywords;
        ++shaderCount;
    }
    PrintConsole("Shader warmup: %i shaders %i combinations %.3fs\n", shaderCount, combinations,
                 GetMonotonicTimeSeconds() - start);
    matrices.Restore();
}
