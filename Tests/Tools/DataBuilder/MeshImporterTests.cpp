// The mesh importer's text format: procedural shapes (their sizes, closed surfaces and windings), a
// mesh listed vertex by vertex with every channel and several sub-meshes, and the errors, each naming
// the file and line.
#include "Tools/DataBuilder/MeshImporter.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/InitializeEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace DataBuilder;

namespace
{
// Meshes are engine objects and go back through DestroyObject, not delete. With this as the
// deleter of MeshPtr, a mesh is released even when an ASSERT leaves the test early.
struct DestroyMesh
{
    void operator()(Mesh* mesh) const { DestroyObject(mesh); }
};
typedef std::unique_ptr<Mesh, DestroyMesh> MeshPtr;

MeshPtr NewMesh()
{
    // The engine has to be up before an object can be created, and no test here sets it up
    // elsewhere.
    InitializeEngineNoGraphics();
    return MeshPtr(CreateObjectFromCode<Mesh>());
}

TEST(MeshImporterShapes, EachShapeIsClosedAndWoundAlongItsNormals)
{
    // The counts follow from the segments. A cube of 2 segments has 6 faces of 3 x 3 vertices = 54
    // and 6 x 4 x 2 = 48 triangles. A sphere of 8 segments and 4 rings has 9 x 5 = 45 vertices,
    // the seam column being doubled, and 2 x 8 x 2 + 2 x 8 = 48 triangles, since the rings at the
    // poles have one triangle per segment instead of two.
    const struct
    {
        const char* line;
        int vertices;
        int triangles;
        // Half the size along each axis, as the bounds store it: size 2 4 6 gives 1, 2, 3.
        Vector3f extent;
    } shapes[] = {
        {"shape cube", 24, 12, Vector3f(0.5F, 0.5F, 0.5F)},
        {"shape cube size 2 4 6 segments 2", 54, 48, Vector3f(1, 2, 3)},
        {"shape plane size 4 2 segments 2 1", 6, 4, Vector3f(2, 0, 1)},
        {"shape quad", 4, 2, Vector3f(0.5F, 0.5F, 0)},
        {"shape sphere radius 2 segments 8 rings 4", 45, 48, Vector3f(2, 2, 2)},
        {"shape cylinder radius 1 height 3 segments 8", 54, 32, Vector3f(1, 1.5F, 1)},
        {"shape capsule radius 0.5 height 3 segments 8 rings 2", 72, 64, Vector3f(0.5F, 1.5F, 0.5F)},
    };
    for (const auto& shape : shapes)
    {
        MeshPtr mesh = NewMesh();
        std::string error;
        ASSERT_TRUE(ReadMeshText("shape.mesh", shape.line, *mesh, error)) << shape.line << ": " << error;
        EXPECT_EQ(mesh->GetVertexCount(), shape.vertices) << shape.line;
        std::vector<UInt32> triangles;
        mesh->GetTriangles(triangles);
        // Three indices to a triangle.
        EXPECT_EQ(triangles.size(), (size_t)shape.triangles * 3) << shape.line;
        const Vector3f extent = mesh->GetBounds().GetExtent();
        EXPECT_NEAR(extent.x, shape.extent.x, 1e-5F) << shape.line;
        EXPECT_NEAR(extent.y, shape.extent.y, 1e-5F) << shape.line;
        EXPECT_NEAR(extent.z, shape.extent.z, 1e-5F) << shape.line;
        EXPECT_EQ(mesh->GetUV().size(), (size_t)shape.vertices) << shape.line;
        // Collision uses the very triangles that are drawn, in the same order.
        EXPECT_EQ(mesh->GetCollisionTriangles(), triangles) << shape.line;
        // Every triangle faces the way its corners' normals point.
        const std::vector<Vector3f>& p = mesh->GetVertices();
        const std::vector<Vector3f>& n = mesh->GetNormals();
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            const UInt32 a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
            // The cross product of two edges points to the side the winding faces: corners
            // (0,0,0), (1,0,0), (0,1,0) give (0,0,1). Against the sum of the corner normals it
            // must be above 0, so a reversed triangle fails, and so does one without area, whose
            // cross product is 0.
            const Vector3f face = Cross(p[b] - p[a], p[c] - p[a]);
            EXPECT_GT(Dot(face, n[a] + n[b] + n[c]), 0.0F) << shape.line << ", triangle " << t / 3;
        }
    }
}

