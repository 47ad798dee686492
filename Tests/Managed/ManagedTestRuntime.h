// Starts the scripting runtime once for a test process and loads the engine assembly, so native
// tests and the managed test host run against the real runtime.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <string>

// Starts the runtime with <build>/Data/Managed as search path, loads TalmarEngine.dll and fills the
// common-class cache. Safe to call repeatedly; answers whether the engine assembly is loaded.
bool StartManagedTestRuntime();
// Loads an assembly file (with its symbols) into the root domain; null on failure.
MonoImage* LoadTestAssembly(const std::string& path);
// The engine assembly image after StartManagedTestRuntime.
MonoImage* GetTestEngineImage();
// "<message>\n<stack trace>" of a managed exception, for failure reports.
std::string DescribeManagedException(MonoObject* exception);
