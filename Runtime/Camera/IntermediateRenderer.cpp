// IntermediateRenderer: construction from its pool, its bounds and record, and its draw.
#include "Runtime/Camera/IntermediateRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Utilities/MemoryPool.h"

namespace
{
// Each renderer copies its matrix and keeps its own scene node and transform record, so culling
// can read its layer and bounds without a Transform component. The constructor fills that record
// and links the object into the mesh's user list, which is how it learns that the mesh has died.
// For drawing, ApplyCustomProperties writes the property block into the shared material and saves
// what it held; Render then draws and puts the saved values back. The destructor undoes both the
// property change and the mesh link.
MemoryPool& IntermediateRendererPool()
{
    static MemoryPool pool(false, "IntermediateRenderer", sizeof(IntermediateRenderer), 64 * 1024);
    return pool;
}
} // namespace

// The pool is set up with sizeof(IntermediateRenderer) as its entry size, so a derived class with
// more fields would need an allocator of its own.
void* IntermediateRenderer::operator new(std::size_t size) { return IntermediateRendererPool().Allocate(size); }

void IntermediateRenderer::operator delete(void* memory)
{
    if (memory != nullptr)
        IntermediateRendererPool().Deallocate(memory);
}

int IntermediateRenderer::GetPoolAllocationCount() { return static_cast<int>(IntermediateRendererPool().GetAllocatedCount()); }

// The layer is forced into 0..31 because GetLayerMask shifts 1u by it, and a shift by 32 or more
// is undefined.
IntermediateRenderer::IntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const PPtr<Talmar::Material>& material,
                                           int layer, bool castShadows, bool receiveShadows, int subMeshIndex)
    : BaseRenderer(kRendererIntermediate), m_Matrix(matrix), m_Mesh(mesh), m_Material(material),
      m_Layer(layer >= 0 && layer < 32 ? layer : 0), m_SubMeshIndex(subMeshIndex)
{
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    if (m_Mesh != nullptr)
    {
        m_Mesh->GetIntermediateUsers().push_back(m_MeshNode);
        // With two sub-meshes, index 1 is kept while 2 and -1 become 0. Without a mesh there is no
        // upper limit to test, so just negative values are replaced.
        if (m_SubMeshIndex < 0 || m_SubMeshIndex >= m_Mesh->GetSubMeshCount())
            m_SubMeshIndex = 0;
    }
    else if (m_SubMeshIndex < 0)
        m_SubMeshIndex = 0;

    m_TransformInfo.worldMatrix = m_Matrix;
    m_TransformInfo.invScale = 1.0F;
    m_TransformInfo.transformType = 1;
    m_TransformInfo.node = &m_SceneNode;
    // This must come before GetWorldAABB, which transforms the local box that this call stores in
    // m_TransformInfo.
    UpdateTransformInfo(m_TransformInfo, kTransformInfoBoundsStale);
    GetWorldAABB(m_SceneNode.worldAABB);
    m_SceneNode.transformInfo = &m_TransformInfo;
    m_SceneNode.renderer = this;
    m_SceneNode.layer = m_Layer;
}

IntermediateRenderer::~IntermediateRenderer()
{
    // Covers a renderer whose properties were applied but which was never drawn: the shared
    // material still gets its values back.
    RestoreCustomProperties();
    m_MeshNode.RemoveFromList();
    // The record is its own, not the scene pool's: nothing may hand it back there.
    m_SceneNode.transformInfo = nullptr;
}

void IntermediateRenderer::SetCustomProperties(const MaterialPropertyBlock& block)
{
    if (m_CustomProperties == nullptr)
        m_CustomProperties = std::make_unique<MaterialPropertyBlock>();
    m_CustomProperties->CopyFrom(block);
}

void IntermediateRenderer::RestoreCustomProperties()
{
    // A non-null m_AppliedTo means the material currently holds this renderer's values. Since it
    // is cleared below, repeated calls do nothing.
    if (m_AppliedTo == nullptr)
        return;
    // The material may have gone while the frame ran.
    if (Object::IDToPointer(m_Material.GetInstanceID()) == m_AppliedTo && m_SavedProperties != nullptr)
        MaterialPropertyBlock::RestorePropertySheet(*m_SavedProperties, *m_AppliedTo);
    // Cleared even when the material is gone, so the stale pointer is not compared again.
    m_AppliedTo = nullptr;
}

bool IntermediateRenderer::ApplyCustomProperties(int)
{
    // Applying twice without this would save the renderer's own values as if they were the
    // material's originals.
    RestoreCustomProperties();
    if (m_CustomProperties == nullptr)
        return false;
    Talmar::Material* material = m_Material.Deref();
    if (material == nullptr)
        return false;
    if (m_SavedProperties == nullptr)
        m_SavedProperties = std::make_unique<MaterialPropertyBlock>();
    // The saved block is reused between draws, so entries from an earlier application have to go
    // first.
    m_SavedProperties->Clear();
    MaterialPropertyBlock::ApplyToPropertySheet(*m_CustomProperties, *material, *m_SavedProperties);
    m_AppliedTo = material;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->NotifyPropertiesChanged();
    return true;
}

void IntermediateRenderer::Render(int, const ShaderChannelBinding& channels)
{
    if (m_Mesh != nullptr)
        DrawMeshSubset(channels, *m_Mesh, m_SubMeshIndex);
    // Runs without a mesh too, since the properties may already have been applied.
    RestoreCustomProperties();
}

void IntermediateRenderer::GetWorldPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = m_Matrix.GetPosition();
    // The rotation of the matrix with its scale taken out of each axis.
    Matrix3x3f axes(m_Matrix);
    // A column's length is the scale along that axis: (0, 0, 2) has length 2 and becomes (0, 0,
    // 1). A zero column is left alone to avoid dividing by zero.
    for (int column = 0; column < 3; ++column)
    {
        const Vector3f axis = axes.GetColumn(column);
        const float length = Magnitude(axis);
        if (length > 0.0F)
            axes.SetColumn(column, axis / length);
    }
    MatrixToQuaternion(axes, rotation);
}

void IntermediateRenderer::GetWorldMatrixAndUnscaled(Matrix4x4f& world, Matrix4x4f& unscaled) const
{
    world = m_Matrix;
    Vector3f position;
    Quaternionf rotation;
    GetWorldPositionAndRotation(position, rotation);
    unscaled.SetTR(position, rotation);
}

void IntermediateRenderer::GetLocalAABB(AABB& out)
{
    if (m_Mesh != nullptr)
        out = m_Mesh->GetBounds();
    else
        out = AABB(Vector3f::zero, Vector3f::zero);
}

// Uses the cached local box, not the mesh, so a changed mesh shows up only after
// UpdateTransformInfo runs with the stale flag.
void IntermediateRenderer::GetWorldAABB(AABB& out) { TransformAABB(m_TransformInfo.localAABB, m_Matrix, out); }

void IntermediateRenderer::UpdateTransformInfo(TransformInfo& info, int flags)
{
    info.flags = 0;
    if ((flags & kTransformInfoBoundsStale) != 0)
        GetLocalAABB(info.localAABB);
}

// Render and GetLocalAABB test for null from here on, while the cached bounds keep their last
// values.
void IntermediateRenderer::OnMeshDestroyed()
{
    // The mesh empties its users list itself once every user heard.
    m_Mesh = nullptr;
}
