// Mesh (class 43): the triangle-mesh asset. Every vertex channel is an array of its own, the indices
// of all sub-meshes share one byte buffer, skinning keeps per-vertex bone weights and per-bone bind
// poses, physics gets a triangle list of its own, and a static vertex buffer on the device is filled
// on demand. Users (renderers, colliders) link into the mesh to hear about its changes.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/DrawableMesh.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LinkedList.h"

#include <memory>
#include <string>
#include <vector>

class NxConvexMesh;
class NxStream;
struct CombineInstance;
class NxTriangleMesh;
class VBO;
struct MeshBufferData;
struct MessageIdentifier;

// Channel mask bits, in channel order (the device's channel order).
enum MeshChannelMask
{
    kMeshChannelVertex = 1,
    kMeshChannelNormal = 2,
    kMeshChannelColor = 4,
    kMeshChannelUV = 8,
    kMeshChannelUV1 = 16,
    kMeshChannelTangent = 32,
};

// Flags of Mesh::SetIndices.
enum MeshSetIndicesFlags
{
    kMeshIndices16Bit = 1,          // the input indices are UInt16 (else UInt32)
    kMeshIndicesStrip = 2,          // the input is a triangle strip (else a list)
    kMeshIndicesRebuildCollision = 4, // rebuild the collision triangles afterwards
    kMeshIndicesReserveOnly = 8,    // resize the sub-mesh's range only: no checks, no copy
    kMeshIndicesWholeMesh = 16,     // the sub-mesh covers every vertex and the mesh's bounds
};

// m_MeshUsageFlags: cook the shared physics meshes while the asset loads.
enum MeshUsageFlags
{
    kMeshUsageCookConvex = 2,
    kMeshUsageCookTriangles = 4,
};

// One sub-mesh: a range of the shared index buffer (the same record in memory and in files).
struct SubMesh
{
    UInt32 firstByte = 0;
    UInt32 indexCount = 0;
    UInt32 isTriStrip = 0; // nonzero: a triangle strip
    UInt32 triangleCount = 0;
    UInt32 firstVertex = 0;
    UInt32 vertexCount = 0;
    AABB localAABB;

    DECLARE_SERIALIZE_NO_PPTR(SubMesh)
};

// The four bones that move one vertex, and their weights.
struct BoneInfluence
{
    float weight[4] = {0, 0, 0, 0};
    int boneIndex[4] = {0, 0, 0, 0};

    DECLARE_SERIALIZE_NO_PPTR(BoneInfluence)
};

// The first two weights of a BoneInfluence scaled to sum to 1, with their bones.
struct TwoBoneWeights
{
    float weight0 = 0, weight1 = 0;
    int boneIndex0 = 0, boneIndex1 = 0;
};

// A physics mesh made for one caller: one of the two is set, or neither when cooking failed.
struct CookedPhysicsMesh
{
    NxConvexMesh* convex = nullptr;
    NxTriangleMesh* triangles = nullptr;
};

// What an intermediate renderer (a mesh queued for one frame) hears from the mesh it draws.
class MeshIntermediateUser
{
public:
    virtual ~MeshIntermediateUser() = default;
    // The mesh is being destroyed: forget it.
    virtual void OnMeshDestroyed() = 0;
    // The mesh's bounds changed.
    virtual void OnMeshBoundsChanged() {}

    ListNode<MeshIntermediateUser> m_MeshNode{this};
};

class Mesh : public NamedObject, public DrawableMesh
{
    REGISTER_DERIVED_CLASS(Mesh, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Mesh)
public:
    Mesh(BaseAllocator* allocator, ObjectCreationMode mode);
    // Tells the users, lets intermediate renderers forget the mesh, releases the shared physics
    // meshes and the vertex buffer.
    ~Mesh() override;

    static void InitializeClass();
    static void CleanupClass() {}

    // ---- Object. ----
    // Drops the skin caches, checks a read mesh (a bad one becomes empty, with one error), takes over
    // physics meshes cooked on the loading thread and fills the vertex buffer.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Cooks the shared physics meshes that m_MeshUsageFlags asks for (loading thread).
    void PrepareOnLoadingThread() override;
    void Reset() override;
    bool IsExcludedFromAssetGarbageScan() override { return true; }
    int GetMemoryFootprint() const override { return 0; }

