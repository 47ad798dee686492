// Seeds of the mesh fuzz target, written through the mesh's own write transfer (a mode byte first):
// an empty mesh, a quad with every channel, a strip and several sub-meshes, a skinned mesh with bind
// poses, and a sphere grid like the mesh importer's shapes with collision data asked to be cooked
// while loading; the quad and the skinned mesh also in their compressed form.
#include "fuzz/Mesh/MeshFuzzSeeds.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

namespace
{
std::vector<std::uint8_t> Write(Mesh& mesh, std::uint8_t mode)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    mesh.VirtualRedirectTransfer(writer);
    writer.Flush();
    // Added only after the mesh is complete, so the writer starts on an empty vector. The fuzz
    // entry likewise copies the input from its second byte and reads the mesh from offset 0.
    bytes.insert(bytes.begin(), mode);
    return bytes;
}

// The corners of a unit square in the plane z = 0, shared by Quad and Strips.
const Vector3f kQuad[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)};

void Quad(Mesh& mesh)
{
    // Both triangles share the edge 1-2 and wind the same way, so their face normals agree.
    const UInt16 triangles[] = {0, 1, 2, 2, 1, 3};
    mesh.SetVertices(kQuad, 4);
    mesh.SetTriangles16(triangles, 6, 0, false);
    const Vector2f uv[] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1), Vector2f(1, 1)};
    mesh.SetUV(uv, 4);
    mesh.SetUV1(uv, 4);
    const ColorRGBA32 colors[4] = {ColorRGBA32(255, 0, 0, 255)};
    mesh.SetColors32(colors, 4);
    // The first two differ only in w, -1 and 1, so both signs get stored.
    const Vector4f tangents[4] = {Vector4f(1, 0, 0, -1), Vector4f(1, 0, 0, 1)};
    mesh.SetTangents(tangents, 4);
    // Comes last because normals are worked out from the vertices and triangles set above.
    mesh.RecalculateNormals();
}

void Strips(Mesh& mesh)
{
    mesh.SetVertices(kQuad, 4);
    // Set before the triangles, as index 2 is filled below. Sub-mesh 1 is given none and stays
    // empty between the two others.
    mesh.SetSubMeshCount(3);
    // Five strip indices make three triangles: 0 1 2, then 1 2 3, then 2 3 3, which has no area
    // because a corner repeats.
    const UInt32 strip[] = {0, 1, 2, 3, 3};
    const UInt32 list[] = {3, 2, 1};
    mesh.SetTriangles(strip, 5, 0, true);
    mesh.SetTriangles(list, 3, 2, false);
}

void Skinned(Mesh& mesh)
{
    Quad(mesh);
    BoneInfluence skin[4];
    for (int i = 0; i < 4; ++i)
    {
        // The two bones swap places from vertex to vertex: vertex 0 has bone 0 at 0.75 and bone 1
        // at 0.25, vertex 1 the reverse. The indices stay below 2, the number of bind poses.
        skin[i].boneIndex[0] = i % 2;
        skin[i].boneIndex[1] = 1 - i % 2;
        skin[i].weight[0] = 0.75F;
        skin[i].weight[1] = 0.25F;
    }
    skin[3].weight[0] = skin[3].weight[1] = 0; // the two-bone cache's zero case
    mesh.SetBoneWeights(skin, 4);
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetTranslate(Vector3f(1, 2, 3));
    mesh.SetBindposes(poses, 2);
}

void Sphere(Mesh& mesh)
{
    // Both loops below include their end, which gives 6 rows of 9 points, 54 in all. The ninth
    // point of a row repeats the place of the first to close the seam.
    const int segments = 8, rings = 5;
    std::vector<Vector3f> positions, normals;
    std::vector<UInt32> triangles;
    for (int j = 0; j <= rings; ++j)
        for (int i = 0; i <= segments; ++i)
        {
            const float theta = 6.2831853F * (float)i / segments, phi = 3.1415926F * (float)j / rings;
            const Vector3f n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            positions.push_back(n * 0.5F);
            normals.push_back(n);
        }
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < segments; ++i)
        {
            // With j = 1 and i = 2, a is 11, b 12, c 20 and d 21, giving the triangles 11 20 12
            // and 12 20 21. The points of row 0 all lie on the pole, so the first triangle of each
            // cell there has no area.
            const UInt32 a = (UInt32)(j * (segments + 1) + i), b = a + 1, c = a + segments + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    mesh.SetVertices(positions.data(), (int)positions.size());
    mesh.SetNormals(normals.data(), (int)normals.size());
    mesh.SetTriangles(triangles.data(), (int)triangles.size(), 0, false);
    mesh.SetMeshUsageFlags(kMeshUsageCookConvex | kMeshUsageCookTriangles);
}
} // namespace

FuzzSeeds MakeMeshSeeds()
{
    // The class must be registered before a mesh is created; the check lets this run in a program
    // that has done so already.
    if (!ObjectIsClassRegistered(CLASS_Mesh))
        Mesh::RegisterClass();
    const struct
    {
        const char* name;
        void (*fill)(Mesh&);
        std::uint8_t mode;
        // Rows that leave this out get 0, uncompressed.
        UInt8 compression = 0;
    } kinds[] = {{"mesh-empty", nullptr, 0},
                 {"mesh-quad", Quad, 0},
                 {"mesh-strips", Strips, 0},
                 {"mesh-skinned", Skinned, 0},
                 {"mesh-sphere", Sphere, 1},
                 {"mesh-quad-compressed", Quad, 0, 1},
                 {"mesh-skinned-compressed", Skinned, 0, 3}};
    FuzzSeeds seeds;
    for (const auto& kind : kinds)
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        mesh->SetName(kind.name);
        if (kind.fill != nullptr)
            kind.fill(*mesh);
        // Set before Write, since it decides the form in which the mesh is stored.
        mesh->SetMeshCompression(kind.compression);
        seeds.emplace_back(kind.name, Write(*mesh, kind.mode));
        DestroyObject(mesh);
    }
    return seeds;
}
