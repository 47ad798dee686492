// DoRenderLoop: one record per material slot of every visible renderer, split into the opaque and
// the transparent list and drawn by the camera's rendering path; the replacement-shader loop; the
// render-loop hooks of the camera render sequence.
#include "Runtime/Camera/RenderLoops/RenderLoop.h"

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

RenderLoop::RenderLoop()
    : forwardLoop(std::make_unique<ForwardRenderLoop>()), vertexLitLoop(std::make_unique<VertexLitRenderLoop>())
{
}

// It is defined here because the header only forward-declares ForwardRenderLoop and
// VertexLitRenderLoop, and a unique_ptr needs the complete type to delete what it holds.
RenderLoop::~RenderLoop() = default;

std::unique_ptr<RenderLoop> CreateRenderLoop() { return std::make_unique<RenderLoop>(); }

// The temporary unique_ptr takes ownership and destroys the loop on return, so null is accepted.
// Its plain signature lets RenderLoopOf hand it to the camera as the deleter of the loop.
void DeleteRenderLoop(RenderLoop* loop) { std::unique_ptr<RenderLoop> owned(loop); }

namespace
{
// Row 2 of the view matrix applied to the point: negative in front of the camera.
float ViewSpaceZ(const Matrix4x4f& view, const Vector3f& p)
{
    return view.Get(2, 0) * p.x + view.Get(2, 1) * p.y + view.Get(2, 2) * p.z + view.Get(2, 3);
}

// An empty slot and a reference that no longer resolves both end at the default material. Callers
// dereference the result without a test, so the default material has to exist.
Talmar::Material* ResolveMaterial(const BaseRenderer& renderer, int slot)
{
    Talmar::Material* material = renderer.GetMaterial(slot).Deref();
    return material != nullptr ? material : Talmar::GetDefaultMaterial();
}

// Rebuilds both lists from scratch. The view matrix, camera position and projection flag in the
// loop must already belong to this camera, since every record's distance and depth derive from
// them. One renderer adds a record per usable slot, all with the same distance.
void FillLists(RenderLoop& loop, const dynamic_array<TransformInfo*>& visible)
{
    loop.opaqueObjects.clear();
    loop.transparentObjects.clear();
    for (TransformInfo* info : visible)
    {
        if (info == nullptr || info->node == nullptr || info->node->renderer == nullptr)
            continue;
        const BaseRenderer& renderer = *info->node->renderer;
        const Vector3f center = info->node->GetWorldAABB().GetCenter();
        const float viewZ = ViewSpaceZ(loop.viewMatrix, center);
        // Both forms grow towards the camera, so the sort needs no projection test. For objects
        // straight ahead at 3 and 5 units, perspective gives -9 and -25, orthographic -3 and -5;
        // the nearer one has the larger value either way.
        const float distance = loop.orthographic ? viewZ : -SqrMagnitude(loop.cameraPosition - center);
        const int staticBatchIndex = renderer.GetStaticBatchIndex();
        const int slots = renderer.GetMaterialCount();
        for (int slot = 0; slot < slots; ++slot)
        {
            // A negative sub-mesh draws nothing (it would otherwise reach the mesh as a huge index
            // and be clamped to its last sub-mesh).
            const int subset = renderer.GetSubsetIndex(slot);
            if (subset < 0)
                continue;
            Talmar::Material* material = ResolveMaterial(renderer, slot);
            Shader* shader = material->GetShader();
            if (shader == nullptr)
                continue; // no shader at all, not even the default one: nothing can draw the slot
            RenderObjectData object;
            object.material = material;
            // Clamped so that the narrowing to 16 bits cannot wrap: a queue of 40000 becomes 32767
            // and stays transparent, where a wrapped value would be negative and land in the
            // opaque list.
            object.queue = static_cast<std::int16_t>(std::clamp(material->GetActualRenderQueue(), 0, 32767));
            // Capped for the same reason: sub-mesh 70000 becomes 65535, where a plain cast would
            // turn it into 4464, a different sub-mesh.
            object.subsetIndex = static_cast<std::uint16_t>(std::min(subset, 0xFFFF));
            object.materialIndex = slot;
            object.staticBatchIndex = staticBatchIndex;
            object.distance = distance;
            // Taken from the view z under both projections, so unlike the distance it is a plain
            // length along the view axis, negative behind the camera.
            object.depth = -viewZ;
            object.visibleRenderer = info;
            object.shader = shader;
            (object.queue <= kMaxOpaqueRenderQueue ? loop.opaqueObjects : loop.transparentObjects).push_back(object);
        }
    }
}

void DrawSkyboxOfCamera(const Camera& camera)
{
    if (camera.GetClearFlags() == Camera::kSkybox)
        RenderSkybox(camera.GetSkyboxMaterial(), camera);
}

// Has to run between the two lists. The opaque range [0, 2501) and this one, [2501, 5000), meet
// without overlap, so a custom renderable's queue belongs to one list at most.
void SetTransparentRange(RenderLoop& loop)
{
    loop.queueStart = kMaxOpaqueRenderQueue + 1;
    loop.queueEnd = kRenderQueueRangeEnd;
}
} // namespace

