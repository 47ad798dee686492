// The script RPC fuzz target's world and the delivery of one input into it.
#include "fuzz/NetRpc/NetRpcSession.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/FakeNetTransport.h"
#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/StringCompressor.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessageIDs.h"
#include "Runtime/Network/NetworkRPCPayloads.h"
#include "Runtime/Network/NetworkView.h"
#include "Tests/Support/AssetFileObjects.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace NetRpcSession
{
// The position is part of the input format: option byte modulo 7 is the index, so reordering the
// names changes what existing seeds and corpus files call, while appending one keeps options 0 to
// 6 as they are.
const char* const kRPCNames[] = {"AllKinds", "Text", "Bytes", "Later", "Throws", "NotAnRPC", "Missing"};
const size_t kRPCNameCount = sizeof(kRPCNames) / sizeof(kRPCNames[0]);

namespace
{
const int kPort = 27300;

// Filled by StartOnce and kept for the life of the process, so all inputs share it. The two
// addresses are known only once the client has connected, and Deliver passes them as the senders
// of its packets.
struct World
{
    std::unique_ptr<FakeNetwork> network;
    NetworkManager* server = nullptr;
    NetworkManager* client = nullptr;
    PeerAddress clientAddress;
    PeerAddress serverAddress;
};
World gWorld;

// Simulated time divided by 1000, so 1500 gives 1.5. It moves only through AdvanceTime, which
// makes timeouts depend on the number of frames run and not on the speed of the machine. It needs
// gWorld.network to be set.
double Clock()
{
    return static_cast<double>(gWorld.network->GetTime()) / 1000.0;
}

// Both managers live in one process but share a single context slot. Call this before running code
// of either side, or that code finds the other side's manager.
void Use(NetworkManager& manager)
{
    SetManagerInContext(ManagerContext::kNetworkManager, &manager);
}

// Runs both sides for count frames of 10 time units each, the server before the client, so what
// the client sends in one frame is read by the server in the next at the earliest.
void Frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        gWorld.network->AdvanceTime(10);
        Use(*gWorld.server);
        gWorld.server->NetworkUpdate();
        Use(*gWorld.client);
        gWorld.client->NetworkUpdate();
        // Delayed calls run once per frame, for both sides together, while the client's manager is
        // still the current one.
        if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
            calls->Update(DelayedCallManager::kRunDynamicFrameRate);
    }
}

// The identity is class, namespace and assembly, and Rebuild runs after it is set. StartOnce calls
// this after the MonoManager has loaded the assembly names, and both sides share the resulting
// script objects.
MonoScript* Script(const char* className)
{
    MonoScript* script = NewObject<MonoScript>();
    script->SetClassIdentity(className, "FuzzScripts", "NetRpcFuzzScripts.dll");
    script->Rebuild();
    return script;
}

// On the manager's side: the scripted object with its two views.
void MakeTarget(NetworkManager& manager, MonoScript* target, MonoScript* second)
{
    // Made current before the object exists, so a component that looks up the manager while it is
    // being added gets the one of this side.
    Use(manager);
    Talmar::GameObject& go = CreateGameObject("Target", "Transform", nullptr);
    std::string error;
    Object* script = AddComponentToGameObject(go, CLASS_MonoBehaviour, target, &error);
    AddComponentToGameObject(go, CLASS_MonoBehaviour, second, &error);
    auto* byTransform = static_cast<NetworkView*>(AddComponentToGameObject(go, CLASS_NetworkView, nullptr, &error));
    auto* byScript = static_cast<NetworkView*>(AddComponentToGameObject(go, CLASS_NetworkView, nullptr, &error));
    // Both sides use the same two IDs, so an ID in a packet stands for the matching object on
    // whichever side receives it. Deliver and the seeds rely on 1 being the transform's view and 2
    // the script's.
    byTransform->SetObserved(go.GetTransformPtr());
    byTransform->SetViewID(NetworkViewID::SceneID(1));
    byScript->SetObserved(static_cast<Talmar::Component*>(script));
    byScript->SetViewID(NetworkViewID::SceneID(2));
}

