// The internal-call registry and the host's own internal calls.
#include "Runtime/Mono/MonoInternalCalls.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptableObjectCreation.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/loader.h>

#include <set>
#include <string>
#include <vector>

namespace
{
struct Entry
{
    std::string name;
    const void* function;
};

std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

bool gRegistered = false;

// The runtime suspends threads for a collection by signal (see MonoRuntime.cpp), so a thread in an
// internal call needs no switch into the collector's safe state: registered raw, the call's wrapper
// leaves out the two switches (and their thread-local look-ups) that it makes around every other
// call into native code.
void RegisterWithRuntime(const char* name, const void* function)
{
    mono_dangerous_add_raw_internal_call(name, function);
}

// TalmarEngine.Object::CompareBaseObjects: a side is null when the reference is null or its wrapper
// leads to no object (the cached native pointer is empty and the instance ID finds nothing, loading
// a persistent object on demand); two live sides are equal when they wrap the same instance ID. The
// truth test and equality of every script end here: a load and a test for a bound wrapper.
bool IsWrapperAlive(MonoObject* wrapper)
{
    if (wrapper == nullptr)
        return false;
    if (GetCachedNativePointer(wrapper) != nullptr)
        return true;
    int instanceID = GetWrapperInstanceID(wrapper);
    return instanceID != 0 && PPtrDerefInstanceID(instanceID) != nullptr;
}

mono_bool Object_CompareBaseObjects(MonoObject* lhs, MonoObject* rhs)
{
    bool lhsNull = !IsWrapperAlive(lhs);
    bool rhsNull = !IsWrapperAlive(rhs);
    if (lhsNull || rhsNull)
        return lhsNull && rhsNull;
    return GetWrapperInstanceID(lhs) == GetWrapperInstanceID(rhs);
}

// TalmarEngine.MonoBehaviour::.ctor: nothing to do; the engine binds the instance itself.
void MonoBehaviour_Ctor(MonoObject*) {}

// TalmarEngine.TalmarLogWriter::WriteStringToTalmarLog: managed console output goes to ours.
void TalmarLogWriter_WriteStringToTalmarLog(MonoString* text)
{
    std::string utf8 = ManagedStringToStdString(text);
    PrintConsole("%s", utf8.c_str());
}

void RegisterHostInternalCalls()
{
    RegisterWithRuntime("TalmarEngine.Object::CompareBaseObjects", (const void*)&Object_CompareBaseObjects);
    RegisterWithRuntime("TalmarEngine.MonoBehaviour::.ctor", (const void*)&MonoBehaviour_Ctor);
    // Every scriptable object runs this constructor, also in programs without the binding groups.
    RegisterWithRuntime("TalmarEngine.ScriptableObject::.ctor",
                        (const void*)&ScriptableObjectConstructorCheck);
    RegisterWithRuntime("TalmarEngine.TalmarLogWriter::WriteStringToTalmarLog",
                        (const void*)&TalmarLogWriter_WriteStringToTalmarLog);
}
} // namespace

// The generated list of the program's internal-call groups replaces this.
__attribute__((weak)) void RegisterAllInternalCallGroups() {}

void AddInternalCall(const char* name, const void* function)
{
    Entries().push_back({name, function});
    if (gRegistered)
        RegisterWithRuntime(name, function);
}

void AddInternalCalls(const InternalCallEntry* entries, size_t count)
{
    static std::set<const InternalCallEntry*> added;
    if (!added.insert(entries).second)
        return;
    for (size_t i = 0; i < count; i++)
        AddInternalCall(entries[i].name, entries[i].function);
}

void RegisterInternalCalls()
{
    if (gRegistered)
        return;
    gRegistered = true;
    RegisterHostInternalCalls();
    for (const Entry& e : Entries())
        RegisterWithRuntime(e.name.c_str(), e.function);
}
