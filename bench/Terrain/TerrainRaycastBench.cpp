// Downward ray casts onto a 513 x 513 terrain collider (512 x 100 x 512 m of rolling hills): rays
// through PhysicsManager::Raycast onto the collider's kit height field as "BM_TerrainRays/collider",
// next to a brute-force loop that tests each ray against every one of
// the grid's 524,288 triangles (split along the same diagonal) as "BM_TerrainRays/bruteforce".
// Both cast the same rays; after the table the program prints the time per ray of each side and
// their ratio.
#include "bench/Physics/EnginePhysicsWorld.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
const int kResolution = 513;
const Vector3f kSize(512, 100, 512);
const int kRays = 64;

struct Terrain : EnginePhysicsWorld
{
    TerrainData* data = nullptr;
    std::vector<Vector3f> rays; // (x, z) of each ray, in metres

    Terrain()
    {
        SetIsWorldPlaying(true);
        data = TerrainData::CreateForScript();
        data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        Heightmap& map = data->GetHeightmap();
        map.SetResolution(kResolution);
        std::vector<float> heights((size_t)kResolution * kResolution);
        for (int y = 0; y < kResolution; ++y)
            for (int x = 0; x < kResolution; ++x)
                heights[(size_t)y * kResolution + x] =
                    0.5F + 0.3F * std::sin(x * 0.031F) * std::cos(y * 0.023F) + 0.1F * std::sin((x + y) * 0.17F);
        map.SetHeights(0, 0, kResolution, kResolution, heights.data(), false);
        map.SetSize(kSize);
        AddComponent<TerrainCollider>(Add("Terrain", Vector3f(0, 0, 0)))->SetTerrainData(data);
        std::srand(7);
        for (int i = 0; i < kRays; ++i)
            rays.push_back(Vector3f((float)std::rand() / RAND_MAX * kSize.x, 0, (float)std::rand() / RAND_MAX * kSize.z));
    }
    // The terrain data goes first: its collider lets go of the field before the game object goes.
    ~Terrain() { DestroyObject(data); }

    // The height where the ray from 1,000 m above to 1,000 m below meets the terrain; NaN without a hit.
    float CastCollider(const Vector3f& ray) const
    {
        RaycastHit hit;
        return manager->Raycast(Ray(Vector3f(ray.x, 1000, ray.z), Vector3f(0, -1, 0)), 2000.0F, hit, -1)
                   ? hit.point.y
                   : std::nanf("");
    }

    // Every triangle of the grid, with the heightmap's heights and diagonal.
    float CastBruteForce(const Vector3f& ray) const
    {
        const Heightmap& map = data->GetHeightmap();
        const Vector3f& s = map.GetScale();
        float best = -1e30F;
        auto test = [&](const Vector3f& p0, const Vector3f& p1, const Vector3f& p2) {
            // A vertical ray meets the triangle where its (x, z) lies inside the triangle's shadow.
            const float d = (p1.x - p0.x) * (p2.z - p0.z) - (p2.x - p0.x) * (p1.z - p0.z);
            if (d == 0.0F)
                return;
            const float u = ((ray.x - p0.x) * (p2.z - p0.z) - (p2.x - p0.x) * (ray.z - p0.z)) / d;
            const float v = ((p1.x - p0.x) * (ray.z - p0.z) - (ray.x - p0.x) * (p1.z - p0.z)) / d;
            if (u < 0.0F || v < 0.0F || u + v > 1.0F)
                return;
            best = std::max(best, p0.y + u * (p1.y - p0.y) + v * (p2.y - p0.y));
        };
        for (int x = 0; x + 1 < kResolution; ++x)
            for (int y = 0; y + 1 < kResolution; ++y)
            {
                auto corner = [&](int i, int j) {
                    return Vector3f((float)(x + i) * s.x, map.GetHeight(x + i, y + j), (float)(y + j) * s.z);
                };
                test(corner(0, 0), corner(1, 0), corner(1, 1));
                test(corner(0, 0), corner(1, 1), corner(0, 1));
            }
        return best;
    }
};

Terrain& TheTerrain()
{
    static Terrain terrain;
    return terrain;
}

void BM_TerrainRaysCollider(benchmark::State& state)
{
    Terrain& terrain = TheTerrain();
    float sum = 0.0F;
    for (auto _ : state)
        for (const Vector3f& ray : terrain.rays)
            sum += terrain.CastCollider(ray);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BM_TerrainRaysBruteForce(benchmark::State& state)
{
    Terrain& terrain = TheTerrain();
    float sum = 0.0F;
    for (auto _ : state)
        for (int i = 0; i < 4; ++i)
            sum += terrain.CastBruteForce(terrain.rays[(size_t)i]);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 4);
}
} // namespace

BENCHMARK(BM_TerrainRaysCollider)->Name("BM_TerrainRays/collider")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainRaysBruteForce)->Name("BM_TerrainRays/bruteforce")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Both sides answer the same heights before anything is timed.
    Terrain& terrain = TheTerrain();
    for (int i = 0; i < 4; ++i)
    {
        const float collider = terrain.CastCollider(terrain.rays[(size_t)i]);
        const float brute = terrain.CastBruteForce(terrain.rays[(size_t)i]);
        if (std::fabs(collider - brute) > 0.01F)
        {
            std::fprintf(stderr, "ray %d: the collider answers %f, the triangles %f\n", i, collider, brute);
            return 1;
        }
    }
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("downward rays onto a 513 x 513 terrain", "BM_TerrainRays/collider",
                         "BM_TerrainRays/bruteforce", ReferenceReporter::kPerItem, "ray");
    });
}
