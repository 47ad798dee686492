// Rigid-body kit layer: 1,000 unit boxes resting on a static floor, every one in actor group 2 (so
// every box-floor pair is reported as touching on every step), stepped by 0.02 s through the layer
// with its contact reports ("BM_RestingBoxes/kit"), next to a bare Bullet world holding the same
// bodies and stepped the same way ("BM_RestingBoxes/bullet"). Sleeping is off on both sides, so each
// step solves every contact. After the table the program prints the time per step of each side and
// their ratio.
#include "bench/Physics/BareBulletWorld.h"
#include "bench/Support/ReferenceReporter.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxShape.h"
#include "Platform/Physics/NxUserReports.h"


#include <memory>
#include <vector>

namespace
{
const int kBoxCount = 1000;
const int kRowLength = 40;      // boxes per row; 25 rows
const float kSpacing = 1.25F;   // centre to centre: the boxes touch only the floor
const float kStep = 0.02F;
const int kSettleSteps = 100;   // before measuring: the boxes come to rest on the floor

Vector3f BoxPosition(int i)
{
    return Vector3f((float)(i % kRowLength) * kSpacing, 0.5F, (float)(i / kRowLength) * kSpacing);
}

// Counts the reported pairs, as the engine's contact report queues them.
class CountingContactReport : public NxUserContactReport
{
public:
    void onContactNotify(NxContactPair& pair, NxU32) override
    {
        ++pairs;
        NxContactStreamIterator it(pair);
        while (it.goNextPair())
            while (it.goNextPatch())
                while (it.goNextPoint())
                    ++points;
    }
    long pairs = 0;
    long points = 0;
};

struct KitWorld
{
    CountingContactReport report;
    NxPhysicsSDK* sdk = nullptr;
    NxScene* scene = nullptr;

    KitWorld()
    {
        sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, nullptr);
        NxSceneDesc desc;
        desc.gravity = Vector3f(0, -9.81F, 0);
        desc.userContactReport = &report;
        scene = sdk->createScene(desc);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                scene->setActorGroupPairFlags((NxU16)i, (NxU16)j,
                                              (i == 2 || j == 2) ? 14u : (i == 1 || j == 1) ? 6u : 0u);

        NxBoxShapeDesc floorShape;
        floorShape.dimensions = Vector3f(30, 0.5F, 30);
        NxActorDesc floor;
        floor.shapes.push_back(&floorShape);
        floor.globalPose.t = Vector3f(24, -0.5F, 15);
        scene->createActor(floor);

        for (int i = 0; i < kBoxCount; ++i)
        {
            NxBoxShapeDesc box;
            box.dimensions = Vector3f(0.5F, 0.5F, 0.5F);
            NxBodyDesc body;
            body.mass = 1.0F;
            body.sleepLinearVelocity = 0.0F;
            body.sleepAngularVelocity = 0.0F;
            NxActorDesc actor;
            actor.shapes.push_back(&box);
            actor.body = &body;
            actor.group = 2;
            actor.globalPose.t = BoxPosition(i);
            scene->createActor(actor);
        }
        for (int i = 0; i < kSettleSteps; ++i)
            Step();
    }
    ~KitWorld() { sdk->release(); }

    void Step()
    {
        scene->simulate(kStep);
        scene->flushStream();
        scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    }
};

// The same bodies in a plain Bullet world, settled the same way.
struct BareWorld : BareBulletWorld
{
    BareWorld() : BareBulletWorld(4)
    {
        AddBox(btVector3(30, 0.5F, 30), btVector3(24, -0.5F, 15), 0.0F);
        for (int i = 0; i < kBoxCount; ++i)
        {
            const Vector3f p = BoxPosition(i);
            AddBox(btVector3(0.5F, 0.5F, 0.5F), btVector3(p.x, p.y, p.z), 1.0F, false);
        }
        for (int i = 0; i < kSettleSteps; ++i)
            world.stepSimulation(kStep, 0, kStep);
    }
};

void BM_RestingBoxesKit(benchmark::State& state)
{
    KitWorld kit;
    const long pairsBefore = kit.report.pairs;
    for (auto _ : state)
        kit.Step();
    state.SetItemsProcessed(state.iterations());
    state.counters["pairs/step"] =
        state.iterations() > 0 ? (double)(kit.report.pairs - pairsBefore) / (double)state.iterations() : 0.0;
}

void BM_RestingBoxesBullet(benchmark::State& state)
{
    BareWorld bare;
    for (auto _ : state)
        bare.world.stepSimulation(kStep, 0, kStep);
    state.SetItemsProcessed(state.iterations());
    state.counters["pairs/step"] = (double)bare.dispatcher.getNumManifolds();
}
} // namespace

BENCHMARK(BM_RestingBoxesKit)->Name("BM_RestingBoxes/kit")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestingBoxesBullet)->Name("BM_RestingBoxes/bullet")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("1,000 resting boxes, one step with reports", "BM_RestingBoxes/kit", "BM_RestingBoxes/bullet",
                         ReferenceReporter::kPerItem, "step");
    });
}
