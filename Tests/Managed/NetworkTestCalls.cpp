// Internal calls of the managed test host for the networking tests: the native records' layouts,
// a script behaviour's state body run through the engine's packer, and a session of network
// managers over the in-process network (peer 0 the server, then the clients in joining order),
// each manager in the context while it runs.
#include "Tests/Managed/NetworkTestCalls.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/FakeNetTransport.h"
#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MasterServerBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/NetworkBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/NetworkViewBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PingBindings.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessageIDs.h"
#include "Runtime/Network/NetworkView.h"
#include "Tests/Support/AssetFileObjects.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkRPCArguments.h"
#include "Runtime/Network/NetworkRPCPayloads.h"
#include "Runtime/Network/ObservedStateSerialization.h"

#include <mono/metadata/mono-gc.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct FieldOffset
{
    const char* record;
    const char* field;
    int offset;
};
const FieldOffset kOffsets[] = {
    {"NetworkPlayer", "index", 0}, // a player is its 32-bit ID
    {"NetworkViewID", "m_LevelPrefix", (int)offsetof(NetworkViewID, m_LevelPrefix)},
    {"NetworkViewID", "m_ID", (int)offsetof(NetworkViewID, m_ID)},
    {"NetworkViewID", "m_Type", (int)offsetof(NetworkViewID, m_Type)},
    {"NetworkMessageInfo", "m_TimeStamp", (int)offsetof(NetworkMessageInfo, timestamp)},
    {"NetworkMessageInfo", "m_Sender", (int)offsetof(NetworkMessageInfo, sender)},
    {"NetworkMessageInfo", "m_ViewID", (int)offsetof(NetworkMessageInfo, viewID)},
    {"BitStream", "m_Ptr", 0}, // the handle is the stream's only field
    {"HostData", "m_Nat", (int)offsetof(ManagedHostData, useNat)},
    {"HostData", "m_GameType", (int)offsetof(ManagedHostData, gameType)},
    {"HostData", "m_GameName", (int)offsetof(ManagedHostData, gameName)},
    {"HostData", "m_ConnectedPlayers", (int)offsetof(ManagedHostData, connectedPlayers)},
    {"HostData", "m_PlayerLimit", (int)offsetof(ManagedHostData, playerLimit)},
    {"HostData", "m_IP", (int)offsetof(ManagedHostData, ip)},
    {"HostData", "m_Port", (int)offsetof(ManagedHostData, port)},
    {"HostData", "m_PasswordProtected", (int)offsetof(ManagedHostData, passwordProtected)},
    {"HostData", "m_Comment", (int)offsetof(ManagedHostData, comment)},
    {"HostData", "m_GUID", (int)offsetof(ManagedHostData, guid)},
};

int Network_SizeOf(MonoString* recordName)
{
    const std::string record = ManagedStringToStdString(recordName);
    if (record == "NetworkPlayer")
        return (int)sizeof(int);
    if (record == "NetworkViewID")
        return (int)sizeof(NetworkViewID);
    if (record == "NetworkMessageInfo")
        return (int)sizeof(NetworkMessageInfo);
    if (record == "BitStream")
        return (int)sizeof(BitstreamPacker*);
    if (record == "HostData")
        return (int)sizeof(ManagedHostData);
    return -1;
}

int Network_OffsetOf(MonoString* recordName, MonoString* fieldName)
{
    const std::string record = ManagedStringToStdString(recordName), field = ManagedStringToStdString(fieldName);
    for (const FieldOffset& entry : kOffsets)
        if (record == entry.record && field == entry.field)
            return entry.offset;
    return -1;
}

// Where the runtime put the field of the engine class, counted from the end of the object header
// (the size of all fields for an empty field name); -1 when there is no such class or field.
int Network_RuntimeOffsetOf(MonoString* className, MonoString* fieldName)
{
    const int header = static_cast<int>(2 * sizeof(void*));
    MonoClass* klass = mono_class_from_name(GetEngineImage(), "TalmarEngine", ManagedStringToStdString(className).c_str());
    if (klass == nullptr)
        return -1;
    const std::string field = ManagedStringToStdString(fieldName);
    if (field.empty())
        return ManagedClassInstanceSize(klass) - header;
    MonoClassField* found = mono_class_get_field_from_name(klass, field.c_str());
    return found != nullptr ? static_cast<int>(mono_field_get_offset(found)) - header : -1;
}

