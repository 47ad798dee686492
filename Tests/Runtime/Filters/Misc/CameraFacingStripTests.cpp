// The camera-facing strip builder: offsets, widths, colour blends, gradient positions and bounds.
#include "Runtime/Filters/Misc/CameraFacingStrip.h"
#include "Runtime/Geometry/AABB.h"

#include <gtest/gtest.h>

namespace
{
// Checks the vertices, colours, texture coordinates and box that the strip builder writes for
// short lines. Most cases go through Build, which sizes the output, passes raw pointers to it and
// returns the result in a Built; the matrix and single-point cases fill LineParameters themselves.
// Each point owns two neighbouring vertices, so point i is at 2i and 2i + 1. Points at z = -10 lie
// in front of a camera that looks down -z from the origin.
struct Built
{
    std::vector<StripVertex> vertices;
    MinMaxAABB bounds;
};

Built Build(const std::vector<Vector3f>& points, float startWidth, float endWidth, const Gradient* gradient = nullptr,
            ColorRGBA32 start = ColorRGBA32(255, 0, 0, 255), ColorRGBA32 end = ColorRGBA32(0, 0, 255, 255))
{
    Built out;
    // The buffer gets its full size before data() is taken, since the builder writes through that
    // pointer and a later resize could move the storage.
    out.vertices.resize(points.size() * 2);
    LineParameters parameters;
    parameters.outVertices = out.vertices.data();
    parameters.bounds = &out.bounds;
    parameters.gradient = gradient;
    parameters.m_StartColor = start;
    parameters.m_EndColor = end;
    parameters.startWidth = startWidth;
    parameters.endWidth = endWidth;
    BuildCameraFacingStrip(parameters, points.data(), static_cast<int>(points.size()));
    return out;
}

TEST(CameraFacingStrip, TwoPointsGiveAStripOfTheirWidthFacingTheCameraWithBlendedColours)
{
    const Built b = Build({Vector3f(0, 0, -10), Vector3f(10, 0, -10)}, 2, 2);
    // A width of 2 puts the sides at y = -1 and y = 1. The even vertex is the lower side with v =
    // 1, the odd one the upper side with v = 0, and u runs from 0 to 1 along the line.
    const StripVertex expected[4] = {
        {Vector3f(0, -1, -10), ColorRGBA32(255, 0, 0, 255), Vector2f(0, 1)},
        {Vector3f(0, 1, -10), ColorRGBA32(255, 0, 0, 255), Vector2f(0, 0)},
        {Vector3f(10, -1, -10), ColorRGBA32(0, 0, 255, 255), Vector2f(1, 1)},
        {Vector3f(10, 1, -10), ColorRGBA32(0, 0, 255, 255), Vector2f(1, 0)},
    };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i].position, b.vertices[static_cast<size_t>(i)].position) << i;
        EXPECT_EQ(expected[i].color, b.vertices[static_cast<size_t>(i)].color) << i;
        EXPECT_EQ(expected[i].uv, b.vertices[static_cast<size_t>(i)].uv) << i;
    }
}

TEST(CameraFacingStrip, WidthsAndColoursRunAlongTheLine)
{
    const Built b = Build({Vector3f(0, 0, -10), Vector3f(10, 0, -10), Vector3f(20, 0, -10)}, 2, 0);
    // Halfway from width 2 to 0 the width is 1, so the upper vertex of the middle point sits at
    // 0.5.
    EXPECT_FLOAT_EQ(0.5F, b.vertices[3].position.y);
    EXPECT_EQ(b.vertices[4].position, b.vertices[5].position); // no width at the end
    // Red falls and blue rises through 127.5 here, and both are expected as 128, unlike the
    // gradient blends below, which round down.
    EXPECT_EQ(ColorRGBA32(128, 0, 128, 255), b.vertices[2].color);
    EXPECT_FLOAT_EQ(0.5F, b.vertices[2].uv.x);
}

TEST(CameraFacingStrip, GradientsStopOneStepShortOfTheNextKey)
{
    Gradient g;
    // The jump lies between keys 1 and 2, and the middle of three points falls at key 2, so its
    // colour shows from which side the key is approached.
    g.keys[0] = g.keys[1] = ColorRGBA32(0, 0, 0, 0);
    g.keys[2] = g.keys[3] = g.keys[4] = ColorRGBA32(255, 255, 255, 255);
    const std::vector<Vector3f> three = {Vector3f(0, 0, -10), Vector3f(1, 0, -10), Vector3f(2, 0, -10)};
    const Built b = Build(three, 1, 1, &g);
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 0), b.vertices[0].color);
    // The middle is still blended from key 1 with weight 255 of 256: 255 * 255 / 256 is 254.004,
    // floored to 254. The last point reaches 255 because keys 3 and 4 are equal.
    EXPECT_EQ(ColorRGBA32(254, 254, 254, 254), b.vertices[2].color);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), b.vertices[4].color);
    // With the jump reversed the same weight gives 255 - 254.004 = 0.996, which floors to 0, so a
    // falling channel does arrive at the key's value.
    g.keys[1] = ColorRGBA32(255, 255, 255, 255);
    g.keys[2] = ColorRGBA32(0, 0, 0, 0);
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 0), Build(three, 1, 1, &g).vertices[2].color);
    // A gradient wins over the two colours; a quarter of the way is key 0 weighted 255 toward key 1.
    EXPECT_EQ(BlendColor32(g.keys[0], g.keys[1], 255), SampleGradientFixed(g, 65535));
}

