// Internal calls of Ping: the managed object holds one reference of the shared ping record in its
// handle and the ping worker another. Every read goes through the record's lock. A finalizer runs
// on the collector's thread: it only queues its reference, which the main thread drops each frame.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PingBindings.h"

#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/PingTime.h"
#include "Runtime/Utilities/MainThread.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <mutex>
#include <string>
#include <vector>

namespace
{
std::mutex gQueueMutex;
std::vector<PingTime*> gQueued;

// Looked up on every call: the finalizer's thread uses it too.
MonoClassField* HandleField(MonoObject* self)
{
    return mono_class_get_field_from_name(mono_object_get_class(self), "m_Ptr");
}

PingTime* RecordOf(MonoObject* self)
{
    PingTime* record = nullptr;
    if (self != nullptr)
        if (MonoClassField* field = HandleField(self))
            mono_field_get_value(self, field, &record);
    return record;
}

void SetRecord(MonoObject* self, PingTime* record)
{
    if (MonoClassField* field = HandleField(self))
        mono_field_set_value(self, field, &record);
}

void Ping_Ctor(MonoObject* self, MonoString* address)
{
    PingTime* record = PingTime::Create(ManagedStringToStdString(address));
    SetRecord(self, record);
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->PingAsync(record);
    else
    {
        // Nothing can run it: it ends at once, unanswered.
        record->SetIsDone(true);
    }
}

void Ping_DestroyPing(MonoObject* self)
{
    PingTime* record = RecordOf(self);
    if (record == nullptr)
        return;
    SetRecord(self, nullptr);
    if (CurrentThreadIsMainThread())
        record->Release();
    else
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        gQueued.push_back(record);
    }
}

// After DestroyPing the record is gone: not done, time -1, no address.
mono_bool Ping_get_isDone(MonoObject* self)
{
    PingTime* record = RecordOf(self);
    return record != nullptr && record->GetIsDone();
}
int Ping_get_time(MonoObject* self)
{
    PingTime* record = RecordOf(self);
    return record != nullptr ? record->GetTime() : -1;
}
MonoString* Ping_get_ip(MonoObject* self)
{
    PingTime* record = RecordOf(self);
    return StdStringToManagedString(record != nullptr ? record->GetIP() : std::string());
}

const InternalCallEntry kPingBindings[] = {
    {"TalmarEngine.Ping::.ctor", (const void*)&Ping_Ctor},
    {"TalmarEngine.Ping::DestroyPing", (const void*)&Ping_DestroyPing},
    {"TalmarEngine.Ping::get_isDone", (const void*)&Ping_get_isDone},
    {"TalmarEngine.Ping::get_time", (const void*)&Ping_get_time},
    {"TalmarEngine.Ping::get_ip", (const void*)&Ping_get_ip},
};
} // namespace

void RegisterPingInternalCalls()
{
    AddInternalCalls(kPingBindings);
}

const InternalCallEntry* GetPingInternalCalls(size_t& count)
{
    count = sizeof(kPingBindings) / sizeof(kPingBindings[0]);
    return kPingBindings;
}

void ReleaseQueuedPings()
{
    std::vector<PingTime*> queued;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        queued.swap(gQueued);
    }
    for (PingTime* record : queued)
        record->Release();
}

size_t GetQueuedPingReleaseCount()
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    return gQueued.size();
}