std::int64_t Network_SerializeState(MonoObject* wrapper)
{
    auto* behaviour = static_cast<MonoBehaviour*>(GetCachedNativePointerChecked(wrapper));
    if (behaviour == nullptr)
        return 0;
    BitStream stream;
    BitstreamPacker packer(stream, false);
    NetworkMessageInfo info;
    info.viewID = NetworkViewID::AllocatedID(5);
    SerializeObservedState(packer, *behaviour, info);
    // The packer's address, only for the test to compare with the handle the script saw: the packer
    // itself is gone once this returns.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(&packer);
    return static_cast<std::int64_t>(address);
}

// The behaviour's state body through a packer without delta coding: in write mode the bytes written,
// in read mode over the given bytes (the answer is then empty).
MonoArray* Network_RunStateBody(MonoObject* wrapper, bool reading, MonoArray* input)
{
    BitStream stream;
    if (reading && input != nullptr)
        stream.Write(reinterpret_cast<const char*>(mono_array_addr_with_size(input, 1, 0)), mono_array_length(input));
    auto* behaviour = static_cast<MonoBehaviour*>(GetCachedNativePointerChecked(wrapper));
    if (behaviour != nullptr)
    {
        BitstreamPacker packer(stream, reading);
        NetworkMessageInfo info;
        SerializeObservedState(packer, *behaviour, info);
    }
    const size_t size = reading ? 0 : stream.GetNumberOfBytesUsed();
    MonoArray* bytes = NewManagedArray(mono_get_byte_class(), size);
    for (size_t i = 0; i < size; ++i)
        mono_array_set(bytes, unsigned char, i, stream.GetData()[i]);
    return bytes;
}

// How many entries of the network binding groups carry the name.
int Network_RegisteredCount(MonoString* name)
{
    const std::string wanted = ManagedStringToStdString(name);
    int count = 0;
    for (auto table : {&GetNetworkInternalCalls, &GetNetworkViewInternalCalls, &GetPingInternalCalls, &GetMasterServerInternalCalls})
    {
        size_t size = 0;
        const InternalCallEntry* entries = table(size);
        for (size_t i = 0; i < size; ++i)
            count += wanted == entries[i].name ? 1 : 0;
    }
    return count;
}

int Network_QueuedPingReleases()
{
    return static_cast<int>(GetQueuedPingReleaseCount());
}

void Network_ReleaseQueuedPings()
{
    ReleaseQueuedPings();
}

// ---- A session ----

const int kSessionPort = 27100;

struct Session
{
    std::unique_ptr<FakeNetwork> network;
    std::vector<NetworkManager*> peers;
    std::map<int, int> viewPeers; // view instance ID -> peer index
    GameManager* previousContext = nullptr;
    // A hostile participant's own means: a kit peer that connects and never says who it is, and
    // bare transports that open connections and never answer the handshake.
    std::unique_ptr<NetPeer> rawPeer;
    std::vector<std::unique_ptr<FakeNetTransport>> halfOpen;
};
std::unique_ptr<Session> gSession;

double SessionClock()
{
    return gSession ? static_cast<double>(gSession->network->GetTime()) / 1000.0 : 0.0;
}

NetworkManager* Peer(int index)
{
    if (!gSession || index < 0 || static_cast<size_t>(index) >= gSession->peers.size())
        return nullptr;
    SetManagerInContext(ManagerContext::kNetworkManager, gSession->peers[static_cast<size_t>(index)]);
    return gSession->peers[static_cast<size_t>(index)];
}

void Network_Step(int milliseconds)
{
    if (!gSession)
        return;
    for (int t = 0; t < milliseconds; t += 10)
    {
        gSession->network->AdvanceTime(10);
        for (size_t i = 0; i < gSession->peers.size(); ++i)
            if (NetworkManager* manager = Peer(static_cast<int>(i)))
                manager->NetworkUpdate();
        if (gSession->rawPeer)
            while (gSession->rawPeer->Receive())
                ;
        for (auto& transport : gSession->halfOpen)
        {
            NetTransportEvent event;
            while (transport->Service(event))
                ;
        }
    }
}

