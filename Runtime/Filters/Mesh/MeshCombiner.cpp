// Mesh combining: the checks (all before the output is touched), then each channel sized once and
// filled instance by instance, then the indices rebased and joined, the sub-meshes and the bounds.
#include "Runtime/Filters/Mesh/MeshCombiner.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
// Rebased indices are stored in 16 bits.
const size_t kMaxCombinedVertices = 65535;

// Joins the meshes of several instances into one output mesh. A first pass finds the channels
// present and adds up the totals; if any chosen sub-mesh is a triangle list, a second pass fetches
// all of them as lists. The output is then sized from those totals, and one loop copies each
// instance's vertices, bind poses, indices and collision triangles behind those of the instance
// before. Running offsets carry the position from instance to instance, so the amounts written
// must match the totals counted earlier. Sub-mesh records are written per instance inside the
// loop, or once at the end when merged.
int CountNonDegenerateTriples(const UInt16* indices, size_t count)
{
    int triangles = 0;
    // Each run of three neighbouring indices is one strip triangle, and a run that repeats an
    // index draws nothing: 0 1 2 2 3 has three runs but only one triangle. Writing i + 2 < count
    // rather than i < count - 2 keeps the unsigned value from wrapping for fewer than two indices.
    for (size_t i = 0; i + 2 < count; ++i)
    {
        const UInt16 a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a != b && b != c && a != c)
            ++triangles;
    }
    return triangles;
}

// The normal matrix of an instance: the upper 3x3 part with each column scaled to unit length.
Matrix3x3f UnitColumns(const Matrix4x4f& matrix)
{
    Matrix3x3f m(matrix);
    for (int column = 0; column < 3; ++column)
        m.SetColumn(column, NormalizeSafe(m.GetColumn(column)));
    return m;
}
} // namespace

