// Internal calls of Network, NetworkPlayer and NetworkViewID: thin forwarders to the network manager
// of the context (safe answers when there is none), value types through pointers, player IDs as
// their 32-bit index, strings as UTF-8 ("" for null).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/NetworkBindings.h"

#include "Platform/Net/NetPeer.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/NetworkBindingSupport.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>
#include <type_traits>
#include <vector>

namespace
{
// Lets scripts reach the engine's networking. A managed method finds its function by name through
// kNetworkBindings, which RegisterNetworkInternalCalls hands to the scripting host. As a rule a
// function turns managed strings and arrays into C++ values, runs a lambda on the network manager,
// through WithNetworkManager when it needs an answer and IfNetworkManager when it only changes
// something, and converts the result back. No network state is kept here: the manager is looked up
// again on every call. Settings that share one PeerAddress are copied, changed in part and handed
// back whole.
std::string Text(MonoString* text)
{
    return ManagedStringToStdString(text);
}

// ---- NetworkPlayer ----

MonoString* NetworkPlayer_Internal_GetIPAddress(int index)
{
    // WithNetworkManager takes its return type from the fallback, so a std::string here keeps the
    // text held by value until the managed string has been made from it.
    return StdStringToManagedString(WithNetworkManager(std::string(), [&](NetworkManager& m) { return m.GetPlayerIPAddress(index); }));
}
int NetworkPlayer_Internal_GetPort(int index)
{
    return WithNetworkManager(0, [&](NetworkManager& m) { return m.GetPlayerPort(index); });
}
MonoString* NetworkPlayer_Internal_GetExternalIP()
{
    // Without a manager this gives a marker text, not the empty text that the GUID getters below
    // give, so a script cannot test for that case by comparing with "".
    return StdStringToManagedString(
        WithNetworkManager(std::string("UNASSIGNED_SYSTEM_ADDRESS"), [](NetworkManager& m) { return m.GetExternalIP(); }));
}
int NetworkPlayer_Internal_GetExternalPort()
{
    return WithNetworkManager(0, [](NetworkManager& m) { return m.GetExternalPort(); });
}
MonoString* NetworkPlayer_Internal_GetLocalIP()
{
    // Comes from a free function and not from the manager, so it needs no fallback.
    return StdStringToManagedString(GetLocalIP());
}
int NetworkPlayer_Internal_GetLocalPort()
{
    return WithNetworkManager(0, [](NetworkManager& m) { return m.GetInternalPort(); });
}
int NetworkPlayer_Internal_GetPlayerIndex()
{
    // Network_Internal_GetPlayer also ends here, so both script paths report the same index.
    return WithNetworkManager(-1, [](NetworkManager& m) { return m.GetPlayerID(); });
}
MonoString* NetworkPlayer_Internal_GetGUID(int index)
{
    return StdStringToManagedString(WithNetworkManager(std::string(), [&](NetworkManager& m) { return m.GetPlayerGUID(index); }));
}
MonoString* NetworkPlayer_Internal_GetLocalGUID()
{
    return StdStringToManagedString(WithNetworkManager(std::string(), [](NetworkManager& m) { return m.GetLocalGUID(); }));
}

// ---- NetworkViewID ----

// A property of a value type: returned by value, as the platform's C calling convention returns a
// 12-byte record (the runtime calls internal calls with that convention).
NetworkViewID NetworkViewID_get_unassigned()
{
    return NetworkViewID::GetUnassigned();
}
// A copy constructor or destructor of its own would let C++ return the type in another way than C
// returns the same fields, and the runtime would then read the result from the wrong place. Such a
// change has to stop the build here.
static_assert(std::is_trivially_copyable_v<NetworkViewID>, "returned in registers like the managed struct");
// Asks the manager's view ID allocator for the owning player's index. IsMine and GetOwner both use
// it, so they cannot disagree about who owns an ID.
int OwnerOf(const NetworkViewID& id)
{
    return WithNetworkManager(-1, [&](NetworkManager& m) { return m.GetNetworkViewIDAllocator().FindOwner(id); });
}
mono_bool NetworkViewID_INTERNAL_CALL_Internal_IsMine(NetworkViewID* id)
{
    // The missing manager is handled before the comparison for a reason: OwnerOf and
    // GetPlayerIndex both give -1 then, and comparing -1 with -1 would claim every view as the
    // caller's own. The outer fallback makes the answer false instead.
    return WithNetworkManager(false, [&](NetworkManager& m) { return OwnerOf(*id) == m.GetPlayerID(); });
}
void NetworkViewID_INTERNAL_CALL_Internal_GetOwner(NetworkViewID* id, int* player)
{
    *player = OwnerOf(*id);
}
MonoString* NetworkViewID_INTERNAL_CALL_Internal_GetString(NetworkViewID* id)
{
    // Text and comparison come from the ID itself, so this call and Compare below work without a
    // manager.
    return StdStringToManagedString(id->ToString());
}
mono_bool NetworkViewID_INTERNAL_CALL_Internal_Compare(NetworkViewID* lhs, NetworkViewID* rhs)
{
    return *lhs == *rhs;
}

// ---- Network: server and connecting ----

int Network_InitializeServer(int connections, int listenPort, mono_bool useNat)
{
    // The cast fixes the template's return type as int, whatever type the constant is declared
    // with. A script sees a missing manager as an ordinary failure code, not as an exception.
    return WithNetworkManager((int)NetworkManager::kCreateSocketOrThreadFailure,
                              [&](NetworkManager& m) { return m.InitializeServer(connections, listenPort, useNat != 0); });
}
int Network_Internal_InitializeServerDeprecated(int connections, int listenPort)
{
    // The two-argument form is the same call with NAT switched off.
    return Network_InitializeServer(connections, listenPort, false);
}
MonoString* Network_get_incomingPassword()
{
    return StdStringToManagedString(WithNetworkManager(std::string(), [](NetworkManager& m) { return m.GetIncomingPassword(); }));
}
void Network_set_incomingPassword(MonoString* password)
{
    // The text is converted outside the lambda and captured by reference. That holds because
    // IfNetworkManager runs the lambda before it returns and does not keep it.
    const std::string text = Text(password);
    IfNetworkManager([&](NetworkManager& m) { m.SetIncomingPassword(text); });
}
int Network_get_logLevel()
{
    return WithNetworkManager(0, [](NetworkManager& m) { return m.GetDebugLevel(); });
}
void Network_set_logLevel(int level)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetDebugLevel(level); });
}
void Network_InitializeSecurity()
{
    IfNetworkManager([](NetworkManager& m) { m.InitializeSecurity(); });
}
int Network_Internal_ConnectToSingleIP(MonoString* ip, int remotePort, int localPort, MonoString* password)
{
    // Both texts are copied into C++ strings first, so the manager's connect code never has to
    // deal with managed strings.
    const std::string host = Text(ip), secret = Text(password);
    return WithNetworkManager((int)NetworkManager::kCreateSocketOrThreadFailure,
                              [&](NetworkManager& m) { return m.ConnectToSingleIP(host, remotePort, localPort, secret); });
}
int Network_Internal_ConnectToGuid(MonoString* guid, MonoString* password)
{
    NetGUID target;
    const std::string text = Text(guid), secret = Text(password);
    // The text is parsed before the manager is looked up, so a malformed GUID is logged even when
    // there is no manager. Both cases return the same code, and only the log tells them apart.
    if (!target.FromString(text.c_str()))
    {
        ErrorString(FormatString("Cannot connect to GUID '%s': a GUID is an unsigned 64-bit decimal number.", text.c_str()));
        return NetworkManager::kCreateSocketOrThreadFailure;
    }
    return WithNetworkManager((int)NetworkManager::kCreateSocketOrThreadFailure,
                              [&](NetworkManager& m) { return m.ConnectToGuid(target, 0, secret); });
}
int Network_Internal_ConnectToIPs(MonoArray* ips, int remotePort, int localPort, MonoString* password)
{
    std::vector<std::string> hosts;
    // A null array counts as an empty one: the loop is skipped and the manager still gets the
    // call, with no hosts, so it decides what that means. The order of the hosts is kept.
    const size_t count = ips != nullptr ? mono_array_length(ips) : 0;
    for (size_t i = 0; i < count; ++i)
        hosts.push_back(Text(mono_array_get(ips, MonoString*, i)));
    const std::string secret = Text(password);
    return WithNetworkManager((int)NetworkManager::kCreateSocketOrThreadFailure,
                              [&](NetworkManager& m) { return m.ConnectToIPs(hosts, remotePort, localPort, secret); });
}
void Network_Disconnect(int timeout)
{
    IfNetworkManager([&](NetworkManager& m) { m.Disconnect(timeout); });
}
void Network_CloseConnection(int target, mono_bool sendNotification)
{
    // mono_bool is an integer type, so flags are compared with 0 to give the manager a real bool.
    IfNetworkManager([&](NetworkManager& m) { m.CloseConnection(target, sendNotification != 0); });
}