int Network_Join()
{
    if (!gSession)
        return -1;
    NetworkManager* client = NewObject<NetworkManager>();
    gSession->peers.push_back(client);
    const int index = static_cast<int>(gSession->peers.size()) - 1;
    Peer(index);
    client->ConnectToSingleIP("127.0.0.1", kSessionPort, 0);
    return index;
}

void Network_EndSession()
{
    if (!gSession)
        return;
    SetRPCArgumentHook(nullptr);
    gSession->rawPeer.reset();
    gSession->halfOpen.clear();
    for (NetworkManager* manager : gSession->peers)
        DestroyObject(manager);
    SetManagerInContext(ManagerContext::kNetworkManager, gSession->previousContext);
    SetNetTransportFactory(nullptr);
    NetworkManager::SetRealtimeClock(nullptr);
    gSession.reset();
}

void Network_StartSession(int clients)
{
    Network_EndSession();
    gSession = std::make_unique<Session>();
    gSession->network = std::make_unique<FakeNetwork>(11);
    gSession->previousContext = GetManagerPtrFromContext(ManagerContext::kNetworkManager);
    FakeNetwork* network = gSession->network.get();
    SetNetTransportFactory([network] { return std::make_unique<FakeNetTransport>(*network); });
    NetworkManager::SetRealtimeClock(&SessionClock);
    gSession->peers.push_back(NewObject<NetworkManager>());
    Peer(0)->InitializeServer(8, kSessionPort, false);
    for (int i = 0; i < clients; ++i)
    {
        Network_Join();
        Network_Step(100);
    }
}

NetworkView* ViewOf(MonoObject* wrapper)
{
    auto* component = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(wrapper));
    Talmar::GameObject* go = component ? component->GetGameObjectPtr() : nullptr;
    return go ? go->QueryComponent<NetworkView>() : nullptr;
}

// Uses the manager the view was made under.
NetworkView* ViewInItsPeer(MonoObject* wrapper)
{
    NetworkView* view = ViewOf(wrapper);
    if (view == nullptr || !gSession)
        return view;
    auto found = gSession->viewPeers.find(view->GetInstanceID());
    if (found != gSession->viewPeers.end())
        Peer(found->second);
    return view;
}

// Adds a view to the script's game object under the peer's manager: a scene ID for number > 0,
// an allocated one of that number for number < 0, one allocated by the peer for 0. Answers the number.
int Network_AddView(MonoObject* wrapper, int peer, int number)
{
    auto* component = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(wrapper));
    NetworkManager* manager = Peer(peer);
    if (component == nullptr || component->GetGameObjectPtr() == nullptr || manager == nullptr)
        return 0;
    std::string error;
    auto* view = static_cast<NetworkView*>(AddComponentToGameObject(*component->GetGameObjectPtr(), CLASS_NetworkView, nullptr, &error));
    if (view == nullptr)
        return 0;
    gSession->viewPeers[view->GetInstanceID()] = peer;
    const NetworkViewID id = number > 0   ? NetworkViewID::SceneID(static_cast<UInt32>(number))
                             : number < 0 ? NetworkViewID::AllocatedID(static_cast<UInt32>(-number))
                                          : manager->AllocateViewID();
    view->SetViewID(id);
    return static_cast<int>(id.GetIndex());
}

void Network_RPC(MonoObject* wrapper, MonoString* name, int mode, MonoArray* args)
{
    if (NetworkView* view = ViewInItsPeer(wrapper))
        view->RPC(ManagedStringToStdString(name), mode, args);
}

void Network_RPCToPlayer(MonoObject* wrapper, MonoString* name, int player, MonoArray* args)
{
    if (NetworkView* view = ViewInItsPeer(wrapper))
        view->RPCToPlayer(ManagedStringToStdString(name), player, args);
}

