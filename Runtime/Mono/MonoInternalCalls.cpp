// The internal-call registry and the host's own internal calls.
#include "Runtime/Mono/MonoInternalCalls.h"

#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/loader.h>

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
    mono_add_internal_call("TalmarEngine.MonoBehaviour::.ctor", (const void*)&MonoBehaviour_Ctor);
    mono_add_internal_call("TalmarEngine.TalmarLogWriter::WriteStringToTalmarLog",
                           (const void*)&TalmarLogWriter_WriteStringToTalmarLog);
}
} // namespace

void AddInternalCall(const char* name, const void* function)
{
    Entries().push_back({name, function});
    if (gRegistered)
        mono_add_internal_call(name, function);
}

void RegisterInternalCalls()
{
    if (gRegistered)
        return;
    gRegistered = true;
    RegisterHostInternalCalls();
    for (const Entry& e : Entries())
        mono_add_internal_call(e.name.c_str(), e.function);
}
