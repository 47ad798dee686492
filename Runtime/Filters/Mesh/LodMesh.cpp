// Mesh: channels, sub-meshes and indices, skin, bounds, users and their messages, the whole-mesh
// operations, the stored form and the check of a read mesh.
#include "Runtime/Filters/Mesh/LodMesh.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/MeshUtility.h"
#include "Runtime/Filters/Mesh/Stripifier/MeshStripBuilder.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/TriangleStrips.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Platform/Physics/NxStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

// Holds a mesh's vertex channels, skin, indices and bounds, and keeps them consistent while they
// are set, copied, stored and loaded. SetVertices and SetIndices check their input, change the
// arrays, then set dirty flags and message the users; vertices have to go in before the indices
// that name them. Sub-meshes are consecutive ranges of one byte buffer, so resizing one moves
// those after it. On loading, Transfer fills the arrays and AwakeAfterLoad checks them, putting an
// empty mesh in place of a broken one.
IMPLEMENT_CLASS_HAS_INIT(Mesh)
IMPLEMENT_OBJECT_SERIALIZE(Mesh)
INSTANTIATE_TEMPLATE_TRANSFER(SubMesh)
INSTANTIATE_TEMPLATE_TRANSFER(BoneInfluence)

namespace
{
// The largest vertex count: indices are 16-bit unless a mesh says otherwise.
const int kMaxVertexCount = 65535;

const char* const kTooManyVertices = "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.";
const char* const kTooFewVertices = "Mesh.vertices is too small. The supplied vertex array has less vertices than "
                                    "are referenced by the triangles array.";
const char* const kTrianglesNull = "failed setting triangles. triangles is NULL";
const char* const kSetSubMeshOutOfBounds = "Failed setting triangles. Submesh index is out of bounds.";
const char* const kNotMultipleOfThree =
    "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.";
const char* const kIndicesOutOfBounds =
    "Failed setting triangles. Some indices are referencing out of bounds vertices.";
const char* const kGetSubMeshOutOfBounds = "Failed getting triangles. Submesh index is out of bounds.";
const char* const kEditModeInstance = "Instantiating mesh due to calling MeshFilter.mesh during edit mode. This "
                                      "will leak meshes. Please use MeshFilter.sharedMesh instead.";

void ReportChannelSize(const char* channel)
{
    ErrorString(FormatString("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                             "Mesh.vertices array.",
                             channel));
}

// Grows or cuts a channel to count elements; growth repeats the fill value. Empty channels stay empty.
template <class T> void ResizeChannel(std::vector<T>& channel, size_t count, const T& fill)
{
    // An empty channel means that the mesh lacks it, so it must not be filled here. Any other
    // channel ends up as long as the positions, the rule that CheckStoredMesh tests.
    if (!channel.empty())
        channel.resize(count, fill);
}
template <class T> void ResizeChannelRepeatingLast(std::vector<T>& channel, size_t count)
{
    if (!channel.empty())
    {
        const T last = channel.back();
        channel.resize(count, last);
    }
}

// Appends to out instead of replacing it, so that GetTriangles can gather several sub-meshes in
// one array. Indices are widened to 32 bits.
template <class Index> void ReadIndices(const void* data, int count, std::vector<UInt32>& out)
{
    const Index* indices = static_cast<const Index*>(data);
    out.reserve(out.size() + (size_t)count);
    for (int i = 0; i < count; ++i)
        out.push_back(indices[i]);
}

// Encloses only the positions that the indices name. An index past the positions is skipped
// instead of read, and if nothing was enclosed the answer is the zero box.
AABB BoundsOf(const std::vector<Vector3f>& positions, const UInt8* indices, int indexSize, UInt32 indexCount)
{
    if (positions.empty() || indexCount == 0)
        return AABB::zero;
    MinMaxAABB box;
    for (UInt32 i = 0; i < indexCount; ++i)
    {
        UInt32 index = 0;
        if (indexSize == 2)
        {
            UInt16 value;
            std::memcpy(&value, indices + (size_t)i * 2, 2);
            index = value;
        }
        else
            std::memcpy(&index, indices + (size_t)i * 4, 4);
        if (index < positions.size())
            box.Encapsulate(positions[index]);
    }
    return box.IsNonEmpty() ? AABB(box) : AABB::zero;
}
// The channel records are stored exactly as they lie in memory (floats, ints and bytes without
// padding, little-endian): the read kind takes each array in one block instead of field by field.
template <class TransferFunction, class T>
void TransferChannel(TransferFunction& transfer, std::vector<T>& data, const char* name)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        SInt32 size = 0;
        // When the size cannot be read the channel is emptied, so no elements from before the read
        // remain.
        if (!transfer.ReadArraySize(size, sizeof(T)))
        {
            data.clear();
            return;
        }
        data.resize((size_t)size);
        if (size > 0)
            BinaryReadTransfer::ReadBytes(transfer, data.data(), (size_t)size * sizeof(T));
    }
    else
        transfer.Transfer(data, name, kHideInEditorMask);
}
static_assert(sizeof(Vector2f) == 8 && sizeof(Vector3f) == 12 && sizeof(Vector4f) == 16);
// These sizes guard the block read above. BoneInfluence is four floats and four ints, 16 + 16 = 32
// bytes; a new or resized field changes the sum and stops the build here, before stored blocks
// would land in the wrong fields.
static_assert(sizeof(ColorRGBA32) == 4 && sizeof(BoneInfluence) == 32 && sizeof(SubMesh) == 48);
} // namespace

// The fields must stay in memory order: BinaryReadTransfer takes sub-meshes as one block through
// TransferChannel, while the other transfers go through this list.
template <class TransferFunction> void SubMesh::Transfer(TransferFunction& transfer)
{
    TRANSFER(firstByte);
    TRANSFER(indexCount);
    TRANSFER(isTriStrip);
    TRANSFER(triangleCount);
    TRANSFER(firstVertex);
    TRANSFER(vertexCount);
    TRANSFER(localAABB);
}