void DoRenderLoop(RenderLoop& loop, Camera& camera, int renderingPath, const dynamic_array<TransformInfo*>& visible)
{
    // The camera's state is copied first because FillLists reads it from the loop, not from the
    // camera.
    loop.camera = &camera;
    loop.viewMatrix = camera.GetWorldToCameraMatrix();
    loop.cameraPosition = camera.GetPosition();
    loop.orthographic = camera.GetOrthographic();
    FillLists(loop, visible);

    loop.queueStart = 0;
    loop.queueEnd = kMaxOpaqueRenderQueue + 1;
    // The skybox comes after the opaque objects, so that it need only show where they left the
    // background open, and before the transparent ones, which have to blend over it.
    switch (renderingPath)
    {
    case Camera::kRenderPathVertexLit:
        loop.vertexLitLoop->Run(loop, loop.opaqueObjects, true);
        DrawSkyboxOfCamera(camera);
        SetTransparentRange(loop);
        loop.vertexLitLoop->Run(loop, loop.transparentObjects, false);
        break;
    case Camera::kRenderPathForward:
        loop.forwardLoop->Run(loop, loop.opaqueObjects, true);
        DrawSkyboxOfCamera(camera);
        SetTransparentRange(loop);
        loop.forwardLoop->Run(loop, loop.transparentObjects, false);
        break;
    case Camera::kRenderPathDeferred:
        ErrorString("Pre-pass rendering loop should never happen on this platform!");
        DrawSkyboxOfCamera(camera);
        SetTransparentRange(loop);
        loop.forwardLoop->Run(loop, loop.transparentObjects, false);
        break;
    default:
        loop.vertexLitLoop->Run(loop, loop.opaqueObjects, true);
        DrawSkyboxOfCamera(camera);
        SetTransparentRange(loop);
        loop.forwardLoop->Run(loop, loop.transparentObjects, false);
        break;
    }
}

namespace
{
// One slot to draw. The subshader index refers to the replacement shader, not to the material's
// own. The pointers are borrowed and hold only for the call that stored them.
struct ReplacementObject
{
    float viewZ;
    int subShaderIndex;
    Talmar::Material* material;
    TransformInfo* info;
    int materialIndex;
};

// The replacement loop's records, kept between frames.
dynamic_array<ReplacementObject>& ReplacementObjects()
{
    // One list serves all cameras and each call clears it, so one replacement loop must finish
    // before the next begins.
    static dynamic_array<ReplacementObject> objects;
    return objects;
}
} // namespace

