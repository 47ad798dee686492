// Internal calls of MasterServer: thin forwarders to the master-server client of the context (safe
// answers when there is none), and the host list turned into new managed HostData objects.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MasterServerBindings.h"

#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/MasterServerInterface.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstddef>
#include <string>

namespace
{
template <class R, class F> R WithMasterServer(R fallback, F read)
{
    MasterServerInterface* master = GetMasterServerInterfacePtr();
    return master != nullptr ? read(*master) : fallback;
}
template <class F> void IfMasterServer(F change)
{
    if (MasterServerInterface* master = GetMasterServerInterfacePtr())
        change(*master);
}

MonoString* MasterServer_get_ipAddress()
{
    return StdStringToManagedString(WithMasterServer(std::string(), [](MasterServerInterface& m) { return m.GetMasterServerAddress(); }));
}
void MasterServer_set_ipAddress(MonoString* address)
{
    const std::string text = ManagedStringToStdString(address);
    IfMasterServer([&](MasterServerInterface& m) { m.SetMasterServerAddress(text); });
}
int MasterServer_get_port()
{
    return WithMasterServer(0, [](MasterServerInterface& m) { return m.GetMasterServerPort(); });
}
void MasterServer_set_port(int port)
{
    IfMasterServer([&](MasterServerInterface& m) { m.SetMasterServerPort(port); });
}
void MasterServer_RequestHostList(MonoString* gameType)
{
    const std::string type = ManagedStringToStdString(gameType);
    IfMasterServer([&](MasterServerInterface& m) { m.QueryHostList(type); });
}

// A reference field of a managed object, written with the collector's barrier.
template <class T> void SetReference(MonoObject* object, T* ManagedHostData::*field, T* value, ManagedHostData& fields)
{
    mono_gc_wbarrier_set_field(object, &(fields.*field), reinterpret_cast<MonoObject*>(value));
}

MonoObject* NewManagedHostData(MonoClass* klass, const HostData& entry)
{
    MonoDomain* domain = mono_domain_get();
    MonoObject* object = mono_object_new(domain, klass);
    // The record starts where its first field lies behind the object header.
    static MonoClassField* first = mono_class_get_field_from_name(klass, "m_Nat");
    auto& fields = *reinterpret_cast<ManagedHostData*>(reinterpret_cast<char*>(object) + mono_field_get_offset(first));
    fields.useNat = entry.useNat != 0 ? 1 : 0;
    SetReference(object, &ManagedHostData::gameType, StdStringToManagedString(entry.gameType), fields);
    SetReference(object, &ManagedHostData::gameName, StdStringToManagedString(entry.gameName), fields);
    fields.connectedPlayers = entry.connectedPlayers;
    fields.playerLimit = entry.playerLimit;
    MonoArray* ips = mono_array_new(domain, mono_get_string_class(), entry.IP.size());
    for (size_t i = 0; i < entry.IP.size(); ++i)
        mono_array_setref(ips, i, StdStringToManagedString(entry.IP[i]));
    SetReference(object, &ManagedHostData::ip, ips, fields);
    fields.port = entry.port;
    fields.passwordProtected = entry.passwordProtected ? 1 : 0;
    SetReference(object, &ManagedHostData::comment, StdStringToManagedString(entry.comment), fields);
    SetReference(object, &ManagedHostData::guid, StdStringToManagedString(entry.guid), fields);
    return object;
}

MonoArray* MasterServer_PollHostList()
{
    const std::vector<HostData> hosts = WithMasterServer(std::vector<HostData>(), [](MasterServerInterface& m) { return m.PollHostList(); });
    MonoClass* klass = GetMonoCommonClasses().hostData;
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(klass, hosts.size());
    for (size_t i = 0; i < hosts.size(); ++i)
        mono_array_setref(array, i, NewManagedHostData(klass, hosts[i]));
    return array;
}
void MasterServer_RegisterHost(MonoString* gameType, MonoString* gameName, MonoString* comment)
{
    const std::string type = ManagedStringToStdString(gameType), name = ManagedStringToStdString(gameName),
                      text = ManagedStringToStdString(comment);
    IfMasterServer([&](MasterServerInterface& m) { m.RegisterHost(type, name, text); });
}
void MasterServer_UnregisterHost()
{
    IfMasterServer([](MasterServerInterface& m) { m.UnregisterHost(); });
}
void MasterServer_ClearHostList()
{
    IfMasterServer([](MasterServerInterface& m) { m.ClearHostList(); });
}
int MasterServer_get_updateRate()
{
    return WithMasterServer(0, [](MasterServerInterface& m) { return m.GetUpdateRate(); });
}
void MasterServer_set_updateRate(int seconds)
{
    IfMasterServer([&](MasterServerInterface& m) { m.SetUpdateRate(seconds); });
}
mono_bool MasterServer_get_dedicatedServer()
{
    return WithMasterServer(false, [](MasterServerInterface& m) { return m.GetDedicatedServer(); });
}
void MasterServer_set_dedicatedServer(mono_bool dedicated)
{
    IfMasterServer([&](MasterServerInterface& m) { m.SetDedicatedServer(dedicated != 0); });
}

const InternalCallEntry kMasterServerBindings[] = {
    {"TalmarEngine.MasterServer::get_ipAddress", (const void*)&MasterServer_get_ipAddress},
    {"TalmarEngine.MasterServer::set_ipAddress", (const void*)&MasterServer_set_ipAddress},
    {"TalmarEngine.MasterServer::get_port", (const void*)&MasterServer_get_port},
    {"TalmarEngine.MasterServer::set_port", (const void*)&MasterServer_set_port},
    {"TalmarEngine.MasterServer::RequestHostList", (const void*)&MasterServer_RequestHostList},
    {"TalmarEngine.MasterServer::PollHostList", (const void*)&MasterServer_PollHostList},
    {"TalmarEngine.MasterServer::RegisterHost", (const void*)&MasterServer_RegisterHost},
    {"TalmarEngine.MasterServer::UnregisterHost", (const void*)&MasterServer_UnregisterHost},
    {"TalmarEngine.MasterServer::ClearHostList", (const void*)&MasterServer_ClearHostList},
    {"TalmarEngine.MasterServer::get_updateRate", (const void*)&MasterServer_get_updateRate},
    {"TalmarEngine.MasterServer::set_updateRate", (const void*)&MasterServer_set_updateRate},
    {"TalmarEngine.MasterServer::get_dedicatedServer", (const void*)&MasterServer_get_dedicatedServer},
    {"TalmarEngine.MasterServer::set_dedicatedServer", (const void*)&MasterServer_set_dedicatedServer},
};
} // namespace

void RegisterMasterServerInternalCalls()
{
    AddInternalCalls(kMasterServerBindings);
}

const InternalCallEntry* GetMasterServerInternalCalls(size_t& count)
{
    count = sizeof(kMasterServerBindings) / sizeof(kMasterServerBindings[0]);
    return kMasterServerBindings;
}