// Weights come before bone indices, as they lie in memory, for the same block read as with
// SubMesh.
template <class TransferFunction> void BoneInfluence::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(weight[0], "weight[0]");
    transfer.Transfer(weight[1], "weight[1]");
    transfer.Transfer(weight[2], "weight[2]");
    transfer.Transfer(weight[3], "weight[3]");
    transfer.Transfer(boneIndex[0], "boneIndex[0]");
    transfer.Transfer(boneIndex[1], "boneIndex[1]");
    transfer.Transfer(boneIndex[2], "boneIndex[2]");
    transfer.Transfer(boneIndex[3], "boneIndex[3]");
}

// ---- Life cycle ----

Mesh::Mesh(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode)
{
    // A mesh starts with one empty sub-mesh, so indices can be set for sub-mesh 0 without a call
    // to SetSubMeshCount.
    m_SubMeshes.emplace_back();
    // A mesh read on the loading thread gets its buffer when it is awoken on the main thread.
    if (mode != kCreateObjectFromNonMainThread)
        if (GfxDevice* device = GetGfxDevicePtr())
            m_VBO = device->CreateVBO();
}

// Users are told first, while the arrays and both lists still exist; the lists are emptied last.
// The buffer is given back only if there still is a device, otherwise the pointer is just dropped.
Mesh::~Mesh()
{
    SendMeshEvent(kDidDeleteMesh);
    NotifyIntermediateUsers(0);
    ReleaseSharedPhysicsMeshes();
    if (m_VBO != nullptr)
        if (GfxDevice* device = GetGfxDevicePtr())
            device->DeleteVBO(m_VBO);
    m_VBO = nullptr;
    m_Users.clear();
    m_IntermediateUsers.clear();
}

void Mesh::InitializeClass()
{
    // The batcher reaches the mesh's buffer through its seam.
    GetDynamicBatchingSeam().getSharedVBO = [](Mesh* mesh, uint32_t wanted, uint32_t& available) -> VBO* {
        // A null mesh answers no buffer and leaves available unchanged.
        return mesh != nullptr ? mesh->GetSharedVBO(wanted, available) : nullptr;
    };
    // The strip utilities build strips with the mesh subsystem's builder.
    SetStripBuilderFactory(&CreateMeshStripBuilder);
}

void Mesh::Reset()
{
    Super::Reset();
    m_LocalAABB = AABB::zero;
}

// Makes a read or created mesh usable. The contents are checked, and emptied if broken, before the
// physics state is settled and the buffer requested, because the later steps rely on ranges and
// indices being in bounds.
void Mesh::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    DropSkinCaches();
    // Taken over and cleared, so a later awakening does not report it again. A problem found while
    // unpacking goes before CheckStoredMesh: the arrays are then still empty, and the check could
    // blame a sub-mesh range instead of the damaged vector.
    std::string problem = m_StoredProblem;
    m_StoredProblem.clear();
    if (problem.empty())
        problem = CheckStoredMesh();
    if (!problem.empty())
    {
        std::string where;
        SerializedObjectIdentifier id;
        PersistentManager* manager = GetPersistentManagerPtr();
        // The file is named only when the manager knows the mesh; otherwise the message has just
        // the mesh's name.
        if (manager != nullptr && manager->InstanceIDToSerializedObjectIdentifier(GetInstanceID(), id))
            where = FormatString(" (path ID %d of '%s')", (int)id.localIdentifierInFile,
                                 manager->GetPathName(id.serializedFileIndex).c_str());
        ReportLogEntryString(FormatString("Mesh '%s'%s cannot be used: %s. It loads empty.", GetName(), where.c_str(),
                                          problem.c_str()),
                             0, __FILE__, __LINE__, kError, GetInstanceID());
        MakeEmpty();
    }
    // Evaluated after MakeEmpty, which drops both cooked streams. Data that has just come from
    // disk is taken as current; after any other awakening the arrays may differ from what was
    // cooked, so the collision mesh is marked dirty.
    const bool hasPhysics = HasSharedPhysicsMesh() || m_CookedConvexStream || m_CookedTriangleStream;
    if (hasPhysics && (mode & kDidLoadFromDisk) == 0)
        m_CollisionMeshDirty = true;
    if ((mode & kDidLoadThreaded) != 0)
        TakeOverCookedStreams();
    // The constructor makes no buffer on the loading thread or without a device, so this is the
    // second chance to get one.
    if (m_VBO == nullptr)
        if (GfxDevice* device = GetGfxDevicePtr())
            m_VBO = device->CreateVBO();
    int missing = 0;
    GetSharedVBO(GetAvailableChannels(), missing);
}

// Leaves a mesh that passes CheckStoredMesh: one empty sub-mesh, no channels and 16-bit indices.
// Unlike Clear it also drops the bind poses, bounds and cooked streams, and it sets the dirty
// flags itself, without messaging the users.
void Mesh::MakeEmpty()
{
    m_IndexBuffer.clear();
    m_SubMeshes.assign(1, SubMesh());
    m_Use16BitIndices = 1;
    m_BindPose.clear();
    m_Vertices.clear();
    m_Skin.clear();
    m_UV.clear();
    m_UV1.clear();
    m_Colors.clear();
    m_Normals.clear();
    m_Tangents.clear();
    m_LocalAABB = AABB::zero;
    m_CollisionTriangles.clear();
    m_CollisionVertexCount = 0;
    m_CookedConvexStream.reset();
    m_CookedTriangleStream.reset();
    DropSkinCaches();
    m_VerticesDirty = m_IndicesDirty = true;
}

