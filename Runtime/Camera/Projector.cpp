// Projector: defaults, stored form, the render-queue key, the projector matrices and the receiver
// pass loop.
#include "Runtime/Camera/Projector.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <vector>

// Draws one material again over the geometry inside a projection volume. Attaching registers the
// object with the render manager under a queue key. RenderRenderable then builds the matrices,
// fills a ReceiverPass on the stack and culls the scene with DrawReceiver as the callback, which
// tests a node against the camera, sets the three matrices for it and renders its subsets pass by
// pass. Renderers that became visible are collected meanwhile and notified after the cull returns.
IMPLEMENT_CLASS(Projector)
IMPLEMENT_OBJECT_SERIALIZE(Projector)

namespace
{
int MatrixParam(const char* name)
{
    int index = -1;
    GetBuiltinMatrixParamIndex(name, &index);
    return index;
}

Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}

// The identity with its first row replaced by (0, 0, 1, 0): a point's z goes to its x.
Matrix4x4f ZToX()
{
    Matrix4x4f m;
    m.Get(0, 0) = 0.0F;
    m.Get(0, 2) = 1.0F;
    return m;
}

// What the receiver callback needs of one projector render.
struct ReceiverPass
{
    Plane cameraPlanes[kPlaneFrustumNum];
    // The far distance as extracted, kept apart so that one receiver's layer offset is not added
    // on top of the last one's.
    float cameraFarOffset;
    float layerFar[32];
    Matrix4x4f texture;
    Matrix4x4f distance;
    Matrix4x4f clip;
    Talmar::Material* material;
    Shader* shader;
    int passCount;
    int frame;
    int projectorIndex[3];
    std::vector<int>* becameVisible;
};

// A slot without a material or shader does not opt out, so it still receives the projection. Just
// the spellings true, True and TRUE count.
bool IgnoresProjectors(const PPtr<Talmar::Material>& slot)
{
    const Talmar::Material* material = slot.Deref();
    if (material == nullptr || material->GetShader() == nullptr)
        return false;
    const std::string value = material->GetTag("IgnoreProjector", false, "");
    return value == "true" || value == "True" || value == "TRUE";
}

void DrawReceiver(void* userData, SceneNode& node)
{
    ReceiverPass& pass = *static_cast<ReceiverPass*>(userData);
    BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr)
        return;
    const unsigned layer = static_cast<unsigned>(node.layer) & 31u;
    pass.cameraPlanes[kPlaneFrustumFar].distance = pass.cameraFarOffset + pass.layerFar[layer];
    // The scene cull used the projector's frustum; without this test, receivers outside the
    // camera's view would be drawn too.
    if (!IntersectAABBFrustum(node.GetWorldAABB(), pass.cameraPlanes))
        return;
    // Ids are stored instead of pointers, because the renderers are looked up again only after the
    // cull.
    if (renderer->IsRendererComponent() && EnsureTransformInfo(node, pass.frame))
        if (Renderer* component = static_cast<Renderer*>(renderer))
            pass.becameVisible->push_back(component->GetInstanceID());
    const TransformInfo* info = node.transformInfo;
    if (info == nullptr)
        return;
    Matrix4x4f object;
    renderer->GetWorldMatrix(object);
    BuiltinShaderParamValues& params = GetGfxDevice().GetBuiltinParamValues();
    params.SetMatrixParam(pass.projectorIndex[0], pass.texture * object);
    params.SetMatrixParam(pass.projectorIndex[1], pass.distance * object);
    params.SetMatrixParam(pass.projectorIndex[2], pass.clip * object);
    SetupObjectMatrix(object, info->transformType);
    const int slots = renderer->GetMaterialCount();
    for (int p = 0; p < pass.passCount; ++p)
    {
        // The pass is set once and shared by the receiver's subsets. A pass that yields no
        // channels is skipped.
        const ShaderChannelBinding* channels = pass.material->SetPassWithShader(p, pass.shader, 0);
        if (channels == nullptr)
            continue;
        for (int j = 0; j < slots; ++j)
            if (!IgnoresProjectors(renderer->GetMaterial(j)))
                renderer->Render(renderer->GetSubsetIndex(j), *channels);
    }
}
} // namespace

Projector::Projector(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) { m_Enabled = 1; }

Projector::~Projector()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCustomRenderable(this);
}

void Projector::Reset()
{
    Super::Reset();
    m_NearClipPlane = 0.1F;
    m_FarClipPlane = 100.0F;
    m_FieldOfView = 60.0F;
    m_AspectRatio = 1.0F;
    m_Orthographic = false;
    m_OrthographicSize = 10.0F;
    m_IgnoreLayers = BitField(0);
}

// Exactly 2000 is the one queue that is moved: 2001 or 3000 comes back unchanged.
int Projector::GetRenderQueueKey() const
{
    const Talmar::Material* material = m_Material.Deref();
    if (material == nullptr)
        return 2501;
    const int queue = material->GetActualRenderQueue();
    return queue == 2000 ? 2501 : queue;
}

void Projector::AttachToManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        // Removed first, so that attaching twice does not list the projector twice and a changed
        // key takes effect.
        manager->RemoveCustomRenderable(this);
        manager->AddCustomRenderable(this, GetRenderQueueKey());
    }
}

void Projector::DetachFromManager()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RemoveCustomRenderable(this);
}

