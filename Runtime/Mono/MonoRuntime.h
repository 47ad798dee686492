// Start-up and shutdown of the embedded scripting runtime (once per process).
#pragma once

#include <string>
#include <vector>

// Configures the runtime, creates the root domain "Talmar Root Domain" and registers the internal
// calls (every binding group of the program's generated list first). searchPaths[0] is the folder
// of the script assemblies (Data/Managed). False when the domain cannot be created. A second
// call in the same process answers whether the first one succeeded (the runtime cannot restart).
bool InitializeMonoRuntime(const std::vector<std::string>& searchPaths, const std::string& configFolder);
// Shuts the runtime down at player exit. Nothing of the runtime may be used afterwards.
void CleanupMonoRuntime();
bool IsMonoRuntimeInitialized();

// The runtime's platform-assembly test: whether the folder of the path is one of the search paths
// given at start-up ("\" counts as "/"). Prints the "(this message is harmless)" line either way.
bool IsPlatformAssembly(const char* path);
// The search paths kept at start-up.
const std::vector<std::string>& GetMonoSearchPaths();