// Answers the first broken rule, or an empty text when there is none. The order of the tests
// matters: the vertex count is known to fit an int before it is cast to one, and the collision
// vertex count is known not to be negative before it is compared as unsigned.
std::string Mesh::CheckStoredMesh() const
{
    const size_t vertexCount = m_Vertices.size();
    const int indexSize = GetIndexSize();
    // 65535 vertices still pass with 16-bit indices; the highest index is then 65534.
    if (m_Use16BitIndices && vertexCount > (size_t)kMaxVertexCount)
        return FormatString("it has %zu vertices, more than the %d that 16-bit indices reach", vertexCount,
                            kMaxVertexCount);
    if (vertexCount > (size_t)std::numeric_limits<int>::max())
        return FormatString("it has %zu vertices", vertexCount);
    const struct
    {
        const char* name;
        size_t size;
    } channels[] = {{"m_Normals", m_Normals.size()}, {"m_Tangents", m_Tangents.size()}, {"m_UV", m_UV.size()},
                    {"m_UV1", m_UV1.size()},         {"m_Colors", m_Colors.size()},     {"m_Skin", m_Skin.size()}};
    for (const auto& channel : channels)
        if (channel.size != 0 && channel.size != vertexCount)
            return FormatString("%s has %zu elements for %zu vertices", channel.name, channel.size, vertexCount);
    if (m_IndexBuffer.size() % (size_t)indexSize != 0)
        return FormatString("its index buffer of %zu bytes does not hold whole %d-byte indices", m_IndexBuffer.size(),
                            indexSize);
    for (size_t i = 0; i < m_SubMeshes.size(); ++i)
    {
        const SubMesh& sub = m_SubMeshes[i];
        // Summed in 64 bits, because stored values can be anything. With firstByte 4294967292 and
        // two 4-byte indices, a 32-bit sum would wrap to 4 and pass.
        const UInt64 end = (UInt64)sub.firstByte + (UInt64)sub.indexCount * (UInt64)indexSize;
        if (sub.firstByte % (UInt32)indexSize != 0 || end > m_IndexBuffer.size())
            return FormatString("sub-mesh %zu covers bytes %u to %llu of an index buffer of %zu bytes", i,
                                sub.firstByte, (unsigned long long)end, m_IndexBuffer.size());
        // The vertex range matters only for a sub-mesh with indices; an empty one may name any
        // range.
        if (sub.indexCount > 0 && (UInt64)sub.firstVertex + (UInt64)sub.vertexCount > vertexCount)
            return FormatString("sub-mesh %zu names vertices %u to %llu of %zu", i, sub.firstVertex,
                                (unsigned long long)sub.firstVertex + sub.vertexCount, vertexCount);
    }
    // Null data makes this scan the whole index buffer of the mesh, including bytes that no
    // sub-mesh covers.
    if (!IndicesWithinVertexCount((int)vertexCount, nullptr, 0, 0))
        return FormatString("an index is not below its vertex count %zu", vertexCount);
    for (size_t v = 0; v < m_Skin.size(); ++v)
        for (int b = 0; b < 4; ++b)
            if (m_Skin[v].boneIndex[b] < 0)
                return FormatString("vertex %zu has the negative bone index %d", v, m_Skin[v].boneIndex[b]);
    if (m_CollisionTriangles.size() % 3 != 0)
        return FormatString("its %zu collision indices are not whole triangles", m_CollisionTriangles.size());
    // This test keeps the count within the vertices, and the loop below keeps each index under the
    // count. Together they keep the collision triangles inside m_Vertices.
    if (m_CollisionVertexCount < 0 || (size_t)m_CollisionVertexCount > vertexCount)
        return FormatString("its collision vertex count %d is outside its %zu vertices", m_CollisionVertexCount,
                            vertexCount);
    for (UInt32 index : m_CollisionTriangles)
        if (index >= (UInt32)m_CollisionVertexCount)
            return FormatString("the collision index %u is not below the collision vertex count %d", index,
                                m_CollisionVertexCount);
    return std::string();
}

// ---- Change reporting ----

void Mesh::SetChannelsDirty(bool vertices, bool indices)
{
    // Flags are only added here, so a change of vertices followed by one of indices leaves both
    // set. They are set before the message goes out, so a user that reacts to it already finds
    // them.
    m_VerticesDirty |= vertices;
    m_IndicesDirty |= indices;
    SendMeshEvent(kDidModifyMesh);
}

void Mesh::SendMeshEvent(const MessageIdentifier& message)
{
    MessageData data;
    for (ListNode<Object>& node : m_Users)
        if (Object* user = node.GetData())
            SendMessageToObject(*user, message, data);
}

void Mesh::NotifyIntermediateUsers(int kind)
{
    for (ListNode<MeshIntermediateUser>& node : m_IntermediateUsers)
        if (MeshIntermediateUser* user = node.GetData())
        {
            // 0 says that the mesh is being destroyed, any other value that its bounds changed.
            if (kind == 0)
                user->OnMeshDestroyed();
            else
                user->OnMeshBoundsChanged();
        }
}

void Mesh::MarkCollisionMeshDirtyIfShared()
{
    // Without a shared physics mesh nothing can be out of date, so the flag is left alone.
    if (HasSharedPhysicsMesh())
        m_CollisionMeshDirty = true;
}

// ---- Vertex channels ----

bool Mesh::SetVertices(const Vector3f* data, int count)
{
    // Null data is treated as an empty array whatever the count says, so nothing below reads
    // through the pointer.
    if (data == nullptr || count < 0)
        count = 0;
    const size_t newCount = (size_t)count;
    // With an unchanged count the indices stay valid and the other channels keep their length, so
    // the positions are overwritten in place and only the vertices are marked. The bounds are not
    // recalculated on this path.
    if (newCount == m_Vertices.size())
    {
        if (count > 0)
            std::copy(data, data + count, m_Vertices.begin());
        SetChannelsDirty(true, false);
        MarkCollisionMeshDirtyIfShared();
        return true;
    }
    if (count > kMaxVertexCount)
    {
        ErrorString(kTooManyVertices);
        return false;
    }
    // Tested before anything is changed, so a refusal leaves the mesh as it was. Going from 100 to
    // 50 vertices is refused while an index of 50 or more is stored; the caller has to replace the
    // triangles or call Clear first.
    if (!IndicesWithinVertexCount(count, nullptr, 0, 0))
    {
        ErrorString(kTooFewVertices);
        return false;
    }
    // Channels that the mesh has follow the new count. Added vertices get UV 0, 0 and white, while
    // skin, tangents and normals repeat the last old vertex.
    ResizeChannel(m_UV, newCount, Vector2f(0, 0));
    ResizeChannel(m_UV1, newCount, Vector2f(0, 0));
    ResizeChannel(m_Colors, newCount, ColorRGBA32(255, 255, 255, 255));
    ResizeChannelRepeatingLast(m_Skin, newCount);
    ResizeChannelRepeatingLast(m_Tangents, newCount);
    ResizeChannelRepeatingLast(m_Normals, newCount);
    // The cached skins have one element per vertex of the old m_Skin and no longer fit.
    DropSkinCaches();
    // Read before the positions are replaced. The first positions of a mesh give it its bounds; a
    // later change of count leaves the old bounds in place until they are recalculated.
    const bool hadPositions = !m_Vertices.empty();
    m_Vertices.assign(data, data + count);
    if (!hadPositions)
        RecalculateBounds();
    SetChannelsDirty(true, true);
    MarkCollisionMeshDirtyIfShared();
    return true;
}

