// libFuzzer entry: one input is a selector byte and the stored bytes of one script behaviour.
//
// Built with AddressSanitizer and UBSan (the runtime's own library is not instrumented), with the
// engine's default sanitizer options (cmake/SanitizerOptions.cpp: no leak detection, a UBSan finding
// stops the run). The runtime start-up gives SIGSEGV and SIGBUS back to AddressSanitizer and has the
// just-in-time compiler emit explicit null checks (MonoRuntime.cpp). SIGABRT and SIGILL: the
// runtime's crash dumper (which runs a debugger) would take a failed check. Reset to the default
// before libFuzzer installs its handlers (it keeps handlers it finds), so that an abort is a
// libFuzzer crash with the input saved.
#include "fuzz/ScriptField/ScriptFieldFuzzHost.h"

#include <csignal>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!StartScriptFieldFuzzHost())
        std::abort();
    std::signal(SIGABRT, SIG_DFL);
    std::signal(SIGILL, SIG_DFL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadScriptFieldInput(data, size);
    return 0;
}