void Network_SetGroup(MonoObject* wrapper, int group)
{
    if (NetworkView* view = ViewInItsPeer(wrapper))
        view->SetGroup(static_cast<unsigned>(group));
}

int Network_GetGroup(MonoObject* wrapper)
{
    NetworkView* view = ViewOf(wrapper);
    return view ? view->GetGroup() : -1;
}

int Network_ViewNumber(MonoObject* wrapper)
{
    NetworkView* view = ViewOf(wrapper);
    return view ? (view->GetViewID().IsSceneID() ? 1 : -1) * static_cast<int>(view->GetViewID().GetIndex()) : 0;
}

// Observes the view itself (no state layout), or the transform again.
void Network_ObserveView(MonoObject* wrapper, bool itself)
{
    if (NetworkView* view = ViewOf(wrapper))
        view->SetObserved(itself ? static_cast<Talmar::Component*>(view) : view->GetTransformPtr());
}

void Network_SendState(MonoObject* wrapper)
{
    if (NetworkView* view = ViewInItsPeer(wrapper))
        view->SendState();
}

// An arriving state packet of the message id with the view's own ID and an empty body.
void Network_ReceiveState(MonoObject* wrapper, int messageID)
{
    NetworkView* view = ViewInItsPeer(wrapper);
    if (view == nullptr)
        return;
    BitStream stream;
    NetworkMessageInfo info;
    info.viewID = view->GetViewID();
    view->ReceiveState(stream, info, messageID);
}

int Network_BufferedCount(int peer)
{
    NetworkManager* manager = Peer(peer);
    return manager ? static_cast<int>(manager->GetBufferedRPCs().size()) : -1;
}

int Network_BufferedSender(int peer, int index)
{
    NetworkManager* manager = Peer(peer);
    if (manager == nullptr || index < 0 || static_cast<size_t>(index) >= manager->GetBufferedRPCs().size())
        return -99;
    return manager->GetBufferedRPCs()[static_cast<size_t>(index)].sender;
}

void Network_RemoveRPCs(int peer, int player, int viewNumber, int groupBits)
{
    if (NetworkManager* manager = Peer(peer))
        manager->RemoveRPCs(player, viewNumber == 0 ? NetworkViewID::GetUnassigned() : NetworkViewID::AllocatedID(static_cast<UInt32>(viewNumber)),
                            static_cast<UInt32>(groupBits));
}

int Network_PlayerID(int peer)
{
    NetworkManager* manager = Peer(peer);
    return manager ? manager->GetPlayerID() : -99;
}

double Network_Time()
{
    return SessionClock();
}

// The peer's manager becomes the one of the context, as the scripts of that peer see it.
void Network_UsePeer(int peer)
{
    Peer(peer);
}

void Network_SetDebugLevel(int peer, int level)
{
    if (NetworkManager* manager = Peer(peer))
        manager->SetDebugLevel(level);
}

// Turns the script's game object (with its children) into a prefab: its objects become objects of
// an asset file, awoken as loaded.
void Network_MakePrefab(MonoObject* wrapper)
{
    auto* component = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(wrapper));
    Talmar::GameObject* go = component ? component->GetGameObjectPtr() : nullptr;
    if (go == nullptr)
        return;
    std::vector<Object*> objects;
    std::vector<Talmar::GameObject*> pending{go};
    while (!pending.empty())
    {
        Talmar::GameObject* next = pending.back();
        pending.pop_back();
        objects.push_back(next);
        for (int i = 0; i < next->GetComponentCount(); ++i)
            objects.push_back(next->GetComponentPtrAtIndex(i));
        if (Transform* transform = next->GetTransformPtr())
            for (int i = 0; i < transform->GetChildrenCount(); ++i)
                pending.push_back(transform->GetChild(i).GetGameObjectPtr());
    }
    MakeObjectsOfAssetFile(objects, "networktests.assets");
}

// Lists the script's game object as the prefab of GUID (word, 0, 0, 0) on the peer.
void Network_RegisterPrefab(int peer, int word, MonoObject* wrapper)
{
    auto* component = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(wrapper));
    NetworkManager* manager = Peer(peer);
    if (component == nullptr || manager == nullptr)
        return;
    NetworkManager::AssetToPrefab prefabs = manager->GetAssetToPrefab();
    prefabs[GUID(static_cast<UInt32>(word), 0, 0, 0)] = component->GetGameObjectPtr();
    manager->SetAssetToPrefab(prefabs);
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);
}

