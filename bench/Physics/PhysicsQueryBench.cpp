// Physics queries: 100,000 closest-hit raycasts through PhysicsManager::Raycast with a layer mask
// into 10,000 static boxes ("BM_Raycasts/engine"), next to Bullet's rayTest with its closest-hit
// callback on a bare world holding the same boxes ("BM_Raycasts/bullet"). The rays fall straight
// down onto a 100 x 100 grid of boxes on four layers, one in four of them masked out; after the
// table the program prints the time per ray of each side and their ratio.
#include "bench/Physics/BareBulletWorld.h"
#include "bench/Physics/EnginePhysicsWorld.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Geometry/Ray.h"

#include <vector>

namespace
{
const int kGrid = 100; // 100 x 100 boxes
const int kRays = 100000;
const float kSpacing = 2.0F;
const int kMask = ~(1 << 1); // layer 1 left out

Vector3f BoxPosition(int i)
{
    return Vector3f((float)(i % kGrid) * kSpacing, 0.0F, (float)(i / kGrid) * kSpacing);
}

// The ray origins: a fixed scatter over the grid, 10 m up.
std::vector<Vector3f> RayOrigins()
{
    std::vector<Vector3f> origins(kRays);
    unsigned state = 12345;
    for (Vector3f& origin : origins)
    {
        state = state * 1664525u + 1013904223u;
        const float x = (float)(state >> 8) / 16777216.0F * kGrid * kSpacing;
        state = state * 1664525u + 1013904223u;
        const float z = (float)(state >> 8) / 16777216.0F * kGrid * kSpacing;
        origin = Vector3f(x, 10.0F, z);
    }
    return origins;
}

// The boxes as game objects with box colliders, layers 0 to 3 in turn.
struct EngineWorld : EnginePhysicsWorld
{
    EngineWorld()
    {
        for (int i = 0; i < kGrid * kGrid; ++i)
        {
            GameObject& box = Add("Box", BoxPosition(i));
            box.SetLayer(i % 4);
            AddComponent<BoxCollider>(box);
        }
    }
};

void BM_RaycastsEngine(benchmark::State& state)
{
    EngineWorld engine;
    const std::vector<Vector3f> origins = RayOrigins();
    long hits = 0;
    for (auto _ : state)
    {
        RaycastHit hit;
        for (const Vector3f& origin : origins)
            hits += engine.manager->Raycast(Ray(origin, Vector3f(0, -1, 0)), 100.0F, hit, kMask) ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hits/ray"] = state.iterations() > 0 ? (double)hits / (double)(state.iterations() * kRays) : 0.0;
}

void BM_RaycastsBullet(benchmark::State& state)
{
    BareBulletWorld bare(4);
    for (int i = 0; i < kGrid * kGrid; ++i)
    {
        const Vector3f p = BoxPosition(i);
        bare.AddBox(btVector3(0.5F, 0.5F, 0.5F), btVector3(p.x, p.y, p.z), 0.0F);
    }
    bare.world.updateAabbs();
    const std::vector<Vector3f> origins = RayOrigins();
    long hits = 0;
    for (auto _ : state)
        for (const Vector3f& origin : origins)
        {
            const btVector3 from(origin.x, origin.y, origin.z), to(origin.x, origin.y - 100.0F, origin.z);
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            bare.world.rayTest(from, to, closest);
            hits += closest.hasHit() ? 1 : 0;
        }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hits/ray"] = state.iterations() > 0 ? (double)hits / (double)(state.iterations() * kRays) : 0.0;
}
} // namespace

BENCHMARK(BM_RaycastsEngine)->Name("BM_Raycasts/engine")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaycastsBullet)->Name("BM_Raycasts/bullet")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("100,000 closest-hit raycasts into 10,000 boxes", "BM_Raycasts/engine", "BM_Raycasts/bullet",
                         ReferenceReporter::kPerItem, "ray");
    });
}
