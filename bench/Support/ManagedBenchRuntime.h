// Start-up of the benchmarks that call scripts: the engine without graphics, playing, with a
// delayed-call manager, and the scripting runtime over a temporary bundle that holds the engine's
// assembly and the benchmark's own.
#pragma once

#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Utilities/File.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

// `name` names the temporary bundle; the assemblies (path, file name) are loaded from index 2 on in
// this order, as the player loads a game's: the first pass before the game, the benchmark's own
// last. Answers the script manager with them loaded, or null when the runtime did not start. Needs
// TALMAR_BENCH_BINARY_DIR (the build tree, for the engine assembly).
inline MonoManager* StartManagedBench(const std::string& name,
                                      const std::vector<std::pair<std::string, std::string>>& assemblies)
{
    namespace fs = std::filesystem;
    const fs::path bundle = fs::temp_directory_path() / ("talmar-" + name + "-bench-" + std::to_string(getpid()));
    fs::create_directories(bundle / "Managed");
    const std::string data = std::string(TALMAR_BENCH_BINARY_DIR) + "/Data/Managed/";
    fs::copy_file(data + "TalmarEngine.dll", bundle / "Managed/TalmarEngine.dll", fs::copy_options::overwrite_existing);
    std::vector<std::string> names = {"TalmarEngine.dll", ""};
    for (const auto& [path, file] : assemblies)
    {
        fs::copy_file(path, bundle / "Managed" / file, fs::copy_options::overwrite_existing);
        names.push_back(file);
    }
    SetApplicationBaseFolder(bundle.string());

    InitializeEngineNoGraphics();
    SetManagerInContext(ManagerContext::kDelayedCallManager, NewObject<DelayedCallManager>());
    SetIsWorldPlaying(true);
    if (!InitializeMonoRuntime({bundle.string() + "/Managed"}, bundle.string() + "/Managed"))
    {
        fs::remove_all(bundle);
        return nullptr;
    }
    MonoManager* manager = NewObject<MonoManager>();
    manager->SetAssemblyNames(names);
    manager->AwakeAfterLoad(kDidLoadFromDisk);
    fs::remove_all(bundle);
    return manager;
}

// The same with the engine's assembly and one benchmark assembly, loaded under `assemblyFileName`.
inline MonoManager* StartManagedBench(const std::string& name, const std::string& assembly,
                                      const std::string& assemblyFileName)
{
    return StartManagedBench(name, std::vector<std::pair<std::string, std::string>>{{assembly, assemblyFileName}});
}