// Network.Instantiate of the script's game object on the peer; answers the clone's game object
// instance ID (0 for none).
int Network_Instantiate(int peer, MonoObject* wrapper)
{
    auto* component = static_cast<Talmar::Component*>(GetCachedNativePointerChecked(wrapper));
    NetworkManager* manager = Peer(peer);
    if (component == nullptr || manager == nullptr || component->GetGameObjectPtr() == nullptr)
        return 0;
    Object* clone = manager->Instantiate(*component->GetGameObjectPtr(), Vector3f(1, 2, 3), Quaternionf::identity(), 0);
    return clone ? clone->GetInstanceID() : 0;
}

// The view ID numbers of the game object's views in instantiation order (allocated numbers).
MonoArray* Network_ViewNumbersOf(int gameObjectID)
{
    std::vector<int> numbers;
    if (auto* go = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(gameObjectID)))
    {
        std::vector<NetworkView*> views;
        NetworkManager::CollectViews(*go, views);
        for (NetworkView* view : views)
            numbers.push_back(static_cast<int>(view->GetViewID().GetIndex()));
    }
    MonoArray* array = NewManagedArray(mono_get_int32_class(), numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        mono_array_set(array, int, i, numbers[i]);
    return array;
}

// The game objects of the scene named name and made by instantiation on the peer: their count.
int Network_CountClones(MonoString* name)
{
    const std::string wanted = ManagedStringToStdString(name) + "(Clone)";
    int count = 0;
    std::vector<Talmar::GameObject*> all;
    Object::FindObjectsOfType(&all);
    for (Talmar::GameObject* go : all)
        if (wanted == go->GetName() && !go->IsPrefab())
            ++count;
    return count;
}
// ---- A hostile participant ----

PeerAddress SessionServer()
{
    return PeerAddress(FakeNetTransport::kLoopback, kSessionPort);
}

// A kit peer connected to the server that never sends the client init: no player.
bool Network_ConnectUnregistered()
{
    if (!gSession)
        return false;
    gSession->rawPeer = std::make_unique<NetPeer>(CreateNetTransport());
    if (!gSession->rawPeer->Startup(2, 0, 0, 0) || !gSession->rawPeer->Connect("127.0.0.1", kSessionPort, nullptr, 0))
        return false;
    Network_Step(100);
    return gSession->rawPeer->IsConnected(SessionServer());
}

// A script call as a modified client would send it to the server: the view of scene ID
// `viewNumber`, the mode bits, for a call to one player the relay request to `relayTarget` (none
// when negative), then the int `value` packed as for Tell, or `junkBytes` bytes of junk when that
// is not negative. From the peer's manager, or from the unregistered peer for peer -1.
void Network_SendForgedCall(int peer, MonoString* name, int viewNumber, int mode, int relayTarget, int value, int junkBytes)
{
    if (!gSession)
        return;
    BitStream call;
    NetworkViewID::SceneID(static_cast<UInt32>(viewNumber)).Write(call);
    const std::uint8_t modeBits = static_cast<std::uint8_t>(mode & 7);
    call.WriteBits(&modeBits, 3);
    if ((mode & NetworkView::kRecipientsMask) == NetworkView::kToPlayer)
    {
        call.Write(relayTarget >= 0);
        if (relayTarget >= 0)
            call.Write(static_cast<std::int32_t>(relayTarget));
    }
    if (junkBytes < 0)
    {
        BitstreamPacker packer(call, false);
        packer.Serialize(value);
    }
    else
        for (int i = 0; i < junkBytes; ++i)
            call.Write(static_cast<std::uint8_t>(0xA5 ^ (i * 37)));
    NetPeer* from = peer < 0 ? gSession->rawPeer.get() : (Peer(peer) ? &Peer(peer)->GetPeer() : nullptr);
    const NetTime now = gSession->network->GetTime();
    if (from != nullptr)
        from->RPC(ManagedStringToStdString(name).c_str(), &call, kHighPriority, kReliableOrdered, 0, SessionServer(), false, &now);
}

