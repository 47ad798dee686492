// The state of 1,000 network views observing a script: each view's OnSerializeNetworkView writes a
// Vector3, a Quaternion and an int through the BitStream into a delta-coded packet, next to the
// native Transform layout packing the same values for 1,000 views in the same run. Items are views
// packed (one state update each).
#include "bench/Support/ManagedBenchRuntime.h"
#include "bench/Support/ReferenceReporter.h"

#include "Platform/Net/BitStream.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/ObservedStateSerialization.h"
#include "Runtime/Network/StateLayouts.h"

#include <cstdint>
#include <vector>

namespace
{
const int kViews = 1000;

struct View
{
    MonoBehaviour* script = nullptr;
    std::vector<std::uint8_t> base; // the state last sent
    Vector3f position;
    Quaternionf rotation = Quaternionf::identity();
    Vector3f scale = Vector3f(1.0F, 1.0F, 1.0F);
};
std::vector<View> gViews;

bool Start()
{
    if (StartManagedBench("netscriptstate", TALMAR_BENCH_ASSEMBLY, "TalmarBench.dll") == nullptr)
        return false;
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity("ScriptStateBenchTarget", "Bench", "TalmarBench.dll");
    script->Rebuild();
    gViews.resize(kViews);
    for (int i = 0; i < kViews; ++i)
    {
        Talmar::GameObject& go = CreateGameObject("view", "Transform", nullptr);
        std::string error;
        gViews[(size_t)i].script = static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error));
        if (gViews[(size_t)i].script == nullptr)
            return false;
        gViews[(size_t)i].position = Vector3f(i * 0.5F, 1.0F, -i * 0.25F);
    }
    return true;
}

// Every view's state into one stream against its base, which the new record replaces.
template <class Body> void PackAll(benchmark::State& state, Body body)
{
    BitStream stream;
    std::vector<std::uint8_t> record;
    for (auto _ : state)
    {
        stream.Reset();
        for (View& view : gViews)
        {
            BitstreamPacker packer(stream, &record, view.base.data(), view.base.size(), false);
            body(packer, view);
            view.base.swap(record);
        }
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kViews);
}

void BM_ScriptState(benchmark::State& state)
{
    NetworkMessageInfo info;
    PackAll(state, [&](BitstreamPacker& packer, View& view) { SerializeScriptState(packer, *view.script, info); });
}

void BM_TransformLayout(benchmark::State& state)
{
    PackAll(state, [](BitstreamPacker& packer, View& view) {
        view.position.x += 0.01F;
        SerializeTransformLayout(packer, view.position, view.rotation, view.scale);
    });
}
} // namespace

BENCHMARK(BM_ScriptState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformLayout)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!Start())
        return 1;
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("1,000 views' script state (Vector3, Quaternion, int through BitStream)", "BM_ScriptState",
                         "BM_TransformLayout", ReferenceReporter::kPerItem, "view");
    });
}