// ---- Network: players and objects ----

MonoArray* Network_get_connections()
{
    // Stays empty when there is no manager, which gives the script an array of length 0 and not
    // null. Null comes back only when the managed NetworkPlayer class is not known.
    std::vector<int> players;
    IfNetworkManager([&](NetworkManager& m) { m.GetConnections(players); });
    MonoClass* klass = GetMonoCommonClasses().networkPlayer;
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(klass, players.size());
    // The array holds NetworkPlayer values in place, not references, and each one is written as a
    // bare int. The element size passed here must equal the size of the managed struct: with 4
    // bytes, player 2 lands 8 bytes after the first. A second field in that struct would break
    // both the stride and the write.
    for (size_t i = 0; i < players.size(); ++i)
        *reinterpret_cast<int*>(mono_array_addr_with_size(array, sizeof(int), i)) = players[i];
    return array;
}
int Network_Internal_GetPlayer()
{
    return NetworkPlayer_Internal_GetPlayerIndex();
}
// The result goes through the pointer, and `out` is written in either case: without a manager it
// receives the unassigned ID.
void Network_Internal_AllocateViewID(NetworkViewID* out)
{
    *out = WithNetworkManager(NetworkViewID::GetUnassigned(), [](NetworkManager& m) { return m.AllocateViewID(); });
}
MonoObject* Network_INTERNAL_CALL_Instantiate(MonoObject* prefab, Vector3f* position, Quaternionf* rotation, int group)
{
    Object* native = ManagedObjectToNativeOfClass(prefab, CLASS_Object);
    // A prefab without a native object is refused here because the lambda below dereferences it.
    // The return after the raise keeps null from getting that far.
    if (native == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    // The template argument is spelled out because nullptr alone would make the return type
    // std::nullptr_t, which cannot hold the clone.
    Object* clone = WithNetworkManager<Object*>(nullptr, [&](NetworkManager& m) { return m.Instantiate(*native, *position, *rotation, group); });
    // No manager and a manager that made no clone look the same to the script: both give null.
    return clone != nullptr ? GetManagedWrapper(clone) : nullptr;
}
void Network_INTERNAL_CALL_Destroy(NetworkViewID* id)
{
    IfNetworkManager([&](NetworkManager& m) { m.DestroyViewID(*id); });
}
void Network_DestroyPlayerObjects(int player)
{
    IfNetworkManager([&](NetworkManager& m) { m.DestroyPlayerObjects(player); });
}
void Network_INTERNAL_CALL_Internal_RemoveRPCs(int player, NetworkViewID* id, UInt32 groupMask)
{
    IfNetworkManager([&](NetworkManager& m) { m.RemoveRPCs(player, *id, groupMask); });
}
mono_bool Network_get_isClient()
{
    return WithNetworkManager(false, [](NetworkManager& m) { return m.IsClient(); });
}
mono_bool Network_get_isServer()
{
    return WithNetworkManager(false, [](NetworkManager& m) { return m.IsServer(); });
}
int Network_get_peerType()
{
    // Agrees with get_isClient and get_isServer, which both answer false without a manager.
    return WithNetworkManager((int)NetworkManager::kDisconnected, [](NetworkManager& m) { return m.GetPeerType(); });
}

// ---- Network: settings, groups and timing ----

void Network_SetLevelPrefix(int prefix)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetLevelPrefix(prefix); });
}
int Network_GetLastPing(int player)
{
    // -1 keeps "no manager" apart from a measured ping of 0; GetAveragePing does the same.
    return WithNetworkManager(-1, [&](NetworkManager& m) { return m.GetLastPing(player); });
}
int Network_GetAveragePing(int player)
{
    return WithNetworkManager(-1, [&](NetworkManager& m) { return m.GetAveragePing(player); });
}
float Network_get_sendRate()
{
    // The F suffix matters: the fallback's type becomes the return type, so a plain 0 would make
    // it int and cut a rate of 15.5 down to 15.
    return WithNetworkManager(0.0F, [](NetworkManager& m) { return m.GetSendRate(); });
}
void Network_set_sendRate(float rate)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetSendRate(rate); });
}
mono_bool Network_get_isMessageQueueRunning()
{
    return WithNetworkManager(false, [](NetworkManager& m) { return m.GetMessageQueueRunning(); });
}
void Network_set_isMessageQueueRunning(mono_bool run)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetMessageQueueRunning(run != 0); });
}
void Network_SetReceivingEnabled(int player, int group, mono_bool enabled)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetReceivingEnabled(player, group, enabled != 0); });
}
void Network_Internal_SetSendingGlobal(int group, mono_bool enabled)
{
    // Applies to a group as a whole, without naming a player; the variant below takes a player as
    // well and ends in SetSendingEnabled.
    IfNetworkManager([&](NetworkManager& m) { m.SetSendingGlobal(group, enabled != 0); });
}
void Network_Internal_SetSendingSpecific(int player, int group, mono_bool enabled)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetSendingEnabled(player, group, enabled != 0); });
}
// The fallback 0.0 makes the template return double. With 0.0F the time would pass through a
// float, whose 24 significant bits turn 16777217 into 16777216.
void Network_Internal_GetTime(double* out)
{
    *out = WithNetworkManager(0.0, [](NetworkManager& m) { return m.GetTime(); });
}
int Network_get_minimumAllocatableViewIDs()
{
    return WithNetworkManager(0, [](NetworkManager& m) { return m.GetMinimumAllocatableViewIDs(); });
}
void Network_set_minimumAllocatableViewIDs(int count)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetMinimumAllocatableViewIDs(count); });
}
// Shared by the two facilitator getters, which hand it to ResolveFacilitatorAddress before they
// read the address.
const char* const kFacilitatorUnresolved =
    "Cannot resolve the facilitator address: set Network.natFacilitatorIP or the TALMAR_FACILITATOR_HOST setting.";

