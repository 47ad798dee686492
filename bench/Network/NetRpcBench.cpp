// Script RPCs with three arguments (int, float, Vector3): packed for a view's game object, then
// dispatched by a server's peer as a client's arriving call (header, view look-up, argument
// reading, invocation), next to direct runtime invokes of the same C# method in the same run.
// Items are calls.
#include "bench/Support/ManagedBenchRuntime.h"
#include "bench/Support/ReferenceReporter.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/FakeNetTransport.h"
#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/StringCompressor.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkRPCArguments.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/File.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>


namespace
{
struct Setup
{
    std::unique_ptr<FakeNetwork> network;
    NetworkManager* server = nullptr;
    NetworkManager* client = nullptr;
    NetworkView* view = nullptr;
    MonoBehaviour* target = nullptr;
    MonoMethod* move = nullptr;
    MonoArray* args = nullptr;
    uint32_t argsHandle = 0;
    PeerAddress clientAddress;
};
Setup gSetup;

double Clock()
{
    return static_cast<double>(gSetup.network->GetTime()) / 1000.0;
}

void Update(NetworkManager& manager)
{
    SetManagerInContext(ManagerContext::kNetworkManager, &manager);
    manager.NetworkUpdate();
}

bool Start()
{
    if (StartManagedBench("netrpc", TALMAR_BENCH_ASSEMBLY, "TalmarBench.dll") == nullptr)
        return false;

    // A server with one client on the in-process network.
    gSetup.network = std::make_unique<FakeNetwork>(3);
    FakeNetwork* network = gSetup.network.get();
    SetNetTransportFactory([network] { return std::make_unique<FakeNetTransport>(*network); });
    NetworkManager::SetRealtimeClock(&Clock);
    gSetup.server = NewObject<NetworkManager>();
    gSetup.client = NewObject<NetworkManager>();
    SetManagerInContext(ManagerContext::kNetworkManager, gSetup.server);
    gSetup.server->InitializeServer(4, 28100, false);
    SetManagerInContext(ManagerContext::kNetworkManager, gSetup.client);
    gSetup.client->ConnectToSingleIP("127.0.0.1", 28100, 0);
    for (int i = 0; i < 20; ++i)
    {
        network->AdvanceTime(10);
        Update(*gSetup.server);
        Update(*gSetup.client);
    }
    if (!gSetup.client->IsClient())
        return false;
    gSetup.clientAddress = gSetup.server->GetPlayerAddress(1);

    // The server's view (scene ID 1) on a game object with the script.
    SetManagerInContext(ManagerContext::kNetworkManager, gSetup.server);
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity("RpcBenchTarget", "Bench", "TalmarBench.dll");
    script->Rebuild();
    Talmar::GameObject& go = CreateGameObject("target", "Transform", nullptr);
    std::string error;
    gSetup.target = static_cast<MonoBehaviour*>(AddComponentToGameObject(go, CLASS_MonoBehaviour, script, &error));
    gSetup.view = static_cast<NetworkView*>(AddComponentToGameObject(go, CLASS_NetworkView, nullptr, &error));
    if (gSetup.target == nullptr || gSetup.view == nullptr)
        return false;
    gSetup.view->SetViewID(NetworkViewID::SceneID(1));
    gSetup.move = gSetup.target->FindMethod("Move");

    // The script's argument array: a boxed int, float and Vector3.
    MonoDomain* domain = mono_domain_get();
    gSetup.args = mono_array_new(domain, mono_get_object_class(), 3);
    gSetup.argsHandle = mono_gchandle_new(reinterpret_cast<MonoObject*>(gSetup.args), 1);
    int step = 3;
    float speed = 1.5F;
    Vector3f to(1, 2, 3);
    mono_array_setref(gSetup.args, 0, mono_value_box(domain, mono_get_int32_class(), &step));
    mono_array_setref(gSetup.args, 1, mono_value_box(domain, mono_get_single_class(), &speed));
    mono_array_setref(gSetup.args, 2, mono_value_box(domain, GetMonoCommonClasses().vector3, &to));
    return gSetup.move != nullptr;
}

// The call's payload: view ID, mode 0 (to the server), the packed arguments.
bool Pack(BitStream& payload)
{
    payload.Reset();
    gSetup.view->GetViewID().Write(payload);
    const std::uint8_t mode = 0;
    payload.WriteBits(&mode, 3);
    return PackRPC(*gSetup.view->GetGameObjectPtr(), "Move", payload, gSetup.args, gSetup.view);
}

void BM_PackRPC(benchmark::State& state)
{
    BitStream payload;
    for (auto _ : state)
        benchmark::DoNotOptimize(Pack(payload));
    state.SetItemsProcessed(state.iterations());
}

void BM_PackDispatchAndInvoke(benchmark::State& state)
{
    BitStream payload;
    for (auto _ : state)
    {
        Pack(payload);
        BitStream call;
        call.Write(std::uint8_t(kNetRemoteProcedureCall));
        StringCompressor::EncodeString("Move", NetPeer::kMaxRPCNameLength + 1, call);
        call.Write(std::uint32_t(payload.GetNumberOfBitsUsed()));
        call.WriteBits(payload.GetData(), payload.GetNumberOfBitsUsed(), false);
        gSetup.server->GetPeer().HandleRPCPacket(call.GetData(), call.GetNumberOfBytesUsed(), gSetup.clientAddress);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DirectRuntimeInvoke(benchmark::State& state)
{
    int step = 3;
    float speed = 1.5F;
    Vector3f to(1, 2, 3);
    void* arguments[3] = {&step, &speed, &to};
    MonoObject* instance = gSetup.target->GetInstance();
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(gSetup.move, instance, arguments, &exception);
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_PackRPC)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PackDispatchAndInvoke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectRuntimeInvoke)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!Start())
        return 1;
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("script RPC, packed, dispatched and invoked", "BM_PackDispatchAndInvoke", "BM_DirectRuntimeInvoke",
                         ReferenceReporter::kPerItem, "call");
        reporter.Compare("script RPC, packing only", "BM_PackRPC", "BM_DirectRuntimeInvoke", ReferenceReporter::kPerItem, "call");
    });
}