TEST(MeshImporterText, AMeshListedVertexByVertexKeepsEveryChannelAndSubMesh)
{
    // Both sub-meshes index the same five vertices. Each kind of per-vertex line appears five
    // times, and its n-th line belongs to the n-th vertex.
    const char* text = R"(# two sub-meshes over five vertices
name Marker Post
usage 6
compression 2
v 0 0 0
v 1 0 0
v 0 1 0
v 1 1 0
v 2 2 2
n 0 0 1
n 0 0 1
n 0 0 1
n 0 0 1
n 0 1 0
uv 0 0
uv 1 0
uv 0 1
uv 1 1
uv 0.5 0.5
uv1 0 0
uv1 0 0
uv1 0 0
uv1 0 0
uv1 1 1
color 255 0 0 255
color 0 255 0 255
color 0 0 255 255
color 1 2 3 4
color 9 9 9 9
tangent 1 0 0 -1
tangent 1 0 0 1
tangent 1 0 0 1
tangent 1 0 0 1
tangent 0 1 0 1
weights 0 1
weights 0 0.5 1 0.5
weights 1 1
weights 2 0.25 1 0.25 0 0.25 3 0.25
weights 3 1
bindpose 1 0 0 1  0 1 0 2  0 0 1 3  0 0 0 1
bindpose 1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1
f 0 1 2   # the first sub-mesh
f 2 1 3
submesh
strip 1 3 4 2
)";
    MeshPtr mesh = NewMesh();
    std::string error;
    ASSERT_TRUE(ReadMeshText("Marker.mesh", text, *mesh, error)) << error;
    // The name is the rest of the line, spaces included.
    EXPECT_EQ(std::string(mesh->GetName()), "Marker Post");
    EXPECT_EQ(mesh->GetMeshUsageFlags(), 6);
    EXPECT_EQ(mesh->GetMeshCompression(), 2);
    EXPECT_EQ(mesh->GetVertexCount(), 5);
    // 63 is binary 111111. The text has six kinds of per-vertex line besides the weights: v, n,
    // uv, uv1, color and tangent.
    EXPECT_EQ(mesh->GetAvailableChannels(), 63);
    // From the line "color 1 2 3 4": red lands in the lowest byte and alpha in the highest.
    EXPECT_EQ(mesh->GetColors()[3].GetUInt32(), 0x04030201u);
    EXPECT_EQ(mesh->GetTangents()[0].w, -1.0F);
    // Vertex 3 is the one with four pairs; its last pair is bone 3 with weight 0.25.
    EXPECT_EQ(mesh->GetBoneWeights()[3].boneIndex[3], 3);
    EXPECT_EQ(mesh->GetBoneWeights()[1].weight[1], 0.5F);
    ASSERT_EQ(mesh->GetBindposes().size(), 2u);
    // Row 1, column 3 is the 2 in "0 1 0 2". Read column by column, the same numbers would give 0
    // here.
    EXPECT_EQ(mesh->GetBindposes()[0].Get(1, 3), 2.0F) << "row by row";
    ASSERT_EQ(mesh->GetSubMeshCount(), 2);
    EXPECT_FALSE(mesh->GetSubMeshFast(0).isTriStrip);
    EXPECT_TRUE(mesh->GetSubMeshFast(1).isTriStrip);
    // The first sub-mesh holds 6 indices of 2 bytes each, so the strip starts at byte 12.
    EXPECT_EQ(mesh->GetSubMeshFast(1).firstByte, 12u);
    std::vector<UInt32> triangles;
    mesh->GetTriangles(triangles);
    // The strip 1 3 4 2 unrolls to 1 3 4 and then 3 4 2. Every second triangle of a strip is wound
    // the other way, so the latter is turned round into 4 3 2.
    EXPECT_EQ(triangles, (std::vector<UInt32>{0, 1, 2, 2, 1, 3, 1, 3, 4, 4, 3, 2}));
    // Centre and half size: the vertices reach from 0 to 2 on each axis, so both are 1.
    EXPECT_EQ(mesh->GetBounds(), AABB(Vector3f(1, 1, 1), Vector3f(1, 1, 1)));
}