void CombineMeshes(const std::vector<CombineInstance>& instances, Mesh& output, bool mergeSubMeshes,
                   bool useMatrices)
{
    output.DropSkinCaches();

    // ---- First pass: the channels present, the totals, and the strip checks.
    bool normals = false, tangents = false, uv = false, uv1 = false, colors = false, skinned = false;
    size_t vertexTotal = 0, collisionTotal = 0, bindPoseTotal = 0, stripTotal = 0;
    int meshCount = 0;
    bool allStrips = true;
    for (const CombineInstance& instance : instances)
    {
        const Mesh* mesh = instance.mesh;
        if (mesh == nullptr)
            continue;
        // The output is cleared before the inputs are copied, so an input that is also the output
        // would lose its data first.
        if (mesh == &output)
        {
            ErrorString("Output mesh can't be the same as one of the input meshes!");
            return;
        }
        normals |= !mesh->m_Normals.empty();
        tangents |= !mesh->m_Tangents.empty();
        uv |= !mesh->m_UV.empty();
        uv1 |= !mesh->m_UV1.empty();
        colors |= !mesh->m_Colors.empty();
        // Bind poses are counted only for a mesh that also has skin weights, the same condition
        // under which they are appended below.
        if (!mesh->m_Skin.empty() && !mesh->m_BindPose.empty())
        {
            skinned = true;
            bindPoseTotal += mesh->m_BindPose.size();
        }
        vertexTotal += mesh->m_Vertices.size();
        collisionTotal += mesh->m_CollisionTriangles.size();
        ++meshCount;
        // Once a list has been met the strip total is no longer used, and the second pass checks
        // the sub-mesh indices itself.
        if (!allStrips)
            continue;
        if (instance.subMeshIndex < 0 || instance.subMeshIndex >= mesh->GetSubMeshCount())
        {
            ErrorString(FormatString("Submesh index out of range: %d!", instance.subMeshIndex));
            return;
        }
        const SubMesh& submesh = mesh->GetSubMeshFast(instance.subMeshIndex);
        if (!submesh.isTriStrip)
        {
            allStrips = false;
            continue;
        }
        if (submesh.indexCount > 0)
        {
            // Joining two strips costs two extra indices, or three after an odd count, so that the
            // next strip starts at an even position and keeps its winding. Strips of 5 and 4
            // indices need 5 + 3 + 4 = 12. The buffer is sized from this sum, so it must follow
            // the same rule as the joining code below.
            if (stripTotal != 0)
                stripTotal += (stripTotal & 1) ? 3 : 2;
            stripTotal += submesh.indexCount;
        }
    }

    // ---- Second pass (some sub-mesh is a list): every index checked, strips unrolled into lists.
    std::vector<std::vector<UInt32>> lists;
    size_t listTotal = 0;
    if (!allStrips)
    {
        // The lists run parallel to the instances, and a null mesh leaves its list empty, so the
        // copy loop can use the same i for both.
        lists.resize(instances.size());
        for (size_t i = 0; i < instances.size(); ++i)
        {
            const Mesh* mesh = instances[i].mesh;
            if (mesh == nullptr)
                continue;
            const int index = instances[i].subMeshIndex;
            if (index < 0 || index >= mesh->GetSubMeshCount())
            {
                ErrorString("Submesh index out of range!");
                return;
            }
            mesh->GetSubMeshTriangles(lists[i], index);
            listTotal += lists[i].size();
        }
    }
    // The total covers every vertex of each mesh, not only those its sub-mesh uses. At the limit
    // of 65535 vertices the highest index is 65534.
    if (vertexTotal > kMaxCombinedVertices)
    {
        ErrorString(FormatString("Combined mesh would have %d vertices; a mesh with 16-bit indices holds at most "
                                 "65535. The meshes were not combined.",
                                 static_cast<int>(vertexTotal)));
        return;
    }

    // ---- The output, sized once per channel.
    output.Clear();
    output.m_Use16BitIndices = 1;
    // Null meshes were not counted, so without merging there is one record for each instance that
    // has a mesh.
    output.m_SubMeshes.assign(mergeSubMeshes ? 1 : static_cast<size_t>(meshCount), SubMesh());
    output.m_Vertices.resize(vertexTotal);
    output.m_CollisionTriangles.resize(collisionTotal);
    const size_t indexTotal = allStrips ? stripTotal : listTotal;
    // The index buffer is held in bytes, two for each 16-bit index.
    output.m_IndexBuffer.resize(indexTotal * 2);
    // A channel found in a single input is made for all vertices; inputs without it are filled
    // with a default value below.
    if (normals)
        output.m_Normals.resize(vertexTotal);
    if (tangents)
        output.m_Tangents.resize(vertexTotal);
    if (uv)
        output.m_UV.resize(vertexTotal);
    if (uv1)
        output.m_UV1.resize(vertexTotal);
    if (colors)
        output.m_Colors.resize(vertexTotal);
    if (skinned)
        output.m_Skin.resize(vertexTotal);
    output.m_BindPose.clear();
    output.m_BindPose.reserve(bindPoseTotal);

    // This pointer is taken after the buffer has its final size; resizing the buffer later would
    // leave it dangling.
    UInt16* indexOut = reinterpret_cast<UInt16*>(output.m_IndexBuffer.data());
    size_t indexCount = 0;
    size_t vertexBase = 0;
    size_t collisionAt = 0;
    int collisionVertexCount = 0;
    int submeshAt = 0;
    std::vector<UInt32> strip;
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const CombineInstance& instance = instances[i];
        const Mesh* mesh = instance.mesh;
        if (mesh == nullptr)
            continue;
        const size_t count = mesh->m_Vertices.size();
        const Matrix3x3f normalMatrix = UnitColumns(instance.transform);

        // Vertices, channel by channel.
        for (size_t v = 0; v < count; ++v)
            output.m_Vertices[vertexBase + v] =
                useMatrices ? instance.transform.MultiplyPoint3(mesh->m_Vertices[v]) : mesh->m_Vertices[v];
        if (normals)
        {
            for (size_t v = 0; v < count; ++v)
            {
                Vector3f n = mesh->m_Normals.empty() ? Vector3f(0, 1, 0) : mesh->m_Normals[v];
                // Only real normals are turned by the matrix. The default (0, 1, 0) is written as
                // it stands, and the tangents below follow the same rule.
                if (useMatrices && !mesh->m_Normals.empty())
                    n = normalMatrix.MultiplyVector3(n);
                output.m_Normals[vertexBase + v] = n;
            }
        }
        if (tangents)
        {
            for (size_t v = 0; v < count; ++v)
            {
                Vector4f t = mesh->m_Tangents.empty() ? Vector4f(1, 0, 0, 1) : mesh->m_Tangents[v];
                if (useMatrices && !mesh->m_Tangents.empty())
                {
                    const Vector3f d = normalMatrix.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                    // Only the direction is turned; w is a separate factor and is carried over
                    // unchanged.
                    t = Vector4f(d.x, d.y, d.z, t.w);
                }
                output.m_Tangents[vertexBase + v] = t;
            }
        }
        if (uv)
            for (size_t v = 0; v < count; ++v)
                output.m_UV[vertexBase + v] = mesh->m_UV.empty() ? Vector2f(0, 0) : mesh->m_UV[v];
        if (uv1)
            for (size_t v = 0; v < count; ++v)
                output.m_UV1[vertexBase + v] = mesh->m_UV1.empty() ? Vector2f(0, 0) : mesh->m_UV1[v];
        if (colors)
            for (size_t v = 0; v < count; ++v)
                output.m_Colors[vertexBase + v] =
                    mesh->m_Colors.empty() ? ColorRGBA32(255, 255, 255, 255) : mesh->m_Colors[v];
        if (skinned)
        {
            // The base is read before this mesh's own bind poses are appended, so it is the place
            // where they will start. After a first mesh with 20 poses, bone 3 of the second
            // becomes bone 23.
            const int boneBase = static_cast<int>(output.m_BindPose.size());
            for (size_t v = 0; v < count; ++v)
            {
                BoneInfluence influence;
                if (!mesh->m_Skin.empty())
                {
                    influence = mesh->m_Skin[v];
                    for (int& bone : influence.boneIndex)
                        bone += boneBase;
                }
                output.m_Skin[vertexBase + v] = influence;
            }
            if (!mesh->m_Skin.empty() && !mesh->m_BindPose.empty())
                output.m_BindPose.insert(output.m_BindPose.end(), mesh->m_BindPose.begin(), mesh->m_BindPose.end());
        }

        // Indices, rebased onto the instance's vertex base.
        size_t first = indexCount;
        if (allStrips)
        {
            mesh->GetTriangleStrip(strip, instance.subMeshIndex);
            if (!strip.empty())
            {
                const UInt16 firstIndex = static_cast<UInt16>(strip[0] + vertexBase);
                // The last index and the coming first index are repeated to give triangles without
                // area between the strips. Strips 0 1 2 and 3 4 5 become 0 1 2 2 3 3 3 4 5: after
                // the odd count of 3 the first index is repeated once more, and the second strip
                // starts at position 6.
                if (indexCount > 0)
                {
                    const bool odd = (indexCount & 1) != 0;
                    const UInt16 lastIndex = indexOut[indexCount - 1];
                    indexOut[indexCount++] = lastIndex;
                    indexOut[indexCount++] = firstIndex;
                    if (odd)
                        indexOut[indexCount++] = firstIndex;
                }
                // The start moves past the joining indices, so an unmerged sub-mesh covers its own
                // strip only.
                first = indexCount;
                for (UInt32 index : strip)
                    indexOut[indexCount++] = static_cast<UInt16>(index + vertexBase);
            }
        }
        else
        {
            for (UInt32 index : lists[i])
                indexOut[indexCount++] = static_cast<UInt16>(index + vertexBase);
        }
        if (!mergeSubMeshes)
        {
            // The record has its own counter because i also counts the null meshes, which get no
            // record.
            SubMesh& record = output.m_SubMeshes[static_cast<size_t>(submeshAt++)];
            record.firstByte = static_cast<UInt32>(first * 2);
            record.indexCount = static_cast<UInt32>(indexCount - first);
            record.isTriStrip = allStrips ? 1 : 0;
            record.triangleCount = allStrips ? CountNonDegenerateTriples(indexOut + first, indexCount - first)
                                             : record.indexCount / 3;
            // The range spans all vertices copied for the instance, even when its sub-mesh uses
            // only some of them.
            record.firstVertex = static_cast<UInt32>(vertexBase);
            record.vertexCount = static_cast<UInt32>(count);
        }

        // Physics triangles.
        for (UInt32 index : mesh->m_CollisionTriangles)
        {
            // All collision triangles of the mesh are taken, whatever the sub-mesh index. The
            // vertex count follows as the highest rebased index plus one, the way
            // Mesh::RebuildCollisionTriangles derives it.
            const UInt32 rebased = index + static_cast<UInt32>(vertexBase);
            output.m_CollisionTriangles[collisionAt++] = rebased;
            collisionVertexCount = std::max(collisionVertexCount, static_cast<int>(rebased) + 1);
        }
        vertexBase += count;
    }
    output.m_CollisionVertexCount = collisionVertexCount;

    if (mergeSubMeshes)
    {
        SubMesh& merged = output.m_SubMeshes[0];
        merged.firstByte = 0;
        merged.indexCount = static_cast<UInt32>(indexTotal);
        merged.isTriStrip = allStrips ? 1 : 0;
        // The joining indices are part of the merged strip, but each run across them repeats an
        // index and is not counted: 0 1 2 2 3 3 3 4 5 gives 2 triangles.
        merged.triangleCount = allStrips ? CountNonDegenerateTriples(indexOut, indexTotal)
                                         : static_cast<UInt32>(indexTotal / 3);
        merged.firstVertex = 0;
        merged.vertexCount = static_cast<UInt32>(vertexTotal);
    }

    output.DropSkinCaches();
    output.SetChannelsDirty(true, true);
    output.RecalculateBounds();
}
