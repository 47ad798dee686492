// Forward light selection for 1,000 objects among 8 lights (one directional, five point and two spot
// lights): the search, ranking, fades, spherical harmonics and light blocks of every object, next to
// a plain loop doing the same box, sphere and cone tests over the same objects and lights.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Plane.h"

#include <memory>
#include <random>
#include <vector>

namespace
{
// Builds one fixed scene of boxes and lights, then times the light manager's per-object selection
// against a hand-written loop of the geometric tests alone. GetWorld creates the scene on first
// use and both benchmarks share it, so they see identical objects and lights. Objects are bare
// node and transform records rather than game objects, while the lights are real components. Both
// report objects as items, so the gap between them is the cost per object of what selection does
// beyond culling.
const int kObjectCount = 1000;

// The transform record points at the node beside it, so an Object3D must not move once set up.
// World therefore holds them through unique_ptr, and growth of its vector moves only the pointers.
struct Object3D
{
    SceneNode node;
    TransformInfo info;
};

struct World
{
    std::vector<std::unique_ptr<Object3D>> objects;
    std::vector<Light*> lights;
    LightManager* manager = nullptr;
    // Kept here rather than in the benchmark, so the same buffers serve every iteration.
    LightBuffer first, second;
};

// Creates a game object with a light on it. The spot angle is set whatever the type; the plain
// loop reads it for spot lights only.
Light& AddLight(int type, const Vector3f& position, const Vector3f& euler, float range, float intensity)
{
    Talmar::GameObject& go = CreateGameObject("Light", "Transform", nullptr);
    go.QueryComponent<Transform>()->SetPosition(position);
    go.QueryComponent<Transform>()->SetLocalEulerAngles(euler);
    Light& light = *AddComponent<Light>(go);
    light.SetType(type);
    light.SetRange(range);
    light.SetSpotAngle(60);
    light.SetIntensity(intensity);
    return light;
}

World& GetWorld()
{
    static World* world = [] {
        InitializeEngineNoGraphics();
        RenderSettings* settings = CreateObjectFromCode<RenderSettings>();
        SetManagerInContext(ManagerContext::kRenderSettings, settings);
        World* w = new World();
        // Points into the settings object, which therefore has to live as long as the world;
        // neither is freed.
        w->manager = &settings->GetLightManager();
        w->lights.push_back(&AddLight(Light::kLightDirectional, Vector3f::zero, Vector3f(50, 30, 0), 10, 1));
        // Local lights spread through the 100 m cube the objects fill, each reaching a part of it.
        std::mt19937 random(7);
        // The seed makes the scene repeatable for a given build. The order in which constructor
        // arguments are evaluated is the compiler's choice, so which draw becomes x, y or z may
        // differ between compilers.
        std::uniform_real_distribution<float> coordinate(-50.0F, 50.0F), angle(0.0F, 360.0F);
        // Intensities step from 1.0 to 1.4, so the point lights are not interchangeable when
        // ranked.
        for (int i = 0; i < 5; ++i)
            w->lights.push_back(&AddLight(Light::kLightPoint,
                                          Vector3f(coordinate(random), coordinate(random), coordinate(random)),
                                          Vector3f::zero, 35, 1.0F + 0.1F * i));
        for (int i = 0; i < 2; ++i)
            w->lights.push_back(&AddLight(Light::kLightSpot,
                                          Vector3f(coordinate(random), coordinate(random), coordinate(random)),
                                          Vector3f(angle(random), angle(random), 0), 60, 1.5F));
        std::uniform_real_distribution<float> size(0.3F, 2.0F);
        for (int i = 0; i < kObjectCount; ++i)
        {
            auto object = std::make_unique<Object3D>();
            const Vector3f position(coordinate(random), coordinate(random), coordinate(random));
            const Vector3f extent(size(random), size(random), size(random));
            // The angles are drawn in degrees and converted to radians for the quaternion: 90
            // becomes about 1.571. The matrix has rotation and translation but no scale, which the
            // sphere test in BM_PlainCullingLoop relies on.
            object->info.worldMatrix.SetTR(position, EulerToQuaternion(Vector3f(angle(random), angle(random), 0) *
                                                                      (3.1415927F / 180.0F)));
            object->info.localAABB = AABB(Vector3f::zero, extent);
            object->info.node = &object->node;
            // Needs the matrix and the local box set above; the result is the world box that the
            // plain loop tests first.
            TransformAABB(object->info.localAABB, object->info.worldMatrix, object->node.worldAABB);
            w->objects.push_back(std::move(object));
        }
        return w;
    }();
    return *world;
}

void BM_FindForwardLights(benchmark::State& state)
{
    World& w = GetWorld();
    const ColorRGBAf ambient(0.2F, 0.2F, 0.2F, 1);
    int lit = 0;
    for (auto _ : state)
    {
        // Starts the blocks of a new pass. Without it the buffer would keep growing from one
        // iteration to the next.
        w.first.clear();
        lit = 0;
        for (const auto& object : w.objects)
        {
            // The result is a byte offset into the first buffer, not a pointer. The address is
            // formed from data() after the call and dropped before the next one, because a growing
            // buffer may move.
            const std::size_t offset = w.manager->FindForwardLights(object->node, object->info, 1, false, false, 2,
                                                                    false, ambient, w.first, w.second);
            const ForwardLightData& data = *reinterpret_cast<const ForwardLightData*>(w.first.data() + offset);
            lit += data.additiveCount + data.vertexCount;
        }
        benchmark::DoNotOptimize(lit);
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    // Uses the last pass only, since lit is reset in each iteration: 2,500 lights over 1,000
    // objects would show as 2.5.
    state.counters["lights/object"] = static_cast<double>(lit) / kObjectCount;
}

// The same culling tests without ranking or blocks: box overlap, then the sphere of a point light
// in the object's space or the spot cone's planes.
void BM_PlainCullingLoop(benchmark::State& state)
{
    World& w = GetWorld();
    for (auto _ : state)
    {
        int touching = 0;
        for (const auto& object : w.objects)
            for (const Light* light : w.lights)
            {
                // A directional light has no position or range to test, so it counts for each
                // object.
                if (light->GetType() == Light::kLightDirectional)
                {
                    ++touching;
                    continue;
                }
                const float range = light->GetRange();
                // A cheap rejection before the exact tests: the light is taken as a cube reaching
                // its range along each axis, which encloses both the sphere and the cone.
                if (!IntersectAABBAABB(object->node.worldAABB,
                                       AABB(light->GetWorldPosition(), Vector3f(range, range, range))))
                    continue;
                const Matrix4x4f& m = object->info.worldMatrix;
                if (light->GetType() == Light::kLightPoint)
                {
                    const Vector3f d = light->GetWorldPosition() - m.GetPosition();
                    // Dot products with the axes undo the rotation, which holds because they are
                    // unit length. If the object's x axis points along (0, 0, -1), an offset of
                    // (0, 0, -10) gives a local x of 10. With no scale, the range stays valid in
                    // local space.
                    const Vector3f local(Dot(m.GetAxisX(), d), Dot(m.GetAxisY(), d), Dot(m.GetAxisZ(), d));
                    touching += IntersectAABBSphere(object->info.localAABB, local, range) ? 1 : 0;
                    continue;
                }
                Matrix4x4f projection, flip;
                projection.SetPerspectiveCotan(light->GetCotanHalfSpotAngle(), 0.0001F, range);
                // Turns the light's forward direction into the -z direction the projection looks
                // along: a point at z = 5 in light space goes in as -5.
                flip.SetScale(Vector3f(1, 1, -1));
                Plane planes[kPlaneFrustumNum];
                // Read from the right, the product takes a point from object to world to light
                // space, flips it and projects it. The extracted planes are thus in the object's
                // space and can be tested against its local box directly.
                ExtractProjectionPlanes(projection * flip * light->GetWorldToLightMatrix() * m, planes);
                touching += IntersectAABBFrustum(object->info.localAABB, planes) ? 1 : 0;
            }
        benchmark::DoNotOptimize(touching);
    }
    // An item is an object, not an object and light pair, so one item covers up to eight light
    // tests.
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}

BENCHMARK(BM_FindForwardLights);
BENCHMARK(BM_PlainCullingLoop);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("Forward light selection, 1,000 objects and 8 lights", "BM_FindForwardLights",
                         "BM_PlainCullingLoop", ReferenceReporter::kPerItem, "object");
    });
}
