// A chain of 200 hinged links falling from the horizontal, its first link hinged to the world: the
// links as kit actors joined by kit revolute joints and stepped through the layer
// ("BM_HingeChain/kit"), as game objects with hinge joint components stepped by
// PhysicsManager::FixedUpdate ("BM_HingeChain/engine"), and as the same bodies and six-degree-of-
// freedom constraints (set up as the layer sets up a hinge) in a bare Bullet world
// ("BM_HingeChain/bullet"). Each iteration starts from the horizontal chain at rest and takes 50
// steps of 0.02 s (one second of the fall); sleeping is off everywhere. After the table the program
// prints the time per step of the kit and the engine next to bare Bullet's.
#include "bench/Physics/BareBulletWorld.h"
#include "bench/Physics/EnginePhysicsWorld.h"
#include "bench/Support/ReferenceReporter.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxRevoluteJoint.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
const int kLinkCount = 200;
const float kLinkLength = 0.5F;
const Vector3f kLinkHalfExtents(0.25F, 0.05F, 0.05F);
const float kHeight = 10.0F; // of the chain and its world hinge
const float kStep = 0.02F;
const int kStepsPerIteration = 50;
const int kSolverIterations = 4; // the kit's default per body

// Link i's centre; its hinge to the link before (or the world) is at its left end, about Z.
Vector3f LinkPosition(int i)
{
    return Vector3f(kLinkLength * ((float)i + 0.5F), kHeight, 0);
}

// The kit side: actors and revolute joints created straight through the layer.
struct KitWorld
{
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;
    std::vector<NxActor*> links;

    KitWorld()
    {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, nullptr);
        NxSceneDesc desc;
        desc.gravity = Vector3f(0, -9.81F, 0);
        scene = sdk->createScene(desc);
        for (int i = 0; i < kLinkCount; ++i)
        {
            NxBoxShapeDesc box;
            box.dimensions = kLinkHalfExtents;
            NxBodyDesc body;
            body.mass = 1.0F;
            body.solverIterationCount = kSolverIterations;
            body.sleepLinearVelocity = 0.0F;
            body.sleepAngularVelocity = 0.0F;
            NxActorDesc actor;
            actor.shapes.push_back(&box);
            actor.body = &body;
            actor.globalPose.t = LinkPosition(i);
            links.push_back(scene->createActor(actor));

            // Side 0 is this link, side 1 the link before or the world; the axis Z, the normal Y.
            NxRevoluteJointDesc hinge;
            hinge.actor[0] = links[i];
            hinge.actor[1] = i > 0 ? links[i - 1] : nullptr;
            hinge.localAnchor[0] = Vector3f(-kLinkHalfExtents.x, 0, 0);
            hinge.localAnchor[1] = i > 0 ? Vector3f(kLinkHalfExtents.x, 0, 0) : Vector3f(0, kHeight, 0);
            scene->createJoint(hinge);
        }
    }
    ~KitWorld() { sdk->release(); }

    void Restart()
    {
        for (int i = 0; i < kLinkCount; ++i)
        {
            NxMat34 pose;
            pose.t = LinkPosition(i);
            links[i]->setGlobalPose(pose);
            links[i]->setLinearVelocity(Vector3f(0, 0, 0));
            links[i]->setAngularVelocity(Vector3f(0, 0, 0));
        }
    }
    void Step()
    {
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    }
};

// The engine side: one game object per link with a box collider, a rigid body and a hinge joint
// whose connected body is the link before (none for the first: the world).
struct EngineWorld : EnginePhysicsWorld
{
    std::vector<Transform*> links;

    EngineWorld()
    {
        Rigidbody* before = nullptr;
        for (int i = 0; i < kLinkCount; ++i)
        {
            GameObject& link = Add("Link", LinkPosition(i));
            AddComponent<BoxCollider>(link)->SetSize(kLinkHalfExtents * 2.0F);
            Rigidbody* body = AddComponent<Rigidbody>(link);
            body->SetSolverIterationCount(kSolverIterations);
            body->SetSleepVelocity(0.0F);
            body->SetSleepAngularVelocity(0.0F);
            HingeJoint* hinge = AddComponent<HingeJoint>(link);
            hinge->SetAnchor(Vector3f(-kLinkHalfExtents.x, 0, 0));
            hinge->SetAxis(Vector3f(0, 0, 1));
            hinge->SetConnectedBody(before);
            before = body;
            links.push_back(link.GetTransformPtr());
        }
    }
    void Restart()
    {
        for (int i = 0; i < kLinkCount; ++i)
            PlaceAtRest(*links[i], LinkPosition(i));
    }
};