// Null data or a count of 0 removes the channel, and any other count must equal the vertex count,
// so positions have to be set before the other channels. A refused array leaves the old channel in
// place.
template <class T> bool Mesh::SetChannel(std::vector<T>& channel, const T* data, int count, const char* name)
{
    if (data == nullptr || count == 0)
    {
        channel.clear();
        return true;
    }
    if (count != GetVertexCount())
    {
        ReportChannelSize(name);
        return false;
    }
    channel.assign(data, data + count);
    SetChannelsDirty(true, false);
    return true;
}

bool Mesh::SetNormals(const Vector3f* data, int count) { return SetChannel(m_Normals, data, count, "normals"); }
bool Mesh::SetTangents(const Vector4f* data, int count) { return SetChannel(m_Tangents, data, count, "tangents"); }
bool Mesh::SetUV(const Vector2f* data, int count) { return SetChannel(m_UV, data, count, "uv"); }
bool Mesh::SetUV1(const Vector2f* data, int count) { return SetChannel(m_UV1, data, count, "uv1"); }
bool Mesh::SetColors32(const ColorRGBA32* data, int count) { return SetChannel(m_Colors, data, count, "colors"); }

bool Mesh::SetColors(const ColorRGBAf* data, int count)
{
    // Must come before the conversion below, which reads data and sizes an array by count. A
    // negative count gets past this test but never equals the vertex count, so it is refused next.
    if (data == nullptr || count == 0)
        return SetChannel<ColorRGBA32>(m_Colors, nullptr, 0, "colors");
    if (count != GetVertexCount())
    {
        ReportChannelSize("colors");
        return false;
    }
    std::vector<ColorRGBA32> colors((size_t)count);
    for (int i = 0; i < count; ++i)
        colors[(size_t)i] = ColorRGBA32::FromColorRGBAf(data[i]);
    return SetChannel(m_Colors, colors.data(), count, "colors");
}

bool Mesh::SetBoneWeights(const BoneInfluence* data, int count)
{
    // Dropped before the input is looked at. If the weights are then refused, the caches are just
    // built again from the unchanged m_Skin.
    DropSkinCaches();
    if (data == nullptr || count == 0)
    {
        m_Skin.clear();
        return true;
    }
    if (count != GetVertexCount())
    {
        ReportChannelSize("boneWeights");
        return false;
    }
    // A negative bone would index before the skin matrices.
    for (int i = 0; i < count; ++i)
        for (int b = 0; b < 4; ++b)
            if (data[i].boneIndex[b] < 0)
            {
                ErrorString("Mesh.boneWeights holds a negative bone index. Bone indices start at 0.");
                return false;
            }
    // Reached only when all influences have passed, so refused input never replaces the old
    // weights. Weights are not among the channels of GetAvailableChannels, and the users are
    // messaged without setting a dirty flag.
    m_Skin.assign(data, data + count);
    SendMeshEvent(kDidModifyMesh);
    return true;
}

void Mesh::SetBindposes(const Matrix4x4f* data, int count)
{
    if (data == nullptr || count <= 0)
        m_BindPose.clear();
    else
        m_BindPose.assign(data, data + count);
}

int Mesh::GetAvailableChannels() const
{
    // Positions are reported even for a mesh without vertices; the other bits depend on their
    // arrays.
    int channels = kMeshChannelVertex;
    if (!m_Normals.empty())
        channels |= kMeshChannelNormal;
    if (!m_Colors.empty())
        channels |= kMeshChannelColor;
    if (!m_UV.empty())
        channels |= kMeshChannelUV;
    if (!m_UV1.empty())
        channels |= kMeshChannelUV1;
    if (!m_Tangents.empty())
        channels |= kMeshChannelTangent;
    return channels;
}

// Answers an array with one element per vertex whose type depends on the count: bone indices for
// 1, TwoBoneWeights for 2, BoneInfluence for 4. Other counts and a mesh without skin give null.
// The smaller forms are built on first request and kept until DropSkinCaches, so a caller must not
// hold the pointer across a change of the weights.
const void* Mesh::GetSkinForBoneCount(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
    case 1:
        if (m_OneBoneSkin.empty())
        {
            m_OneBoneSkin.resize(m_Skin.size());
            // Takes the bone in slot 0 without comparing weights.
            for (size_t i = 0; i < m_Skin.size(); ++i)
                m_OneBoneSkin[i] = m_Skin[i].boneIndex[0];
        }
        return m_OneBoneSkin.data();
    case 2:
        if (m_TwoBoneSkin.empty())
        {
            m_TwoBoneSkin.resize(m_Skin.size());
            for (size_t i = 0; i < m_Skin.size(); ++i)
            {
                const BoneInfluence& in = m_Skin[i];
                TwoBoneWeights& out = m_TwoBoneSkin[i];
                // The two kept weights are scaled to add up to 1 again: 0.5 and 0.25 become 0.667
                // and 0.333. Without this the share of the dropped bones would be missing from the
                // vertex.
                const float sum = in.weight[0] + in.weight[1];
                // Two zero weights would divide by zero: the first bone takes the vertex whole.
                if (sum == 0.0F)
                {
                    out.weight0 = 1.0F;
                    out.weight1 = 0.0F;
                }
                else
                {
                    out.weight0 = in.weight[0] / sum;
                    out.weight1 = in.weight[1] / sum;
                }
                out.boneIndex0 = in.boneIndex[0];
                out.boneIndex1 = in.boneIndex[1];
            }
        }
        return m_TwoBoneSkin.data();
    case 4:
        return m_Skin.data();
    default:
        return nullptr;
    }
}

