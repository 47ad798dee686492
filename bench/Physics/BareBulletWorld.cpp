// The plain Bullet world of the physics benchmarks.
#include "bench/Physics/BareBulletWorld.h"

// Builds a Bullet world that owns its shapes and bodies: AddBox wraps each box in a compound and
// registers its body, and the destructor unregisters them all.
BareBulletWorld::BareBulletWorld(int solverIterations)
{
    world.setGravity(btVector3(0, -9.81F, 0));
    world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    world.getSolverInfo().m_numIterations = solverIterations;
}

BareBulletWorld::~BareBulletWorld()
{
    // Members are destroyed in reverse order, bodies before the world, so the world must let go of
    // them first.
    for (std::unique_ptr<btRigidBody>& body : bodies)
        world.removeRigidBody(body.get());
}

btRigidBody& BareBulletWorld::AddBox(const btVector3& halfExtents, const btVector3& position, float mass, bool sleep)
{
    auto box = std::make_unique<btBoxShape>(halfExtents);
    auto compound = std::make_unique<btCompoundShape>(true, 1);
    compound->addChildShape(btTransform::getIdentity(), box.get());
    btVector3 inertia(0, 0, 0);
    // Mass 0 means static in Bullet, so the inertia stays zero.
    if (mass > 0.0F)
        compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform.setOrigin(position);
    info.m_friction = 0.5F;
    auto body = std::make_unique<btRigidBody>(info);
    if (!sleep)
        body->setSleepingThresholds(0.0F, 0.0F);
    world.addRigidBody(body.get());
    bodies.push_back(std::move(body));
    // The compound keeps only a raw pointer to its box, so both are stored here.
    shapes.push_back(std::move(box));
    shapes.push_back(std::move(compound));
    return *bodies.back();
}
