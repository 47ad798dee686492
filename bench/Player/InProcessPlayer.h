// The real player started inside a benchmark program: headless, unpaced, on a fixed 1/30 s frame clock,
// on a bundle folder, with its saved data in a folder of its own (never the machine user's) and the
// internet taken as unreachable. EndInProcessPlayerRun removes that folder and ends the process the way
// the player's shutdown does.
#pragma once

#include "XCode/Classes/AppController.h"
#include "XCode/Classes/PlayerBindings.h"
#include "XCode/Classes/RegisterMonoModules.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

// This process's data folder for the program called `name`.
inline std::filesystem::path InProcessPlayerDataFolder(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
}

// Starts the player on `bundleFolder` and repaints `settleFrames` frames (the level loads).
inline std::unique_ptr<AppController> StartInProcessPlayer(const char* name, const char* bundleFolder, int settleFrames)
{
    const std::filesystem::path data = InProcessPlayerDataFolder(name);
    std::filesystem::create_directories(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("TALMAR_INTERNET_REACHABILITY", "0", 1);
    RegisterScriptModules();
    InstallPlayerBindings();
    ShellOptions options;
    options.bundleFolder = bundleFolder;
    options.headless = true;
    options.unpaced = true;
    options.frameTime = 1.0 / 30.0;
    std::unique_ptr<AppController> controller = std::make_unique<AppController>(options);
    controller->applicationDidFinishLaunching();
    for (int i = 0; i < settleFrames; ++i)
        controller->Repaint();
    return controller;
}

// Removes the data folder and ends the process, with status 1 after any errored benchmark run.
[[noreturn]] inline void EndInProcessPlayerRun(const char* name, int errors)
{
    std::error_code ignored;
    std::filesystem::remove_all(InProcessPlayerDataFolder(name), ignored);
    std::fflush(stdout);
    _exit(errors > 0 ? 1 : 0);
}
