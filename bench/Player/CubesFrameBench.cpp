// A frame of 10,000 cubes of 100 materials in the real player: the player started in-process
// (headless, a fixed 1/30 s frame clock) on the empty level, then given a camera, a directional light
// and a 100 x 100 grid of built-in cubes, each of the 100 materials (one shader, a colour each)
// covering 100 cubes. "BM_CubesFrame/batched" is one whole frame as the shell repaints it, with
// dynamic batching on (each material's small cubes drawn in a few combined draws) and the real
// headless present; "BM_CubesFrame/unbatched", its reference, is the same frame with dynamic batching
// off (every cube drawn by itself). After the table the program prints what batching saves, on the
// player's own CPU time and on the wall clock (which also holds the driver's threads drawing).
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/Rendering/CreatePrimitive.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "bench/Player/InProcessPlayer.h"

#include <cstdio>
#include <memory>

namespace
{
const char kName[] = "talmar-cubes-frame-bench";
const int kSide = 100;     // cubes a side of the grid
const int kMaterials = 100;
std::unique_ptr<AppController> gController;
int gDrawCalls[2] = {0, 0}; // unbatched, batched: draw calls of the last frame

void Frame(benchmark::State& state, bool batched)
{
    GetBuildSettings().enableDynamicBatching = batched;
    for (int i = 0; i < 3; ++i) // the batches and the buffers settle
        gController->Repaint();
    for (auto _ : state)
        gController->Repaint();
    gDrawCalls[batched ? 1 : 0] = GetGfxDevice().GetFrameStats().drawCalls;
    state.counters["draw_calls"] = gDrawCalls[batched ? 1 : 0];
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_Batched(benchmark::State& state) { Frame(state, true); }
void BM_Unbatched(benchmark::State& state) { Frame(state, false); }

// The scene: a camera looking down the grid, a sun, the cubes and their materials.
bool MakeScene()
{
    Talmar::GameObject& eye = CreateGameObject("Eye", "Transform", "Camera", nullptr);
    Transform* eyeTransform = eye.QueryComponent<Transform>();
    eyeTransform->SetPosition(Vector3f(kSide * 0.75F, kSide * 0.6F, -kSide * 0.4F));
    eyeTransform->SetLocalEulerAngles(Vector3f(40.0F, -20.0F, 0.0F));
    eye.QueryComponent<Camera>()->SetFar(1000.0F);
    Talmar::GameObject& sun = CreateGameObject("Sun", "Transform", nullptr);
    sun.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(50.0F, 30.0F, 0.0F));
    AddComponent<Light>(sun)->SetType(Light::kLightDirectional);

    std::vector<Talmar::Material*> materials;
    for (int i = 0; i < kSide * kSide; ++i)
    {
        Talmar::GameObject* cube = CreatePrimitive(kPrimitiveCube);
        if (cube == nullptr)
            return false;
        Renderer* renderer = cube->QueryComponent<Renderer>();
        MeshFilter* filter = cube->QueryComponent<MeshFilter>();
        if (renderer == nullptr || filter == nullptr || filter->GetSharedMesh().IsNull())
            return false;
        if (materials.empty())
        {
            Talmar::Material* builtIn = renderer->GetMaterial(0);
            if (builtIn == nullptr)
                return false;
            for (int m = 0; m < kMaterials; ++m)
            {
                Talmar::Material* material = Talmar::Material::CreateMaterial(*builtIn, 0);
                material->SetColor(FastPropertyName("_Color"),
                                   ColorRGBAf((float)(m % 10) / 10.0F, (float)(m / 10) / 10.0F, 0.5F, 1.0F));
                materials.push_back(material);
            }
        }
        // Neighbouring cubes take different materials, so the render loop's sort makes the runs.
        renderer->SetMaterial(PPtr<Talmar::Material>(materials[(size_t)(i % kMaterials)]), 0);
        cube->QueryComponent<Transform>()->SetPosition(Vector3f((float)(i % kSide) * 1.5F, 0.0F, (float)(i / kSide) * 1.5F));
    }
    return true;
}

bool StartPlayer()
{
    gController = StartInProcessPlayer(kName, TALMAR_EMPTY_FRAME_BUNDLE, 30); // the level loads
    // The empty bundle holds no built-in resources: the cubes' mesh and material come from the sample's.
    GetPersistentManager().SetPathRemap(kDefaultResourcesPathName, TALMAR_DEFAULT_RESOURCES_FILE);
    GetBuiltinResourceManager().Clear();
    return GetBuiltinResourceManager().InitializeResources() && MakeScene();
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartPlayer())
    {
        std::fprintf(stderr, "The player could not be started on the empty bundle, or the cubes could not be made\n");
        EndInProcessPlayerRun(kName, 1);
    }
    benchmark::RegisterBenchmark("BM_CubesFrame/batched", BM_Batched)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CubesFrame/unbatched", BM_Unbatched)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    ReferenceReporter reporter;
    reporter.Compare("10,000 cubes of 100 materials, batched", "BM_CubesFrame/batched", "BM_CubesFrame/unbatched",
                     ReferenceReporter::kPerIteration);
    reporter.Compare("the same on the wall clock", "BM_CubesFrame/batched", "BM_CubesFrame/unbatched",
                     ReferenceReporter::kPerIterationWall);
    reporter.Describe("BM_CubesFrame/unbatched", "the same frame with dynamic batching off: every cube its own draw");
    const int errors = RunBenchmarksCountingErrors(&reporter);
    reporter.PrintComparisons();
    std::printf("  draw calls a frame: %d batched, %d unbatched\n", gDrawCalls[1], gDrawCalls[0]);
    benchmark::Shutdown();
    EndInProcessPlayerRun(kName, errors);
}
