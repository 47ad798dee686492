// GLContext: the one window and OpenGL ES context of the player, windowed over SDL2 or headless over
// EGL's surfaceless platform (rendering into a framebuffer object).
#pragma once

enum ShellDisplayMode
{
    kShellDisplayHeadless = 0,
    kShellDisplayWindow = 1,
};

// Chosen by the desktop shell before the player starts.
void SetShellDisplayMode(ShellDisplayMode mode);
ShellDisplayMode GetShellDisplayMode();
// Size of the window or of the headless surface, in pixels (default 320 x 480).
void SetShellSurfaceSize(int width, int height);
void GetShellSurfaceSize(int* width, int* height);
// True when a display can be opened (DISPLAY or WAYLAND_DISPLAY set).
bool IsDisplayAvailable();
// The window shows the view, whose axes follow the orientation: the size the window opens with
// (the surface size until set) and, once open, its new size when the view is rebuilt turned.
// Headless nothing changes.
void SetShellWindowSize(int width, int height);
void GetShellWindowSize(int* width, int* height);

// Where the view's picture lies in a window of another size: scaled to fill it with its aspect
// kept, centred, in the window's units (origin top left). A window of the view's own size shows it
// unscaled at (0, 0).
struct ShellPictureRect
{
    float x = 0.0F, y = 0.0F, width = 0.0F, height = 0.0F;
};
ShellPictureRect FitPictureInWindow(int viewWidth, int viewHeight, int windowWidth, int windowHeight);
// A point of the window (origin top left) as a point of the view: the inverse of the fit.
void WindowPointToView(int viewWidth, int viewHeight, int windowWidth, int windowHeight, float* x, float* y);

// Creates the window (windowed mode) and a context of the requested OpenGL ES major version (2 or 1)
// and makes it current. False when that version cannot be made; nothing is left behind then.
bool CreateGLContextOfVersion(int majorVersion);
bool HasGLContext();
// The version of the context made (2 or 1), 0 without one.
int GetGLContextAPIVersion();
// The SDL window in windowed mode, null headless.
void* GetShellWindow();
// Makes the shell's context current; false when there is none.
bool MakeShellContextCurrent();
bool IsShellContextCurrent();
// Shows the back buffer in windowed mode; headless the frame stays in the framebuffer object. A
// window resized away from the view's size shows the view's picture scaled to fill it (aspect kept,
// black bars beside it), drawn by a context of the shell's own so that the engine's stays as it was.
bool SwapShellWindow();
void DestroyGLContext();
// Address of a GL function of the current context, null when unknown.
void* GetGLProcAddress(const char* name);

// Window events mapped to the application delegate's callbacks.
struct ShellEventCallbacks
{
    void (*resignActive)() = nullptr;
    void (*becomeActive)() = nullptr;
    void (*terminate)() = nullptr;
    // Mouse-as-touch and keys: (kind 0 down 1 moved 2 up, x, y in pixels from the top left)
    void (*pointer)(int kind, float x, float y) = nullptr;
    // Keys: (the window's key code, down or up, Shift held).
    void (*key)(int sdlKeycode, bool down, bool shift) = nullptr;
    // Touch-screen fingers: (kind as for the pointer, the screen's finger identity, x, y in pixels
    // from the top left). Touches the mouse makes come only as pointer events, and mouse events a
    // touch screen makes are dropped, so each contact reaches the player once.
    void (*finger)(int kind, long long fingerId, float x, float y) = nullptr;
    // Text typed while the window's text input is on (UTF-8).
    void (*textInput)(const char* utf8) = nullptr;
};
// Handles pending window events; answers false once the window was closed. Does nothing until the
// window's event system has been started.
bool PumpShellEvents(const ShellEventCallbacks& callbacks);
// The window's text input (typed text arrives through textInput only while it is on). It is off
// when the window opens; the on-screen keyboard turns it on and off.
void StartShellTextInput();
void StopShellTextInput();
