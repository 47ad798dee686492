// Player start-up, pause and shutdown: brings the engine from nothing to a running first level,
// keeps the pause state and takes the engine down again.
#pragma once

#include <memory>
#include <string>

class GfxDevice;

enum PlayerPauseState
{
    kPlayerRunning = 0,
    kPlayerPaused = 2,
};

// Runs the whole start-up; on a failure prints its line and ends the process with status 1.
void PlayerStartup(const char* bundleFolder);
// The same, answering the exit status instead of exiting (0 started, 1 failed). The shell and the
// tests use it; PlayerStartup exits on its answer.
int PlayerStartupWithoutExit(const char* bundleFolder);

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder);
// The window, its OpenGL ES context (2.0, else 1.1) and the device matching the context's API
// version; null when no context could be made. Start-up hands it to the graphics layer.
std::unique_ptr<GfxDevice> CreatePlatformGfxDevice();
bool PlayerInitEngineGraphics();
void PlayerLoadFirstLevel();

void PlayerPause(bool paused);
void SetPlayerPause(int state);
int GetPlayerPause();
bool GetRunInBackground();
void SetRunInBackground(bool value);
void PlayerShutdown();
bool IsPlayerStarted();

// The ending of the process: exit() unless a test replaces it.
void SetPlayerExitFunction(void (*exitFunction)(int status));
void PlayerExit(int status);

// The window rectangle made at start-up and again whenever the screen's resolution changes (x, y,
// width, height in pixels); setting it also hands it to the render manager through the rendering
// steps. The screenshot reads it.
void GetPlayerWindowRect(float rect[4]);
void SetPlayerWindowRect(float x, float y, float width, float height);

float SmoothStep(float a, float b, float t);

// Tests: back to the state before start-up.
void ResetPlayerStateForTests();
// Tests: a part of the engine core's start answers false, as in a broken build, so that start-up
// prints its failure lines.
enum EngineStartFailure
{
    kEngineStartSucceeds = 0,
    kEngineCoreStartFails = 1,     // InitializeEngineNoGraphics
    kEngineGraphicsStartFails = 2, // InitializeEngineGraphics
};
void SetEngineStartFailureForTests(EngineStartFailure failure);
