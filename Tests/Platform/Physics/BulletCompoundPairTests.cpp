// Pairs of one-shape compounds taken by their own algorithm: two worlds built alike, one with
// Bullet's general compound-against-compound algorithm and one with the engine's, step bit for bit
// alike, with the same manifolds in the same order, while a pile of tumbling bodies meets, parts
// and has a compound's shapes changed under it.
#include "BulletRandomPose.h"

#include "Platform/Physics/BulletCompoundPair.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A world of a floor (one shape), four walls (one compound of four), thirty tumbling one-shape
// bodies and three two-shape bodies, all from the same seed.
struct Pile
{
    // The flag decides only which algorithm serves compound pairs. Everything after that branch
    // must run alike for both piles, or the comparison would show a difference of scenes and not
    // of algorithms.
    explicit Pile(bool ownPairs)
    {
        dispatcher = std::make_unique<btCollisionDispatcher>(&configuration);
        if (ownPairs)
        {
            // The engine's factory is given Bullet's own compound factory, fetched from the
            // configuration. The dispatcher keeps only a raw pointer to the registered factory, so
            // the pile holds it as a member. Registration comes before the first step, because a
            // pair keeps the algorithm it was first given.
            own = std::make_unique<BulletCompoundPairCreateFunc>(
                configuration.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE));
            dispatcher->registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE, own.get());
        }
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &configuration);
        world->setGravity(btVector3(0, -9.81F, 0));

        // A fixed seed gives both piles the same draws, as long as the draws below keep their
        // number and order.
        std::mt19937 random(4126);
        std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
        // Mass 0 makes a static body. The box is 0.5 in half height and centred at y = -0.5, so
        // the floor's top lies at y = 0.
        Add(0, {{Shape(new btBoxShape(btVector3(3, 0.5F, 3))), btTransform::getIdentity()}},
            btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5F, 0)));
        std::vector<std::pair<btCollisionShape*, btTransform>> walls;
        for (int side = 0; side < 4; ++side)
        {
            // Sides 0 and 1 stand at x = 3 and -3, sides 2 and 3 at z = 3 and -3. The wall is thin
            // along whichever axis is not zero: side 0 spans x from 2.7 to 3.3.
            const float x = side == 0 ? 3 : side == 1 ? -3 : 0, z = side == 2 ? 3 : side == 3 ? -3 : 0;
            const btVector3 half = x != 0 ? btVector3(0.3F, 2, 3) : btVector3(3, 2, 0.3F);
            walls.push_back({Shape(new btBoxShape(half)), btTransform(btQuaternion::getIdentity(), btVector3(x, 2, z))});
        }
        Add(0, walls, btTransform::getIdentity());
        // Floor and walls are bodies 0 and 1, so the body made here at i has index i + 2: 2 to 31
        // have one shape, 32 to 34 have two.
        for (int i = 0; i < 33; ++i)
        {
            std::vector<std::pair<btCollisionShape*, btTransform>> children;
            for (int child = 0; child < (i < 30 ? 1 : 2); ++child)
            {
                const int kind = static_cast<int>(random() % 3);
                btCollisionShape* shape = kind == 0   ? Shape(new btSphereShape(0.3F))
                                          : kind == 1 ? Shape(new btBoxShape(btVector3(0.3F, 0.2F, 0.4F)))
                                                      : Shape(new btCapsuleShape(0.2F, 0.6F));
                children.push_back({shape, RandomBulletPose(random, 0.3F)});
            }
            btTransform pose = RandomBulletPose(random, 2.0F);
            // Start heights climb by 0.6 a body, from about 1.5 to about 20.7, so bodies reach the
            // pile one after another and new pairs keep forming.
            pose.getOrigin().setY(1.5F + 0.6F * static_cast<float>(i) + unit(random) * 0.2F);
            Add(1, children, pose);
        }
    }

    ~Pile()
    {
        // The bodies member is destroyed before the world, so the world has to let go of them
        // while both still exist.
        for (const std::unique_ptr<btRigidBody>& body : bodies)
            world->removeRigidBody(body.get());
    }

    // Takes ownership of the shape for the pile's whole life. A compound does not own its
    // children, so a shape removed from one stays valid here.
    btCollisionShape* Shape(btCollisionShape* shape)
    {
        shapes.emplace_back(shape);
        return shape;
    }

    void Add(float mass, const std::vector<std::pair<btCollisionShape*, btTransform>>& children, const btTransform& pose)
    {
        compounds.push_back(std::make_unique<btCompoundShape>(true, static_cast<int>(children.size())));
        for (const auto& [shape, local] : children)
            compounds.back()->addChildShape(local, shape);
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            compounds.back()->calculateLocalInertia(mass, inertia);
        // With no motion state, the body takes its first pose from m_startWorldTransform.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compounds.back().get(), inertia);
        info.m_startWorldTransform = pose;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        // The index in bodies names the same body in both piles, where pointers would differ.
        bodies.back()->setUserIndex(static_cast<int>(bodies.size()) - 1);
        world->addRigidBody(bodies.back().get());
    }

    // Members are destroyed from the last to the first: bodies, compounds and shapes go before the
    // world, and the world before the solver, broadphase, dispatcher and configuration it was
    // built on.
    btDefaultCollisionConfiguration configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<BulletCompoundPairCreateFunc> own;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Stricter than ==: 0.0 and -0.0 count as different, and a vector's unused fourth component is
