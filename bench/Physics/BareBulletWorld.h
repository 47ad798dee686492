// The reference side of the physics benchmarks: a plain Bullet world whose bodies are built as the
// kit layer builds its actors (a compound holding one box child), with nothing of the layer between.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

struct BareBulletWorld
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies; // in the order added

    // Gravity (0, -9.81, 0), two friction directions, the solver iterations given.
    explicit BareBulletWorld(int solverIterations);
    ~BareBulletWorld();

    // A box of the half extents at the position; static for mass 0. Without sleep the body never
    // falls asleep.
    btRigidBody& AddBox(const btVector3& halfExtents, const btVector3& position, float mass, bool sleep = true);
};
