// TerrainCollider: the collider of a terrain. Its shape is the kit height field of a terrain
// data's heightmap, placed at the transform's position without rotation or scale, and, while the
// world plays, one static capsule actor stands for each tree of the terrain.
#pragma once

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Math/Vector2.h"

#include <vector>

class TerrainData;

class TerrainCollider : public Collider
{
    REGISTER_DERIVED_CLASS(TerrainCollider, Collider)
    DECLARE_OBJECT_SERIALIZE(TerrainCollider)
public:
    TerrainCollider(BaseAllocator* allocator, ObjectCreationMode mode);
    // Runs this class's clean-up, so no tree actor outlives the collider.
    ~TerrainCollider() override;

    static void InitializeClass();
    static void CleanupClass() {}

    TerrainData* GetTerrainData() const;
    // A new terrain data rebuilds the shape at once (when the collider is active and enabled); the
    // same one changes nothing.
    void SetTerrainData(PPtr<TerrainData> data);
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    // (1 / size x, 1 / height, 1 / size z) of the terrain, refreshed by each Create that finds the
    // height field.
    const Vector3f& GetCachedInvSize() const { return m_CachedInvSize; }
    // The kit shapes of the tree capsules.
    const std::vector<NxShape*>& GetTreeColliders() const { return m_TreeColliders; }

    // The hit's place in the terrain's 0 ... 1 texture space, from the transform's position.
    Vector2f GetRaycastTexCoord(const Vector2f& barycentric, const Vector3f& point, int faceIndex,
                                int uvSet) const override;

    void Create(Rigidbody* ignoreBody) override;
    // The terrain's scale comes from the heightmap, never from the transform.
    void ScaleChanged() override {}
    // The height-field shape, then every tree actor; the collider leaves its heightmap's list.
    void Cleanup() override;
    void TransformChanged(int mask) override;
    // The field's pose: the transform's position with no rotation.
    void SyncStaticPose() override;

private:
    void CreateTreeColliders(TerrainData& data);

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    ListNode<TerrainCollider> m_Node;
    std::vector<NxShape*> m_TreeColliders;
    Vector3f m_CachedInvSize{1.0F, 1.0F, 1.0F};
};