void RenderReplacementShader(const dynamic_array<TransformInfo*>& visible, Shader& shader, const std::string& tag)
{
    const int tagID = tag.empty() ? -1 : Lumenform::TagNameToID(tag.c_str());
    RenderManager* manager = GetRenderManagerPtr();
    // The view comes from the manager's current camera, not from a parameter, so that camera must
    // be set before the call; without one the objects are drawn with an identity view.
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    const Matrix4x4f view = camera != nullptr ? camera->GetWorldToCameraMatrix() : Matrix4x4f::identity;
    const Lumenform::IntShader* replacement = shader.GetLumenformShader();
    if (replacement == nullptr)
        return;

    dynamic_array<ReplacementObject>& objects = ReplacementObjects();
    objects.clear();
    for (TransformInfo* info : visible)
    {
        if (info == nullptr || info->node == nullptr || info->node->renderer == nullptr)
            continue;
        const BaseRenderer& renderer = *info->node->renderer;
        const float viewZ = ViewSpaceZ(view, info->node->GetWorldAABB().GetCenter());
        const int slots = renderer.GetMaterialCount();
        for (int slot = 0; slot < slots; ++slot)
        {
            Talmar::Material* material = ResolveMaterial(renderer, slot);
            // Stays 0 when no tag is asked for; the empty test further down then makes sure that
            // subshader 0 exists before the draw loop indexes it.
            int subShader = 0;
            if (tagID >= 0)
            {
                // The tag's value is read from the slot's own shader and then looked up in the
                // replacement. With the tag RenderType and a slot whose shader says Opaque, the
                // replacement's subshader marked Opaque is taken.
                Shader* own = material->GetShader();
                const Lumenform::IntShader* parsed = own != nullptr ? own->GetLumenformShader() : nullptr;
                const int value = parsed != nullptr ? parsed->GetTag(tagID, false) : -1;
                if (value < 0)
                    continue;
                subShader = shader.FindSubShaderWithTag(tagID, value);
                if (subShader < 0)
                    continue;
            }
            else if (replacement->subShaders.empty())
                continue;
            objects.push_back(ReplacementObject{viewZ, subShader, material, info, slot});
        }
    }
    // Grouping by subshader comes first, distance second. The view z is negative in front of the
    // camera, so the greater value is nearer: -2 is drawn before -7. Equal entries have no
    // guaranteed order, as std::sort is not stable.
    std::sort(objects.begin(), objects.end(), [](const ReplacementObject& a, const ReplacementObject& b) {
        if (a.subShaderIndex != b.subShaderIndex)
            return a.subShaderIndex < b.subShaderIndex;
        return a.viewZ > b.viewZ;
    });

    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(view);
    for (const ReplacementObject& object : objects)
    {
        BaseRenderer& renderer = *object.info->node->renderer;
        device.GetBuiltinParamValues().SetVectorParam(kShaderVecScale, Vector4f(0, 0, 0, 1));
        renderer.ApplyCustomProperties(object.materialIndex);
        const int passes = replacement->subShaders[static_cast<size_t>(object.subShaderIndex)]->GetPassCount();
        // A pass whose set-up returns no channels is skipped, and the later passes are still
        // tried.
        for (int pass = 0; pass < passes; ++pass)
            if (const ShaderChannelBinding* channels =
                    object.material->SetPassWithShader(pass, &shader, object.subShaderIndex))
            {
                SetupObjectMatrix(object.info->worldMatrix, object.info->transformType);
                renderer.Render(renderer.GetSubsetIndex(object.materialIndex), *channels);
            }
    }
}

// The grab textures are not held per loop, so the argument goes unused.
void CleanupAfterRenderLoop(RenderLoop&) { Lumenform::ReleaseGrabTextures(); }

namespace
{
// Creates the loop on the camera's first draw. Ownership passes to the camera together with the
// matching deleter, and later frames get the same loop with its lists' memory.
RenderLoop& RenderLoopOf(Camera& camera)
{
    if (camera.GetRenderLoop() == nullptr)
        camera.SetRenderLoop(CreateRenderLoop().release(), &DeleteRenderLoop);
    return *camera.GetRenderLoop();
}
} // namespace

void RegisterRenderLoops()
{
    CameraRenderHooks& hooks = GetCameraRenderHooks();
    hooks.doRenderLoop = [](Camera& camera, int renderingPath, const dynamic_array<TransformInfo*>& visible) {
        DoRenderLoop(RenderLoopOf(camera), camera, renderingPath, visible);
    };
    // The camera argument is dropped because RenderReplacementShader asks the render manager for
    // the current one.
    hooks.renderReplacementLoop = [](Camera&, const dynamic_array<TransformInfo*>& visible, Shader& shader,
                                     const std::string& tag) { RenderReplacementShader(visible, shader, tag); };
    // Asks for the loop directly instead of through RenderLoopOf, so cleaning up does not create
    // one. A camera that has drawn only with a replacement shader may have no loop, yet its grab
    // textures still have to be released.
    hooks.resetRenderLoopScratch = [](Camera& camera) {
        if (RenderLoop* loop = camera.GetRenderLoop())
            CleanupAfterRenderLoop(*loop);
        else
            Lumenform::ReleaseGrabTextures();
    };
}
