/*
 * Checks axis-aligned boxes in two forms: minimum and maximum corners, and centre with half-size
 * extent. The first test grows boxes from empty and converts between the forms. The second carries
 * a box through a pose, a matrix and the inverse pose, using Near where rotation brings in
 * rounding. The last measures squared distance and containment.
 */
#include <gtest/gtest.h>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Runtime/Math/MathTestUtils.h"

TEST(MinMaxAABB, EmptyEncapsulateAndConversion)
{
    MinMaxAABB box;
    EXPECT_FALSE(box.IsNonEmpty());
    // Inverted infinite corners let the first point become both corners without a special case.
    EXPECT_EQ(box.m_Min, Vector3f::infinityVec);
    EXPECT_EQ(box.m_Max, -Vector3f::infinityVec);

    // A NaN point is ignored (PerAxisMin / PerAxisMax keep the current corner).
    box.Encapsulate(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    EXPECT_EQ(box.m_Min.x, Vector3f::infinity);

    box.MakeEmpty();
    box.Encapsulate(Vector3f(1, 2, 3));
    EXPECT_TRUE(box.IsNonEmpty());
    EXPECT_EQ(box.m_Min, Vector3f(1, 2, 3));
    EXPECT_EQ(box.m_Max, Vector3f(1, 2, 3));

    box.Encapsulate(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
    EXPECT_EQ(box.m_Min, Vector3f(-1, -1, -1));
    EXPECT_EQ(box.m_Max, Vector3f(1, 2, 3));

    AABB aabb(box);
    // Half the sum and half the difference of the corners: on y, (-1 + 2) / 2 = 0.5 and (2 + 1) /
    // 2 = 1.5.
    EXPECT_EQ(aabb.m_Center, Vector3f(0, 0.5F, 1));
    EXPECT_EQ(aabb.m_Extent, Vector3f(1, 1.5F, 2));

    // Only one corner at its empty value on every axis counts as empty.
    MinMaxAABB half;
    half.m_Min = Vector3f(0, 0, 0);
    EXPECT_FALSE(half.IsNonEmpty());
    half.m_Max = Vector3f(1, -Vector3f::infinity, -Vector3f::infinity);
    EXPECT_TRUE(half.IsNonEmpty());

    AABB grown(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    grown.Encapsulate(Vector3f(3, 0, 0));
    EXPECT_EQ(grown.GetMin(), Vector3f(-1, -1, -1));
    EXPECT_EQ(grown.GetMax(), Vector3f(3, 1, 1));
}

TEST(AABB, TransformVariants)
{
    const AABB local(Vector3f(1, 0, 0), Vector3f(1, 2, 3));
    const Quaternionf quarterZ = AxisAngleDegrees(Vector3f::zAxis, 90);
    const Vector3f position(0, 0, 5);

    AABB byPose;
    TransformAABB(local, position, quarterZ, byPose);
    // The quarter turn takes the centre (1,0,0) to (0,1,0) before the position is added, and swaps
    // the x and y extents.
    EXPECT_TRUE(Near(byPose.m_Center, Vector3f(0, 1, 5)));
    EXPECT_TRUE(Near(byPose.m_Extent, Vector3f(2, 1, 3)));

    Matrix4x4f m;
    m.SetTRS(position, quarterZ, Vector3f(2, 2, 2));
    AABB byMatrix;
    TransformAABB(local, m, byMatrix);
    // Scale applies before the turn and the translation, so z stays 5 while the extent doubles.
    EXPECT_TRUE(Near(byMatrix.m_Center, Vector3f(0, 2, 5)));
    EXPECT_TRUE(Near(byMatrix.m_Extent, Vector3f(4, 2, 6)));
    EXPECT_TRUE(Near(TransformBox(local, m).m_Extent, byMatrix.m_Extent));

    // A mirrored axis does not shrink the box.
    Matrix4x4f mirror;
    mirror.SetScale(Vector3f(-1, 1, 1));
    AABB mirrored;
    TransformAABB(local, mirror, mirrored);
    EXPECT_EQ(mirrored.m_Center, Vector3f(-1, 0, 0));
    EXPECT_EQ(mirrored.m_Extent, Vector3f(1, 2, 3));

    // A 45 degree turn grows the extent to the rotated corners' reach.
    AABB turned;
    TransformAABB(AABB(Vector3f::zero, Vector3f(1, 1, 1)), Vector3f::zero, AxisAngleDegrees(Vector3f::yAxis, 45),
                  turned);
    // cos 45 + sin 45 = 1.4142 on x and z; y is the axis of the turn.
    EXPECT_TRUE(Near(turned.m_Extent, Vector3f(1.4142135F, 1, 1.4142135F)));

    AABB back;
    // The round trip is exact only for quarter turns; at other angles each way would enlarge the
    // box.
    InverseTransformAABB(byPose, position, quarterZ, back);
    EXPECT_TRUE(Near(back.m_Center, local.m_Center));
    EXPECT_TRUE(Near(back.m_Extent, local.m_Extent));
}

TEST(AABB, SquaredDistanceAndContainment)
{
    const AABB box(Vector3f::zero, Vector3f(1, 1, 1));
    struct Case
    {
        Vector3f point;
        float sqrDistance;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0}, {{1, 1, 1}, 0}, {{4, 0, 0}, 9}, {{2, 2, 2}, 3}, {{-3, 0.5F, 0}, 4}, {{0, -1.5F, 3}, 4.25F},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(CalculateSqrDistance(c.point, box), c.sqrDistance) << c.point;
        EXPECT_FLOAT_EQ(CalculateSqrDistance(c.point, MinMaxAABB(box)), c.sqrDistance) << c.point;
    }
    EXPECT_TRUE(box.IsInside(Vector3f(1, -1, 0))); // closed
    EXPECT_FALSE(box.IsInside(Vector3f(1.001F, 0, 0)));
    // Comparisons with NaN are false, so containment must reject points that lie outside rather
    // than accept points within range.
    EXPECT_TRUE(box.IsInside(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0)));
}
