// The player's window and OpenGL ES context over SDL2 (windowed) or EGL surfaceless (headless).
#include "Platform/Device/GLContext.h"

#include "Platform/Device/GLExtensions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// The software rasteriser's thread count (see LimitSoftwareRasterizerThreads).
const char kRasterizerThreadsVariable[] = "LP_NUM_THREADS";
const char kRasterizerThreads[] = "4";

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
    // The context that draws the view's picture scaled into a resized window, made when first
    // needed; its texture holds the copied picture.
    SDL_GLContext scalerContext = nullptr;
    bool scalerFailed = false;
    unsigned int scalerTexture = 0;
    int scalerTextureWidth = 0;
    int scalerTextureHeight = 0;
    unsigned int scalerProgram = 0;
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

// Without a GPU the driver rasterises on threads of its own, one per core by default. The player's
// pictures are small (a 320 x 480 view is 40 of the rasteriser's tiles), so a few threads draw them
// as fast, while waking a thread per core after every frame's commands cost several times the empty
// frame itself. The driver reads the count when its first display opens; one set by the user stays.
void LimitSoftwareRasterizerThreads()
{
    setenv(kRasterizerThreadsVariable, kRasterizerThreads, 0); // 0: a value already set stays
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
        // A resized window shows the picture scaled (SwapShellWindow); it never gets smaller than
        // the view, whose pixels a smaller window's buffer could not hold.
        gShell.window = SDL_CreateWindow("Talmar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!gShell.window)
        {
            PrintConsole("SDL window creation failed: %s\n", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(gShell.window, width, height);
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
        // The minimum first: a turned view may be wider than the old minimum allows the window.
        SDL_SetWindowMinimumSize(gShell.window, width, height);
        if (shownWidth != width || shownHeight != height)
            SDL_SetWindowSize(gShell.window, width, height);
    }
}

ShellPictureRect FitPictureInWindow(int viewWidth, int viewHeight, int windowWidth, int windowHeight)
{
    ShellPictureRect picture;
    if (viewWidth <= 0 || viewHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return picture;
    const float scale = std::min(static_cast<float>(windowWidth) / static_cast<float>(viewWidth),
                                 static_cast<float>(windowHeight) / static_cast<float>(viewHeight));
    picture.width = static_cast<float>(viewWidth) * scale;
    picture.height = static_cast<float>(viewHeight) * scale;
    picture.x = (static_cast<float>(windowWidth) - picture.width) * 0.5F;
    picture.y = (static_cast<float>(windowHeight) - picture.height) * 0.5F;
    return picture;
}

void WindowPointToView(int viewWidth, int viewHeight, int windowWidth, int windowHeight, float* x, float* y)
{
    const ShellPictureRect picture = FitPictureInWindow(viewWidth, viewHeight, windowWidth, windowHeight);
    if (picture.width <= 0.0F || picture.height <= 0.0F)
        return;
    *x = (*x - picture.x) * static_cast<float>(viewWidth) / picture.width;
    *y = (*y - picture.y) * static_cast<float>(viewHeight) / picture.height;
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
    LimitSoftwareRasterizerThreads();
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

namespace
{
// The calls the scaler makes, looked up in its own context (OpenGL ES 2.0 or 1.1, as the engine's).
struct ScalerGL
{
    bool loaded = false;
    void(GL_APIENTRY* genTextures)(GLsizei, GLuint*) = nullptr;
    void(GL_APIENTRY* deleteTextures)(GLsizei, const GLuint*) = nullptr;
    void(GL_APIENTRY* bindTexture)(GLenum, GLuint) = nullptr;
    void(GL_APIENTRY* texParameteri)(GLenum, GLenum, GLint) = nullptr;
    void(GL_APIENTRY* texImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    void(GL_APIENTRY* copyTexSubImage2D)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(GL_APIENTRY* viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(GL_APIENTRY* clearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void(GL_APIENTRY* clear)(GLbitfield) = nullptr;
    void(GL_APIENTRY* enable)(GLenum) = nullptr;
    void(GL_APIENTRY* disable)(GLenum) = nullptr;
    void(GL_APIENTRY* drawArrays)(GLenum, GLint, GLsizei) = nullptr;
    GLenum(GL_APIENTRY* getError)() = nullptr;
    // OpenGL ES 2.0
    GLuint(GL_APIENTRY* createShader)(GLenum) = nullptr;
    void(GL_APIENTRY* shaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*) = nullptr;
    void(GL_APIENTRY* compileShader)(GLuint) = nullptr;
    GLuint(GL_APIENTRY* createProgram)() = nullptr;
    void(GL_APIENTRY* attachShader)(GLuint, GLuint) = nullptr;
    void(GL_APIENTRY* bindAttribLocation)(GLuint, GLuint, const GLchar*) = nullptr;
    void(GL_APIENTRY* linkProgram)(GLuint) = nullptr;
    void(GL_APIENTRY* getProgramiv)(GLuint, GLenum, GLint*) = nullptr;
    void(GL_APIENTRY* useProgram)(GLuint) = nullptr;
    void(GL_APIENTRY* vertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) = nullptr;
    void(GL_APIENTRY* enableVertexAttribArray)(GLuint) = nullptr;
    // OpenGL ES 1.1
    void(GL_APIENTRY* enableClientState)(GLenum) = nullptr;
    void(GL_APIENTRY* vertexPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
    void(GL_APIENTRY* texCoordPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
};
ScalerGL gScalerGL;

constexpr GLenum kVertexArray = 0x8074;       // OpenGL ES 1.1's GL_VERTEX_ARRAY
constexpr GLenum kTextureCoordArray = 0x8078; // and GL_TEXTURE_COORD_ARRAY

template <typename F> bool Look(F*& function, const char* name)
{
    function = reinterpret_cast<F*>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

bool LoadScalerGL(int apiVersion)
{
    ScalerGL& gl = gScalerGL;
    bool all = Look(gl.genTextures, "glGenTextures") && Look(gl.deleteTextures, "glDeleteTextures") &&
               Look(gl.bindTexture, "glBindTexture") && Look(gl.texParameteri, "glTexParameteri") &&
               Look(gl.texImage2D, "glTexImage2D") && Look(gl.copyTexSubImage2D, "glCopyTexSubImage2D") &&
               Look(gl.viewport, "glViewport") && Look(gl.clearColor, "glClearColor") && Look(gl.clear, "glClear") &&
               Look(gl.enable, "glEnable") && Look(gl.disable, "glDisable") && Look(gl.drawArrays, "glDrawArrays") &&
               Look(gl.getError, "glGetError");
    if (apiVersion >= 2)
        all = all && Look(gl.createShader, "glCreateShader") && Look(gl.shaderSource, "glShaderSource") &&
              Look(gl.compileShader, "glCompileShader") && Look(gl.createProgram, "glCreateProgram") &&
              Look(gl.attachShader, "glAttachShader") && Look(gl.bindAttribLocation, "glBindAttribLocation") &&
              Look(gl.linkProgram, "glLinkProgram") && Look(gl.getProgramiv, "glGetProgramiv") &&
              Look(gl.useProgram, "glUseProgram") && Look(gl.vertexAttribPointer, "glVertexAttribPointer") &&
              Look(gl.enableVertexAttribArray, "glEnableVertexAttribArray");
    else
        all = all && Look(gl.enableClientState, "glEnableClientState") && Look(gl.vertexPointer, "glVertexPointer") &&
              Look(gl.texCoordPointer, "glTexCoordPointer");
    gl.loaded = all;
    return all;
}

GLuint CompileScalerShader(GLenum kind, const char* source)
{
    const GLuint shader = gScalerGL.createShader(kind);
    gScalerGL.shaderSource(shader, 1, &source, nullptr);
    gScalerGL.compileShader(shader);
    return shader;
}

// In the scaler's context (current): its calls, its program (OpenGL ES 2.0) and the fixed state of
// its one draw. False when any of it cannot be made.
bool SetUpScaler()
{
    if (!LoadScalerGL(gShell.apiVersion))
        return false;
    ScalerGL& gl = gScalerGL;
    if (gShell.apiVersion >= 2)
    {
        static const char* const kVertex = "attribute vec2 corner; attribute vec2 uv; varying vec2 texel;\n"
                                           "void main() { texel = uv; gl_Position = vec4(corner, 0.0, 1.0); }\n";
        static const char* const kFragment = "precision mediump float; uniform sampler2D picture; varying vec2 texel;\n"
                                             "void main() { gl_FragColor = texture2D(picture, texel); }\n";
        const GLuint program = gl.createProgram();
        gl.attachShader(program, CompileScalerShader(GL_VERTEX_SHADER, kVertex));
        gl.attachShader(program, CompileScalerShader(GL_FRAGMENT_SHADER, kFragment));
        gl.bindAttribLocation(program, 0, "corner");
        gl.bindAttribLocation(program, 1, "uv");
        gl.linkProgram(program);
        GLint linked = 0;
        gl.getProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked)
            return false;
        gShell.scalerProgram = program;
        gl.useProgram(program); // the sampler reads texture unit 0, its default
        gl.enableVertexAttribArray(0);
        gl.enableVertexAttribArray(1);
    }
    else
    {
        gl.enable(GL_TEXTURE_2D);
        gl.enableClientState(kVertexArray);
        gl.enableClientState(kTextureCoordArray);
    }
    gl.genTextures(1, &gShell.scalerTexture);
    gl.bindTexture(GL_TEXTURE_2D, gShell.scalerTexture);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gl.getError() == GL_NO_ERROR;
}

int PowerOfTwoAtLeast(int value)
{
    int power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// The view's picture, rendered by the engine into the bottom left of the window's back buffer, drawn
// over the whole buffer scaled with its aspect kept, then shown. Runs in the scaler's context, which
// draws into the same window buffer; the engine's context and its state are not touched.
bool PresentScaled(int viewWidth, int viewHeight, int drawableWidth, int drawableHeight)
{
    if (gShell.scalerFailed)
        return false;
    if (!gShell.scalerContext)
    {
        gShell.scalerContext = SDL_GL_CreateContext(gShell.window); // made current
        if (!gShell.scalerContext || !SetUpScaler())
        {
            PrintConsole("The resized window cannot show the picture scaled (%s); it stays at %d x %d\n",
                         gShell.scalerContext ? "its drawing calls failed" : SDL_GetError(), viewWidth, viewHeight);
            gShell.scalerFailed = true;
            if (gShell.scalerContext)
                SDL_GL_DeleteContext(gShell.scalerContext);
            gShell.scalerContext = nullptr;
            SDL_GL_MakeCurrent(gShell.window, gShell.sdlContext);
            return false;
        }
    }
    else if (SDL_GL_MakeCurrent(gShell.window, gShell.scalerContext) != 0)
    {
        SDL_GL_MakeCurrent(gShell.window, gShell.sdlContext);
        return false;
    }
    ScalerGL& gl = gScalerGL;
    const int textureWidth = PowerOfTwoAtLeast(viewWidth), textureHeight = PowerOfTwoAtLeast(viewHeight);
    if (textureWidth != gShell.scalerTextureWidth || textureHeight != gShell.scalerTextureHeight)
    {
        gl.texImage2D(GL_TEXTURE_2D, 0, GL_RGB, textureWidth, textureHeight, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        gShell.scalerTextureWidth = textureWidth;
        gShell.scalerTextureHeight = textureHeight;
    }
    gl.copyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, viewWidth, viewHeight);
    gl.viewport(0, 0, drawableWidth, drawableHeight);
    gl.clearColor(0.0F, 0.0F, 0.0F, 1.0F);
    gl.clear(GL_COLOR_BUFFER_BIT);
    // The fit is from the top left; the viewport counts from the bottom left.
    const ShellPictureRect picture = FitPictureInWindow(viewWidth, viewHeight, drawableWidth, drawableHeight);
    gl.viewport(static_cast<GLint>(std::lround(picture.x)),
                static_cast<GLint>(std::lround(drawableHeight - picture.y - picture.height)),
                static_cast<GLsizei>(std::lround(picture.width)), static_cast<GLsizei>(std::lround(picture.height)));
    const float u = static_cast<float>(viewWidth) / static_cast<float>(textureWidth);
    const float v = static_cast<float>(viewHeight) / static_cast<float>(textureHeight);
    const GLfloat corners[] = {-1.0F, -1.0F, 1.0F, -1.0F, -1.0F, 1.0F, 1.0F, 1.0F};
    const GLfloat uvs[] = {0.0F, 0.0F, u, 0.0F, 0.0F, v, u, v};
    if (gShell.apiVersion >= 2)
    {
        gl.vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
        gl.vertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, uvs);
    }
    else
    {
        gl.vertexPointer(2, GL_FLOAT, 0, corners);
        gl.texCoordPointer(2, GL_FLOAT, 0, uvs);
    }
    gl.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(gShell.window);
    SDL_GL_MakeCurrent(gShell.window, gShell.sdlContext);
    return true;
}

void DestroyScaler()
{
    if (gShell.scalerContext)
        SDL_GL_DeleteContext(gShell.scalerContext); // its texture and program go with it
    gShell.scalerContext = nullptr;
    gShell.scalerFailed = false;
    gShell.scalerTexture = 0;
    gShell.scalerTextureWidth = gShell.scalerTextureHeight = 0;
    gShell.scalerProgram = 0;
    gScalerGL = ScalerGL();
}
} // namespace

bool SwapShellWindow()
{
    if (gShell.window && gShell.sdlContext)
    {
        int viewWidth = 0, viewHeight = 0, drawableWidth = 0, drawableHeight = 0;
        GetShellWindowSize(&viewWidth, &viewHeight);
        SDL_GL_GetDrawableSize(gShell.window, &drawableWidth, &drawableHeight);
        if ((drawableWidth != viewWidth || drawableHeight != viewHeight) &&
            PresentScaled(viewWidth, viewHeight, drawableWidth, drawableHeight))
            return true;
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
    DestroyScaler();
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
// A point of the window (its units, from the top left) as the point of the view's picture it shows:
// the same point while the window has the view's size, scaled back when it was resized.
void ToViewPoint(float* x, float* y)
{
    if (!gShell.window)
        return;
    int viewWidth = 0, viewHeight = 0, width = 0, height = 0;
    GetShellWindowSize(&viewWidth, &viewHeight);
    SDL_GetWindowSize(gShell.window, &width, &height);
    if (width != viewWidth || height != viewHeight)
        WindowPointToView(viewWidth, viewHeight, width, height, x, y);
}

// A finger's normalised window position as a point of the view, in pixels from the top left.
void FingerPosition(const SDL_TouchFingerEvent& finger, float* x, float* y)
{
    int width = gShell.width;
    int height = gShell.height;
    if (gShell.window)
        SDL_GetWindowSize(gShell.window, &width, &height);
    *x = finger.x * static_cast<float>(width);
    *y = finger.y * static_cast<float>(height);
    ToViewPoint(x, y);
}

void SendPointer(const ShellEventCallbacks& callbacks, int kind, int windowX, int windowY)
{
    float x = static_cast<float>(windowX), y = static_cast<float>(windowY);
    ToViewPoint(&x, &y);
    callbacks.pointer(kind, x, y);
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
                SendPointer(callbacks, event.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (callbacks.pointer && event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                SendPointer(callbacks, 1, event.motion.x, event.motion.y);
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