// The value is kept after the first call, with -1 meaning not computed yet. The search starts at
// 0, so a mesh without skin answers 0, just like one that uses bone 0 alone. Slots with zero
// weight count too, so the answer covers all stored indices.
int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex != -1)
        return m_MaxBoneIndex;
    int largest = 0;
    for (const BoneInfluence& influence : m_Skin)
        for (int b = 0; b < 4; ++b)
            largest = std::max(largest, influence.boneIndex[b]);
    m_MaxBoneIndex = largest;
    return largest;
}

// The getters test only for empty arrays and for -1, so this is what makes them compute again from
// m_Skin.
void Mesh::DropSkinCaches()
{
    m_OneBoneSkin.clear();
    m_TwoBoneSkin.clear();
    m_MaxBoneIndex = -1;
}

// ---- Sub-meshes and indices ----

UInt32 Mesh::ReadIndex(size_t byteOffset) const
{
    // The offset is in bytes and is not checked here; callers keep it inside the buffer. Copying
    // with memcpy works for any alignment of the bytes.
    if (m_Use16BitIndices)
    {
        UInt16 value;
        std::memcpy(&value, m_IndexBuffer.data() + byteOffset, 2);
        return value;
    }
    UInt32 value;
    std::memcpy(&value, m_IndexBuffer.data() + byteOffset, 4);
    return value;
}

bool Mesh::SetSubMeshCount(int count)
{
    if (count < 0)
    {
        ErrorString("Mesh.subMeshCount can't be negative.");
        return false;
    }
    const size_t newCount = (size_t)count;
    // Zero leaves no sub-mesh at all, and SetIndices then refuses every sub-mesh number until the
    // count is raised.
    if (newCount == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
    }
    else if (newCount < m_SubMeshes.size())
    {
        // As sub-meshes lie one after another, cutting at the start of the first dropped one
        // removes the data of all dropped ones: going from three sub-meshes of 12 bytes to one
        // cuts at byte 12. That start has to be read before the resize below removes its entry.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[newCount].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(newCount);
    }
    else if (newCount > m_SubMeshes.size())
    {
        SubMesh appended;
        // Added sub-meshes all start at the end of the buffer, which is where SetIndices will
        // insert their data.
        appended.firstByte = (UInt32)m_IndexBuffer.size();
        m_SubMeshes.resize(newCount, appended);
    }
    return true;
}

bool Mesh::IndicesWithinVertexCount(int vertexCount, const void* data, int count, int flags) const
{
    // A negative count becomes 0, which no index is below; cast directly, it would turn into a
    // huge limit that lets bad indices pass.
    const UInt32 limit = (UInt32)std::max(vertexCount, 0);
    // Given data is tested in the width that the flag names. Null data means the mesh's own
    // buffer, which is how SetVertices asks whether the present indices would survive a new vertex
    // count.
    if (data != nullptr)
    {
        for (int i = 0; i < count; ++i)
        {
            const UInt32 index = (flags & kMeshIndices16Bit) != 0 ? static_cast<const UInt16*>(data)[i]
                                                                  : static_cast<const UInt32*>(data)[i];
            if (index >= limit)
                return false;
        }
        return true;
    }
    const size_t indexSize = (size_t)GetIndexSize();
    // The condition stops before a partial index at the end, so ReadIndex stays inside the buffer.
    for (size_t offset = 0; offset + indexSize <= m_IndexBuffer.size(); offset += indexSize)
        if (ReadIndex(offset) >= limit)
            return false;
    return true;
}

// Replaces the indices of one sub-mesh. All checks come first, so a refusal changes nothing. Then
// the range is resized, later sub-meshes are moved and the indices copied, and only after that are
// the triangle count, vertex range and bounds derived, since they are read back from the buffer.
bool Mesh::SetIndices(const void* data, int count, int subMesh, int flags)
{
    const bool reserveOnly = (flags & kMeshIndicesReserveOnly) != 0;
    const bool strip = (flags & kMeshIndicesStrip) != 0;
    if (count < 0)
        count = 0;
    // With kMeshIndicesReserveOnly the data is neither checked nor copied, so it may be null even
    // with a count.
    if (count != 0 && data == nullptr && !reserveOnly)
    {
        ErrorString(kTrianglesNull);
        return false;
    }
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ErrorString(kSetSubMeshOutOfBounds);
        return false;
    }
    // Strips are exempt, because after the first two indices each further one adds a triangle.
    if (!strip && count % 3 != 0)
    {
        ErrorString(kNotMultipleOfThree);
        return false;
    }
    if (!reserveOnly && !IndicesWithinVertexCount(GetVertexCount(), data, count, flags))
    {
        ErrorString(kIndicesOutOfBounds);
        return false;
    }

    const size_t indexSize = (size_t)GetIndexSize();
    SubMesh& sub = m_SubMeshes[(size_t)subMesh];
    const size_t oldBytes = (size_t)sub.indexCount * indexSize;
    const size_t newBytes = (size_t)count * indexSize;
    const size_t first = sub.firstByte;
    // Growing sub-mesh 0 from 6 to 9 indices of 2 bytes inserts 6 zero bytes at byte 12, in front
    // of the next sub-mesh's data. Shrinking takes bytes from the front of the range. Either way
    // the data of the other sub-meshes is kept.
    if (newBytes > oldBytes)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + (std::ptrdiff_t)(first + oldBytes), newBytes - oldBytes, 0);
    else if (newBytes < oldBytes)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + (std::ptrdiff_t)first,
                            m_IndexBuffer.begin() + (std::ptrdiff_t)(first + oldBytes - newBytes));
    sub.indexCount = (UInt32)count;
    sub.isTriStrip = strip ? kMeshIndicesStrip : 0;
    // Each start follows from the sub-mesh before it, so the ranges stay without gaps: after that
    // growth sub-mesh 1 starts at 0 + 9 * 2 = 18 instead of 12. This needs the new indexCount, so
    // it must come after it is set.
    for (size_t i = (size_t)subMesh + 1; i < m_SubMeshes.size(); ++i)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + m_SubMeshes[i - 1].indexCount * (UInt32)indexSize;

    // Taken only now, since insert and erase may move the buffer or its contents and make earlier
    // pointers invalid.
    UInt8* range = m_IndexBuffer.data() + first;
    if (!reserveOnly)
        for (int i = 0; i < count; ++i)
        {
            const UInt32 index = (flags & kMeshIndices16Bit) != 0 ? static_cast<const UInt16*>(data)[i]
                                                                  : static_cast<const UInt32*>(data)[i];
            if (indexSize == 2)
            {
                // Nothing is lost by narrowing: the index was found to be below the vertex count,
                // which SetVertices and CheckStoredMesh keep at 65535 or less for 16-bit indices.
                const UInt16 narrow = (UInt16)index;
                std::memcpy(range + (size_t)i * 2, &narrow, 2);
            }
            else
                std::memcpy(range + (size_t)i * 4, &index, 4);
        }

    // A list has one triangle for every three indices, while a strip's triangles are counted from
    // the indices, copied to an array of the right width.
    if (!strip)
        sub.triangleCount = (UInt32)count / 3;
    else if (indexSize == 2)
    {
        std::vector<UInt16> indices((size_t)count);
        std::memcpy(indices.data(), range, newBytes);
        sub.triangleCount = (UInt32)CountTrianglesInStrip(indices.data(), count);
    }
    else
    {
        std::vector<UInt32> indices((size_t)count);
        std::memcpy(indices.data(), range, newBytes);
        sub.triangleCount = (UInt32)CountTrianglesInStrip(indices.data(), count);
    }

    // The caller vouches that the sub-mesh spans the whole mesh, so range and box are copied
    // instead of found by a scan. m_LocalAABB has to be up to date at this point.
    if ((flags & kMeshIndicesWholeMesh) != 0)
    {
        sub.firstVertex = 0;
        sub.vertexCount = (UInt32)GetVertexCount();
        sub.localAABB = m_LocalAABB;
    }
    else
    {
        UpdateSubMeshVertexRange(subMesh);
        RecalculateSubMeshBounds(subMesh);
    }
    if ((flags & kMeshIndicesRebuildCollision) != 0)
        RebuildCollisionTriangles();
    SetChannelsDirty(false, true);
    return true;
}

