// Renderer: switches, the update list, materials and sub-mesh slots, transform and bounds queries,
// visibility notifications and the stored form.
#include "Runtime/Camera/Renderer.h"

#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

// Keeps a drawable component's entry in the scene in step with its switches, transform, bounds and
// layer. Leaving the scene happens at once, while entering waits: the renderer is linked into the
// update list, and UpdateAllRenderers later lets UpdateRenderer add, remove or refresh it. Changes
// that cannot reach the scene yet are kept as dirty flags. The sub-mesh array does double duty: it
// maps material slots to sub-meshes and, when not empty, makes GetTransform use the static batch
// root instead of the game object. UpdateTransformInfo supplies the matrix and bounds that drawing
// works with.
IMPLEMENT_CLASS_HAS_INIT(Renderer)
IMPLEMENT_OBJECT_SERIALIZE(Renderer)

namespace
{
// Renderers with pending changes; the most recently dirtied first.
List<Renderer>& UpdateList()
{
    // Created on first use, so the list exists before the first renderer is linked, whatever the
    // order of static initialisation.
    static List<Renderer> list;
    return list;
}

// Null before creation and after destruction, so GetTransform can return null and its callers
// check for that.
Transform* gSharedIdentityTransform = nullptr;

// The step through Object matters: Renderer has two bases, and a direct cast from void* would do
// no pointer adjustment. The receiver must therefore be passed as an Object pointer.
Renderer& AsRenderer(void* receiver) { return *static_cast<Renderer*>(static_cast<Object*>(receiver)); }
void OnTransformChanged(void* receiver, int, MessageData&) { AsRenderer(receiver).TransformChanged(); }
void OnLayersChanged(void* receiver, int, MessageData&) { AsRenderer(receiver).LayerChanged(); }
} // namespace

Renderer::Renderer(int rendererType, BaseAllocator* allocator, ObjectCreationMode mode)
    : Component(allocator, mode), BaseRenderer(rendererType), m_UpdateNode(this)
{
}

Renderer::~Renderer()
{
    // The animation must forget this renderer now, or it would keep a pointer to a dead object.
    if (m_CullingAnimation != nullptr)
        m_CullingAnimation->RemoveContainedRenderer(*this);
    // A node left in the list would lead the next UpdateAllRenderers walk into freed memory.
    m_UpdateNode.RemoveFromList();
    // A renderer destroyed while in the scene leaves it silently (nothing may run on a dying object).
    if (m_SceneNode.IsInScene())
    {
        if (Talmar::Scene* scene = Talmar::GetScenePtr())
        {
            // Raised before the call, so the mark is already in place while RemoveRenderer runs.
            if (m_SceneNode.transformInfo != nullptr)
                m_SceneNode.transformInfo->flags |= kTransformInfoBeingRemoved;
            scene->RemoveRenderer(m_SceneNode);
        }
    }
    // Tested again outside the scene branch, so the info is also detached when there was no scene
    // to do the removal.
    if (m_SceneNode.transformInfo != nullptr)
        DetachTransformInfo(m_SceneNode);
    m_SceneNode.sceneLink.RemoveFromList();
}

void Renderer::InitializeClass()
{
    RegisterMessageHandler(CLASS_Renderer, kTransformChanged, &OnTransformChanged, ClassID_int);
    RegisterMessageHandler(CLASS_Renderer, kLayersChanged, &OnLayersChanged, 0);
}

// ---- Object and component slots.

void Renderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Passing the present value changes no switch; it makes SetVisible compare the wanted state
    // with the scene, so an edited m_Enabled takes effect.
    if ((mode & kDidLoadFromDisk) == 0)
        SetVisible(m_Visible);
    // Has the last word on the list: an active renderer is queued even when it is switched off,
    // and UpdateRenderer then finds that it does not belong in the scene.
    SetDirty(IsActive());
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    const size_t count = m_Materials.size();
    // An empty array is valid and means slot i draws sub-mesh i, so it is not filled here.
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == count)
        return;
    const size_t oldSize = m_SubsetIndices.size();
    // Existing entries are kept and new ones get their own slot number: {4, 7} with four materials
    // becomes {4, 7, 2, 3}, and with one material {4}.
    m_SubsetIndices.resize(count);
    for (size_t i = oldSize; i < count; ++i)
        m_SubsetIndices[i] = static_cast<UInt32>(i);
}

