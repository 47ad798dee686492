// Renderer: the component side of every drawable on a game object: serialized materials with their
// sub-mesh assignment, static batching, the enabled and visible switches, and the update list that
// keeps the scene registry in step with the component once a frame.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <vector>

class Renderer;

// The type name of references to materials, whose class this header only declares.
template <> struct PPtrClassName<Talmar::Material>
{
    static const char* Get() { return "Material"; }
};

// The supported-messages bit of game objects with a receiver of "OnWillRenderObject".
const int kSupportsWillRenderObject = 16;

// What an animation that culls by its renderers' visibility hears from them; the animation component
// implements it and sets itself as the renderer's culling animation.
class RendererVisibilityListener
{
public:
    virtual ~RendererVisibilityListener() = default;
    // One of its renderers became visible.
    virtual void SetVisibleFromRenderer() = 0;
    // One of its renderers became invisible or left the scene: re-check whether any is still seen.
    virtual void CheckRendererVisibleState() = 0;
    // The renderer is going away.
    virtual void RemoveContainedRenderer(Renderer& renderer) = 0;
};

class Renderer : public Talmar::Component, public BaseRenderer
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Renderer, Component)
    DECLARE_OBJECT_SERIALIZE(Renderer)
public:
    Renderer(int rendererType, BaseAllocator* allocator, ObjectCreationMode mode);
    ~Renderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // ---- Object and component slots.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    // One material slot.
    void ResetFromContext() override;
    void SupportedMessagesDidChange(int mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // ---- BaseRenderer operations answered from the component.
    void GetWorldPositionAndRotation(Vector3f& position, Quaternionf& rotation) const override;
    void GetWorldMatrixAndUnscaled(Matrix4x4f& world, Matrix4x4f& unscaled) const override;
    // A copy of the TransformInfo matrix: valid while the node has one (during rendering).
    void GetWorldMatrix(Matrix4x4f& out) const override;
    void GetWorldAABB(AABB& out) override;
    void UpdateTransformInfo(TransformInfo& info, int flags) override;
    // The culling animation's and the game object's "OnBecameVisible" / "OnBecameInvisible".
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    PPtr<Talmar::Material> GetMaterial(int index) const override { return m_Materials[index]; }
    int GetSubsetIndex(int index) const override;
    // Applies the pending changes: enter or leave the scene, refresh bounds and layer.
    virtual void UpdateRenderer();

    // ---- Switches.
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool GetVisible() const { return m_Visible; }
    void SetVisible(bool visible);
    // In the scene's wanted set: enabled, visible and on an active game object.
    bool WantsToBeInScene() const { return m_Enabled && m_Visible && IsActive(); }
    // Links the renderer into (true) or out of (false) the update list; a linked renderer goes first.
    void SetDirty(bool dirty);
    bool IsDirty() const { return m_UpdateNode.IsInList(); }

    // ---- Materials and sub-meshes.
    void SetMaterialCount(int count);
    void SetMaterial(const PPtr<Talmar::Material>& material, int index);
    const std::vector<PPtr<Talmar::Material>>& GetMaterialArray() const { return m_Materials; }
    // Fills an empty subset array with 0, 1, 2 ... (material count entries) first; a slot outside the
    // array is refused with an error.
    void SetSubsetIndex(int index, int subset);
    const std::vector<UInt32>& GetSubsetIndices() const { return m_SubsetIndices; }
    const PPtr<Transform>& GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(const PPtr<Transform>& root) { m_StaticBatchRoot = root; }
    // Stored only when it differs from the current value.
    void SetLightmapTilingOffset(const Vector4f& tilingOffset);

    // The transform that places the renderer: the game object's, or for a statically batched mesh the
    // static batch root's (the shared identity transform when that is gone).
    Transform* GetTransform() const;
    Matrix4x4f GetLocalToWorldMatrix() const;
    // Whether what the renderer draws already carries a non-uniform world scale (the mesh renderer's
    // re-baked copy; strips and particles built in world space): then the object matrix of its
    // TransformInfo holds only position and rotation, so the scale is applied once. A renderer that
    // draws unscaled local geometry answers false and gets the full matrix.
    virtual bool BakesNonUniformScale() const { return true; }

    // The animation that culls by this renderer's visibility (null for none).
    void SetCullingAnimation(RendererVisibilityListener* animation) { m_CullingAnimation = animation; }
    RendererVisibilityListener* GetCullingAnimation() const { return m_CullingAnimation; }

    // ---- Change notifications.
    void TransformChanged();
    void LayerChanged();
    void BoundsChanged();

    // Applies every pending renderer update (the player's step before the cameras).
    static void UpdateAllRenderers();
    // The shared identity transform of statically batched renderers: made when the graphics side
    // starts, destroyed at shutdown.
    static void CreateSharedIdentityTransform();
    static void DestroySharedIdentityTransform();
    static Transform* GetSharedIdentityTransform();

private:
    ListNode<Renderer> m_UpdateNode;
    std::vector<PPtr<Talmar::Material>> m_Materials;
    std::vector<UInt32> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    RendererVisibilityListener* m_CullingAnimation = nullptr;
    bool m_BoundsDirty = false;
    bool m_LayerDirty = false;
    bool m_Enabled = true;
    bool m_Visible = true;
};

template <class TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kHideInEditorMask);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", kHideInEditorMask);
    transfer.Transfer(m_Materials, "m_Materials", static_cast<TransferMetaFlags>(2));
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", kHideInEditorMask);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", kHideInEditorMask);
}
