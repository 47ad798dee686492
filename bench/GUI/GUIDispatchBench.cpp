// GUI event dispatch: one input event (a key press that no behaviour uses) and one repaint handed to
// 50 layout behaviours through the event dispatcher, next to a C# loop calling the same 50 OnGUI
// methods. Every event runs a layout pass and then its own pass, so items are OnGUI calls: 100 a
// dispatched event, 50 a C# loop.
#include "bench/Support/ManagedBenchRuntime.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GUI/GUIEventDispatcher.h"
#include "Runtime/GUI/GUIScriptHost.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <vector>

namespace
{
constexpr int kBehaviourCount = 50;

MonoMethod* gCallAll = nullptr;
// A managed array held by a native global, which the garbage collector does not look at; the
// handle taken in Start keeps it alive.
MonoArray* gBehaviours = nullptr;

// Starts the scripting runtime and fills the two globals the benchmarks use, with one scripted
// behaviour on each of 50 game objects. It has to succeed before any benchmark runs.
bool Start()
{
    MonoManager* manager = StartManagedBench("gui", TALMAR_BENCH_ASSEMBLY, "TalmarGUIBench.dll");
    if (manager == nullptr)
        return false;
    InitializeGUIScriptHost();
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity("GUIBenchBehaviour", "Bench", "TalmarGUIBench.dll");
    script->Rebuild();
    MonoClass* klass = manager->FindClass("GUIBenchBehaviour", "Bench");
    gCallAll = klass != nullptr ? mono_class_get_method_from_name(klass, "CallAll", 1) : nullptr;
    gBehaviours = mono_array_new(mono_domain_get(), klass, kBehaviourCount);
    // A pinned handle, held for the whole run: the array is neither collected nor moved, so the
    // raw pointer stays valid.
    mono_gchandle_new((MonoObject*)gBehaviours, 1);
    for (int i = 0; i < kBehaviourCount; i++)
    {
        Talmar::GameObject& go = CreateGameObject("gui bench", "Transform", nullptr);
        std::string error;
        auto* behaviour =
            static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error));
        // Stored through Mono's reference setter, which tells the collector about the new
        // reference; a plain write would not.
        mono_array_setref(gBehaviours, i, behaviour->GetInstance());
    }
    // The first event runs every behaviour's Start.
    GetGUIEventDispatcher().DispatchRepaint();
    // The item counts below assume 50 behaviours, so a dispatcher that knows more or fewer makes
    // the start fail instead of skewing the time per call.
    return gCallAll != nullptr && GetGUIEventDispatcher().GetBehaviours().size() == (size_t)kBehaviourCount;
}

void BM_DispatchInputEvent(benchmark::State& state)
{
    InputEvent key;
    key.type = InputEvent::kKeyDown;
    key.character = 'a';
    key.keyCode = 97;
    for (auto _ : state)
    {
        // A fresh copy for each dispatch, so whatever the dispatcher leaves on the event does not
        // reach the next iteration.
        InputEvent event = key;
        GetGUIEventDispatcher().DispatchEvent(event, true);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kBehaviourCount);
}

void BM_DispatchRepaint(benchmark::State& state)
{
    for (auto _ : state)
        GetGUIEventDispatcher().DispatchRepaint();
    state.SetItemsProcessed(state.iterations() * 2 * kBehaviourCount);
}

void BM_CSharpOnGUILoop(benchmark::State& state)
{
    // A reference-type argument is passed to mono_runtime_invoke as the object pointer itself, not
    // as the address of a variable holding it.
    void* args[1] = {gBehaviours};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(gCallAll, nullptr, args, &exception);
    }
    // One managed invoke makes all 50 calls, so the cost of entering managed code is spread over
    // them.
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
} // namespace

BENCHMARK(BM_DispatchInputEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DispatchRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CSharpOnGUILoop)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!Start())
        return 1;
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        // Compared per item because a dispatched event makes two OnGUI calls per behaviour and the
        // loop makes one; per iteration, the dispatcher would look twice as slow for that reason
        // alone.
        reporter.Compare("GUI input event, 50 layout behaviours", "BM_DispatchInputEvent", "BM_CSharpOnGUILoop",
                         ReferenceReporter::kPerItem, "OnGUI call");
        reporter.Compare("GUI repaint, 50 layout behaviours", "BM_DispatchRepaint", "BM_CSharpOnGUILoop",
                         ReferenceReporter::kPerItem, "OnGUI call");
    });
}