// On the manager's side: the prefab of two views, an object of an asset file.
void MakePrefab(NetworkManager& manager, const char* file)
{
    Use(manager);
    Talmar::GameObject& root = CreateGameObject("Drone", "Transform", "NetworkView", nullptr);
    Talmar::GameObject& lamp = CreateGameObject("Lamp", "Transform", "NetworkView", nullptr);
    lamp.GetTransformPtr()->SetParent(root.GetTransformPtr());
    // Collects both game objects and all their components, because the whole hierarchy has to
    // become objects of the asset file together.
    std::vector<Object*> objects;
    for (Talmar::GameObject* go : {&root, &lamp})
    {
        objects.push_back(go);
        for (int i = 0; i < go->GetComponentCount(); ++i)
            objects.push_back(go->GetComponentPtrAtIndex(i));
    }
    MakeObjectsOfAssetFile(objects, file);
    // Only the root is registered; the lamp is reached as its child. The GUID must stay equal to
    // the one the instantiate seeds write.
    NetworkManager::AssetToPrefab prefabs;
    prefabs[GUID(5, 6, 7, 8)] = &root;
    manager.SetAssetToPrefab(prefabs);
    manager.AwakeAfterLoad(kDefaultAwakeFromLoad);
}

// The order matters: engine, assemblies on disk, scripting runtime, network, connection, and only
// then the scripts and objects that need them. Returns false when the runtime does not start or
// the client is not connected after its frames.
bool StartOnce()
{
    namespace fs = std::filesystem;
    InitializeEngineNoGraphics();
    // Refusals of bad input are expected by the thousand: keep them quiet.
    AddLogEntryHandler([](const LogEntry&) { return false; });
    // The process ID in the name keeps fuzz processes running side by side out of each other's
    // folders.
    fs::path bundle = fs::temp_directory_path() / ("talmar-netrpc-fuzz-" + std::to_string(getpid()));
    std::error_code ec;
    fs::create_directories(bundle / "Managed", ec);
    fs::copy_file(TALMAR_FUZZ_ENGINE_ASSEMBLY, bundle / "Managed/TalmarEngine.dll", fs::copy_options::overwrite_existing, ec);
    fs::copy_file(TALMAR_FUZZ_SCRIPT_ASSEMBLY, bundle / "Managed/NetRpcFuzzScripts.dll", fs::copy_options::overwrite_existing, ec);
    SetApplicationBaseFolder(bundle.string());
    SetManagerInContext(ManagerContext::kDelayedCallManager, NewObject<DelayedCallManager>());
    SetIsWorldPlaying(true);
    if (!InitializeMonoRuntime({bundle.string() + "/Managed"}, bundle.string() + "/Managed"))
        return false;
    MonoManager* mono = NewObject<MonoManager>();
    mono->SetAssemblyNames({"TalmarEngine.dll", "", "NetRpcFuzzScripts.dll"});
    mono->AwakeAfterLoad(kDidLoadFromDisk);
    // The copied assemblies are removed only after the runtime and the MonoManager have had them
    // to load from.
    fs::remove_all(bundle, ec);

    gWorld.network = std::make_unique<FakeNetwork>(5);
    FakeNetwork* network = gWorld.network.get();
    // The factory keeps a plain pointer to the network that gWorld owns, so the network must
    // outlive the transports made here. Factory and clock are both set before the managers exist.
    SetNetTransportFactory([network] { return std::make_unique<FakeNetTransport>(*network); });
    NetworkManager::SetRealtimeClock(&Clock);
    gWorld.server = NewObject<NetworkManager>();
    gWorld.client = NewObject<NetworkManager>();
    Use(*gWorld.server);
    gWorld.server->InitializeServer(4, kPort, false);
    Use(*gWorld.client);
    gWorld.client->ConnectToSingleIP("127.0.0.1", kPort, 0);
    // 20 frames of 10 give the handshake 200 time units; the check that follows turns a connection
    // that did not come up into a failed start.
    Frames(20);
    if (!gWorld.client->IsClient())
        return false;
    // The server knows the client as player 1, and the client knows the server as player 0.
    gWorld.clientAddress = gWorld.server->GetPlayerAddress(1);
    gWorld.serverAddress = gWorld.client->GetPlayerAddress(0);
    MonoScript* target = Script("FuzzRpcTarget");
    MonoScript* second = Script("FuzzRpcSecond");
    MakeTarget(*gWorld.server, target, second);
    MakeTarget(*gWorld.client, target, second);
    MakePrefab(*gWorld.server, "netrpc-server.assets");
    MakePrefab(*gWorld.client, "netrpc-client.assets");
    return true;
}

