// The shell's GL services for the player: window and context creation (OpenGL ES 2.0 first, then
// 1.1), the screen framebuffer, and the present that keeps the frame for read-back.
#pragma once

// Player settings and quality values the shell reads; empty slots give the defaults in brackets.
struct ShellSettingsFunctions
{
    bool (*getUse32BitDisplayBuffer)() = nullptr; // [true]
    bool (*getUseOSAutorotation)() = nullptr;     // [true]
    int (*getTargetResolution)() = nullptr;       // [0]
    int (*getQualityAntiAliasing)() = nullptr;    // [0]
    bool (*isPlayerStarted)() = nullptr;          // [false]
    // The orientation the player asks to start in (1..4, 5 for autorotation) [0: none]; a window
    // asked to start in landscape (3 or 4) opens with the surface's axes exchanged.
    int (*getInitialScreenOrientation)() = nullptr;
};
void SetShellSettingsFunctions(const ShellSettingsFunctions& functions);

// Outputs the window (null headless), the framebuffer size in pixels and the context's API version.
bool CreateWindowAndGLContext(void** outWindow, int* outWidth, int* outHeight, int* outAPIVersion);
// The OpenGL ES major version the shell asks for: 0 (the default) tries 2.0, then 1.1; 1 or 2 asks
// for that version alone.
void SetShellRequestedGLVersion(int majorVersion);
// Tests: forbid context versions to exercise the fall-back (bit 1 forbids 1.1, bit 2 forbids 2.0).
void SetForbiddenGLVersionsForTests(int mask);
bool IsShellContextReady();
// Set by CreateWindowAndGLContext when the player settings do not use the platform's autorotation:
// the shell rotates the view itself.
bool IsEngineRotating();
bool GetUseOSAutorotation();
void DestroyWindowAndGLContext();

// Presents the finished frame: resolve, screenshot and discard, present, after-present step. Does
// nothing while the framebuffer is rebuilt.
void PresentGLFrame();
void SetRebuildingFramebuffer(bool rebuilding);
// Frames the shell presented so far.
int GetPresentedFrameCount();

// 0 until the player has started, then the quality level's antiAliasing clamped to 0..4.
int GetMultisampleCount();
float GetScreenScale();
void SetScreenScale(float scale);