    // ---- Vertex channels (a refusal logs one error and changes nothing). ----
    bool SetVertices(const Vector3f* data, int count);
    bool SetNormals(const Vector3f* data, int count);
    bool SetTangents(const Vector4f* data, int count);
    bool SetUV(const Vector2f* data, int count);
    bool SetUV1(const Vector2f* data, int count);
    bool SetColors(const ColorRGBAf* data, int count);
    bool SetColors32(const ColorRGBA32* data, int count);
    bool SetBoneWeights(const BoneInfluence* data, int count);
    void SetBindposes(const Matrix4x4f* data, int count);

    int GetVertexCount() const { return (int)m_Vertices.size(); }
    const std::vector<Vector3f>& GetVertices() const { return m_Vertices; }
    const std::vector<Vector3f>& GetNormals() const { return m_Normals; }
    const std::vector<Vector4f>& GetTangents() const { return m_Tangents; }
    const std::vector<Vector2f>& GetUV() const { return m_UV; }
    const std::vector<Vector2f>& GetUV1() const { return m_UV1; }
    const std::vector<ColorRGBA32>& GetColors() const { return m_Colors; }
    const std::vector<BoneInfluence>& GetBoneWeights() const { return m_Skin; }
    const std::vector<Matrix4x4f>& GetBindposes() const { return m_BindPose; }

    // The channels present (the position bit always).
    int GetAvailableChannels() const;
    // 1: the first bone of every vertex; 2: TwoBoneWeights; 4: the bone weights themselves; null for
    // another count or without bone weights. The caches are filled on first request.
    const void* GetSkinForBoneCount(int bonesPerVertex);
    int GetMaxBoneIndex();
    void DropSkinCaches();

    // ---- Sub-meshes and indices. ----
    int GetSubMeshCount() const override { return (int)m_SubMeshes.size(); }
    const SubMesh& GetSubMeshFast(int index) const { return m_SubMeshes[(size_t)index]; }
    // Resizes the sub-mesh list (0 empties the index buffer too); a negative count is refused.
    bool SetSubMeshCount(int count);
    bool SetIndices(const void* data, int count, int subMesh, int flags);
    bool SetTriangles(const UInt32* data, int count, int subMesh, bool strip);
    bool SetTriangles16(const UInt16* data, int count, int subMesh, bool strip);
    int GetIndexSize() const { return m_Use16BitIndices ? 2 : 4; }
    bool GetUse16BitIndices() const { return m_Use16BitIndices != 0; }
    const std::vector<UInt8>& GetIndexBuffer() const { return m_IndexBuffer; }
    int GetTotalIndexCount() const { return (int)(m_IndexBuffer.size() / (size_t)GetIndexSize()); }
    // Every sub-mesh's triangle list, strips unrolled; answers the sub-mesh count.
    int GetTriangles(std::vector<UInt32>& out) const;
    void GetSubMeshTriangles(std::vector<UInt32>& out, int subMesh) const;
    void GetTriangleStrip(std::vector<UInt32>& out, int subMesh) const;
    bool GetTriangle(int triangleIndex, UInt32 out[3]) const;
    // Every index (of data, read as UInt16 with flag 1, else of the whole index buffer) is below
    // vertexCount.
    bool IndicesWithinVertexCount(int vertexCount, const void* data, int count, int flags) const;

    // ---- Bounds. ----
    const AABB& GetBounds() const { return m_LocalAABB; }
    void SetBounds(const AABB& bounds);
    void RecalculateBounds();
    void RecalculateSubMeshBounds(int subMesh);

    // ---- Whole-mesh operations. ----
    void Clear();
    void Optimize();
    void RecalculateNormals();
    // This mesh becomes a copy of source with its geometry moved by the matrix.
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    // The owner's own copy of the mesh (made once), or a new mesh for an owner without one.
    static Mesh* InstantiateMeshForOwner(Mesh* mesh, Object& owner);
    int GetOwner() const { return m_Owner; }

