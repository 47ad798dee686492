// What the scripting-host test process set up before the tests ran.
#pragma once

#include "Runtime/Utilities/LogCapture.h"

#include <string>
#include <vector>

struct MonoTestBundle
{
    std::string folder;                    // the application folder; Managed/ holds the assemblies
    std::vector<bool> mask;                // the available-assembly mask before loading
    std::vector<CapturedLogEntry> loadLog; // log entries of the assembly load
    std::string startupConsole;            // console output of the runtime start and the load
};

const MonoTestBundle& GetMonoTestBundle();