// The bare side: the same bodies, and each hinge as the layer builds it: a six-degree-of-freedom
// constraint from the link before (or Bullet's fixed body) to the link, both frames with X along the
// hinge axis and Y along its normal, every translation and the two other turns locked, the
// translation stops correcting 0.8 of their error per step.
struct BareWorld : BareBulletWorld
{
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> hinges;

    BareWorld() : BareBulletWorld(kSolverIterations)
    {
        // Columns: the axis (Z), the normal (Y), their cross product (-X).
        const btMatrix3x3 basis(0, 0, -1, 0, 1, 0, 1, 0, 0);
        const float angularDamping = 1.0F - std::exp(-0.05F); // the kit's default, as Bullet takes it
        const btVector3 half(kLinkHalfExtents.x, kLinkHalfExtents.y, kLinkHalfExtents.z);
        for (int i = 0; i < kLinkCount; ++i)
        {
            const Vector3f p = LinkPosition(i);
            btRigidBody& link = AddBox(half, btVector3(p.x, p.y, p.z), 1.0F, false);
            link.setDamping(0.0F, angularDamping);
            btRigidBody& before = i > 0 ? *bodies[i - 1] : btTypedConstraint::getFixedBody();
            const btTransform frameBefore(basis, i > 0 ? btVector3(half.x(), 0, 0) : btVector3(0, kHeight, 0));
            const btTransform frameLink(basis, btVector3(-half.x(), 0, 0));
            auto hinge = std::make_unique<btGeneric6DofSpring2Constraint>(before, link, frameBefore, frameLink, RO_XYZ);
            for (int axis = 0; axis < 3; ++axis)
            {
                hinge->setParam(BT_CONSTRAINT_STOP_ERP, 0.8F, axis);
                hinge->setLimit(axis, 0, 0);
            }
            hinge->setLimit(3, 1, -1); // free about the axis
            hinge->setLimit(4, 0, 0);
            hinge->setLimit(5, 0, 0);
            world.addConstraint(hinge.get(), true);
            hinges.push_back(std::move(hinge));
        }
    }
    ~BareWorld()
    {
        for (std::unique_ptr<btGeneric6DofSpring2Constraint>& hinge : hinges)
            world.removeConstraint(hinge.get());
    }
    void Restart()
    {
        for (int i = 0; i < kLinkCount; ++i)
        {
            const Vector3f p = LinkPosition(i);
            btTransform pose = btTransform::getIdentity();
            pose.setOrigin(btVector3(p.x, p.y, p.z));
            bodies[i]->setWorldTransform(pose);
            bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
            bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
};

// One iteration: back to the horizontal, then one second of steps; the chain's far end drops.
template <class World, class StepFunction>
void RunChain(benchmark::State& state, World& chain, StepFunction step)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        chain.Restart();
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerIteration; ++i)
            step();
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerIteration);
}

void BM_HingeChainKit(benchmark::State& state)
{
    KitWorld kit;
    RunChain(state, kit, [&kit] { kit.Step(); });
    state.counters["joints"] = (double)kit.scene->getNbJoints();
    state.counters["end y"] = kit.links.back()->getGlobalPose().t.y;
}

void BM_HingeChainEngine(benchmark::State& state)
{
    EngineWorld engine;
    RunChain(state, engine, [&engine] { engine.manager->FixedUpdate(); });
    state.counters["joints"] = (double)GetPhysicsScene()->getNbJoints();
    state.counters["end y"] = engine.links.back()->GetPosition().y;
}

void BM_HingeChainBullet(benchmark::State& state)
{
    BareWorld bare;
    RunChain(state, bare, [&bare] { bare.world.stepSimulation(kStep, 0, kStep); });
    state.counters["joints"] = (double)bare.world.getNumConstraints();
    state.counters["end y"] = bare.bodies.back()->getWorldTransform().getOrigin().y();
}
} // namespace

BENCHMARK(BM_HingeChainKit)->Name("BM_HingeChain/kit")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HingeChainEngine)->Name("BM_HingeChain/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HingeChainBullet)->Name("BM_HingeChain/bullet")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("200-link hinge chain, kit layer", "BM_HingeChain/kit", "BM_HingeChain/bullet",
                         ReferenceReporter::kPerItem, "step");
        reporter.Compare("200-link hinge chain, engine components", "BM_HingeChain/engine", "BM_HingeChain/bullet",
                         ReferenceReporter::kPerItem, "step");
    });
}
