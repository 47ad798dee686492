// Character moves: CharacterController::Move for 100 controllers walking among 1,000 static boxes on a
// floor ("BM_ControllerMoves/engine"), next to Bullet's convexSweepTest of a capsule of the same size
// over each of the same displacements in a bare world holding the same boxes
// ("BM_ControllerMoves/bullet"). Each round moves every character once, alternately forward and back
// along its own direction; after the table the program prints the time per move of each side and
// their ratio.
// A crowd on one point: 241 characters spawned at one place, each making one move of its own
// direction and placed back, so that every move starts inside all the others
// ("BM_ControllerCrowd/coincident"), next to the same 241 characters standing apart on a grid
// making the same moves ("BM_ControllerCrowd/apart").
#include "bench/Physics/BareBulletWorld.h"
#include "bench/Physics/EnginePhysicsWorld.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <cmath>
#include <vector>

namespace
{
const int kBoxGrid = 32;       // boxes on a 32 x 32 grid, the first 1,000 of it
const int kBoxes = 1000;
const int kCharacters = 100;   // on a 10 x 10 grid between the boxes
const float kSpacing = 3.0F;
const float kStep = 0.15F;     // metres per move

Vector3f BoxPosition(int i)
{
    return Vector3f((float)(i % kBoxGrid) * kSpacing, 0.5F, (float)(i / kBoxGrid) * kSpacing);
}

// Characters stand between four boxes, 1.08 up (feet a skin above the floor).
Vector3f CharacterPosition(int i)
{
    return Vector3f((float)(i % 10) * kSpacing + 0.5F * kSpacing, 1.08F, (float)(i / 10) * kSpacing + 0.5F * kSpacing);
}

// Each character's direction, fanned around the circle; the round's sign walks it back again.
Vector3f Displacement(int i, int round)
{
    const float angle = (float)i * 0.6283185F;
    const float sign = (round % 2 == 0) ? 1.0F : -1.0F;
    return Vector3f(std::cos(angle) * kStep * sign, -0.02F, std::sin(angle) * kStep * sign);
}

struct EngineWorld : EnginePhysicsWorld
{
    std::vector<CharacterController*> characters;

    EngineWorld()
    {
        GameObject& floor = Add("Floor", Vector3f(50, -0.5F, 50));
        AddComponent<BoxCollider>(floor)->SetSize(Vector3f(200, 1, 200));
        for (int i = 0; i < kBoxes; ++i)
            AddComponent<BoxCollider>(Add("Box", BoxPosition(i)));
        for (int i = 0; i < kCharacters; ++i)
            characters.push_back(AddComponent<CharacterController>(Add("Character", CharacterPosition(i))));
    }
};

void BM_ControllerMovesEngine(benchmark::State& state)
{
    EngineWorld engine;
    int round = 0;
    long touching = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kCharacters; ++i)
            touching += engine.characters[(size_t)i]->Move(Displacement(i, round)) != 0 ? 1 : 0;
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
    state.counters["touching/move"] =
        state.iterations() > 0 ? (double)touching / (double)(state.iterations() * kCharacters) : 0.0;
}

const int kCrowd = 241;

struct CrowdWorld : EnginePhysicsWorld
{
    std::vector<CharacterController*> characters;
    std::vector<Vector3f> places;

    explicit CrowdWorld(bool coincident)
    {
        GameObject& floor = Add("Floor", Vector3f(0, -0.5F, 0));
        AddComponent<BoxCollider>(floor)->SetSize(Vector3f(200, 1, 200));
        for (int i = 0; i < kCrowd; ++i)
        {
            places.push_back(coincident ? Vector3f(0, 1.08F, 0)
                                        : Vector3f((float)(i % 16) * kSpacing, 1.08F, (float)(i / 16) * kSpacing));
            characters.push_back(AddComponent<CharacterController>(Add("Character", places.back())));
        }
    }
};

void CrowdMoves(benchmark::State& state, bool coincident)
{
    CrowdWorld crowd(coincident);
    int round = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kCrowd; ++i)
        {
            CharacterController& character = *crowd.characters[(size_t)i];
            character.Move(Displacement(i, round));
            character.GetTransformPtr()->SetPosition(crowd.places[(size_t)i]);
        }
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kCrowd);
}

void BM_ControllerCrowdCoincident(benchmark::State& state)
{
    CrowdMoves(state, true);
}

void BM_ControllerCrowdApart(benchmark::State& state)
{
    CrowdMoves(state, false);
}

void BM_ControllerMovesBullet(benchmark::State& state)
{
    BareBulletWorld bare(4);
    bare.AddBox(btVector3(100, 0.5F, 100), btVector3(50, -0.5F, 50), 0.0F);
    for (int i = 0; i < kBoxes; ++i)
    {
        const Vector3f p = BoxPosition(i);
        bare.AddBox(btVector3(0.5F, 0.5F, 0.5F), btVector3(p.x, p.y, p.z), 0.0F);
    }
    bare.world.updateAabbs();
    // The controllers' capsule: radius 0.3, 1.4 between the cap centres.
    btCapsuleShape capsule(0.3F, 1.4F);
    std::vector<btVector3> centres;
    for (int i = 0; i < kCharacters; ++i)
    {
        const Vector3f p = CharacterPosition(i);
        centres.emplace_back(p.x, p.y, p.z);
    }
    int round = 0;
    long touching = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kCharacters; ++i)
        {
            const Vector3f d = Displacement(i, round);
            btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
            from.setOrigin(centres[(size_t)i]);
            to.setOrigin(centres[(size_t)i] + btVector3(d.x, d.y, d.z));
            btCollisionWorld::ClosestConvexResultCallback closest(from.getOrigin(), to.getOrigin());
            bare.world.convexSweepTest(&capsule, from, to, closest);
            touching += closest.hasHit() ? 1 : 0;
        }
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
    state.counters["touching/move"] =
        state.iterations() > 0 ? (double)touching / (double)(state.iterations() * kCharacters) : 0.0;
}
} // namespace

BENCHMARK(BM_ControllerMovesEngine)->Name("BM_ControllerMoves/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControllerMovesBullet)->Name("BM_ControllerMoves/bullet")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControllerCrowdCoincident)->Name("BM_ControllerCrowd/coincident")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControllerCrowdApart)->Name("BM_ControllerCrowd/apart")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("100 character moves among 1,000 static boxes", "BM_ControllerMoves/engine",
                         "BM_ControllerMoves/bullet", ReferenceReporter::kPerItem, "move");
        reporter.Compare("241 character moves, all starting inside one another", "BM_ControllerCrowd/coincident",
                         "BM_ControllerCrowd/apart", ReferenceReporter::kPerItem, "move");
    });
}
