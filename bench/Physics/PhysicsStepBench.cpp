// The fixed physics step: 500 and 5,000 box bodies dropped onto a static floor, stepped by
// PhysicsManager::FixedUpdate (simulate, the write-back of every awake body's pose into its
// transform, the report delivery) as "BM_FallingBoxes/<count>/engine", next to a bare Bullet world
// holding the same bodies and stepped the same 0.02 s steps as "BM_FallingBoxes/<count>/bullet".
// Each iteration starts from the boxes at their drop height, at rest and awake:
// - "BM_FallingBoxes" takes 600 steps (12 s): the boxes fall, land, settle and fall asleep, so most
//   steps are of a sleeping world;
// - "BM_FallingBoxesAwake" takes the first 50 steps only (one second, every box awake).
// After the table the program prints the time per step of each side and their ratio.
#include "bench/Physics/BareBulletWorld.h"
#include "bench/Physics/EnginePhysicsWorld.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace
{
const float kSpacing = 1.25F;
const float kDropHeight = 3.0F;
const float kStep = 0.02F;
const float kAngularDrag = 0.05F; // a rigid body's default
const int kSettleSteps = 600;
const int kAwakeSteps = 50;

// The boxes stand in a square grid, one layer, apart from each other: each touches the floor only.
int RowLength(int count)
{
    return (int)std::ceil(std::sqrt((float)count));
}

Vector3f BoxPosition(int count, int i)
{
    const int row = RowLength(count);
    return Vector3f((float)(i % row) * kSpacing, kDropHeight, (float)(i / row) * kSpacing);
}

// The floor covers the grid with a margin: its centre and half extent on x and z.
float FloorHalfExtent(int count)
{
    return (float)RowLength(count) * kSpacing * 0.5F + 5.0F;
}

float FloorCentre(int count)
{
    return (float)(RowLength(count) - 1) * kSpacing * 0.5F;
}

// The engine side: a floor game object with a box collider, and one game object per box with a
// box collider and a rigid body.
struct EngineWorld : EnginePhysicsWorld
{
    int count;
    std::vector<Transform*> boxes;

    explicit EngineWorld(int boxCount) : count(boxCount)
    {
        const float centre = FloorCentre(count), half = FloorHalfExtent(count);
        GameObject& floor = Add("Floor", Vector3f(centre, -0.5F, centre));
        floor.GetTransformPtr()->SetLocalScale(Vector3f(half * 2.0F, 1, half * 2.0F));
        AddComponent<BoxCollider>(floor);
        for (int i = 0; i < count; ++i)
        {
            GameObject& box = Add("Box", BoxPosition(count, i));
            AddComponent<BoxCollider>(box);
            AddComponent<Rigidbody>(box);
            boxes.push_back(box.GetTransformPtr());
        }
    }
    // Back to the drop height, at rest.
    void Restart()
    {
        for (int i = 0; i < count; ++i)
            PlaceAtRest(*boxes[i], BoxPosition(count, i));
    }
    void Step() { manager->FixedUpdate(); }
    int Awake() const
    {
        int awake = 0;
        for (Transform* box : boxes)
            awake += box->QueryComponent<Rigidbody>()->IsSleeping() ? 0 : 1;
        return awake;
    }
};

// The same bodies in a plain Bullet world, set as the layer sets the engine's: its sleep
// velocities (Bullet's wake time is process-wide, so both sides share the layer's), its contact
// distance (the engine's minimum penetration), the engine's default friction and a rigid body's
// default drag (none) and angular drag (0.05, as Bullet's fraction lost per second), so that both
// worlds make the same contacts, turn alike and fall asleep alike.
struct BareWorld : BareBulletWorld
{
    int count;

    explicit BareWorld(int boxCount) : BareBulletWorld(6), count(boxCount)
    {
        const float centre = FloorCentre(count), half = FloorHalfExtent(count);
        Match(AddBox(btVector3(half, 0.5F, half), btVector3(centre, -0.5F, centre), 0.0F), false);
        for (int i = 0; i < count; ++i)
        {
            const Vector3f p = BoxPosition(count, i);
            Match(AddBox(btVector3(0.5F, 0.5F, 0.5F), btVector3(p.x, p.y, p.z), 1.0F), true);
        }
    }
    static void Match(btRigidBody& body, bool dynamic)
    {
        body.setSleepingThresholds(0.15F, 0.14F);
        body.setContactProcessingThreshold(0.01F);
        body.setFriction(0.6F);
        if (dynamic)
            body.setDamping(0.0F, 1.0F - std::exp(-kAngularDrag));
    }
    void Restart()
    {
        for (int i = 0; i < count; ++i)
        {
            btRigidBody& body = *bodies[i + 1];
            const Vector3f p = BoxPosition(count, i);
            btTransform pose = btTransform::getIdentity();
            pose.setOrigin(btVector3(p.x, p.y, p.z));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.activate(true);
        }
    }
    void Step() { world.stepSimulation(kStep, 0, kStep); }
    int Awake() const
    {
        int awake = 0;
        for (int i = 0; i < count; ++i)
            awake += bodies[i + 1]->isActive() ? 1 : 0;
        return awake;
    }
};

// steps per iteration of count boxes.
template <class World> void BM_Drop(benchmark::State& state, int count, int steps)
{
    World world(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        world.Restart();
        state.ResumeTiming();
        for (int step = 0; step < steps; ++step)
            world.Step();
    }
    state.SetItemsProcessed(state.iterations() * steps);
    // The boxes still awake after the last step: both sides should let the same number sleep.
    state.counters["awake"] = world.Awake();
}
} // namespace

int main(int argc, char** argv)
{
    for (int count : {500, 5000})
        for (const auto& [name, steps] : {std::make_pair("BM_FallingBoxes/", kSettleSteps),
                                          std::make_pair("BM_FallingBoxesAwake/", kAwakeSteps)})
        {
            const std::string prefix = name + std::to_string(count);
            benchmark::RegisterBenchmark((prefix + "/engine").c_str(), &BM_Drop<EngineWorld>, count, steps)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((prefix + "/bullet").c_str(), &BM_Drop<BareWorld>, count, steps)
                ->Unit(benchmark::kMillisecond);
        }
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        for (int count : {500, 5000})
        {
            const std::string n = std::to_string(count);
            reporter.Compare(n + " boxes falling and settling, 600 steps", "BM_FallingBoxes/" + n + "/engine",
                             "BM_FallingBoxes/" + n + "/bullet", ReferenceReporter::kPerItem, "step");
            reporter.Compare(n + " boxes, first 50 steps (all awake)", "BM_FallingBoxesAwake/" + n + "/engine",
                             "BM_FallingBoxesAwake/" + n + "/bullet", ReferenceReporter::kPerItem, "step");
        }
        reporter.Describe("BM_FallingBoxes*/bullet", "the same boxes and floor in a bare Bullet world with the engine's "
                                                     "solver iterations, sleep velocities, contact distance, friction "
                                                     "and angular drag, stepped the same 0.02 s steps");
    });
}