mono_bool Network_get_useNat()
{
    return WithNetworkManager(false, [](NetworkManager& m) { return m.GetUseNat(); });
}
void Network_set_useNat(mono_bool useNat)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetUseNat(useNat != 0); });
}
// ---- Network: NAT punch-through and the connection tester ----

MonoString* Network_get_natFacilitatorIP()
{
    return StdStringToManagedString(WithNetworkManager(std::string(), [](NetworkManager& m) {
        // Has to come before the read on the next line, which would otherwise return the address
        // as it stood before resolving. Reading this property can therefore do more work than the
        // other address getters.
        m.ResolveFacilitatorAddress(kFacilitatorUnresolved);
        return m.GetFacilitatorAddress().ToString(true);
    }));
}
void Network_set_natFacilitatorIP(MonoString* text)
{
    const std::string address = Text(text);
    IfNetworkManager([&](NetworkManager& m) {
        // Works on a copy that starts from the current address, so parts the text does not give
        // are kept. With port 7000 set, a bare host name changes only the address, while
        // "a.b.c.d:8000" changes both. A text that cannot be read is logged and the copy dropped,
        // so the manager keeps its old address.
        PeerAddress facilitator = m.GetFacilitatorAddress();
        if (SetPeerAddressFromText(facilitator, address))
            m.SetFacilitatorAddress(facilitator);
        else
            m.NetLogError(nullptr, "Cannot resolve facilitator address %s", address.c_str());
    });
}
int Network_get_natFacilitatorPort()
{
    return WithNetworkManager(0, [](NetworkManager& m) {
        // Resolves first for the same reason as the IP getter, so a script may read the two
        // properties in either order.
        m.ResolveFacilitatorAddress(kFacilitatorUnresolved);
        return (int)m.GetFacilitatorAddress().port;
    });
}
void Network_set_natFacilitatorPort(int port)
{
    IfNetworkManager([&](NetworkManager& m) {
        // The address is one record in the manager, so it is fetched whole, given the new port and
        // stored again; a port set alone leaves the IP as it was.
        PeerAddress facilitator = m.GetFacilitatorAddress();
        facilitator.port = static_cast<std::uint16_t>(port);
        m.SetFacilitatorAddress(facilitator);
    });
}
int Network_TestConnection(mono_bool forceTest)
{
    // The first argument is what separates this call from TestConnectionNAT, which passes true for
    // both. A script can therefore choose whether to force the plain test, but the NAT test is
    // always forced.
    return WithNetworkManager(-2, [&](NetworkManager& m) { return m.TestConnection(false, forceTest != 0); });
}
int Network_TestConnectionNAT()
{
    return WithNetworkManager(-2, [](NetworkManager& m) { return m.TestConnection(true, true); });
}
MonoString* Network_get_connectionTesterIP()
{
    // Unlike the facilitator's getter, this reads the stored address with no resolve step before
    // it.
    return StdStringToManagedString(
        WithNetworkManager(std::string(), [](NetworkManager& m) { return m.GetConnectionTesterAddress().ToString(false); }));
}
void Network_set_connectionTesterIP(MonoString* text)
{
    const std::string address = Text(text);
    IfNetworkManager([&](NetworkManager& m) {
        // Same copy, change and store sequence as for the facilitator: on failure only the log
        // changes.
        PeerAddress tester = m.GetConnectionTesterAddress();
        if (SetPeerAddressFromText(tester, address))
            m.SetConnectionTesterAddress(tester);
        else
            m.NetLogError(nullptr, "Cannot resolve connection tester address %s", address.c_str());
    });
}
int Network_get_connectionTesterPort()
{
    return WithNetworkManager(0, [](NetworkManager& m) { return (int)m.GetConnectionTesterAddress().port; });
}
void Network_set_connectionTesterPort(int port)
{
    IfNetworkManager([&](NetworkManager& m) {
        PeerAddress tester = m.GetConnectionTesterAddress();
        tester.port = static_cast<std::uint16_t>(port);
        m.SetConnectionTesterAddress(tester);
    });
}
mono_bool Network_HavePublicAddress()
{
    // A static function of NetworkManager, so it is answered even when no manager exists.
    return NetworkManager::HavePublicAddress();
}
int Network_get_maxConnections()
{
    return WithNetworkManager(0, [](NetworkManager& m) { return m.GetMaxConnections(); });
}
void Network_set_maxConnections(int connections)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetMaxConnections(connections); });
}

