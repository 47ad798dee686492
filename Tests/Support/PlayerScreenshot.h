// Test helper: plays a bundle with the headless player and reads the screenshot of its last frame.
#pragma once

#include "Tests/Support/PngFile.h"
#include "Tests/Support/ProgramRun.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

struct PlayerScreenshot
{
    ProgramRun run;
    PngFile png; // not ok when the player failed or wrote no image
};

// Runs `player --headless <options> --frames N --screenshot <file> <bundle>` with a temporary file,
// reads the image when the player exited 0, and removes the file.
inline PlayerScreenshot PlayToScreenshot(const std::string& player, const std::filesystem::path& bundle,
                                         int frames, const std::vector<std::string>& options = {})
{
    static int serial = 0;
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() /
        ("player-shot-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".png");
    std::vector<std::string> arguments = {player, "--headless"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(),
                     {"--frames", std::to_string(frames), "--screenshot", shot.string(), bundle.string()});
    PlayerScreenshot result;
    result.run = RunProgram(arguments);
    if (result.run.status == 0)
        result.png = ReadPngFile(shot.string());
    std::filesystem::remove(shot);
    return result;
}