bool Mesh::SetTriangles(const UInt32* data, int count, int subMesh, bool strip)
{
    return SetIndices(data, count, subMesh, strip ? 6 : 4);
}

bool Mesh::SetTriangles16(const UInt16* data, int count, int subMesh, bool strip)
{
    return SetIndices(data, count, subMesh, strip ? 7 : 5);
}

void Mesh::UpdateSubMeshVertexRange(int subMesh)
{
    SubMesh& sub = m_SubMeshes[(size_t)subMesh];
    // Without this return the starting values would outlive the loop, and largest - smallest + 1
    // would wrap to 2 for a sub-mesh that uses no vertex.
    if (sub.indexCount == 0)
    {
        sub.firstVertex = 0;
        sub.vertexCount = 0;
        return;
    }
    UInt32 smallest = std::numeric_limits<UInt32>::max(), largest = 0;
    const size_t indexSize = (size_t)GetIndexSize();
    for (UInt32 i = 0; i < sub.indexCount; ++i)
    {
        const UInt32 index = ReadIndex(sub.firstByte + i * indexSize);
        smallest = std::min(smallest, index);
        largest = std::max(largest, index);
    }
    // Indices 5, 9 and 7 give firstVertex 5 and vertexCount 5; vertices in between count whether
    // they are used or not.
    sub.firstVertex = smallest;
    sub.vertexCount = largest - smallest + 1;
}

// Adds one sub-mesh's triangles as a plain list, unrolling strips, so callers need not care how it
// is stored. A bad sub-mesh number is reported and leaves out unchanged.
void Mesh::AppendSubMeshTriangles(std::vector<UInt32>& out, int subMesh) const
{
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ErrorString(kGetSubMeshOutOfBounds);
        return;
    }
    const SubMesh& sub = m_SubMeshes[(size_t)subMesh];
    const int count = (int)sub.indexCount;
    if (count <= 0)
        return; // an empty sub-mesh (the index buffer may hold nothing at all)
    const UInt8* range = m_IndexBuffer.data() + sub.firstByte;
    if (m_Use16BitIndices)
    {
        std::vector<UInt16> indices((size_t)count);
        std::memcpy(indices.data(), range, (size_t)count * 2);
        if (sub.isTriStrip)
            Destripify(indices.data(), count, out);
        else
            ReadIndices<UInt16>(indices.data(), count, out);
    }
    else
    {
        std::vector<UInt32> indices((size_t)count);
        std::memcpy(indices.data(), range, (size_t)count * 4);
        if (sub.isTriStrip)
            Destripify(indices.data(), count, out);
        else
            out.insert(out.end(), indices.begin(), indices.end());
    }
}

// Joins the triangles of all sub-meshes in order. The answer is the number of sub-meshes, not of
// triangles.
int Mesh::GetTriangles(std::vector<UInt32>& out) const
{
    out.clear();
    for (int i = 0; i < GetSubMeshCount(); ++i)
        AppendSubMeshTriangles(out, i);
    return GetSubMeshCount();
}

void Mesh::GetSubMeshTriangles(std::vector<UInt32>& out, int subMesh) const
{
    out.clear();
    AppendSubMeshTriangles(out, subMesh);
}

void Mesh::GetTriangleStrip(std::vector<UInt32>& out, int subMesh) const
{
    out.clear();
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ErrorString(kGetSubMeshOutOfBounds);
        return;
    }
    const SubMesh& sub = m_SubMeshes[(size_t)subMesh];
    // A sub-mesh of plain triangles leaves the result empty without an error.
    if (!sub.isTriStrip)
        return;
    const size_t indexSize = (size_t)GetIndexSize();
    out.reserve(sub.indexCount);
    for (UInt32 i = 0; i < sub.indexCount; ++i)
        out.push_back(ReadIndex(sub.firstByte + i * indexSize));
}