// ---- Network: the relay proxy ----

MonoString* Network_get_proxyIP()
{
    return StdStringToManagedString(WithNetworkManager(std::string(), [](NetworkManager& m) { return m.GetProxyAddress().ToString(false); }));
}
void Network_set_proxyIP(MonoString* text)
{
    const std::string address = Text(text);
    IfNetworkManager([&](NetworkManager& m) {
        // Starting from the stored address lets a script set IP and port one after the other. If
        // the IP text carries its own port, that one replaces a port set earlier, so the order
        // matters only then.
        PeerAddress proxy = m.GetProxyAddress();
        if (SetPeerAddressFromText(proxy, address))
            m.SetProxyAddress(proxy);
        else
            m.NetLogError(nullptr, "Cannot resolve proxy address %s", address.c_str());
    });
}
int Network_get_proxyPort()
{
    return WithNetworkManager(0, [](NetworkManager& m) { return (int)m.GetProxyAddress().port; });
}
void Network_set_proxyPort(int port)
{
    IfNetworkManager([&](NetworkManager& m) {
        // Changes the port alone; the IP part of the copy goes back as it came.
        PeerAddress proxy = m.GetProxyAddress();
        proxy.port = static_cast<std::uint16_t>(port);
        m.SetProxyAddress(proxy);
    });
}
mono_bool Network_get_useProxy()
{
    return WithNetworkManager(false, [](NetworkManager& m) { return m.GetUseProxy(); });
}
void Network_set_useProxy(mono_bool useProxy)
{
    IfNetworkManager([&](NetworkManager& m) { m.SetUseProxy(useProxy != 0); });
}
MonoString* Network_get_proxyPassword()
{
    return StdStringToManagedString(WithNetworkManager(std::string(), [](NetworkManager& m) { return m.GetProxyPassword(); }));
}
void Network_set_proxyPassword(MonoString* password)
{
    const std::string text = Text(password);
    IfNetworkManager([&](NetworkManager& m) { m.SetProxyPassword(text); });
}