TEST(CameraFacingStrip, BlendingIsExactFloorInBothDirections)
{
    // A rising channel stops at 254, a falling one reaches 0.
    EXPECT_EQ(ColorRGBA32(254, 0, 254, 10), BlendColor32(ColorRGBA32(0, 255, 0, 10), ColorRGBA32(255, 0, 255, 10), 255));
    // Weight 0 returns the first colour unchanged, whatever the second one is.
    EXPECT_EQ(ColorRGBA32(100, 100, 100, 100), BlendColor32(ColorRGBA32(100, 100, 100, 100), ColorRGBA32(), 0));
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 0), SampleGradientFixed(Gradient(), 1u << 30)); // clamped, no read past key 4
}

TEST(CameraFacingStrip, ALineAlongTheViewHasNoWidthAndTheBoxHoldsOnlyThePoints)
{
    // Both points sit on the view axis, so there is no sideways direction to widen along and the
    // width of 4 has no effect on x and y.
    const Built along = Build({Vector3f(0, 0, -10), Vector3f(0, 0, -20)}, 4, 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(0.0F, along.vertices[static_cast<size_t>(i)].position.x);
        EXPECT_FLOAT_EQ(0.0F, along.vertices[static_cast<size_t>(i)].position.y);
    }
    const Built flat = Build({Vector3f(0, 0, 0), Vector3f(10, 0, 0)}, 4, 4);
    EXPECT_EQ(Vector3f(0, 0, 0), flat.bounds.GetMin());
    EXPECT_EQ(Vector3f(10, 0, 0), flat.bounds.GetMax());
    // A zero vector has no length to divide by; the result has to be zero rather than NaN.
    EXPECT_TRUE(NormalizeXYOrZero(0, 0).x == 0.0F && NormalizeXYOrZero(0, 0).y == 0.0F);
}

TEST(CameraFacingStrip, TheMatrixMovesTheVerticesButTheBoxHoldsTheRawPoints)
{
    std::vector<StripVertex> vertices(4);
    MinMaxAABB bounds;
    LineParameters parameters;
    parameters.outVertices = vertices.data();
    parameters.bounds = &bounds;
    // The matrix carries the points from z = 0 to z = -10, and the vertices are expected in that
    // camera space.
    parameters.worldToCamera.SetTranslate(Vector3f(0, 0, -10));
    parameters.startWidth = parameters.endWidth = 4;
    const Vector3f points[2] = {Vector3f(0, 0, 0), Vector3f(10, 0, 0)};
    BuildCameraFacingStrip(parameters, points, 2);
    EXPECT_EQ(Vector3f(0, -2, -10), vertices[0].position);
    EXPECT_EQ(Vector3f(10, 2, -10), vertices[3].position);
    // The vertices reach y = -2 and y = 2, but the box stays flat at y = 0 and z = 0: neither the
    // half width nor the matrix enters it.
    EXPECT_EQ(Vector3f(0, 0, 0), bounds.GetMin());
    EXPECT_EQ(Vector3f(10, 0, 0), bounds.GetMax());
}

TEST(CameraFacingStrip, FivePointsPutTheSecondAQuarterOfTheWayWithWeight255)
{
    Gradient g;
    g.keys[0] = ColorRGBA32(0, 0, 0, 0);
    g.keys[1] = ColorRGBA32(255, 255, 255, 255);
    g.keys[2] = g.keys[3] = g.keys[4] = ColorRGBA32(255, 255, 255, 255);
    std::vector<Vector3f> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(Vector3f(static_cast<float>(i), 0, -10));
    const Built b = Build(five, 1, 1, &g);
    // Five points match the five keys, so point 1 falls at key 1, yet it is blended from key 0
    // with weight 255 and gets 254. Its u is the plain fraction 1 / 4.
    EXPECT_EQ(BlendColor32(g.keys[0], g.keys[1], 255), b.vertices[2].color);
    EXPECT_EQ(ColorRGBA32(254, 254, 254, 254), b.vertices[2].color);
    EXPECT_FLOAT_EQ(0.25F, b.vertices[2].uv.x);
}

TEST(CameraFacingStrip, FewerThanTwoPointsWriteNothing)
{
    // The buffer starts zeroed and the point is (1, 2, 3), so a position written from it would
    // show up as non-zero.
    StripVertex untouched[2] = {};
    LineParameters parameters;
    parameters.outVertices = untouched;
    const Vector3f one(1, 2, 3);
    BuildCameraFacingStrip(parameters, &one, 1);
    EXPECT_EQ(Vector3f::zero, untouched[0].position);
}
} // namespace