bool Mesh::GetTriangle(int triangleIndex, UInt32 out[3]) const
{
    // The whole list is built for each call, which is costly in a loop. The number counts through
    // all sub-meshes with strips unrolled: triangle 2 is entries 6, 7 and 8. out is not written
    // when the number is out of range.
    std::vector<UInt32> triangles;
    GetTriangles(triangles);
    if (triangleIndex < 0 || (size_t)triangleIndex >= triangles.size() / 3)
        return false;
    std::copy(triangles.begin() + triangleIndex * 3, triangles.begin() + triangleIndex * 3 + 3, out);
    return true;
}

// ---- Bounds ----

void Mesh::SetBounds(const AABB& bounds)
{
    // Replaces the box of the whole mesh alone; the sub-meshes keep theirs. It is stored before
    // users are told, so they read the new value.
    m_LocalAABB = bounds;
    SendMeshEvent(kDidModifyMeshBounds);
    NotifyIntermediateUsers(1);
}

// Sends no message, so RecalculateBounds can go through all sub-meshes and tell the users once.
void Mesh::ComputeSubMeshBounds(SubMesh& sub) const
{
    sub.localAABB = BoundsOf(m_Vertices, m_IndexBuffer.data() + sub.firstByte, GetIndexSize(), sub.indexCount);
}

// The mesh's box covers all vertices, used by an index or not, while a sub-mesh's box covers only
// those its indices name. Users hear of it after all boxes are set.
void Mesh::RecalculateBounds()
{
    if (m_Vertices.empty())
        m_LocalAABB = AABB::zero;
    else
    {
        MinMaxAABB box;
        for (const Vector3f& position : m_Vertices)
            box.Encapsulate(position);
        m_LocalAABB = box.IsNonEmpty() ? AABB(box) : AABB::zero;
    }
    for (SubMesh& sub : m_SubMeshes)
        ComputeSubMeshBounds(sub);
    SendMeshEvent(kDidModifyMeshBounds);
    NotifyIntermediateUsers(1);
}

void Mesh::RecalculateSubMeshBounds(int subMesh)
{
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
        return;
    ComputeSubMeshBounds(m_SubMeshes[(size_t)subMesh]);
    SendMeshEvent(kDidModifyMeshBounds);
    NotifyIntermediateUsers(1);
}

// ---- Whole-mesh operations ----

void Mesh::Clear()
{
    // The state a new mesh has, so sub-mesh 0 can be filled right after clearing.
    m_SubMeshes.assign(1, SubMesh());
    m_Use16BitIndices = 1;
    m_IndexBuffer.clear();
    m_Vertices.clear();
    m_Normals.clear();
    m_Tangents.clear();
    m_UV.clear();
    m_UV1.clear();
    m_Colors.clear();
    m_Skin.clear();
    m_CollisionTriangles.clear();
    m_CollisionVertexCount = 0;
    SetChannelsDirty(true, true);
    MarkCollisionMeshDirtyIfShared();
}

// Turns triangle lists into strips one sub-mesh at a time. Sub-meshes that are strips already, are
// empty, or that Stripify cannot convert keep their indices.
void Mesh::Optimize()
{
    RecalculateBounds();
    for (int i = 0; i < GetSubMeshCount(); ++i)
    {
        const SubMesh& sub = m_SubMeshes[(size_t)i];
        if (sub.isTriStrip || sub.indexCount == 0)
            continue;
        std::vector<UInt32> triangles, strip;
        GetSubMeshTriangles(triangles, i);
        // Goes through SetIndices because a strip differs in length from its list, and the later
        // sub-meshes have to move with it. The strip holds 32-bit values, so the 16-bit flag is
        // not passed.
        if (Stripify(triangles.data(), (int)triangles.size(), strip))
            SetIndices(strip.data(), (int)strip.size(), i, kMeshIndicesStrip | kMeshIndicesRebuildCollision);
    }
    SetChannelsDirty(false, true);
}

void Mesh::RecalculateNormals()
{
    // Sized first, because CalculateNormals writes into the array through a bare pointer. A mesh
    // without vertices ends up with no normals.
    m_Normals.resize(m_Vertices.size());
    if (!m_Vertices.empty())
    {
        std::vector<UInt32> triangles;
        GetTriangles(triangles);
        CalculateNormals(m_Vertices.data(), triangles.data(), GetVertexCount(), (int)(triangles.size() / 3),
                         m_Normals.data());
    }
    SetChannelsDirty(true, false);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    // Normals need the inverse transpose to stay at right angles to their surface under uneven
    // scale. Scaling x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalised,
    // not into (2, 1, 0).
    Matrix3x3f normalMatrix(matrix);
    normalMatrix.InvertTranspose();
    m_Vertices.resize(source.m_Vertices.size());
    for (size_t i = 0; i < m_Vertices.size(); ++i)
        m_Vertices[i] = matrix.MultiplyPoint3(source.m_Vertices[i]);
    m_Normals.resize(source.m_Normals.size());
    for (size_t i = 0; i < m_Normals.size(); ++i)
        m_Normals[i] = NormalizeSafe(normalMatrix.MultiplyVector3(source.m_Normals[i]));
    m_Tangents.resize(source.m_Tangents.size());
    for (size_t i = 0; i < m_Tangents.size(); ++i)
    {
        const Vector4f& in = source.m_Tangents[i];
        const Vector3f direction = NormalizeSafe(normalMatrix.MultiplyVector3(Vector3f(in.x, in.y, in.z)));
        m_Tangents[i] = Vector4f(direction.x, direction.y, direction.z, in.w);
    }
    m_Use16BitIndices = source.m_Use16BitIndices;
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_UV = source.m_UV;
    m_UV1 = source.m_UV1;
    m_Colors = source.m_Colors;
    m_LocalAABB = source.m_LocalAABB;
    m_CollisionVertexCount = source.m_CollisionVertexCount;
    m_CollisionTriangles = source.m_CollisionTriangles;
    DropSkinCaches();
    SetChannelsDirty(true, true);
    MarkCollisionMeshDirtyIfShared();
}