// A network instantiate of the prefab of GUID (word, 0, 0, 0) that names the unassigned view ID.
void Network_SendUnassignedInstantiate(int peer, int word)
{
    NetworkManager* manager = Peer(peer);
    if (manager == nullptr)
        return;
    NetworkInstantiatePayload payload;
    payload.prefabGUID[0] = static_cast<UInt32>(word);
    payload.viewIDs.push_back(NetworkViewID::GetUnassigned());
    BitStream stream;
    payload.Write(stream);
    const NetTime now = gSession->network->GetTime();
    manager->GetPeer().RPC(kRPCNetworkInstantiate, &stream, kHighPriority, kReliableOrdered, 0, SessionServer(), false, &now);
}

// View-ID batch requests straight to the server, beyond what the allocator would ask for.
void Network_RequestBatches(int peer, int count)
{
    NetworkManager* manager = Peer(peer);
    for (int i = 0; manager != nullptr && i < count; ++i)
        manager->GetPeer().RPC(kRPCRequestViewIDBatch, nullptr, kHighPriority, kReliableOrdered, 0, SessionServer(), false, nullptr);
}

// The batches the server dealt to the player.
int Network_BatchesOf(int player)
{
    NetworkManager* server = Peer(0);
    return server ? static_cast<int>(server->GetNetworkViewIDAllocator().CountBatchesOf(player)) : -1;
}

// Connections that open at the server and never answer its challenge.
void Network_OpenHalfOpen(int count)
{
    for (int i = 0; gSession && i < count; ++i)
    {
        auto transport = std::make_unique<FakeNetTransport>(*gSession->network);
        if (transport->Open(0, 1) && transport->Connect(SessionServer()) >= 0)
            gSession->halfOpen.push_back(std::move(transport));
    }
}

int Network_HalfOpenAtServer()
{
    NetworkManager* server = Peer(0);
    return server ? server->GetPeer().NumberOfHalfOpenConnections() : -1;
}

// The handshake spoken by hand with the GUID of the peer's manager (no password: any proof).
// Answers the data the server closed the connection with, -1 when it took the hello.
int Network_HelloWithGUIDOf(int peer)
{
    NetworkManager* manager = Peer(peer);
    if (manager == nullptr)
        return -2;
    const std::uint64_t guid = manager->GetPeer().GetMyGUID().g;
    FakeNetTransport transport(*gSession->network);
    if (!transport.Open(0, 1))
        return -2;
    const int connection = transport.Connect(SessionServer());
    for (int step = 0; step < 100; ++step)
    {
        Network_Step(10);
        NetTransportEvent event;
        while (transport.Service(event))
        {
            if (event.type == NetTransportEvent::kDisconnect)
                return static_cast<int>(event.data);
            if (event.type == NetTransportEvent::kReceive && event.channel == NetTransport::kControlChannel && !event.bytes.empty())
            {
                if (event.bytes[0] == 3) // the accept
                    return -1;
                if (event.bytes[0] != 1) // anything but the challenge
                    continue;
                BitStream hello;
                hello.Write(std::uint8_t(2));
                hello.Write(guid);
                const std::uint8_t proof[32] = {};
                hello.WriteBits(proof, sizeof(proof) * 8);
                hello.Write(static_cast<std::uint64_t>(transport.GetTimeMs()));
                hello.Write(std::uint8_t(0)); // not sealed
                transport.Send(connection, NetTransport::kControlChannel, true, hello.GetData(), hello.GetNumberOfBytesUsed());
            }
        }
    }
    return -2;
}

void Network_SetLimits(int calls, int bytes, int batches)
{
    NetworkManager* server = Peer(0);
    if (server == nullptr)
        return;
    NetworkLimits limits = server->GetLimits();
    limits.bufferedCallsPerPlayer = static_cast<size_t>(calls);
    limits.bufferedBytesPerPlayer = static_cast<size_t>(bytes);
    limits.viewIDBatchesPerPlayer = static_cast<size_t>(batches);
    server->SetLimits(limits);
}