// Each entry pairs a managed name, written Namespace.Class::Method, with a function address. The
// cast to const void* drops the signature, so the compiler cannot notice a function whose
// parameters differ from the managed declaration; the two must be changed together. Entries with
// INTERNAL_CALL_ in the name take their structs by pointer. A function left out of this table
// cannot be reached from scripts, even though it compiles.
const InternalCallEntry kNetworkBindings[] = {
    {"TalmarEngine.NetworkPlayer::Internal_GetIPAddress", (const void*)&NetworkPlayer_Internal_GetIPAddress},
    {"TalmarEngine.NetworkPlayer::Internal_GetPort", (const void*)&NetworkPlayer_Internal_GetPort},
    {"TalmarEngine.NetworkPlayer::Internal_GetExternalIP", (const void*)&NetworkPlayer_Internal_GetExternalIP},
    {"TalmarEngine.NetworkPlayer::Internal_GetExternalPort", (const void*)&NetworkPlayer_Internal_GetExternalPort},
    {"TalmarEngine.NetworkPlayer::Internal_GetLocalIP", (const void*)&NetworkPlayer_Internal_GetLocalIP},
    {"TalmarEngine.NetworkPlayer::Internal_GetLocalPort", (const void*)&NetworkPlayer_Internal_GetLocalPort},
    {"TalmarEngine.NetworkPlayer::Internal_GetPlayerIndex", (const void*)&NetworkPlayer_Internal_GetPlayerIndex},
    {"TalmarEngine.NetworkPlayer::Internal_GetGUID", (const void*)&NetworkPlayer_Internal_GetGUID},
    {"TalmarEngine.NetworkPlayer::Internal_GetLocalGUID", (const void*)&NetworkPlayer_Internal_GetLocalGUID},
    {"TalmarEngine.NetworkViewID::get_unassigned", (const void*)&NetworkViewID_get_unassigned},
    {"TalmarEngine.NetworkViewID::INTERNAL_CALL_Internal_IsMine", (const void*)&NetworkViewID_INTERNAL_CALL_Internal_IsMine},
    {"TalmarEngine.NetworkViewID::INTERNAL_CALL_Internal_GetOwner", (const void*)&NetworkViewID_INTERNAL_CALL_Internal_GetOwner},
    {"TalmarEngine.NetworkViewID::INTERNAL_CALL_Internal_GetString", (const void*)&NetworkViewID_INTERNAL_CALL_Internal_GetString},
    {"TalmarEngine.NetworkViewID::INTERNAL_CALL_Internal_Compare", (const void*)&NetworkViewID_INTERNAL_CALL_Internal_Compare},
    {"TalmarEngine.Network::InitializeServer", (const void*)&Network_InitializeServer},
    {"TalmarEngine.Network::Internal_InitializeServerDeprecated", (const void*)&Network_Internal_InitializeServerDeprecated},
    {"TalmarEngine.Network::get_incomingPassword", (const void*)&Network_get_incomingPassword},
    {"TalmarEngine.Network::set_incomingPassword", (const void*)&Network_set_incomingPassword},
    {"TalmarEngine.Network::get_logLevel", (const void*)&Network_get_logLevel},
    {"TalmarEngine.Network::set_logLevel", (const void*)&Network_set_logLevel},
    {"TalmarEngine.Network::InitializeSecurity", (const void*)&Network_InitializeSecurity},
    {"TalmarEngine.Network::Internal_ConnectToSingleIP", (const void*)&Network_Internal_ConnectToSingleIP},
    {"TalmarEngine.Network::Internal_ConnectToGuid", (const void*)&Network_Internal_ConnectToGuid},
    {"TalmarEngine.Network::Internal_ConnectToIPs", (const void*)&Network_Internal_ConnectToIPs},
    {"TalmarEngine.Network::Disconnect", (const void*)&Network_Disconnect},
    {"TalmarEngine.Network::CloseConnection", (const void*)&Network_CloseConnection},
    {"TalmarEngine.Network::get_connections", (const void*)&Network_get_connections},
    {"TalmarEngine.Network::Internal_GetPlayer", (const void*)&Network_Internal_GetPlayer},
    {"TalmarEngine.Network::Internal_AllocateViewID", (const void*)&Network_Internal_AllocateViewID},
    {"TalmarEngine.Network::INTERNAL_CALL_Instantiate", (const void*)&Network_INTERNAL_CALL_Instantiate},
    {"TalmarEngine.Network::INTERNAL_CALL_Destroy", (const void*)&Network_INTERNAL_CALL_Destroy},
    {"TalmarEngine.Network::DestroyPlayerObjects", (const void*)&Network_DestroyPlayerObjects},
    {"TalmarEngine.Network::INTERNAL_CALL_Internal_RemoveRPCs", (const void*)&Network_INTERNAL_CALL_Internal_RemoveRPCs},
    {"TalmarEngine.Network::get_isClient", (const void*)&Network_get_isClient},
    {"TalmarEngine.Network::get_isServer", (const void*)&Network_get_isServer},
    {"TalmarEngine.Network::get_peerType", (const void*)&Network_get_peerType},
    {"TalmarEngine.Network::SetLevelPrefix", (const void*)&Network_SetLevelPrefix},
    {"TalmarEngine.Network::GetLastPing", (const void*)&Network_GetLastPing},
    {"TalmarEngine.Network::GetAveragePing", (const void*)&Network_GetAveragePing},
    {"TalmarEngine.Network::get_sendRate", (const void*)&Network_get_sendRate},
    {"TalmarEngine.Network::set_sendRate", (const void*)&Network_set_sendRate},
    {"TalmarEngine.Network::get_isMessageQueueRunning", (const void*)&Network_get_isMessageQueueRunning},
    {"TalmarEngine.Network::set_isMessageQueueRunning", (const void*)&Network_set_isMessageQueueRunning},
    {"TalmarEngine.Network::SetReceivingEnabled", (const void*)&Network_SetReceivingEnabled},
    {"TalmarEngine.Network::Internal_SetSendingGlobal", (const void*)&Network_Internal_SetSendingGlobal},
    {"TalmarEngine.Network::Internal_SetSendingSpecific", (const void*)&Network_Internal_SetSendingSpecific},
    {"TalmarEngine.Network::Internal_GetTime", (const void*)&Network_Internal_GetTime},
    {"TalmarEngine.Network::get_minimumAllocatableViewIDs", (const void*)&Network_get_minimumAllocatableViewIDs},
    {"TalmarEngine.Network::set_minimumAllocatableViewIDs", (const void*)&Network_set_minimumAllocatableViewIDs},
    {"TalmarEngine.Network::get_useNat", (const void*)&Network_get_useNat},
    {"TalmarEngine.Network::set_useNat", (const void*)&Network_set_useNat},
    {"TalmarEngine.Network::get_natFacilitatorIP", (const void*)&Network_get_natFacilitatorIP},
    {"TalmarEngine.Network::set_natFacilitatorIP", (const void*)&Network_set_natFacilitatorIP},
    {"TalmarEngine.Network::get_natFacilitatorPort", (const void*)&Network_get_natFacilitatorPort},
    {"TalmarEngine.Network::set_natFacilitatorPort", (const void*)&Network_set_natFacilitatorPort},
    {"TalmarEngine.Network::TestConnection", (const void*)&Network_TestConnection},
    {"TalmarEngine.Network::TestConnectionNAT", (const void*)&Network_TestConnectionNAT},
    {"TalmarEngine.Network::get_connectionTesterIP", (const void*)&Network_get_connectionTesterIP},
    {"TalmarEngine.Network::set_connectionTesterIP", (const void*)&Network_set_connectionTesterIP},
    {"TalmarEngine.Network::get_connectionTesterPort", (const void*)&Network_get_connectionTesterPort},
    {"TalmarEngine.Network::set_connectionTesterPort", (const void*)&Network_set_connectionTesterPort},
    {"TalmarEngine.Network::HavePublicAddress", (const void*)&Network_HavePublicAddress},
    {"TalmarEngine.Network::get_maxConnections", (const void*)&Network_get_maxConnections},
    {"TalmarEngine.Network::set_maxConnections", (const void*)&Network_set_maxConnections},
    {"TalmarEngine.Network::get_proxyIP", (const void*)&Network_get_proxyIP},
    {"TalmarEngine.Network::set_proxyIP", (const void*)&Network_set_proxyIP},
    {"TalmarEngine.Network::get_proxyPort", (const void*)&Network_get_proxyPort},
    {"TalmarEngine.Network::set_proxyPort", (const void*)&Network_set_proxyPort},
    {"TalmarEngine.Network::get_useProxy", (const void*)&Network_get_useProxy},
    {"TalmarEngine.Network::set_useProxy", (const void*)&Network_set_useProxy},
    {"TalmarEngine.Network::get_proxyPassword", (const void*)&Network_get_proxyPassword},
    {"TalmarEngine.Network::set_proxyPassword", (const void*)&Network_set_proxyPassword},
};
} // namespace

// Has to run before a script first uses one of these methods, because the runtime finds an
// internal call by its registered name. The whole array is passed, so a new binding needs only its
// table entry.
void RegisterNetworkInternalCalls()
{
    AddInternalCalls(kNetworkBindings);
}

const InternalCallEntry* GetNetworkInternalCalls(size_t& count)
{
    // The count is worked out here, where the array type is still known, and follows the table as
    // it grows. The caller gets a bare pointer, from which the length can no longer be told. The
    // table is static, so the pointer stays valid and must not be freed.
    count = sizeof(kNetworkBindings) / sizeof(kNetworkBindings[0]);
    return kNetworkBindings;
}
