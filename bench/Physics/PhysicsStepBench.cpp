// The fixed physics step: 1,000 box bodies falling onto a static floor, stepped by
// PhysicsManager::FixedUpdate (simulate, the write-back of every awake body's pose into its
// transform, the report delivery) as "BM_FallingBoxes/engine", next to a bare Bullet world holding
// the same bodies and stepped the same 0.02 s steps as "BM_FallingBoxes/bullet". Each run starts
// from the boxes at their drop height and takes 50 steps (one second) per iteration; after the
// table the program prints the time per step of each side and their ratio.
#include "bench/Physics/BareBulletWorld.h"
#include "bench/Physics/EnginePhysicsWorld.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <memory>
#include <vector>

namespace
{
const int kBoxCount = 1000;
const int kRowLength = 40; // 25 rows
const float kSpacing = 1.25F;
const float kDropHeight = 3.0F;
const float kStep = 0.02F;
const int kStepsPerIteration = 50;

Vector3f BoxPosition(int i)
{
    return Vector3f((float)(i % kRowLength) * kSpacing, kDropHeight, (float)(i / kRowLength) * kSpacing);
}

// The engine side: a floor game object with a box collider, and one game object per box with a
// box collider and a rigid body.
struct EngineWorld : EnginePhysicsWorld
{
    std::vector<Transform*> boxes;

    EngineWorld()
    {
        GameObject& floor = Add("Floor", Vector3f(24, -0.5F, 15));
        floor.GetTransformPtr()->SetLocalScale(Vector3f(60, 1, 60));
        AddComponent<BoxCollider>(floor);
        for (int i = 0; i < kBoxCount; ++i)
        {
            GameObject& box = Add("Box", BoxPosition(i));
            AddComponent<BoxCollider>(box);
            AddComponent<Rigidbody>(box);
            boxes.push_back(box.GetTransformPtr());
        }
    }
    // Back to the drop height, at rest.
    void Restart()
    {
        for (int i = 0; i < kBoxCount; ++i)
            PlaceAtRest(*boxes[i], BoxPosition(i));
    }
};

// The same bodies in a plain Bullet world.
struct BareWorld : BareBulletWorld
{
    BareWorld() : BareBulletWorld(6)
    {
        AddBox(btVector3(30, 0.5F, 30), btVector3(24, -0.5F, 15), 0.0F);
        for (int i = 0; i < kBoxCount; ++i)
        {
            const Vector3f p = BoxPosition(i);
            AddBox(btVector3(0.5F, 0.5F, 0.5F), btVector3(p.x, p.y, p.z), 1.0F);
        }
    }
    void Restart()
    {
        for (int i = 0; i < kBoxCount; ++i)
        {
            btRigidBody& body = *bodies[i + 1];
            const Vector3f p = BoxPosition(i);
            btTransform pose = btTransform::getIdentity();
            pose.setOrigin(btVector3(p.x, p.y, p.z));
            body.setWorldTransform(pose);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.activate(true);
        }
    }
};

void BM_FallingBoxesEngine(benchmark::State& state)
{
    EngineWorld engine;
    for (auto _ : state)
    {
        state.PauseTiming();
        engine.Restart();
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerIteration; ++step)
            engine.manager->FixedUpdate();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerIteration);
}

void BM_FallingBoxesBullet(benchmark::State& state)
{
    BareWorld bare;
    for (auto _ : state)
    {
        state.PauseTiming();
        bare.Restart();
        state.ResumeTiming();
        for (int step = 0; step < kStepsPerIteration; ++step)
            bare.world.stepSimulation(kStep, 0, kStep);
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerIteration);
}
} // namespace

BENCHMARK(BM_FallingBoxesEngine)->Name("BM_FallingBoxes/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FallingBoxesBullet)->Name("BM_FallingBoxes/bullet")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("1,000 falling boxes, one fixed step", "BM_FallingBoxes/engine", "BM_FallingBoxes/bullet",
                         ReferenceReporter::kPerItem, "step");
    });
}