// Wraps the payload as a complete call packet: time stamp ID, 64-bit time, call ID, coded name,
// payload length in bits, payload. The length is computed from the size, 3 bytes giving 24, so a
// damaged input changes the payload but never this framing.
std::vector<std::uint8_t> CallMessage(const char* name, const std::uint8_t* payload, size_t size)
{
    BitStream call;
    call.Write(std::uint8_t(kNetTimeStamp));
    call.Write(std::uint64_t(gWorld.network->GetTime()));
    call.Write(std::uint8_t(kNetRemoteProcedureCall));
    StringCompressor::EncodeString(name, NetPeer::kMaxRPCNameLength + 1, call);
    call.Write(std::uint32_t(size * 8));
    call.WriteBits(payload, size * 8, false);
    return std::vector<std::uint8_t>(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed());
}

// Clears what inputs leave behind: instantiated copies and the server's buffer.
void CleanUp()
{
    // By instance ID: destroying a copy takes its children, which may be copies listed later.
    std::vector<Talmar::GameObject*> all;
    Object::FindObjectsOfType(&all);
    std::vector<int> ids;
    for (Talmar::GameObject* go : all)
        ids.push_back(go->GetInstanceID());
    // Each ID is looked up again just before use; null means the object went away with a parent
    // destroyed earlier in this loop.
    for (int id : ids)
    {
        Talmar::GameObject* go = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(id));
        if (go == nullptr)
            continue;
        const std::string name = go->GetName();
        // "Drone(Clone)" has 12 characters, so the comparison starts at 5. The length test comes
        // first because the subtraction would wrap around for a shorter name, and the prefab test
        // keeps the originals that later inputs instantiate.
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "(Clone)") == 0 && !go->IsPrefab())
            DestroyObjectImmediate(go);
    }
    Use(*gWorld.server);
    // Calls left in the server's buffer would pile up from input to input and make a result depend
    // on what ran before.
    gWorld.server->RemoveRPCs(-1, NetworkViewID::GetUnassigned(), 0xFFFFFFFFu);
}
} // namespace

// The static runs StartOnce on the first call and keeps the result, so a failed start is not tried
// again.
bool Start()
{
    static const bool started = StartOnce();
    return started;
}

// Needs a successful Start() and at least two bytes, both of which the fuzz entry checks. Packets
// are handed directly to the receiving side instead of travelling over the network: calls to the
// server's peer, state to the client's manager.
void Deliver(const std::uint8_t* data, size_t size)
{
    // The modulo gives each byte value a kind: 6 becomes 2, a transform state.
    const std::uint8_t kind = data[0] % kKindCount;
    const std::uint8_t option = data[1];
    const std::uint8_t* rest = data + 2;
    const size_t restSize = size - 2;
    if (kind == kScriptRPC || kind == kInstantiate)
    {
        // Option 9 gives 9 % 7 = 2, "Bytes"; for an instantiation the option is ignored.
        const char* name = kind == kScriptRPC ? kRPCNames[option % kRPCNameCount] : kRPCNetworkInstantiate;
        const std::vector<std::uint8_t> call = CallMessage(name, rest, restSize);
        Use(*gWorld.server);
        gWorld.server->GetPeer().HandleRPCPacket(call.data(), call.size(), gWorld.clientAddress);
    }
    else
    {
        BitStream stream;
        stream.Write(std::uint8_t(kNetTimeStamp));
        stream.Write(std::uint64_t(gWorld.network->GetTime()));
        // Only bit 0 counts: option 3 is an initial state, option 2 an update.
        stream.Write(std::uint8_t((option & 1) != 0 ? kStateInitial : kStateUpdate));
        NetworkViewID::SceneID(kind == kTransformState ? 1 : 2).Write(stream);
        stream.WriteBits(rest, restSize * 8, false);
        NetPacket packet;
        packet.systemAddress = gWorld.serverAddress;
        packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        Use(*gWorld.client);
        gWorld.client->ProcessPacket(packet);
    }
    // One frame lets both sides and the delayed calls act on the input before CleanUp removes what
    // it made.
    Frames(1);
    CleanUp();
}
} // namespace NetRpcSession
