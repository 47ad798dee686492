// Vertex utilities: smooth normals weighted by triangle area, and the strided vertex transform, whose
// kernel layouts and portable loop must give the same packed output.
#include "Runtime/Filters/Mesh/MeshUtility.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
TEST(CalculateNormals, SumsTheFaceNormalsWeightedByArea)
{
    // A unit triangle in the xy plane and a triangle twice as large in the xz plane, sharing the
    // edge from (0, 0, 0) to (1, 0, 0); vertex 4 is used by no triangle, 5 only by a degenerate one.
    const Vector3f positions[] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 2),
                                  Vector3f(7, 7, 7), Vector3f(3, 3, 3)};
    // The second triangle lists the shared edge as 1, 0, which makes its cross product point up:
    // (-1, 0, 0) x (-1, 0, 2) = (0, 2, 0). The first gives (1, 0, 0) x (0, 1, 0) = (0, 0, 1). Each
    // length is twice the triangle's area, and that is the weight.
    const UInt32 triangles[] = {0, 1, 2, 1, 0, 3, 5, 5, 5};
    Vector3f normals[6];
    CalculateNormals(positions, triangles, 6, 3, normals);
    EXPECT_EQ(normals[2], Vector3f(0, 0, 1));
    EXPECT_EQ(normals[3], Vector3f(0, 1, 0));
    // (0, 0, 1) + (0, 2, 0), normalised.
    EXPECT_NEAR(normals[0].y, 2.0F / std::sqrt(5.0F), 1e-6F);
    EXPECT_NEAR(normals[0].z, 1.0F / std::sqrt(5.0F), 1e-6F);
    EXPECT_EQ(normals[0], normals[1]);
    // Nothing but zero is summed for these two vertices, so there is no length to divide by; the
    // result must be exactly zero and not NaN.
    EXPECT_EQ(normals[4], Vector3f::zero);
    EXPECT_EQ(normals[5], Vector3f::zero);
}

// One interleaved vertex of every channel: position, normal, colour, uv0, uv1, tangent (60 bytes).
struct FullVertex
{
    // Every member is 4-byte aligned, so the struct has no padding and its channels start at 0,
    // 12, 24, 28, 36 and 44.
    float position[3];
    float normal[3];
    UInt8 color[4];
    float uv0[2];
    float uv1[2];
    float tangent[4];
};

TEST(TransformVerticesStrided, EveryLayoutPacksTheSameValues)
{
    std::vector<FullVertex> source(5);
    for (size_t i = 0; i < source.size(); ++i)
    {
        const float f = (float)i;
        // The values differ per vertex where a wrong stride would matter, and all are exact in
        // binary, so the checks below can compare without a tolerance.
        source[i] = {{f, 2 * f, -f}, {0, 1, 0}, {UInt8(i), 2, 3, 4}, {f, 0.5F}, {0.25F, f}, {1, 0, 0, -1}};
    }
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2, 2, 2));
    matrix.SetPosition(Vector3f(1, 0, 0));
    const int stride = (int)sizeof(FullVertex);

    const struct
    {
        const char* name;
        bool normal, color, uv0, uv1, tangent;
    } layouts[] = {
        {"positions", false, false, false, false, false},
        {"normals, colours, uv0 (three copied words)", true, true, true, false, false},
        {"everything", true, true, true, true, true},
        {"colours and uv1 without uv0 (the loop)", true, true, false, true, false},
        {"tangents without normals (the loop)", false, false, false, false, true},
        {"uv1 only", false, false, false, true, false},
    };
    for (const auto& layout : layouts)
    {
        const FullVertex* v = source.data();
        // The packed output holds only the channels that are present, in the order of FullVertex:
        // 36 bytes a vertex for normals, colours and uv0, 28 for tangents alone.
        const int size = 12 + (layout.normal ? 12 : 0) + (layout.color ? 4 : 0) + (layout.uv0 ? 8 : 0) +
                         (layout.uv1 ? 8 : 0) + (layout.tangent ? 16 : 0);
        // The fill pattern matches none of the expected values, so bytes that were never written
        // fail the checks.
        std::vector<UInt8> out(source.size() * (size_t)size, 0xCD);
        // A null pointer marks a channel as absent. All channels share one input stride because
        // they are interleaved in the same struct.
        TransformVerticesStrided(v->position, layout.normal ? v->normal : nullptr, layout.color ? v->color : nullptr,
                                 layout.uv0 ? v->uv0 : nullptr, layout.uv1 ? v->uv1 : nullptr,
                                 layout.tangent ? v->tangent : nullptr, out.data(), matrix, (int)source.size(),
                                 stride);
        for (size_t i = 0; i < source.size(); ++i)
        {
            // From here the cursor moves past each present channel in turn, so a channel packed
            // out of order or at the wrong size also breaks the checks after it.
            const UInt8* at = out.data() + i * (size_t)size;
            float p[3];
            std::memcpy(p, at, 12);
            EXPECT_EQ(p[0], 2 * source[i].position[0] + 1) << layout.name;
            EXPECT_EQ(p[1], 2 * source[i].position[1]) << layout.name;
            at += 12;
            if (layout.normal)
            {
                std::memcpy(p, at, 12);
                EXPECT_EQ(p[1], 2.0F) << layout.name << ": not renormalised";
                at += 12;
            }
            if (layout.color)
            {
                EXPECT_EQ(at[0], (UInt8)i) << layout.name;
                at += 4;
            }
            if (layout.uv0)
            {
                EXPECT_EQ(std::memcmp(at, source[i].uv0, 8), 0) << layout.name;
                at += 8;
            }
            if (layout.uv1)
            {
                EXPECT_EQ(std::memcmp(at, source[i].uv1, 8), 0) << layout.name;
                at += 8;
            }
            if (layout.tangent)
            {
                float t[4];
                std::memcpy(t, at, 16);
                // The input x is 1. A result of 2 rather than 3 shows that the scale reaches the
                // tangent and the translation does not.
                EXPECT_EQ(t[0], 2.0F) << layout.name;
                EXPECT_EQ(t[3], -1.0F) << layout.name << ": w copied";
            }
        }
    }
}
} // namespace
