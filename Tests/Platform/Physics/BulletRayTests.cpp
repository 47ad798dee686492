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