// compared too.
template <typename T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Where the two worlds first differ, or empty.
std::string Difference(const Pile& general, const Pile& own)
{
    std::ostringstream out;
    for (size_t i = 0; i < general.bodies.size(); ++i)
        if (!SameBits(general.bodies[i]->getWorldTransform(), own.bodies[i]->getWorldTransform()) ||
            !SameBits(general.bodies[i]->getLinearVelocity(), own.bodies[i]->getLinearVelocity()))
        {
            out << "body " << i << " moved otherwise";
            return out.str();
        }
    // Counts are compared first, so index m below is valid in both dispatchers.
    const int manifolds = general.dispatcher->getNumManifolds();
    if (own.dispatcher->getNumManifolds() != manifolds)
    {
        out << own.dispatcher->getNumManifolds() << " manifolds, not " << manifolds;
        return out.str();
    }
    // Manifolds are matched by index, not searched for, so a different order counts as a
    // difference. The sequential solver's result depends on that order.
    for (int m = 0; m < manifolds; ++m)
    {
        const btPersistentManifold* a = general.dispatcher->getManifoldByIndexInternal(m);
        const btPersistentManifold* b = own.dispatcher->getManifoldByIndexInternal(m);
        if (a->getBody0()->getUserIndex() != b->getBody0()->getUserIndex() ||
            a->getBody1()->getUserIndex() != b->getBody1()->getUserIndex() || a->getNumContacts() != b->getNumContacts())
        {
            out << "manifold " << m << " is another pair's or holds " << b->getNumContacts() << " points, not "
                << a->getNumContacts();
            return out.str();
        }
        for (int p = 0; p < a->getNumContacts(); ++p)
            if (!SameBits(a->getContactPoint(p).m_positionWorldOnB, b->getContactPoint(p).m_positionWorldOnB) ||
                !SameBits(a->getContactPoint(p).m_distance1, b->getContactPoint(p).m_distance1))
            {
                out << "manifold " << m << " point " << p << " lies elsewhere";
                return out.str();
            }
    }
    return {};
}

enum class Change
{
    kAddShape,
    kRemoveShape,
    kReplaceShape
};

// A second shape added to the body's compound or taken away again, or its one shape replaced by
// another kind: the pairs it is in see it from the compound's revision.
void ChangeShapes(Pile& pile, int body, Change change)
{
    btCompoundShape& compound = *pile.compounds[static_cast<size_t>(body)];
    const btTransform aside(btQuaternion::getIdentity(), btVector3(0.3F, 0, 0));
    // Index 1 exists only after an earlier kAddShape, so the removal must follow an addition.
    if (change == Change::kAddShape)
        compound.addChildShape(aside, pile.Shape(new btSphereShape(0.25F)));
    else if (change == Change::kRemoveShape)
        compound.removeChildShapeByIndex(1);
    else
    {
        // The kind is read before the removal, while child 0 still exists. The count ends at one
        // again, so it alone does not betray the change. A capsule becomes a sphere at the first
        // replacement and a box at the second.
        const bool sphere = compound.getChildShape(0)->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        compound.removeChildShapeByIndex(0);
        compound.addChildShape(aside, sphere ? pile.Shape(new btBoxShape(btVector3(0.3F, 0.3F, 0.3F)))
                                             : pile.Shape(new btSphereShape(0.3F)));
    }
}
} // namespace

TEST(BulletCompoundPair, StepsAPileBitForBitAsTheGeneralAlgorithmWithTheSameManifolds)
{
    Pile general(false), own(true);
    // These tallies show that the scene really exercised the pairs; two piles that never touched
    // would also agree bit for bit.
    int mostManifolds = 0, ownPairs = 0;
    for (int step = 0; step < 360; ++step)
    {
        for (Pile* pile : {&general, &own})
        {
            // Body 12 has two shapes from step 120 until step 240, so its pairs leave the
            // one-shape case and come back to it while the pile is in motion.
            if (step == 120 || step == 240)
                ChangeShapes(*pile, 12, step == 120 ? Change::kAddShape : Change::kRemoveShape);
            if (step == 150 || step == 300)
                for (int body : {7, 8, 9, 10})
                    ChangeShapes(*pile, body, Change::kReplaceShape);
        }
        // The time passed equals the fixed step and one substep is allowed, so each call advances
        // exactly one step with no remainder.
        general.world->stepSimulation(1.0F / 60.0F, 1, 1.0F / 60.0F);
        own.world->stepSimulation(1.0F / 60.0F, 1, 1.0F / 60.0F);
        const std::string difference = Difference(general, own);
        // Stops at the first difference, since every later step would inherit it.
        ASSERT_TRUE(difference.empty()) << "step " << step << ": " << difference;
        mostManifolds = std::max(mostManifolds, general.dispatcher->getNumManifolds());
        if (step == 200)
        {
            // Every pair of compounds took the engine's algorithm (which hands pairs of more
            // shapes to the general one).
            const btBroadphasePairArray& pairs = own.world->getPairCache()->getOverlappingPairArray();
            for (int i = 0; i < pairs.size(); ++i)
            {
                const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
                const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
                // An overlapping pair gets its algorithm when it is first dispatched, and until
                // then there is nothing to check.
                if (pairs[i].m_algorithm == nullptr)
                    continue;
                EXPECT_EQ(dynamic_cast<btCompoundCompoundCollisionAlgorithm*>(pairs[i].m_algorithm), nullptr)
                    << "pair of bodies " << a->getUserIndex() << " and " << b->getUserIndex();
                // Adds 1 when both compounds have a single child. The casts hold because Add gives
                // every body a compound shape.
                ownPairs += static_cast<const btCompoundShape*>(a->getCollisionShape())->getNumChildShapes() == 1 &&
                            static_cast<const btCompoundShape*>(b->getCollisionShape())->getNumChildShapes() == 1;
            }
        }
    }
    // The pile touched in many places, and many of its pairs were of one shape each.
    EXPECT_GT(mostManifolds, 40);
    EXPECT_GT(ownPairs, 20);
}
