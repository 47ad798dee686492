// Player start-up, pause and shutdown: brings the engine from nothing to a running first level,
// keeps the pause state and takes the engine down again.
#pragma once

#include <string>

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

// The window rectangle made at start-up (x, y, width, height in pixels); the render manager holds
// the same rectangle once it exists.
void GetPlayerWindowRect(float rect[4]);
void SetPlayerWindowRect(float x, float y, float width, float height);

float SmoothStep(float a, float b, float t);

// Tests: back to the state before start-up.
void ResetPlayerStateForTests();
