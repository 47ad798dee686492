// BaseRenderer: what every drawable shares, renderer components and intermediate renderers alike: its
// scene-registry node, lightmap placement, kind and shadow switches, and the operations through which
// culling and the render loops ask for matrices, bounds, materials and sub-meshes.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector4.h"

#include <cstdint>

class ShaderChannelBinding;
namespace Talmar
{
class Material;
}

// The kind byte of a renderer.
enum RendererType
{
    kRendererMesh = 1,
    kRendererSkinnedMesh = 2,
    kRendererParticle = 4,
    kRendererTrail = 5,
    kRendererLine = 6,
    kRendererIntermediate = 7,
};

class BaseRenderer
{
public:
    explicit BaseRenderer(int rendererType);
    virtual ~BaseRenderer();
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // ---- The operations culling and the render loops call, in slot order.
    // Draws one sub-mesh with the vertex channels the current pass asks for.
    virtual void Render(int subsetIndex, const ShaderChannelBinding& channels) = 0;
    // A renderer with its own property block applies it for the material slot and answers true.
    virtual bool ApplyCustomProperties(int materialIndex)
    {
        (void)materialIndex;
        return false;
    }
    virtual void GetWorldPositionAndRotation(Vector3f& position, Quaternionf& rotation) const = 0;
    virtual void GetWorldMatrixAndUnscaled(Matrix4x4f& world, Matrix4x4f& unscaled) const = 0;
    virtual void GetWorldMatrix(Matrix4x4f& out) const = 0;
    virtual void GetWorldAABB(AABB& out) = 0;
    virtual void GetLocalAABB(AABB& out) = 0;
    // Refreshes the record's matrix (flags bit 4) and local bounds (bit 8).
    virtual void UpdateTransformInfo(TransformInfo& info, int flags) = 0;
    virtual void RendererBecameVisible() {}
    virtual void RendererBecameInvisible() {}
    virtual int GetLayer() const = 0;
    virtual int GetMaterialCount() const = 0;
    // Slot index below GetMaterialCount.
    virtual PPtr<Talmar::Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int index) const { return index; }
    virtual int GetStaticBatchIndex() const { return 0; }

    // ---- State.
    SceneNode& GetSceneNode() { return m_SceneNode; }
    const SceneNode& GetSceneNode() const { return m_SceneNode; }
    int GetRendererType() const { return m_RendererType; }
    // A renderer component rather than an intermediate renderer.
    bool IsRendererComponent() const { return m_RendererType != kRendererIntermediate; }
    // Visible to scripts: the node holds a TransformInfo.
    bool IsVisibleInScene() const { return m_SceneNode.transformInfo != nullptr; }

    // -1 stores 255; 0-255 as they are; anything else stores 255 and logs
    // "Lightmap index must be less than 256".
    void SetLightmapIndexInt(int index);
    // -1 for 255, else the stored byte.
    int GetLightmapIndexInt() const { return m_LightmapIndex == 255 ? -1 : m_LightmapIndex; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    // Indices 254 and 255 mean no lightmap.
    bool IsLightmappedForRendering() const { return m_LightmapIndex < 254; }
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }

    bool GetCastShadows() const { return m_CastShadows; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetCastShadows(bool on) { m_CastShadows = on; }
    void SetReceiveShadows(bool on) { m_ReceiveShadows = on; }

    // Takes the node out of the scene when it is in it; a node that was visible then receives
    // RendererBecameInvisible once.
    void RemoveFromScene();

protected:
    SceneNode m_SceneNode;
    Vector4f m_LightmapTilingOffset;
    std::uint8_t m_RendererType;
    std::uint8_t m_LightmapIndex;
    bool m_CastShadows;
    bool m_ReceiveShadows;
};