void Renderer::ResetFromContext()
{
    Super::ResetFromContext();
    SetMaterialCount(1);
}

void Renderer::SupportedMessagesDidChange(int mask)
{
    // Without a TransformInfo there is nothing to correct, since UpdateTransformInfo reads the
    // messages from the game object itself.
    if (m_SceneNode.transformInfo != nullptr)
        m_SceneNode.transformInfo->needsWillRender = (mask & kSupportsWillRenderObject) != 0 ? 1 : 0;
}

void Renderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    RemoveFromScene();
    // Comes after the removal, so that an update queued while leaving the scene is dropped as
    // well.
    SetDirty(false);
}

// ---- Switches and the update list.

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    // The visible switch stays as it is; the call only re-evaluates scene membership with the new
    // enabled value.
    SetVisible(m_Visible);
}

void Renderer::SetVisible(bool visible)
{
    m_Visible = visible;
    const bool wants = WantsToBeInScene();
    // A renderer that was queued but not yet added and is hidden again also returns here. It stays
    // in the list, and UpdateRenderer checks the switches afresh.
    if (wants == m_SceneNode.IsInScene())
        return;
    if (wants)
    {
        SetDirty(true);
        return;
    }
    RemoveFromScene();
    SetDirty(false);
    // Asked only after the removal, so the animation's re-check meets this renderer already out of
    // the scene.
    if (m_CullingAnimation != nullptr)
        m_CullingAnimation->CheckRendererVisibleState();
}

void Renderer::SetDirty(bool dirty)
{
    // Stops a linked node from being pushed a second time.
    if (dirty == m_UpdateNode.IsInList())
        return;
    if (dirty)
        UpdateList().push_front(m_UpdateNode);
    else
        m_UpdateNode.RemoveFromList();
}

void Renderer::UpdateAllRenderers()
{
    // The iterator reads each successor first; a renderer dirtied meanwhile goes to the front and
    // waits for the next walk.
    for (ListNode<Renderer>& node : UpdateList())
    {
        Renderer& renderer = *node.GetData();
        // Unlinked before the update: if the update dirties the renderer again, SetDirty must see
        // it outside the list, or the new request would be ignored and lost.
        node.RemoveFromList();
        renderer.UpdateRenderer();
    }
}

void Renderer::UpdateRenderer()
{
    Talmar::Scene* scene = Talmar::GetScenePtr();
    if (!WantsToBeInScene())
        RemoveFromScene();
    else if (m_SceneNode.IsInScene())
    {
        if (m_BoundsDirty)
            scene->RefreshRendererBounds(m_SceneNode);
        if (m_LayerDirty)
            scene->RefreshRendererLayer(m_SceneNode);
    }
    else if (scene != nullptr)
        scene->AddRenderer(*this);
    // Cleared on every path. A renderer outside the scene enters through AddRenderer, which is
    // chosen without looking at these flags.
    m_BoundsDirty = false;
    m_LayerDirty = false;
}

// ---- Materials and sub-meshes.

int Renderer::GetSubsetIndex(int index) const
{
    if (m_SubsetIndices.empty())
        return index;
    // The index must lie inside the array, as it is not checked here. With {4, 7}, slot 1 gives
    // sub-mesh 7.
    return static_cast<int>(m_SubsetIndices[index]);
}

void Renderer::SetMaterialCount(int count)
{
    if (count < 0)
        count = 0;
    if (static_cast<size_t>(count) == m_Materials.size())
        return;
    m_Materials.resize(static_cast<size_t>(count));
    // Brings a filled sub-mesh array to the new length. A count of 0 empties it, which also
    // returns GetTransform to the game object's transform.
    CheckConsistency();
}

void Renderer::SetMaterial(const PPtr<Talmar::Material>& material, int index)
{
    // The cast turns a negative index into a huge number, so one comparison refuses both -1 and an
    // index past the end.
    if (static_cast<size_t>(index) >= m_Materials.size())
    {
        ReportLogEntryString(FormatString("Material slot %d is out of range (the renderer has %zu)", index,
                                       m_Materials.size()), 0, __FILE__, __LINE__, kError, GetInstanceID());
        return;
    }
    m_Materials[static_cast<size_t>(index)] = material;
}

