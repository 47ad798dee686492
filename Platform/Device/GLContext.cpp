// The player's window and OpenGL ES context over SDL2 (windowed) or EGL surfaceless (headless).
#include "Platform/Device/GLContext.h"

#include "Platform/Device/GLExtensions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace
{
struct ShellContextState
{
    ShellDisplayMode mode = kShellDisplayHeadless;
    int width = 320;
    int height = 480;
    // The window's own size (the view's, turned with the orientation); 0 until set.
    int windowWidth = 0;
    int windowHeight = 0;
    int apiVersion = 0;
    // headless
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // headless presents: the fences after the last two frames' commands (the older one first)
    EGLSyncKHR frameFences[2] = {EGL_NO_SYNC_KHR, EGL_NO_SYNC_KHR};
    bool fencesLookedUp = false;
    PFNEGLCREATESYNCKHRPROC createSync = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC clientWaitSync = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroySync = nullptr;
    // windowed
    SDL_Window* window = nullptr;
    SDL_GLContext sdlContext = nullptr;
};
ShellContextState gShell;

// How long a headless present waits at most for the frame before last to be done. The software
// driver takes milliseconds for a frame; the bound only keeps a stuck driver from stopping the
// player, which then goes on with one more frame queued.
const EGLTimeKHR kFrameFenceWaitNanoseconds = 1000000000ull;

// The display's fence entry points, looked up once; false when it has none.
bool HaveFrameFences()
{
    if (!gShell.fencesLookedUp)
    {
        gShell.fencesLookedUp = true;
        const char* extensions = eglQueryString(gShell.display, EGL_EXTENSIONS);
        if (extensions != nullptr && std::strstr(extensions, "EGL_KHR_fence_sync") != nullptr)
        {
            gShell.createSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
            gShell.clientWaitSync =
                reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
            gShell.destroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        }
    }
    return gShell.createSync != nullptr && gShell.clientWaitSync != nullptr && gShell.destroySync != nullptr;
}

void DestroyFrameFences()
{
    for (EGLSyncKHR& fence : gShell.frameFences)
    {
        if (fence != EGL_NO_SYNC_KHR)
            gShell.destroySync(gShell.display, fence);
        fence = EGL_NO_SYNC_KHR;
    }
}

// Headless there is no window to swap, and a driver only retires a frame's commands (and frees their
// memory) once they are done. Each present puts a fence after the frame's commands, which sends them
// to the driver, and waits (within the bound) for the fence of the frame before last: at most two
// frames of GL work are ever queued, while the frame just presented is drawn beside the next one's
// CPU work. Without fences the present finishes the frame's work, as a swap would.
void PresentHeadlessFrame()
{
    if (!HaveFrameFences())
    {
        glFinish();
        return;
    }
    EGLSyncKHR& older = gShell.frameFences[0];
    if (older != EGL_NO_SYNC_KHR)
    {
        gShell.clientWaitSync(gShell.display, older, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, kFrameFenceWaitNanoseconds);
        gShell.destroySync(gShell.display, older);
    }
    older = gShell.frameFences[1];
    gShell.frameFences[1] = gShell.createSync(gShell.display, EGL_SYNC_FENCE_KHR, nullptr);
    if (gShell.frameFences[1] == EGL_NO_SYNC_KHR)
        glFinish(); // no fence: bound the queue the plain way
}

EGLDisplay OpenSurfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay)
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return EGL_NO_DISPLAY;
    if (!eglInitialize(display, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    return display;
}

bool CreateHeadlessContext(int majorVersion)
{
    if (gShell.display == EGL_NO_DISPLAY)
        gShell.display = OpenSurfacelessDisplay();
    if (gShell.display == EGL_NO_DISPLAY)
        return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return false;
    const EGLint renderable = majorVersion >= 2 ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_ES_BIT;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, renderable, EGL_SURFACE_TYPE, EGL_DONT_CARE,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(gShell.display, configAttributes, &config, 1, &count) || count < 1)
        return false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, majorVersion, EGL_NONE};
    EGLContext context = eglCreateContext(gShell.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return false;
    if (!eglMakeCurrent(gShell.display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    {
        eglDestroyContext(gShell.display, context);
        return false;
    }
    gShell.context = context;
    return true;
}

bool CreateWindowedContext(int majorVersion)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        {
            PrintConsole("SDL video start failed: %s\n", SDL_GetError());
            return false;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, majorVersion);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, majorVersion >= 2 ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (!gShell.window)
    {
        int width = 0, height = 0;
        GetShellWindowSize(&width, &height);
        gShell.window = SDL_CreateWindow("Talmar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!gShell.window)
        {
            PrintConsole("SDL window creation failed: %s\n", SDL_GetError());
            return false;
        }
    }
    gShell.sdlContext = SDL_GL_CreateContext(gShell.window);
    if (!gShell.sdlContext)
        return false;
    if (SDL_GL_MakeCurrent(gShell.window, gShell.sdlContext) != 0)
    {
        SDL_GL_DeleteContext(gShell.sdlContext);
        gShell.sdlContext = nullptr;
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    // The window's text input waits for the on-screen keyboard.
    SDL_StopTextInput();
    return true;
}
} // namespace

void SetShellDisplayMode(ShellDisplayMode mode)
{
    gShell.mode = mode;
}

ShellDisplayMode GetShellDisplayMode()
{
    return gShell.mode;
}

void SetShellSurfaceSize(int width, int height)
{
    if (width > 0 && height > 0)
    {
        gShell.width = width;
        gShell.height = height;
    }
}

void GetShellSurfaceSize(int* width, int* height)
{
    *width = gShell.width;
    *height = gShell.height;
}

void SetShellWindowSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    gShell.windowWidth = width;
    gShell.windowHeight = height;
    if (gShell.window)
    {
        int shownWidth = 0, shownHeight = 0;
        SDL_GetWindowSize(gShell.window, &shownWidth, &shownHeight);
        if (shownWidth != width || shownHeight != height)
            SDL_SetWindowSize(gShell.window, width, height);
    }
}

void GetShellWindowSize(int* width, int* height)
{
    const bool set = gShell.windowWidth > 0 && gShell.windowHeight > 0;
    *width = set ? gShell.windowWidth : gShell.width;
    *height = set ? gShell.windowHeight : gShell.height;
}

bool IsDisplayAvailable()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool CreateGLContextOfVersion(int majorVersion)
{
    if (HasGLContext())
        return false;
    const bool made = gShell.mode == kShellDisplayWindow ? CreateWindowedContext(majorVersion)
                                                          : CreateHeadlessContext(majorVersion);
    gShell.apiVersion = made ? majorVersion : 0;
    return made;
}

bool HasGLContext()
{
    return gShell.context != EGL_NO_CONTEXT || gShell.sdlContext != nullptr;
}

int GetGLContextAPIVersion()
{
    return gShell.apiVersion;
}

void* GetShellWindow()
{
    return gShell.window;
}

bool MakeShellContextCurrent()
{
    if (gShell.sdlContext)
        return SDL_GL_MakeCurrent(gShell.window, gShell.sdlContext) == 0;
    if (gShell.context != EGL_NO_CONTEXT)
        return eglMakeCurrent(gShell.display, EGL_NO_SURFACE, EGL_NO_SURFACE, gShell.context);
    return false;
}

bool IsShellContextCurrent()
{
    if (gShell.sdlContext)
        return SDL_GL_GetCurrentContext() == gShell.sdlContext;
    if (gShell.context != EGL_NO_CONTEXT)
        return eglGetCurrentContext() == gShell.context;
    return false;
}

bool SwapShellWindow()
{
    if (gShell.window && gShell.sdlContext)
    {
        SDL_GL_SwapWindow(gShell.window);
        return true;
    }
    if (gShell.context == EGL_NO_CONTEXT)
        return false;
    PresentHeadlessFrame();
    return true;
}

void DestroyGLContext()
{
    if (gShell.sdlContext)
    {
        SDL_GL_DeleteContext(gShell.sdlContext);
        gShell.sdlContext = nullptr;
    }
    if (gShell.window)
    {
        SDL_DestroyWindow(gShell.window);
        gShell.window = nullptr;
    }
    if (gShell.context != EGL_NO_CONTEXT)
    {
        if (HaveFrameFences())
            DestroyFrameFences();
        eglMakeCurrent(gShell.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(gShell.display, gShell.context);
        gShell.context = EGL_NO_CONTEXT;
    }
    gShell.apiVersion = 0;
    ForgetGLExtensionString();
}

void* GetGLProcAddress(const char* name)
{
    if (gShell.sdlContext)
        return SDL_GL_GetProcAddress(name);
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

namespace
{
// A finger's normalised window position in pixels from the top left.
void FingerPosition(const SDL_TouchFingerEvent& finger, float* x, float* y)
{
    int width = gShell.width;
    int height = gShell.height;
    if (gShell.window)
        SDL_GetWindowSize(gShell.window, &width, &height);
    *x = finger.x * static_cast<float>(width);
    *y = finger.y * static_cast<float>(height);
}

// Touches of the screen itself; the mouse's own touches and a trackpad's (whose positions are not
// the window's) are left out.
bool IsScreenTouch(const SDL_TouchFingerEvent& finger)
{
    if (finger.touchId == SDL_MOUSE_TOUCHID)
        return false;
    // Asking for the type of a device needs the video system.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(finger.touchId);
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}
} // namespace

void StartShellTextInput()
{
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_StartTextInput();
}

void StopShellTextInput()
{
    if (SDL_WasInit(SDL_INIT_EVENTS))
        SDL_StopTextInput();
}

bool PumpShellEvents(const ShellEventCallbacks& callbacks)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return true;
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && callbacks.resignActive)
                callbacks.resignActive();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && callbacks.becomeActive)
                callbacks.becomeActive();
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (callbacks.pointer && event.button.which != SDL_TOUCH_MOUSEID)
                callbacks.pointer(event.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, static_cast<float>(event.button.x),
                                  static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (callbacks.pointer && event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                callbacks.pointer(1, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (callbacks.finger && IsScreenTouch(event.tfinger))
            {
                float x = 0.0F, y = 0.0F;
                FingerPosition(event.tfinger, &x, &y);
                const int kind = event.type == SDL_FINGERDOWN ? 0 : event.type == SDL_FINGERMOTION ? 1 : 2;
                callbacks.finger(kind, static_cast<long long>(event.tfinger.fingerId), x, y);
            }
            break;
        case SDL_TEXTINPUT:
            if (callbacks.textInput)
                callbacks.textInput(event.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (callbacks.key && !event.key.repeat)
                callbacks.key(event.key.keysym.sym, event.type == SDL_KEYDOWN, (event.key.keysym.mod & KMOD_SHIFT) != 0);
            break;
        default:
            break;
        }
    }
    if (!open && callbacks.terminate)
        callbacks.terminate();
    return open;
}