void Projector::GetProjectionMatrix(Matrix4x4f& out) const
{
    if (m_Orthographic)
    {
        const float s = m_OrthographicSize;
        const float a = m_AspectRatio;
        // The size is half the height: size 10 with aspect 2 spans -20 to 20 across and -10 to 10
        // up.
        out.SetOrtho(-s * a, s * a, -s, s, m_NearClipPlane, m_FarClipPlane);
    }
    else
        out.SetPerspective(m_FieldOfView, m_AspectRatio, m_NearClipPlane, m_FarClipPlane);
}

void Projector::GetTextureMatrices(const Matrix4x4f& v, Matrix4x4f& texture, Matrix4x4f& distance, Matrix4x4f& clip) const
{
    Matrix4x4f p;
    GetProjectionMatrix(p);
    const Matrix4x4f f = Scale(1, 1, -1);
    // Read from the right: into projector space, x and y halved, z flipped for the projection,
    // projected, then shifted by half of w. Halving this early works because the projection is
    // symmetric in x and y. A point on the right edge, x = w, becomes 0.5w + 0.5w = w, so 1 after
    // the divide; the left edge gives 0.
    texture = Translation(0.5F, 0.5F, 0) * p * f * Scale(0.5F, 0.5F, 1) * v;
    const float inverseFar = 1.0F / m_FarClipPlane;
    distance = ZToX() * Scale(inverseFar, inverseFar, inverseFar) * v;
    const float k = 1.0F / (m_FarClipPlane - m_NearClipPlane);
    // The shift by near must act before the scale. With near 10 and far 110, depth 60 gives (60 -
    // 10) / 100 = 0.5 in x.
    clip = ZToX() * Scale(k, k, k) * Translation(-m_NearClipPlane, -m_NearClipPlane, -m_NearClipPlane) * v;
}

void Projector::RenderRenderable()
{
    Talmar::Material* material = m_Material.Deref();
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    Talmar::Scene* scene = Talmar::GetScenePtr();
    const Transform* transform = GetTransformPtr();
    if (material == nullptr || camera == nullptr || scene == nullptr || transform == nullptr)
        return;
    const int layer = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetLayer() : 0;
    // The range check comes first, as shifting by a negative count or by 32 and more is undefined.
    // A camera that masks out the projector's own layer gets no projection.
    if (layer < 0 || layer >= 32 || (camera->GetCullingMask() & (1u << layer)) == 0)
        return;

    ReceiverPass pass;
    const Matrix4x4f v = transform->GetWorldToLocalMatrixNoScale();
    Matrix4x4f p;
    GetProjectionMatrix(p);
    SceneCullParameters parameters;
    // The same z flip as in GetTextureMatrices, so the cull volume and the projected image cover
    // the same space.
    ExtractProjectionPlanes(p * Scale(1, 1, -1) * v, parameters.planes);
    GetTextureMatrices(v, pass.texture, pass.distance, pass.clip);

    ExtractProjectionPlanes(camera->GetWorldToClipMatrix(), pass.cameraPlanes);
    pass.cameraFarOffset = pass.cameraPlanes[kPlaneFrustumFar].distance;
    const float* cullDistances = camera->GetLayerCullDistances();
    // Zero means the layer has no distance of its own. With a camera far of 1000, a layer distance
    // of 200 gives -800, which DrawReceiver adds to the far plane's distance.
    for (int i = 0; i < 32; ++i)
        pass.layerFar[i] = cullDistances[i] == 0.0F ? 0.0F : cullDistances[i] - camera->GetFar();
    pass.material = material;
    pass.shader = material->GetShader();
    pass.passCount = material->GetPassCount();
    const TimeManager* time = GetTimeManagerPtr();
    pass.frame = time != nullptr ? time->GetCullFrameIndex() : 0;
    static const int indices[3] = {MatrixParam("_Projector"), MatrixParam("_ProjectorDistance"),
                                   MatrixParam("_ProjectorClip")};
    for (int i = 0; i < 3; ++i)
        pass.projectorIndex[i] = indices[i];
    std::vector<int> becameVisible;
    pass.becameVisible = &becameVisible;

    GfxDevice& device = GetGfxDevice();
    // Put back after the cull, so that drawing receivers leaves the device's view and world
    // matrices as they were.
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();

    parameters.cameraPosition = Vector3f(0, 0, 0);
    // Ignored layers become cleared bits: ignoring layer 4 alone (0x10) gives 0xFFFFFFEF.
    parameters.cullingMask = ~m_IgnoreLayers.m_Bits;
    // Every layer gets the projector's own far plane here; the camera's per-layer distances act
    // later, in DrawReceiver.
    for (float& offset : parameters.farPlaneOffsets)
        offset = parameters.planes[kPlaneFrustumFar].distance;
    parameters.useVisibilityData = false;
    parameters.cameraIntermediateRenderers = &camera->GetIntermediateRenderers();
    parameters.nodeVisible = &DrawReceiver;
    parameters.userData = &pass;
    scene->Cull(parameters);

    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);

    // Receivers the projector made visible hear of it once the scene walk is over.
    for (int id : becameVisible)
        if (Renderer* renderer = dynamic_pptr_cast<Renderer>(Object::IDToPointer(id)))
            if (renderer->IsVisibleInScene())
                renderer->RendererBecameVisible();
}