void Renderer::SetSubsetIndex(int index, int subset)
{
    // Filling the array also changes placement, since GetTransform takes a non-empty one as the
    // sign of static batching. With no materials it stays empty and the check below refuses any
    // index.
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        for (size_t i = 0; i < m_SubsetIndices.size(); ++i)
            m_SubsetIndices[i] = static_cast<UInt32>(i);
    }
    if (static_cast<size_t>(index) >= m_SubsetIndices.size())
    {
        ReportLogEntryString(FormatString("Sub-mesh slot %d is out of range (the renderer has %zu material slots)",
                                       index, m_SubsetIndices.size()), 0, __FILE__, __LINE__, kError, GetInstanceID());
        return;
    }
    m_SubsetIndices[static_cast<size_t>(index)] = static_cast<UInt32>(subset);
}

void Renderer::SetLightmapTilingOffset(const Vector4f& tilingOffset)
{
    const Vector4f& old = m_LightmapTilingOffset;
    if (old.x != tilingOffset.x || old.y != tilingOffset.y || old.z != tilingOffset.z || old.w != tilingOffset.w)
        m_LightmapTilingOffset = tilingOffset;
}

// ---- Transform and bounds.

Transform* Renderer::GetTransform() const
{
    // The array decides, not the root: a batch root set while the array is empty is not used.
    if (m_SubsetIndices.empty())
        return GetTransformPtr();
    if (Transform* root = m_StaticBatchRoot)
        return root;
    return gSharedIdentityTransform;
}

Matrix4x4f Renderer::GetLocalToWorldMatrix() const
{
    Transform* transform = GetTransform();
    return transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f::identity;
}

void Renderer::GetWorldPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    if (Transform* transform = GetTransform())
        transform->GetPositionAndRotation(position, rotation);
    else
    {
        position = Vector3f::zero;
        rotation = Quaternionf::identity();
    }
}

void Renderer::GetWorldMatrix(Matrix4x4f& out) const
{
    // Read from the scene's stored info, not from the transform, so for baked geometry with
    // non-uniform scale it has position and rotation only.
    out = m_SceneNode.transformInfo != nullptr ? m_SceneNode.transformInfo->worldMatrix : Matrix4x4f::identity;
}

void Renderer::GetWorldMatrixAndUnscaled(Matrix4x4f& world, Matrix4x4f& unscaled) const
{
    // The two results have different sources: the world matrix is the stored one, while the
    // unscaled matrix is built from the transform as it is now.
    GetWorldMatrix(world);
    Vector3f position;
    Quaternionf rotation;
    GetWorldPositionAndRotation(position, rotation);
    unscaled.SetTR(position, rotation);
}

void Renderer::GetWorldAABB(AABB& out)
{
    AABB local;
    GetLocalAABB(local);
    Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        // With no transform to apply, local space is taken as world space.
        out = local;
        return;
    }
    // The matrix first: working it out keeps the scale kind, which is then read without a walk up.
    const Matrix4x4f& matrix = transform->GetLocalToWorldMatrix();
    TransformAABB(local, matrix, transform->GetScaleKind(), out);
}

