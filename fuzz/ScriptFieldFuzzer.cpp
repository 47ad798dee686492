// libFuzzer entry: one input is a selector byte and the stored bytes of one script behaviour.
//
// Built with AddressSanitizer and UBSan (the runtime's own library is not instrumented). The
// scripting runtime installs signal handlers of its own that get in the way of the sanitizers and of
// libFuzzer's crash reports:
// - SIGSEGV and SIGBUS: the just-in-time compiler turns faults in managed code into null-reference
//   exceptions, and its handler reports any other fault with its crash dumper. ASan's handlers,
//   installed before the runtime starts, are put back once it has started, so a bad access in
//   engine code is an ASan report; the compiler is told to emit explicit null checks instead
//   (MONO_DEBUG=explicit-null-checks).
// - SIGABRT and SIGILL: the runtime's crash dumper (which runs a debugger) would take a failed
//   check. Reset to the default before libFuzzer installs its handlers (it keeps handlers it finds),
//   so that an abort is a libFuzzer crash with the input saved.
// Leak detection is off: engine objects live in the object registry and the runtime keeps its
// allocations, which LeakSanitizer reports at every input that allocates (and it makes each such
// input several times slower).
#include "ScriptFieldFuzzHost.h"

#include <csignal>
#include <cstdlib>

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("MONO_DEBUG", "explicit-null-checks", 0);
    struct sigaction segv = {}, bus = {};
    sigaction(SIGSEGV, nullptr, &segv);
    sigaction(SIGBUS, nullptr, &bus);
    if (!StartScriptFieldFuzzHost())
        std::abort();
    sigaction(SIGSEGV, &segv, nullptr);
    sigaction(SIGBUS, &bus, nullptr);
    std::signal(SIGABRT, SIG_DFL);
    std::signal(SIGILL, SIG_DFL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadScriptFieldInput(data, size);
    return 0;
}
