#include <gtest/gtest.h>

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Tests/Runtime/Math/MathTestUtils.h"

TEST(Intersection, RayAgainstBox)
{
    const AABB box(Vector3f::zero, Vector3f(1, 1, 1));
    struct Case
    {
        Vector3f origin, direction;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4},
        {{0, 0, 0}, {0, 0, 1}, true, -1},      // inside: negative entry distance
        {{0, 0, 5}, {0, 0, -2}, true, 4},      // the direction is normalised by the ray
        {{-5, 0, 0}, {-1, 0, 0}, false, 0},    // box behind the origin
        {{-5, 2, 0}, {1, 0, 0}, false, 0},     // parallel, outside the y slab
        {{-5, -5, 0}, {1, 1, 0}, true, 5.6568542F},
        {{-5, -7.1F, 0}, {1, 1, 0}, false, 0}, // passes beside a corner
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.origin << " dir " << c.direction);
        float distance = 123.0F;
        EXPECT_EQ(IntersectRayAABB(Ray(c.origin, c.direction), box, &distance), c.hit);
        if (c.hit)
            EXPECT_NEAR(distance, c.distance, 1e-5F);
        else
            EXPECT_EQ(distance, 123.0F); // unwritten on a miss
    }
}

TEST(Intersection, BoxesAndSpheresUseStrictTests)
{
    const AABB a(Vector3f::zero, Vector3f(1, 1, 1));
    EXPECT_TRUE(IntersectAABBAABB(a, AABB(Vector3f(1.5F, 0, 0), Vector3f(1, 1, 1))));
    EXPECT_FALSE(IntersectAABBAABB(a, AABB(Vector3f(2, 0, 0), Vector3f(1, 1, 1)))); // touching
    EXPECT_FALSE(IntersectAABBAABB(a, AABB(Vector3f(1, 3, 0), Vector3f(1, 1, 1))));

    EXPECT_TRUE(IntersectAABBSphere(a, Vector3f(2.5F, 0, 0), 2.0F));
    EXPECT_FALSE(IntersectAABBSphere(a, Vector3f(3, 0, 0), 2.0F)); // touching
    EXPECT_TRUE(IntersectAABBSphere(a, Vector3f(0, 0, 0), 0.1F));
}

TEST(Intersection, PlanesExtractedFromOrthoFaceInward)
{
    Matrix4x4f ortho;
    ortho.SetOrtho(-1, 1, -1, 1, 1, 3);
    Plane planes[kPlaneFrustumNum];
    ExtractProjectionPlanes(ortho, planes);
    struct Expected
    {
        Vector3f normal;
        float distance;
    };
    // View space looks down -z: near plane at z = -1, far at z = -3.
    const Expected expected[kPlaneFrustumNum] = {
        {{1, 0, 0}, 1}, {{-1, 0, 0}, 1}, {{0, 1, 0}, 1}, {{0, -1, 0}, 1}, {{0, 0, -1}, -1}, {{0, 0, 1}, 3},
    };
    for (int i = 0; i < kPlaneFrustumNum; ++i)
    {
        EXPECT_TRUE(Near(planes[i].normal, expected[i].normal)) << "plane " << i;
        EXPECT_NEAR(planes[i].distance, expected[i].distance, 1e-6F) << "plane " << i;
    }
    EXPECT_GT(planes[kPlaneFrustumNear].GetDistanceToPoint(Vector3f(0, 0, -2)), 0.0F);
    EXPECT_LT(planes[kPlaneFrustumNear].GetDistanceToPoint(Vector3f(0, 0, 0)), 0.0F);
}

TEST(Intersection, BoxAgainstPerspectiveFrustum)
{
    Matrix4x4f projection;
    projection.SetPerspective(90, 1, 1, 100);
    Plane planes[kPlaneFrustumNum];
    ExtractProjectionPlanes(projection, planes);
    for (const Plane& p : planes)
        EXPECT_NEAR(Magnitude(p.normal), 1.0F, 1e-5F);
    // The side planes of a 90 degree frustum are at 45 degrees.
    EXPECT_TRUE(Near(planes[kPlaneFrustumLeft].normal, Vector3f(0.70710678F, 0, -0.70710678F)));

    struct Case
    {
        AABB box;
        bool visible;
    };
    const Case cases[] = {
        {{{0, 0, -10}, {1, 1, 1}}, true},
        {{{0, 0, -1}, {1, 1, 1}}, true},      // straddles the near plane
        {{{0, 0, 0.5F}, {1, 1, 1}}, false},   // wholly between the camera and the near plane
        {{{0, 0, 5}, {1, 1, 1}}, false},      // behind the camera
        {{{0, 0, -150}, {10, 10, 10}}, false}, // beyond far
        {{{-30, 0, -10}, {1, 1, 1}}, false},  // left of the frustum
        {{{11, 0, -10}, {1.5F, 1, 1}}, true}, // crosses the right plane
        // Beyond the edge where the right and far planes meet: no point of it is inside, yet it is
        // not wholly outside either plane on its own, so the test keeps it.
        {{{103, 0, -100}, {2, 1, 2}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntersectAABBFrustum(c.box, planes), c.visible) << c.box.m_Center;
}

TEST(Intersection, RayAgainstPlaneAndSphere)
{
    Plane ground;
    ground.SetNormalAndPosition(Vector3f::yAxis, Vector3f(0, -2, 0));
    float t = 0;
    ASSERT_TRUE(IntersectRayPlane(Ray(Vector3f(0, 3, 0), Vector3f(0, -1, 0)), ground, &t));
    EXPECT_FLOAT_EQ(t, 5.0F);
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 3, 0), Vector3f(0, 1, 0)), ground, &t));
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 3, 0), Vector3f(1, 0, 0)), ground, &t));

    ASSERT_TRUE(IntersectRaySphere(Ray(Vector3f(-10, 0, 0), Vector3f::xAxis), Vector3f::zero, 2, &t));
    EXPECT_FLOAT_EQ(t, 8.0F);
    ASSERT_TRUE(IntersectRaySphere(Ray(Vector3f::zero, Vector3f::xAxis), Vector3f::zero, 2, &t));
    EXPECT_FLOAT_EQ(t, 2.0F); // from inside: the exit
    EXPECT_FALSE(IntersectRaySphere(Ray(Vector3f(10, 0, 0), Vector3f::xAxis), Vector3f::zero, 2, &t));
}