void Renderer::UpdateTransformInfo(TransformInfo& info, int flags)
{
    // Refreshed on each call, whatever the flags ask for.
    if (Talmar::GameObject* go = GetGameObjectPtr())
        info.needsWillRender = (go->GetSupportedMessages() & kSupportsWillRenderObject) != 0 ? 1 : 0;
    Transform* transform = GetTransform();
    // The matrix and bounds already in the info are left as they were.
    if (transform == nullptr)
        return;
    const bool baked = BakesNonUniformScale();
    if ((flags & kTransformInfoMatrixStale) != 0)
    {
        float scale = 1.0F;
        const int kind = transform->GetWorldMatrixAndUniformScale(info.worldMatrix, scale);
        // The full matrix is the position and rotation times the scale-and-shear part; drawing baked
        // geometry with it would scale twice.
        if ((kind & kNonUniformScaleTransform) != 0 && baked)
            transform->CalculateTransformMatrixNoScale(info.worldMatrix);
        info.transformType = static_cast<std::uint16_t>(kind);
        // The inverse of the uniform scale: a scale of 2 stores 0.5.
        info.invScale = 1.0F / scale;
    }
    if ((flags & kTransformInfoBoundsStale) != 0)
    {
        // The bounds live in the frame of the object matrix: scaled where the matrix has no scale.
        AABB local;
        GetLocalAABB(local);
        Matrix4x4f scaleMatrix;
        const int kind = transform->CalculateScaleMatrixIfNonUniform(scaleMatrix);
        // Must be the same test as for the matrix above, so that scale is applied once. With scale
        // (2, 1, 1) and half-extents of 1, baked geometry gets a 2, 1, 1 box and an unscaled
        // matrix; other geometry keeps its 1, 1, 1 box and the full matrix.
        if ((kind & kNonUniformScaleTransform) != 0 && baked)
            TransformAABB(local, scaleMatrix, info.localAABB);
        else
            info.localAABB = local;
    }
}

int Renderer::GetLayer() const
{
    Talmar::GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->GetLayer() : 0;
}

// ---- Notifications.

void Renderer::RendererBecameVisible()
{
    if (m_CullingAnimation != nullptr)
    {
        // Waking the animation can run its clip events, whose scripts may destroy this renderer.
        const int selfID = GetInstanceID();
        m_CullingAnimation->SetVisibleFromRenderer();
        // Compares addresses only, so nothing is read through this if the object is gone.
        if (Object::IDToPointer(selfID) != this)
            return;
    }
    SendMessage(kBecameVisible);
}

void Renderer::RendererBecameInvisible()
{
    // Read before the message goes out, because afterwards the object may no longer exist to be
    // asked.
    const int selfID = GetInstanceID();
    SendMessage(kBecameInvisible);
    // "OnBecameInvisible" may have destroyed this renderer.
    if (Object::IDToPointer(selfID) != this)
        return;
    if (m_CullingAnimation != nullptr)
        m_CullingAnimation->CheckRendererVisibleState();
}

void Renderer::TransformChanged()
{
    // In the scene but no longer wanted counts as outside: the change is then only noted in
    // m_BoundsDirty.
    Talmar::Scene* scene = m_SceneNode.IsInScene() && WantsToBeInScene() ? Talmar::GetScenePtr() : nullptr;
    if (scene != nullptr)
    {
        scene->MarkRendererBoundsStale(m_SceneNode);
        m_BoundsDirty = false;
    }
    else
        m_BoundsDirty = true;
}

void Renderer::BoundsChanged()
{
    // Asks for a refresh at once, where TransformChanged only marks the bounds stale. Outside the
    // scene the flag is set, but the renderer is not queued by it.
    if (m_SceneNode.IsInScene())
    {
        if (Talmar::Scene* scene = Talmar::GetScenePtr())
            scene->RefreshRendererBounds(m_SceneNode);
        m_BoundsDirty = false;
    }
    else
        m_BoundsDirty = true;
}

void Renderer::LayerChanged()
{
    if (WantsToBeInScene() && m_SceneNode.IsInScene())
    {
        if (Talmar::Scene* scene = Talmar::GetScenePtr())
            scene->RefreshRendererLayer(m_SceneNode);
        m_LayerDirty = false;
    }
    else
        m_LayerDirty = true;
}

// ---- The shared identity transform.

void Renderer::CreateSharedIdentityTransform()
{
    // A repeated call keeps the existing transform, to which renderers may already refer.
    if (gSharedIdentityTransform != nullptr)
        return;
    gSharedIdentityTransform = NewObject<Transform>();
    if (gSharedIdentityTransform == nullptr)
        return;
    gSharedIdentityTransform->SetHideFlags(13);
    gSharedIdentityTransform->Reset();
}

void Renderer::DestroySharedIdentityTransform()
{
    DestroyObject(gSharedIdentityTransform);
    // Cleared so that GetTransform cannot hand out the destroyed transform and a later create call
    // makes a new one.
    gSharedIdentityTransform = nullptr;
}

Transform* Renderer::GetSharedIdentityTransform() { return gSharedIdentityTransform; }