void CollectEverything()
{
    mono_gc_collect(mono_gc_max_generation());
}

// A full collection after each string or byte array argument is made, while the next is made.
void Network_CollectBetweenArguments(bool collect)
{
    SetRPCArgumentHook(collect ? &CollectEverything : nullptr);
}
} // namespace

void AddNetworkTestInternalCalls()
{
    AddInternalCall("TalmarTests.NetworkNative::SizeOf", (const void*)&Network_SizeOf);
    AddInternalCall("TalmarTests.NetworkNative::OffsetOf", (const void*)&Network_OffsetOf);
    AddInternalCall("TalmarTests.NetworkNative::SerializeState", (const void*)&Network_SerializeState);
    AddInternalCall("TalmarTests.NetworkNative::RunStateBody", (const void*)&Network_RunStateBody);
    AddInternalCall("TalmarTests.NetworkNative::RuntimeOffsetOf", (const void*)&Network_RuntimeOffsetOf);
    AddInternalCall("TalmarTests.NetworkNative::RegisteredCount", (const void*)&Network_RegisteredCount);
    AddInternalCall("TalmarTests.NetworkNative::QueuedPingReleases", (const void*)&Network_QueuedPingReleases);
    AddInternalCall("TalmarTests.NetworkNative::ReleaseQueuedPings", (const void*)&Network_ReleaseQueuedPings);
    const std::pair<const char*, const void*> session[] = {
        {"StartSession", (const void*)&Network_StartSession},   {"EndSession", (const void*)&Network_EndSession},
        {"Join", (const void*)&Network_Join},                   {"Step", (const void*)&Network_Step},
        {"AddView", (const void*)&Network_AddView},             {"RPC", (const void*)&Network_RPC},
        {"RPCToPlayer", (const void*)&Network_RPCToPlayer},     {"SetGroup", (const void*)&Network_SetGroup},
        {"GetGroup", (const void*)&Network_GetGroup},           {"ViewNumber", (const void*)&Network_ViewNumber},
        {"ObserveView", (const void*)&Network_ObserveView},     {"SendState", (const void*)&Network_SendState},
        {"ReceiveState", (const void*)&Network_ReceiveState},   {"BufferedCount", (const void*)&Network_BufferedCount},
        {"BufferedSender", (const void*)&Network_BufferedSender}, {"RemoveRPCs", (const void*)&Network_RemoveRPCs},
        {"PlayerID", (const void*)&Network_PlayerID},           {"Time", (const void*)&Network_Time},
        {"SetDebugLevel", (const void*)&Network_SetDebugLevel}, {"UsePeer", (const void*)&Network_UsePeer}, {"MakePrefab", (const void*)&Network_MakePrefab},
        {"RegisterPrefab", (const void*)&Network_RegisterPrefab}, {"Instantiate", (const void*)&Network_Instantiate},
        {"ViewNumbersOf", (const void*)&Network_ViewNumbersOf}, {"CountClones", (const void*)&Network_CountClones},
        {"ConnectUnregistered", (const void*)&Network_ConnectUnregistered},
        {"SendForgedCall", (const void*)&Network_SendForgedCall},
        {"SendUnassignedInstantiate", (const void*)&Network_SendUnassignedInstantiate},
        {"RequestBatches", (const void*)&Network_RequestBatches}, {"BatchesOf", (const void*)&Network_BatchesOf},
        {"OpenHalfOpen", (const void*)&Network_OpenHalfOpen}, {"HalfOpenAtServer", (const void*)&Network_HalfOpenAtServer},
        {"HelloWithGUIDOf", (const void*)&Network_HelloWithGUIDOf}, {"SetLimits", (const void*)&Network_SetLimits},
        {"CollectBetweenArguments", (const void*)&Network_CollectBetweenArguments},
    };
    static std::deque<std::string> names; // the host keeps the name pointers
    for (const auto& [name, function] : session)
    {
        names.push_back(std::string("TalmarTests.NetworkNative::") + name);
        AddInternalCall(names.back().c_str(), function);
    }
}
