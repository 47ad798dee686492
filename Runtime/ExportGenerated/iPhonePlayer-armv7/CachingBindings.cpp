// Internal calls of Caching: the download cache's switches, sizes and entries as scripts see them.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/CachingBindings.h"

#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/object.h>

#include <cstdint>

namespace
{
// Flags cross the managed boundary in this type in both directions. Getters fold their result to
// exactly 1 or 0, and the setter takes any nonzero value as true.
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

ScriptBool Caching_get_enabled() { return GetCachingManager().GetEnabled() ? 1 : 0; }
void Caching_set_enabled(ScriptBool enabled) { GetCachingManager().SetEnabled(enabled != 0); }
// The enabled switch belongs to the manager, while readiness, expiration delay and the space
// figures are read from the shared cache alone, not summed over the named ones.
ScriptBool Caching_get_ready() { return GetCachingManager().GetSharedCache().IsReady() ? 1 : 0; }
int Caching_get_expirationDelay() { return GetCachingManager().GetSharedCache().GetExpirationDelay(); }
// The delay is handed on unchanged, negatives included, unlike the disk space setter below, which
// clamps its argument.
void Caching_set_expirationDelay(int seconds) { GetCachingManager().GetSharedCache().SetExpirationDelay(seconds); }
std::int64_t Caching_get_spaceUsed() { return (std::int64_t)GetCachingManager().GetSharedCache().GetBytesUsed(); }

std::int64_t Caching_get_spaceFree()
{
    Cache& cache = GetCachingManager().GetSharedCache();
    // Both figures become signed before the subtraction, so a cache holding more than its limit
    // yields a negative number instead of wrapping: a limit of 100 with 150 used gives -50.
    return (std::int64_t)cache.GetMaximumAvailableDiskSpace() - (std::int64_t)cache.GetBytesUsed();
}

std::int64_t Caching_get_maximumAvailableDiskSpace()
{
    return (std::int64_t)GetCachingManager().GetSharedCache().GetMaximumAvailableDiskSpace();
}

// A negative size would wrap to an enormous unsigned one: it counts as no space.
void Caching_set_maximumAvailableDiskSpace(std::int64_t bytes)
{
    GetCachingManager().GetSharedCache().SetMaximumAvailableDiskSpace(bytes > 0 ? (std::uint64_t)bytes : 0);
}

ScriptBool Caching_CleanCache() { return GetCachingManager().GetSharedCache().CleanCache() ? 1 : 0; }

ScriptBool Caching_CleanNamedCache(MonoString* name)
{
    return GetCachingManager().CleanNamedCache(ManagedStringToStdString(name)) ? 1 : 0;
}

// An entry is looked up by url and version together, so a hit for version 3 says nothing about
// version 4 of the same url.
ScriptBool Caching_IsVersionCached(MonoString* url, int version)
{
    return GetCachingManager().IsVersionCached(ManagedStringToStdString(url), version) ? 1 : 0;
}

ScriptBool Caching_MarkAsUsed(MonoString* url, int version)
{
    return GetCachingManager().MarkAsUsed(ManagedStringToStdString(url), version) ? 1 : 0;
}

// Named caches granted to a domain need a signature this player has no key to check: it grants
// none, and says so by answering false, whatever the size and expiry asked for.
ScriptBool Caching_Authorize(MonoString*, MonoString*, std::int64_t, int, MonoString*) { return 0; }

ScriptBool Caching_DeleteFromCache(MonoString*) { return 0; }
int Caching_GetVersionFromCache(MonoString*) { return -1; }

// One CacheIndex (name, size, expiry) per cache, in list order.
struct CacheIndexElement
{
    // Elements are copied whole into the managed array, so field order and widths must match the
    // managed struct. On this 32-bit target that is a 4-byte pointer and two 4-byte integers, 12
    // bytes in all.
    MonoString* name;
    std::int32_t bytesUsed;
    std::int32_t expires;
};

// Builds a new array on each call, so scripts get a snapshot that later cache changes do not
// update. With no caches the loop is skipped and the array is returned with length 0.
MonoArray* Caching_get_index()
{
    MonoClass* klass = GetMonoCommonClasses().cacheIndex;
    const std::vector<Cache*>& caches = GetCachingManager().GetCacheIndex();
    // The class is needed both to create the array and to copy its elements, so without it the
    // script receives null rather than an empty array.
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(klass, caches.size());
    for (size_t i = 0; i < caches.size(); i++)
    {
        CacheIndexElement element = {NewManagedString(caches[i]->GetName().c_str()), (std::int32_t)caches[i]->GetSize(),
                                     (std::int32_t)caches[i]->GetExpires()};
        // Each element carries a reference to a managed string, so the copy goes through the
        // collector's write barrier; a plain memory copy would store that reference without
        // telling the collector. The address is the index times the struct size: element 2 starts
        // 24 bytes after element 0.
        mono_gc_wbarrier_value_copy(mono_array_addr_with_size(array, sizeof(CacheIndexElement), i), &element, 1, klass);
    }
    return array;
}

// Each string must match the managed namespace, class and method exactly, or the runtime finds no
// function for that call. Two functions serve two names each: spaceOccupied shares the getter of
// spaceUsed, and spaceAvailable that of spaceFree.
const InternalCallEntry kCachingBindings[] = {
    {"TalmarEngine.Caching::get_enabled", (const void*)&Caching_get_enabled},
    {"TalmarEngine.Caching::set_enabled", (const void*)&Caching_set_enabled},
    {"TalmarEngine.Caching::get_ready", (const void*)&Caching_get_ready},
    {"TalmarEngine.Caching::get_expirationDelay", (const void*)&Caching_get_expirationDelay},
    {"TalmarEngine.Caching::set_expirationDelay", (const void*)&Caching_set_expirationDelay},
    {"TalmarEngine.Caching::get_spaceUsed", (const void*)&Caching_get_spaceUsed},
    {"TalmarEngine.Caching::get_spaceOccupied", (const void*)&Caching_get_spaceUsed},
    {"TalmarEngine.Caching::get_spaceAvailable", (const void*)&Caching_get_spaceFree},
    {"TalmarEngine.Caching::get_spaceFree", (const void*)&Caching_get_spaceFree},
    {"TalmarEngine.Caching::get_maximumAvailableDiskSpace", (const void*)&Caching_get_maximumAvailableDiskSpace},
    {"TalmarEngine.Caching::set_maximumAvailableDiskSpace", (const void*)&Caching_set_maximumAvailableDiskSpace},
    {"TalmarEngine.Caching::CleanCache", (const void*)&Caching_CleanCache},
    {"TalmarEngine.Caching::CleanNamedCache", (const void*)&Caching_CleanNamedCache},
    {"TalmarEngine.Caching::get_index", (const void*)&Caching_get_index},
    {"TalmarEngine.Caching::IsVersionCached", (const void*)&Caching_IsVersionCached},
    {"TalmarEngine.Caching::MarkAsUsed", (const void*)&Caching_MarkAsUsed},
    {"TalmarEngine.Caching::DeleteFromCache", (const void*)&Caching_DeleteFromCache},
    {"TalmarEngine.Caching::GetVersionFromCache", (const void*)&Caching_GetVersionFromCache},
    {"TalmarEngine.Caching::Authorize", (const void*)&Caching_Authorize},
};
} // namespace

// The table and its functions are local to this source file, so this is the one way they reach the
// runtime. It has to run before a script first uses Caching.
void RegisterCachingInternalCalls()
{
    AddInternalCalls(kCachingBindings);
}