// Gives the owner a mesh of its own. A mesh already marked with this owner is returned as it is,
// so repeated calls with the result do not copy again. Null for the mesh gives a new empty one,
// and null is answered only when no mesh could be created.
Mesh* Mesh::InstantiateMeshForOwner(Mesh* mesh, Object& owner)
{
    if (mesh != nullptr && mesh->m_Owner == owner.GetInstanceID())
        return mesh;
    // This is only reported; the copy is made all the same.
    if (!IsWorldPlaying())
        ReportLogEntryString(kEditModeInstance, 0, __FILE__, __LINE__, kError, owner.GetInstanceID());
    Mesh* copy = NewObject<Mesh>();
    if (copy == nullptr)
        return nullptr;
    if (mesh != nullptr)
    {
        CopySerializedObject(*mesh, *copy);
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        copy->m_Owner = owner.GetInstanceID();
        return copy;
    }
    // With no mesh to copy, the new one is reset and awoken here. Name and owner are set before
    // the awakening, so they are in place while it runs.
    copy->Reset();
    copy->SetName(owner.GetName());
    copy->m_Owner = owner.GetInstanceID();
    copy->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return copy;
}

// ---- DrawableMesh ----

VBO* Mesh::GetSharedVBO(uint32_t wantedChannels, uint32_t& availableChannels)
{
    int missing = 0;
    VBO* vbo = GetSharedVBO((int)wantedChannels, missing);
    // Offers the bits of m_VBOChannels without those of m_VBOMissingChannels: 7 with 2 missing
    // gives 5. They are read after the request above, so they match the buffer it answered;
    // without a buffer no channel is offered.
    availableChannels = vbo != nullptr ? ((uint32_t)m_VBOChannels & ~(uint32_t)m_VBOMissingChannels) : 0;
    return vbo;
}

SubMeshDrawRange Mesh::GetSubMesh(int index) const
{
    SubMeshDrawRange range;
    // A number out of range gives a default range instead of an error.
    if (index < 0 || index >= GetSubMeshCount())
        return range;
    const SubMesh& sub = m_SubMeshes[(size_t)index];
    range.firstIndexByte = sub.firstByte;
    range.indexCount = sub.indexCount;
    range.topology = sub.isTriStrip ? kPrimitiveTriangleStrip : kPrimitiveTriangles;
    range.triangleCount = sub.triangleCount;
    range.firstVertex = sub.firstVertex;
    range.vertexCount = sub.vertexCount;
    return range;
}

// ---- Stored form ----

template <class TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    // A problem from an earlier read must not be held against the data read now.
    if (transfer.IsReading())
        m_StoredProblem.clear();
    // Has to be read before the packed record, since Decompress chooses the index width by this
    // flag.
    transfer.Transfer(m_Use16BitIndices, "m_Use16BitIndices", kHideInEditorMask);
    TransferChannel(transfer, m_SubMeshes, "m_SubMeshes");
    // Comes before the arrays, because its value decides whether they or the packed record carry
    // the channels.
    UInt8 compression = m_MeshCompression;
    transfer.Transfer(compression, "m_MeshCompression", kHideInEditorMask);
    if (transfer.IsReading())
        m_MeshCompression = compression;
    transfer.Align();

    // A compressed mesh stores the plain arrays empty (all but the bind poses) and its channels in the
    // packed record; on reading the empty arrays go into temporaries and the record is unpacked.
    const bool compressed = compression != 0 && !transfer.IsTypeTreeTransfer();
    std::vector<UInt8> noIndices;
    std::vector<Vector3f> noVertices, noNormals;
    std::vector<BoneInfluence> noSkin;
    std::vector<Vector2f> noUV, noUV1;
    std::vector<Vector4f> noTangents;
    transfer.Transfer(compressed ? noIndices : m_IndexBuffer, "m_IndexBuffer", kHideInEditorMask);
    transfer.Align();
    TransferChannel(transfer, compressed ? noVertices : m_Vertices, "m_Vertices");
    TransferChannel(transfer, compressed ? noSkin : m_Skin, "m_Skin");
    transfer.Transfer(m_BindPose, "m_BindPose", kHideInEditorMask);
    TransferChannel(transfer, compressed ? noUV : m_UV, "m_UV");
    TransferChannel(transfer, compressed ? noUV1 : m_UV1, "m_UV1");
    TransferChannel(transfer, compressed ? noTangents : m_Tangents, "m_Tangents");
    TransferChannel(transfer, compressed ? noNormals : m_Normals, "m_Normals");
    transfer.Align();

    // The record is transferred in both cases, so the layout does not depend on the compression;
    // for a plain mesh it is simply empty.
    CompressedMesh compressedMesh;
    if (transfer.IsWriting() && compressed)
        compressedMesh.Compress(*this, compression);
    transfer.Transfer(compressedMesh, "m_CompressedMesh", kHideInEditorMask);
    if (transfer.IsReading() && compressed)
    {
        // The plain arrays were not read: the mesh has only its bind poses until it is unpacked.
        m_IndexBuffer.clear();
        m_Vertices.clear();
        m_Skin.clear();
        m_UV.clear();
        m_UV1.clear();
        m_Tangents.clear();
        m_Normals.clear();
        // Only vectors without damage are unpacked. Otherwise the text is kept for AwakeAfterLoad,
        // which reports it and empties the mesh.
        m_StoredProblem = compressedMesh.ClearDamagedVectors();
        if (m_StoredProblem.empty())
            compressedMesh.Decompress(*this);
    }

    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kHideInEditorMask);
    // Colours have no place in the packed record, so they are stored plainly at every compression
    // level.
    TransferChannel(transfer, m_Colors, "m_Colors");
    transfer.Transfer(m_CollisionTriangles, "m_CollisionTriangles", kHideInEditorMask);
    transfer.Transfer(m_CollisionVertexCount, "m_CollisionVertexCount", kHideInEditorMask);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kHideInEditorMask);
    if (transfer.IsReading())
    {
        // Reading fills the arrays without the setters, so the caches and dirty flags are dealt
        // with here. No message is sent at this point.
        DropSkinCaches();
        m_VerticesDirty = m_IndicesDirty = true;
    }
}
