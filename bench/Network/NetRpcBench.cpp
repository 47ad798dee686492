// Script RPCs with three arguments (int, float, Vector3): packed for a view's game object, then
// dispatched by a server's peer as a client's arriving call (header, view look-up, argument
// reading, invocation), next to direct runtime invokes of the same C# method in the same run. A
// call to the others is passed on by the server to a second client with the sender's player ID
// appended, next to the same dispatch without it (the path before the stamp), and the whole
// dispatch of such a call now (checked, stamped, forwarded, invoked) beside it.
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
    NetworkManager* other = nullptr; // the second client, who gets the calls passed on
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
    gSetup.other = NewObject<NetworkManager>();
    SetManagerInContext(ManagerContext::kNetworkManager, gSetup.other);
    gSetup.other->ConnectToSingleIP("127.0.0.1", 28100, 0);
    for (int i = 0; i < 20; ++i)
    {
        network->AdvanceTime(10);
        Update(*gSetup.server);
        Update(*gSetup.client);
        Update(*gSetup.other);
    }
    if (!gSetup.client->IsClient() || !gSetup.other->IsClient())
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

// The call's payload: view ID, the mode (0: to the server), the packed arguments.
bool Pack(BitStream& payload, std::uint8_t mode = NetworkView::kToServer)
{
    payload.Reset();
    gSetup.view->GetViewID().Write(payload);
    payload.WriteBits(&mode, 3);
    return PackRPC(*gSetup.view->GetGameObjectPtr(), "Move", payload, gSetup.args, gSetup.view);
}

BitStream CallMessage(const BitStream& payload)
{
    BitStream call;
    call.Write(std::uint8_t(kNetRemoteProcedureCall));
    StringCompressor::EncodeString("Move", NetPeer::kMaxRPCNameLength + 1, call);
    call.Write(std::uint32_t(payload.GetNumberOfBitsUsed()));
    call.WriteBits(payload.GetData(), payload.GetNumberOfBitsUsed(), false);
    return call;
}

// What the passed-on calls left at the second client is taken off the network now and then,
// without being dispatched (the same work for every pass measured).
void DrainOther(int64_t iteration)
{
    if ((iteration & 63) != 0)
        return;
    gSetup.network->AdvanceTime(10);
    NetTransportEvent event;
    while (gSetup.other->GetPeer().GetTransport().Service(event))
        ;
}

// The server's dispatch of a client's call to the others as it ran before the stamp: the call's
// bits taken from the message, the header read, the view found, the call forwarded as it came, the
// method invoked; with `stamp`, the same with the sender's player ID appended to the forwarded call.
void PassOn(const BitStream& payload, bool stamp)
{
    NetworkManager& server = *gSetup.server;
    BitStream stream(payload.GetData(), payload.GetNumberOfBytesUsed(), true);
    stream.SetWriteOffset(payload.GetNumberOfBitsUsed());
    NetworkViewID viewID;
    std::uint8_t mode = 0;
    viewID.Read(stream);
    stream.ReadBits(&mode, 3);
    NetworkViewInterface* found = server.FindNetworkView(viewID);
    const int sender = server.GetPlayerID(gSetup.clientAddress);
    if (found == nullptr || sender == -1)
        return;
    const size_t arguments = stream.GetReadOffset();
    if (stamp)
        NetworkView::StampSender(stream, sender);
    server.ForwardRPC("Move", mode, viewID, found->GetGroup(), 0, gSetup.clientAddress, stream);
    stream.SetReadOffset(arguments);
    InvokeRPC(*gSetup.view->GetGameObjectPtr(), "Move", stream, sender, viewID, 0, gSetup.view);
}

void BM_PassOnUnstamped(benchmark::State& state)
{
    BitStream payload;
    Pack(payload, NetworkView::kToOthers);
    int64_t i = 0;
    for (auto _ : state)
    {
        PassOn(payload, false);
        DrainOther(++i);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PassOnStamped(benchmark::State& state)
{
    BitStream payload;
    Pack(payload, NetworkView::kToOthers);
    int64_t i = 0;
    for (auto _ : state)
    {
        PassOn(payload, true);
        DrainOther(++i);
    }
    state.SetItemsProcessed(state.iterations());
}

// The whole dispatch of a call to the others at the server: checked against the method, stamped,
// forwarded to the second client and invoked.
void BM_DispatchToOthers(benchmark::State& state)
{
    BitStream payload;
    Pack(payload, NetworkView::kToOthers);
    const BitStream call = CallMessage(payload);
    int64_t i = 0;
    for (auto _ : state)
    {
        gSetup.server->GetPeer().HandleRPCPacket(call.GetData(), call.GetNumberOfBytesUsed(), gSetup.clientAddress);
        DrainOther(++i);
    }
    state.SetItemsProcessed(state.iterations());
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
        const BitStream call = CallMessage(payload);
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
BENCHMARK(BM_PassOnUnstamped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassOnStamped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DispatchToOthers)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!Start())
        return 1;
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("script RPC, packed, dispatched and invoked", "BM_PackDispatchAndInvoke", "BM_DirectRuntimeInvoke",
                         ReferenceReporter::kPerItem, "call");
        reporter.Compare("script RPC, packing only", "BM_PackRPC", "BM_DirectRuntimeInvoke", ReferenceReporter::kPerItem, "call");
        reporter.Compare("call to the others, dispatched with its sender stamped, next to the dispatch before the stamp",
                         "BM_PassOnStamped", "BM_PassOnUnstamped", ReferenceReporter::kPerItem, "call");
        reporter.Compare("call to the others, the whole dispatch now (checked, stamped), next to the dispatch before the stamp",
                         "BM_DispatchToOthers", "BM_PassOnUnstamped", ReferenceReporter::kPerItem, "call");
    });
}
