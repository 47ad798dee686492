// Window, context, framebuffer and present of the shell.
#include "Platform/Device/ShellGL.h"

#include "Platform/Device/GLContext.h"
#include "Platform/Device/GLFramebuffer.h"
#include "Platform/Device/Orientation.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace
{
// Brings up the shell's window, GL context and screen framebuffer, presents frames and takes them
// down again. The settings functions and the requested version must be in place before
// CreateWindowAndGLContext, which picks the view size, obtains a context, makes it current and
// then builds the framebuffer. PresentGLFrame then runs once per finished frame and is held off
// while the framebuffer is rebuilt. The state is plain globals without locks, so calls need to
// come from one thread.
ShellSettingsFunctions gSettings;
// A mask of 1 rules out version 1.1, 2 rules out 2.0, and 3 leaves no context to create.
int gForbiddenVersions = 0;
int gRequestedVersion = 0;
bool gContextReady = false;
bool gEngineRotates = false;
bool gRebuilding = false;
int gPresentedFrames = 0;
float gScreenScale = 1.0F;

bool Use32BitDisplayBuffer()
{
    return gSettings.getUse32BitDisplayBuffer ? gSettings.getUse32BitDisplayBuffer() : true;
}

int TargetResolution()
{
    return gSettings.getTargetResolution ? gSettings.getTargetResolution() : 0;
}

// The view the framebuffer starts with: the surface, turned for a window asked to start in landscape
// (headless, the view controller turns it after the first frame).
GLViewDescription InitialView()
{
    GLViewDescription view;
    // Headless, or with no orientation function set, this surface size is used as it stands. In a
    // window, a 640 x 960 surface asked to start in landscape becomes 960 x 640.
    GetShellSurfaceSize(&view.width, &view.height);
    if (GetShellDisplayMode() != kShellDisplayWindow || !gSettings.getInitialScreenOrientation)
        return view;
    const OrientationRect surface{0.0F, 0.0F, static_cast<float>(view.width), static_cast<float>(view.height)};
    const OrientationRect turned = OrientationBounds(gSettings.getInitialScreenOrientation(), surface);
    view.width = static_cast<int>(turned.width);
    view.height = static_cast<int>(turned.height);
    return view;
}

bool TryContext(int version)
{
    const int forbiddenBit = version == 2 ? 2 : 1;
    if (gForbiddenVersions & forbiddenBit)
        return false;
    return CreateGLContextOfVersion(version);
}
} // namespace

void SetShellSettingsFunctions(const ShellSettingsFunctions& functions)
{
    // Replaces the whole set, so slots left null go back to their defaults.
    gSettings = functions;
}

void SetShellRequestedGLVersion(int majorVersion)
{
    // Values other than 1 and 2 become 0, which means try both.
    gRequestedVersion = majorVersion == 1 || majorVersion == 2 ? majorVersion : 0;
}

void SetForbiddenGLVersionsForTests(int mask)
{
    gForbiddenVersions = mask;
}

bool GetUseOSAutorotation()
{
    return gSettings.getUseOSAutorotation ? gSettings.getUseOSAutorotation() : true;
}

bool IsEngineRotating()
{
    return gEngineRotates;
}

// Writes the outputs just on success; after false the caller must not read them.
bool CreateWindowAndGLContext(void** outWindow, int* outWidth, int* outHeight, int* outAPIVersion)
{
    if (!GetUseOSAutorotation())
        gEngineRotates = true;
    const GLViewDescription view = InitialView();
    SetShellWindowSize(view.width, view.height);
    // A context that already exists is kept, and the requested version is not looked at again.
    if (!HasGLContext())
    {
        // Version 1 is tried when 2 fails, but an explicit request has no fallback: asking for 2
        // while the mask forbids it returns false.
        const bool made = gRequestedVersion != 0 ? TryContext(gRequestedVersion) : (TryContext(2) || TryContext(1));
        if (!made)
            return false;
    }
    if (!MakeShellContextCurrent())
    {
        // Without this, the next call would find HasGLContext true and skip creating a new one.
        DestroyGLContext();
        return false;
    }
    // Installed before the framebuffer is created, so that its code can already call them.
    SetGLFramebufferTargetResolutionFunction(&TargetResolution);
    SetGLFramebufferScreenScaleFunction(&SetScreenScale);
    SetGLFramebufferMultisampleCountFunction(&GetMultisampleCount);
    if (!CreateGLFramebuffer(view, Use32BitDisplayBuffer() ? kGLFormatRGBA8 : kGLFormatRGB565, kGLFormatDepth16,
                             GetMultisampleCount()))
        return false;
    // The viewport and the reported size come from the framebuffer's record rather than from the
    // requested view, so the two agree with what is drawn into.
    const GLFramebufferRecord& record = GetGLFramebufferRecord();
    glViewport(0, 0, record.width, record.height);
    CheckGLError(__FILE__, __LINE__);
    *outWindow = GetShellWindow();
    *outWidth = record.width;
    *outHeight = record.height;
    *outAPIVersion = GetGLContextAPIVersion();
    // Set last, so IsShellContextReady doesn't turn true for a setup that failed halfway.
    gContextReady = true;
    return true;
}

bool IsShellContextReady()
{
    return gContextReady;
}

void DestroyWindowAndGLContext()
{
    // The framebuffer goes first, because deleting GL objects needs their context.
    DestroyGLFramebuffer();
    DestroyGLContext();
    // The next context may offer other extensions: what this one had is not carried over.
    ForgetFramebufferExtensions();
    gContextReady = false;
}

void PresentGLFrame()
{
    if (gRebuilding || !HasGLContext())
        return;
    const bool otherCurrent = !IsShellContextCurrent();
    // The steps below issue GL work that acts on whichever context is current, so the shell's must
    // be current before BeforePresent.
    if (otherCurrent)
        MakeShellContextCurrent();
    BeforePresent();
    // A failed swap is logged and left out of the frame count, but AfterPresent still runs, so the
    // two steps stay paired.
    if (!SwapShellWindow())
        PrintConsole("failed to present renderbuffer (%s:%i)\n", __FILE__, __LINE__);
    else
        ++gPresentedFrames;
    CheckGLError(__FILE__, __LINE__);
    AfterPresent();
    // The shell owns the one context, so there is no other context to restore.
}

void SetRebuildingFramebuffer(bool rebuilding)
{
    gRebuilding = rebuilding;
}

int GetPresentedFrameCount()
{
    return gPresentedFrames;
}

int GetMultisampleCount()
{
    // Until the player has started the quality level is not read, so a framebuffer created before
    // then gets a count of 0.
    if (!gSettings.isPlayerStarted || !gSettings.isPlayerStarted())
        return 0;
    const int antiAliasing = gSettings.getQualityAntiAliasing ? gSettings.getQualityAntiAliasing() : 0;
    // A level of 8 gives 4 and a negative one gives 0; values between, 3 included, pass unchanged.
    return std::clamp(antiAliasing, 0, 4);
}

float GetScreenScale()
{
    return gScreenScale;
}

// Also handed to the framebuffer code as a callback, so the scale can change without a direct call
// from the player.
void SetScreenScale(float scale)
{
    gScreenScale = scale;
}
