// The tree renderer's per-frame selection over 10,000 trees on a 1000 x 1000 m terrain (a camera in
// the middle looking along +z with a 60 degree view, meshes to 50 m plus a 5 m fade band, trees to
// 500 m, at most 50 mesh trees): CullTreePartition over the renderer's partition and LimitMeshTrees as
// "BM_TreeCull/partition", next to a brute-force loop that computes every tree's distance and
// frustum test, sorts the same way and limits the meshes as "BM_TreeCull/bruteforce". After the
// table the program prints the time per tree of each side and their ratio. Both find the same mesh
// trees; the partition hands the far trees over as whole billboard cells (the "cells" counter) where
// the loop lists each one.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <algorithm>
#include <random>

namespace
{
const int kTrees = 10000;

struct Forest
{
    TreePlacement placement;
    std::vector<TreeInstance> trees;
    std::unique_ptr<TreePartitionNode> root;
    Plane frustum[kPlaneFrustumNum];
    Vector3f camera{500.0F, 10.0F, 500.0F};
    TreeDistances distances = ComputeTreeDistances(50.0F, 500.0F, 5.0F, true);

    Forest()
    {
        placement.terrainSize = Vector3f(1000.0F, 100.0F, 1000.0F);
        placement.prototypeBounds.push_back(AABB(Vector3f(0.0F, 4.0F, 0.0F), Vector3f(2.0F, 4.0F, 2.0F)));
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0F, 1.0F);
        for (int i = 0; i < kTrees; ++i)
        {
            TreeInstance tree;
            tree.position = Vector3f(unit(random), 0.0F, unit(random));
            tree.widthScale = tree.heightScale = 0.8F + 0.4F * unit(random);
            trees.push_back(tree);
        }
        root = BuildTreePartition(trees, placement, TreeRenderer::kMaxTreesPerLeaf);
        Matrix4x4f view;
        view.SetTRS(Vector3f(-camera.x, -camera.y, camera.z), Quaternionf::identity(), Vector3f(1.0F, 1.0F, -1.0F));
        Matrix4x4f projection;
        projection.SetPerspective(60.0F, 1.5F, 0.3F, 1000.0F);
        Matrix4x4f clip;
        MultiplyMatrices4x4(&projection, &view, &clip);
        ExtractProjectionPlanes(clip, frustum);
    }
};

Forest& TheForest()
{
    static Forest forest;
    return forest;
}

void BM_TreeCullPartition(benchmark::State& state)
{
    Forest& f = TheForest();
    TreeCullResult result;
    for (auto _ : state)
    {
        result.cells.clear();
        result.resortedCells.clear();
        result.meshTrees.clear();
        result.billboardTrees.clear();
        CullTreePartition(f.root.get(), f.placement, f.camera, f.frustum, f.distances.treeDistanceSqr,
                          f.distances.meshDistanceSqr, result);
        LimitMeshTrees(result, 50);
        benchmark::DoNotOptimize(result.meshTrees.data());
    }
    state.counters["cells"] = (double)result.cells.size();
    state.counters["meshes"] = (double)result.meshTrees.size();
    state.SetItemsProcessed(state.iterations() * kTrees);
}

void BM_TreeCullBruteForce(benchmark::State& state)
{
    Forest& f = TheForest();
    std::vector<TreeInstance> meshes;
    std::vector<TreeInstance> billboards;
    const auto farthestFirst = [](const TreeInstance& a, const TreeInstance& b) { return a.sortDistance > b.sortDistance; };
    for (auto _ : state)
    {
        meshes.clear();
        billboards.clear();
        for (TreeInstance tree : f.trees)
        {
            const Vector3f w = f.placement.WorldPosition(tree);
            tree.sortDistance = (w.x - f.camera.x) * (w.x - f.camera.x) + (w.z - f.camera.z) * (w.z - f.camera.z);
            if (tree.sortDistance >= f.distances.treeDistanceSqr || !IntersectAABBFrustum(f.placement.Box(tree), f.frustum))
                continue;
            (tree.sortDistance < f.distances.meshDistanceSqr ? meshes : billboards).push_back(tree);
        }
        std::sort(meshes.begin(), meshes.end(), farthestFirst);
        if (meshes.size() > 50)
        {
            billboards.insert(billboards.end(), meshes.begin(), meshes.end() - 50);
            meshes.erase(meshes.begin(), meshes.end() - 50);
        }
        std::sort(billboards.begin(), billboards.end(), farthestFirst);
        benchmark::DoNotOptimize(billboards.data());
    }
    state.counters["billboards"] = (double)billboards.size();
    state.counters["meshes"] = (double)meshes.size();
    state.SetItemsProcessed(state.iterations() * kTrees);
}
} // namespace

BENCHMARK(BM_TreeCullPartition)->Name("BM_TreeCull/partition")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeCullBruteForce)->Name("BM_TreeCull/bruteforce")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("culling and sorting 10,000 trees for one camera", "BM_TreeCull/partition",
                         "BM_TreeCull/bruteforce", ReferenceReporter::kPerItem, "tree");
    });
}