// Errors name the file and line, never the text they found there.
TEST(MeshImporterText, ErrorsNameTheFileAndLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"v 0 0 0\nv 1 0\n", "m.mesh:2: 'v' takes three numbers"},
        {"v 0 0 0\nv nan 0 0\n", "m.mesh:2: 'v' takes three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\n\nuv 0 0\nuv 1 1\nf 0 1 2\n",
         "m.mesh:5: 2 'uv' lines for 3 vertices (give one for every vertex, or none)"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 3\n", "m.mesh:4: vertex 3 does not exist (the mesh has 3 vertices"},
        {"v 0 0 0\nf 0 -1 0\n", "m.mesh:2: vertex numbers are whole numbers from 0 to 65534"},
        {"v 0 0 0\ncolor 256 0 0 0\n", "m.mesh:2: 'color' takes four whole numbers from 0 to 255"},
        {"v 0 0 0\nweights 0 1 1 0 2 0 3 0 4 0\n", "m.mesh:2: 'weights' takes one to four pairs"},
        {"v 0 0 0\nweights -1 1\n", "m.mesh:2: 'weights' takes pairs of a bone index (0 or more)"},
        {"v 0 0 0\nstrip 0 0 0\nf 0 0 0\n", "m.mesh:3: 'f' in a strip sub-mesh"},
        {"v 0 0 0\nwhatever\n", "m.mesh:2: unknown directive (name, usage"},
        // A file that is no mesh text: its words stay out of the message.
        {"SECRET=hunter2\n", "m.mesh:1: unknown directive (name, usage"},
        {"usage 3\n", "m.mesh:1: 'usage' takes 0, 2"},
        {"compression 4\n", "m.mesh:1: 'compression' takes 0 (stored plain) or a level from 1 to 3"},
        {"# nothing\n", "m.mesh: the mesh has no vertices"},
        {"shape cone\n", "m.mesh:1: unknown shape (cube, plane"},
        {"shape sphere radius -1\n", "m.mesh:1: 'radius' must be above 0"},
        {"shape sphere segments 2\n", "m.mesh:1: a sphere needs at least 3 segments"},
        {"shape plane segments 1.5 1\n", "m.mesh:1: 'segments' must be whole numbers from 1 to 1024"},
        {"shape plane size 1\n", "m.mesh:1: 'size' takes 2 number(s)"},
        {"shape cube colour 1\n", "m.mesh:1: a cube has no such setting (size, segments)"},
        {"shape plane segments 300 300\n", "m.mesh:1: the plane would have 90601 vertices, more than 65535"},
        {"shape quad\nv 0 0 0\n", "m.mesh:2: 'v' in a shape's file"},
        {"v 0 0 0\nshape quad\n", "m.mesh:2: 'shape' in a file that lists its own vertices (line 1)"},
    };
    for (const auto& c : cases)
    {
        // A new mesh for each case, so that nothing read before a failure reaches the next one.
        MeshPtr mesh = NewMesh();
        std::string error;
        EXPECT_FALSE(ReadMeshText("m.mesh", c.text, *mesh, error)) << c.text;
        // A search that may match at position 0 alone: the message must begin with the expected
        // text but may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
        EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
    }
}
} // namespace
