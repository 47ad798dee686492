// Rays on the kit's primitives: boxes (flat ones too), spheres and capsules are met exactly, by the
// scene's queries and by the shape's own ray, so two shapes a hundredth of a unit apart along a ray
// keep their order.
#include "Tests/Platform/Physics/BulletKitFixture.h"

#include <cmath>

namespace
{
const NxU32 kAllGroups = 0xFFFFFFFFu;

class BulletRayTest : public BulletKitTest
{
protected:
    NxActor* MakeCapsule(const Vector3f& p, float radius, float height)
    {
        NxCapsuleShapeDesc capsule;
        capsule.radius = radius;
        capsule.height = height;
        return MakeActor(capsule, p, false, 0);
    }
};

struct CountingReport : NxUserRaycastReport
{
    bool onHit(const NxRaycastHit&) override
    {
        ++hits;
        return true;
    }
    int hits = 0;
};
} // namespace

TEST_F(BulletRayTest, PrimitivesAreMetWhereTheyAreWithTheirFaceNormal)
{
    NxActor* box = MakeBox(Vector3f(0, 0, 0), Vector3f(1, 2, 3), false);
    NxActor* flat = MakeBox(Vector3f(20, 0, 0), Vector3f(1, 1, 0), false);
    NxActor* sphere = MakeSphere(Vector3f(40, 0, 0), 2, false);
    NxActor* capsule = MakeCapsule(Vector3f(60, 0, 0), 1, 4); // end spheres at y = -2 and 2
    NxActor* turned = MakeBox(Vector3f(80, 0, 0), Vector3f(1, 1, 1), false);
    turned->setGlobalPose(NxMat34::FromQuat(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.7853982F), Vector3f(80, 0, 0)));
    struct Case
    {
        const char* what;
        NxActor* actor;
        Vector3f origin, direction;
        float maxDist;
        bool hits;
        float distance;
        Vector3f normal;
    };
    const Case cases[] = {
        {"box face", box, {0, 0, -10}, {0, 0, 1}, 100, true, 7, {0, 0, -1}},
        {"box side, off centre", box, {-10, 1.5F, 2.5F}, {1, 0, 0}, 100, true, 9, {-1, 0, 0}},
        {"box, just past its edge", box, {1.01F, 0, -10}, {0, 0, 1}, 100, false, 0, {}},
        {"box, beyond the ray's reach", box, {0, 0, -10}, {0, 0, 1}, 6.9F, false, 0, {}},
        {"box, a ray from inside", box, {0, 0, 0.5F}, {0, 0, 1}, 100, false, 0, {}},
        {"box, a ray going away", box, {0, 0, 10}, {0, 0, 1}, 100, false, 0, {}},
        {"box, a long direction counts in its own lengths", box, {0, 0, -10}, {0, 0, 2}, 100, true, 3.5F, {0, 0, -1}},
        {"flat box from the front", flat, {20.5F, 0.5F, -5}, {0, 0, 1}, 100, true, 5, {0, 0, -1}},
        {"flat box from the back", flat, {19.5F, -0.5F, 5}, {0, 0, -1}, 100, true, 5, {0, 0, 1}},
        {"flat box, along its plane", flat, {15, 0, 0.001F}, {1, 0, 0}, 20, false, 0, {}},
        {"sphere", sphere, {40, 10, 0}, {0, -1, 0}, 100, true, 8, {0, 1, 0}},
        {"sphere, grazed off centre", sphere, {41.2F, 0, -10}, {0, 0, 1}, 100, true, 10 - 1.6F, {0.6F, 0, -0.8F}},
        {"sphere, from inside", sphere, {40.5F, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"capsule side", capsule, {60, 1, -10}, {0, 0, 1}, 100, true, 9, {0, 0, -1}},
        {"capsule top", capsule, {60, 10, 0}, {0, -1, 0}, 100, true, 7, {0, 1, 0}},
        {"capsule end sphere, from the side", capsule, {60, 2.6F, -10}, {0, 0, 1}, 100, true, 10 - 0.8F, {0, 0.6F, -0.8F}},
        {"capsule, past its top", capsule, {60, 3.01F, -10}, {0, 0, 1}, 100, false, 0, {}},
        {"capsule, from inside", capsule, {60, 2.5F, 0}, {0, 1, 0}, 100, false, 0, {}},
        {"turned box, beside its front edge", turned, {80.3F, 0, -10}, {0, 0, 1}, 100, true, 10.3F - std::sqrt(2.0F), {0.7071068F, 0, -0.7071068F}},
    };
    for (const Case& c : cases)
    {
        NxRay ray{c.origin, c.direction};
        NxRaycastHit hit;
        NxShape* scene = m_Scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, kAllGroups, c.maxDist);
        EXPECT_EQ(c.hits ? c.actor->getShapes()[0] : nullptr, scene) << c.what;
        if (c.hits && scene != nullptr)
        {
            EXPECT_NEAR(c.distance, hit.distance, 1e-4F) << c.what;
            EXPECT_NEAR(0.0F, Magnitude(hit.worldImpact - (c.origin + c.direction * c.distance)), 1e-4F) << c.what;
            EXPECT_NEAR(0.0F, Magnitude(hit.worldNormal - c.normal), 1e-4F) << c.what;
        }
        NxRaycastHit own;
        EXPECT_EQ(c.hits, c.actor->getShapes()[0]->raycast(ray, c.maxDist, own)) << c.what << ": the shape's own ray";
        if (c.hits)
        {
            EXPECT_NEAR(c.distance, own.distance, 1e-4F) << c.what << ": the shape's own ray";
        }
        CountingReport all;
        EXPECT_EQ(c.hits ? 1u : 0u, m_Scene->raycastAllShapes(ray, all, NX_ALL_SHAPES, kAllGroups, c.maxDist)) << c.what;
        EXPECT_EQ(c.hits, m_Scene->raycastAnyShape(ray, NX_ALL_SHAPES, kAllGroups, c.maxDist)) << c.what;
    }
}

