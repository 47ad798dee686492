// Default sanitizer options of the engine's sanitized programs (linked into each one by the build).
//
// The options in ASAN_OPTIONS, UBSAN_OPTIONS and TSAN_OPTIONS are read after these and win.
// - Leak detection is off: the scripting runtime keeps its own allocations until the process ends
//   (and the engine's objects live in the object registry), which LeakSanitizer would report in
//   every program that starts the runtime.
// - An undefined-behaviour finding stops the program with its stack, so that the test running it
//   fails instead of printing a line and passing.
// The signal handlers the scripting runtime installs are arranged at its start-up (MonoRuntime.cpp).

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}
