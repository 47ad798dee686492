// Projector: the behaviour that draws a material onto the geometry inside its frustum. While enabled
// it is a custom renderable of the render manager at its material's queue; each camera that reaches
// that queue culls the scene with the projector's frustum and draws every receiver it also sees again
// with the projector's material, with "_Projector", "_ProjectorDistance" and "_ProjectorClip" mapping
// the receiver into the projector's texture space.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderable.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/BitField.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Projector : public Behaviour, public Renderable
{
    REGISTER_DERIVED_CLASS(Projector, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Projector)
public:
    Projector(BaseAllocator* allocator, ObjectCreationMode mode);
    ~Projector() override;

    // Near 0.1, far 100, field of view 60, aspect 1, perspective, orthographic size 10, no ignored
    // layers; the material stays.
    void Reset() override;
    // Joins the render manager under the key of its material's queue (2501 for no material or queue 2000).
    void AttachToManager() override;
    void DetachFromManager() override;
    // Draws the projection for the render manager's current camera.
    void RenderRenderable() override;

    // The queue key attaching chooses now.
    int GetRenderQueueKey() const;

    // The projection (orthographic or perspective) with the near and far planes.
    void GetProjectionMatrix(Matrix4x4f& out) const;
    // The three engine matrices for the world-to-projector matrix V (before a receiver's own matrix).
    void GetTextureMatrices(const Matrix4x4f& worldToProjector, Matrix4x4f& texture, Matrix4x4f& distance,
                            Matrix4x4f& clip) const;

    // ---- Plain fields (scripts read and store them; a new material does not move an attached
    // projector to another queue).
    float GetNearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float value) { m_NearClipPlane = value; }
    float GetFarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float value) { m_FarClipPlane = value; }
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float value) { m_FieldOfView = value; }
    float GetAspectRatio() const { return m_AspectRatio; }
    void SetAspectRatio(float value) { m_AspectRatio = value; }
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value) { m_Orthographic = value; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float value) { m_OrthographicSize = value; }
    UInt32 GetIgnoreLayers() const { return m_IgnoreLayers.m_Bits; }
    void SetIgnoreLayers(UInt32 layers) { m_IgnoreLayers.m_Bits = layers; }
    Talmar::Material* GetMaterial() const { return m_Material.Deref(); }
    void SetMaterial(Talmar::Material* material) { m_Material = PPtr<Talmar::Material>(material); }
    const PPtr<Talmar::Material>& GetMaterialReference() const { return m_Material; }
    void SetMaterialReference(const PPtr<Talmar::Material>& material) { m_Material = material; }

private:
    float m_NearClipPlane = 0.1F;
    float m_FarClipPlane = 100.0F;
    float m_FieldOfView = 60.0F;
    float m_AspectRatio = 1.0F;
    bool m_Orthographic = false;
    float m_OrthographicSize = 10.0F;
    BitField m_IgnoreLayers;
    PPtr<Talmar::Material> m_Material;
};

template <class TransferFunction> void Projector::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_NearClipPlane, "m_NearClipPlane", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_FarClipPlane, "m_FarClipPlane", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_FieldOfView, "m_FieldOfView", static_cast<TransferMetaFlags>(2048));
    TRANSFER(m_AspectRatio);
    TRANSFER(m_Orthographic);
    transfer.Align();
    TRANSFER(m_OrthographicSize);
    transfer.Transfer(m_Material, "m_Material", static_cast<TransferMetaFlags>(2048));
    TRANSFER(m_IgnoreLayers);
}