// A flat button a hundredth of a unit in front of a thin panel, as a list's items lie before the
// list's own box: every ray over the button meets the button first, at its exact distance, however
// far the world reaches.
TEST_F(BulletRayTest, AFlatBoxJustInFrontOfAnotherIsAlwaysTheNearer)
{
    for (float far : {0.0F, 3000.0F})
    {
        TearDown();
        SetUp();
        NxActor* button = MakeBox(Vector3f(0, 0, -0.4F), Vector3f(1, 0.5F, 0), false);
        MakeBox(Vector3f(0, 0, -0.39F), Vector3f(5, 5, 0.0005F), false);
        if (far > 0.0F)
            MakeBox(Vector3f(far, 0, 0), Vector3f(1, 1, 1), false);
        int wrong = 0;
        float worst = 0.0F;
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 20; ++j)
            {
                NxRay ray{Vector3f(-0.99F + 1.98F * (float)i / 40, -0.49F + 0.98F * (float)j / 20, -10), Vector3f(0, 0, 1)};
                NxRaycastHit hit;
                NxShape* met = m_Scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, kAllGroups, 1e30F);
                if (met != button->getShapes()[0])
                    ++wrong;
                else
                    worst = std::max(worst, std::fabs(hit.distance - 9.6F));
            }
        EXPECT_EQ(0, wrong) << "rays over the button that met the panel first (world reach " << far << ")";
        EXPECT_LT(worst, 1e-5F) << far;
        NxRay beside{Vector3f(3, 0, -10), Vector3f(0, 0, 1)};
        NxRaycastHit hit;
        EXPECT_NE(nullptr, m_Scene->raycastClosestShape(beside, NX_ALL_SHAPES, hit, kAllGroups, 1e30F));
        EXPECT_NEAR(9.61F - 0.0005F, hit.distance, 1e-5F) << "beside the button the panel is met";
    }
}