    UInt8 GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(UInt8 level) { m_MeshCompression = level; }
    int GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int flags) { m_MeshUsageFlags = flags; }

    // ---- Users and change reporting. ----
    List<Object>& GetUsers() { return m_Users; }
    List<MeshIntermediateUser>& GetIntermediateUsers() { return m_IntermediateUsers; }
    void SetChannelsDirty(bool vertices, bool indices);
    void SendMeshEvent(const MessageIdentifier& message);
    bool GetVerticesDirty() const { return m_VerticesDirty; }
    bool GetIndicesDirty() const { return m_IndicesDirty; }

    // ---- The vertex buffer. ----
    // The record for an upload of the channels; missing receives those the mesh cannot supply.
    // An absent colour channel is first filled with opaque white. Answers the vertex count.
    int FillUploadData(MeshBufferData& record, int channels, int& missing);
    // The mesh's own buffer, refilled when its data changed, a wanted channel is new or the buffer
    // lost its device copy; missing receives the wanted channels it lacks. Null without indices.
    VBO* GetSharedVBO(int wantedChannels, int& missing);
    // Uploads vertices and indices into another buffer; false without indices.
    bool UploadToVBO(int channels, int& missing, VBO* target);
    VBO* GetVBO() const { return m_VBO; }
    int GetVBOChannels() const { return m_VBOChannels; }

    // ---- DrawableMesh (immediate drawing). ----
    VBO* GetSharedVBO(uint32_t wantedChannels, uint32_t& availableChannels) override;
    SubMeshDrawRange GetSubMesh(int index) const override;
    uint32_t GetMissingChannels() const override { return (uint32_t)m_VBOMissingChannels; }

    // ---- Collision data. ----
    const std::vector<UInt32>& GetCollisionTriangles() const { return m_CollisionTriangles; }
    int GetCollisionVertexCount() const { return m_CollisionVertexCount; }
    bool GetCollisionMeshDirty() const { return m_CollisionMeshDirty; }
    void RebuildCollisionTriangles();
    // Writes the cooked convex or triangle mesh into out; transformFlags 2 or 4 move the points by
    // the matrix's 3x3 part, 8 flips the normals. False when there is nothing to cook or it fails.
    bool CookCollisionData(bool convex, const Matrix4x4f& matrix, int transformFlags, NxStream& out) const;
    // A physics mesh the caller owns (the convex one for convex, else the triangle one); both null
    // when cooking or creation fails.
    CookedPhysicsMesh CookPhysicsMesh(bool convex, const Matrix4x4f& matrix, int transformFlags) const;
    // The shared physics meshes, cooked on first request (a failure is retried next time).
    NxConvexMesh* GetSharedConvexMesh();
    NxTriangleMesh* GetSharedTriangleMesh();
    bool HasSharedPhysicsMesh() const;

private:
    // The packed form reads and writes the arrays directly.
    friend struct CompressedMesh;
    // Mesh combining fills the output's arrays in one sweep each.
    friend void CombineMeshes(const std::vector<CombineInstance>& instances, Mesh& output, bool mergeSubMeshes,
                              bool useMatrices);

    template <class T> bool SetChannel(std::vector<T>& channel, const T* data, int count, const char* name);
    void AppendSubMeshTriangles(std::vector<UInt32>& out, int subMesh) const;
    void UpdateSubMeshVertexRange(int subMesh);
    void ComputeSubMeshBounds(SubMesh& subMesh) const;
    UInt32 ReadIndex(size_t byteOffset) const;
    void NotifyIntermediateUsers(int kind);
    void MarkCollisionMeshDirtyIfShared();
    // The reason a read mesh cannot be used, or an empty string.
    std::string CheckStoredMesh() const;
    // Drops every array; the mesh keeps its name.
    void MakeEmpty();
    void ReleaseSharedPhysicsMeshes();
    void TakeOverCookedStreams();

    UInt8 m_MeshCompression = 0;
    int m_Use16BitIndices = 1;
    int m_MeshUsageFlags = 0;
    std::vector<UInt8> m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPose;
    std::vector<Vector3f> m_Vertices;
    std::vector<BoneInfluence> m_Skin;
    std::vector<TwoBoneWeights> m_TwoBoneSkin;
    std::vector<int> m_OneBoneSkin;
    int m_MaxBoneIndex = -1;
    std::vector<Vector2f> m_UV;
    std::vector<Vector2f> m_UV1;
    std::vector<ColorRGBA32> m_Colors;
    std::vector<Vector3f> m_Normals;
    std::vector<Vector4f> m_Tangents;
    AABB m_LocalAABB;
    int m_CollisionVertexCount = 0;
    std::vector<UInt32> m_CollisionTriangles;
    List<Object> m_Users;
    List<MeshIntermediateUser> m_IntermediateUsers;
    int m_Owner = 0;
    VBO* m_VBO = nullptr;
    NxConvexMesh* m_SharedConvexMesh = nullptr;
    NxTriangleMesh* m_SharedTriangleMesh = nullptr;
    // Data cooked on the loading thread, waiting for AwakeAfterLoad to become the shared meshes.
    std::unique_ptr<NxStream> m_CookedConvexStream;
    std::unique_ptr<NxStream> m_CookedTriangleStream;
    int m_VBOChannels = 0;
    int m_VBOMissingChannels = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_CollisionMeshDirty = false;
    // Set by the read transfer when the stored mesh is compressed or its packed data is damaged.
    std::string m_StoredProblem;
};