// Rays for walls through a crowd of bodies: the wall is met wherever it is moved, resized or
// regrouped to, and a body is met as soon as it has a shape in the ray's groups (and no longer once
// it has none or is released). Each ray is asked closest, any and all.
TEST_F(BulletRayTest, RaysIntoGroupsOfStaticActorsFollowThemAndMeetBodiesGivenThoseGroups)
{
    const NxU16 kWall = 19, kCrowd = 8;
    NxActor* wall = MakeBox(Vector3f(0, 0, 10), Vector3f(1, 1, 1), false, 0, kWall);
    NxShape& wallShape = *wall->getShapes()[0];
    std::vector<NxActor*> crowd;
    for (int i = 0; i < 30; ++i)
    {
        crowd.push_back(MakeBox(Vector3f((float)(i % 3) - 1.0F, 0, 2.0F + 0.2F * (float)i), Vector3f(0.4F, 0.4F, 0.05F),
                                true, 0, kCrowd));
        crowd.back()->raiseBodyFlag(NX_BF_KINEMATIC);
    }
    NxActor* body = crowd[4]; // on the ray, its front at z = 2.75
    auto Placed = [wall](const Vector3f& p) {
        NxMat34 pose = wall->getGlobalPose();
        pose.t = p;
        return pose;
    };
    struct Ray
    {
        Vector3f origin;
        NxU32 types, groups;
    };
    // What a ray along +z meets first: the shape and its distance (null: nothing).
    auto meet = [&](const Ray& r, const char* when) {
        NxRay ray{r.origin, Vector3f(0, 0, 1)};
        NxRaycastHit hit;
        NxShape* closest = m_Scene->raycastClosestShape(ray, (NxShapesType)r.types, hit, r.groups, 100);
        CountingReport all;
        const NxU32 count = m_Scene->raycastAllShapes(ray, all, (NxShapesType)r.types, r.groups, 100);
        EXPECT_EQ(closest != nullptr, m_Scene->raycastAnyShape(ray, (NxShapesType)r.types, r.groups, 100)) << when;
        EXPECT_EQ(closest != nullptr, count > 0) << when;
        return std::make_pair(closest, closest != nullptr ? hit.distance : -1.0F);
    };
    const Ray walls{Vector3f(0, 0, 0), NX_ALL_SHAPES, 1u << kWall};
    EXPECT_EQ(std::make_pair(&wallShape, 9.0F), meet(walls, "the wall behind the crowd"));

    // Moved clear of the box it had: only a ray where it now stands meets it.
    wall->setGlobalPose(Placed(Vector3f(50, 0, 20)));
    EXPECT_EQ(nullptr, meet(walls, "where the wall stood").first);
    const Ray moved{Vector3f(50, 0, 0), NX_ALL_SHAPES, 1u << kWall};
    EXPECT_EQ(std::make_pair(&wallShape, 19.0F), meet(moved, "the moved wall"));
    wallShape.isBox()->setDimensions(Vector3f(4, 4, 4));
    EXPECT_EQ(std::make_pair(&wallShape, 16.0F), meet(moved, "the grown wall"));
    const Ray beside{Vector3f(53, 0, 0), NX_ALL_SHAPES, 1u << kWall};
    EXPECT_EQ(std::make_pair(&wallShape, 16.0F), meet(beside, "the grown wall, beside its old box"));
    wallShape.setGroup(3);
    EXPECT_EQ(nullptr, meet(moved, "the wall of another group").first);
    EXPECT_EQ(&wallShape, meet({Vector3f(50, 0, 0), NX_ALL_SHAPES, 1u << 3}, "the wall in its new group").first);
    wallShape.setGroup(kWall);
    wall->setGlobalPose(Placed(Vector3f(0, 0, 10)));
    EXPECT_EQ(std::make_pair(&wallShape, 6.0F), meet(walls, "the wall back in place"));

    // A body with a shape in the wall's group stands in front of it, for rays that take bodies.
    body->getShapes()[0]->setGroup(kWall);
    const auto front = meet(walls, "a body in the wall's group");
    EXPECT_EQ(body->getShapes()[0], front.first);
    EXPECT_NEAR(2.75F, front.second, 1e-4F);
    EXPECT_EQ(&wallShape, meet({Vector3f(0, 0, 0), NX_STATIC_SHAPES, 1u << kWall}, "static shapes only").first);
    EXPECT_EQ(body->getShapes()[0], meet({Vector3f(0, 0, 0), NX_DYNAMIC_SHAPES, 1u << kWall}, "bodies only").first);
    body->getShapes()[0]->setFlag(NX_SF_DISABLE_RAYCASTING, true);
    EXPECT_EQ(&wallShape, meet(walls, "the body's shape no longer raycastable").first);
    body->getShapes()[0]->setFlag(NX_SF_DISABLE_RAYCASTING, false);
    EXPECT_EQ(body->getShapes()[0], meet(walls, "the body's shape raycastable again").first);
    m_Scene->releaseActor(*body);
    EXPECT_EQ(&wallShape, meet(walls, "the body released").first);
    NxBoxShapeDesc extra;
    extra.dimensions = Vector3f(0.4F, 0.4F, 0.05F);
    extra.group = kWall;
    NxShape* added = crowd[7]->createShape(extra); // on the ray at z = 3.4
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(added, meet(walls, "a shape of the wall's group added to a body").first);
    crowd[7]->releaseShape(*added);
    EXPECT_EQ(&wallShape, meet(walls, "the added shape released").first);

    m_Scene->releaseActor(*wall);
    EXPECT_EQ(nullptr, meet(walls, "the wall released").first);
    EXPECT_TRUE(m_Output.errors.empty()) << m_Output.errors.front();
}
