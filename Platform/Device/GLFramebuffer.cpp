// The screen framebuffer: colour storage from the view (the window's own buffer when windowed, a
// renderbuffer when headless), depth, multisample buffers, resolve and discard around the present.
#include "Platform/Device/GLFramebuffer.h"

#include "Platform/Device/GLContext.h"
#include "Platform/Device/GLExtensions.h"
#include "Platform/Device/GLFramebufferCalls.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>

// Keeps one record of the screen's GL names and builds them again when the view is created or
// resized, while DefaultFramebuffer names the one to draw into: the multisampled framebuffer when
// it exists, else the main one. After a frame is drawn, BeforePresent resolves it into the main
// framebuffer, takes a pending screenshot and discards what is no longer needed; AfterPresent then
// takes up a changed sample count and binds the target of the next frame.
// CheckFramebufferExtensions has to run before CreateGLFramebuffer, because the sample count drops
// to 0 while multisampling is not recorded as available.
GLuintValue DefaultFramebuffer = 0;

namespace
{
// The framebuffer-object entry points and the few further calls the screen framebuffer uses.
struct FramebufferFunctions : GLFramebufferCalls
{
    void (*getIntegerv)(GLenum, GLint*) = nullptr;
    // GL_APPLE_framebuffer_multisample and GL_EXT_discard_framebuffer
    void (*renderbufferStorageMultisample)(GLenum, GLsizei, GLenum, GLsizei, GLsizei) = nullptr;
    void (*resolveMultisampleFramebuffer)() = nullptr;
    void (*discardFramebuffer)(GLenum, GLsizei, const GLenum*) = nullptr;
    // Guards the public steps that call GL through this table; while it is false they return
    // without touching the context.
    bool loaded = false;
};
FramebufferFunctions gGL;

// The entry points belong to the current context, so this runs with that context current. Only the
// framebuffer-object names take the OES suffix in an ES 1 context; the others are spelled the same
// in both versions.
void LoadFramebufferFunctions()
{
    gGL.LoadFramebufferCalls(GetGLContextAPIVersion() == 1);
    GLFramebufferCalls::Get(gGL.getIntegerv, "glGetIntegerv", false);
    GLFramebufferCalls::Get(gGL.renderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE", false);
    GLFramebufferCalls::Get(gGL.resolveMultisampleFramebuffer, "glResolveMultisampleFramebufferAPPLE", false);
    GLFramebufferCalls::Get(gGL.discardFramebuffer, "glDiscardFramebufferEXT", false);
    // The multisample, discard and texture-attachment calls are left out of this test, because
    // their users check those pointers themselves and skip the step when one is null.
    gGL.loaded = gGL.genFramebuffers && gGL.bindFramebuffer && gGL.genRenderbuffers && gGL.bindRenderbuffer &&
                 gGL.renderbufferStorage && gGL.framebufferRenderbuffer && gGL.getIntegerv;
}

// The enums are the same numbers in the OES extension and in OpenGL ES 2.0.
const GLenum kFramebuffer = GL_FRAMEBUFFER;
const GLenum kRenderbuffer = GL_RENDERBUFFER;
// Separate read and draw bindings, which the resolve needs: it copies from the framebuffer bound
// for reading into the one bound for drawing. Binding kFramebuffer sets both at once.
const GLenum kReadFramebufferApple = 0x8CA8;
const GLenum kDrawFramebufferApple = 0x8CA9;

GLFramebufferRecord gRecord;
bool gDiscardAvailable = false;
bool gMultisampleAvailable = false;
// Hooks of the shell. Null is allowed for each of them, and the places that call them test for it.
int (*gGetTargetResolution)() = nullptr;
void (*gSetScreenScale)(float) = nullptr;
bool (*gScreenshotPending)() = nullptr;
void (*gCaptureScreenshot)() = nullptr;
int (*gGetMultisampleCount)() = nullptr;

GLuint BoundFramebuffer()
{
    GLint value = 0;
    gGL.getIntegerv(GL_FRAMEBUFFER_BINDING, &value);
    return static_cast<GLuint>(value);
}

GLuint BoundRenderbuffer()
{
    GLint value = 0;
    gGL.getIntegerv(GL_RENDERBUFFER_BINDING, &value);
    return static_cast<GLuint>(value);
}

// A macro rather than a function, so that the file and line printed are those of the place that
// checks.
#define GL_CHECK() CheckGLError(__FILE__, __LINE__)

// The view's colour storage. Windowed, the window's own buffer is the storage and framebuffer 0 shows
// it; headless, a renderbuffer of the view's size stands for it and keeps every presented frame.
bool AllocateStorageFromView()
{
    if (GetShellDisplayMode() == kShellDisplayWindow)
        return GetShellWindow() != nullptr;
    // The drawable's format follows the display-buffer setting: RGBA8 when asked for and supported.
    const bool rgba8 = gRecord.colorFormat == kGLFormatRGBA8 && HasGLExtension("GL_OES_rgb8_rgba8");
    // Without the RGBA8 extension the drawable falls back to 16-bit colour even when RGBA8 was
    // asked for.
    const GLenum format = rgba8 ? GL_RGBA8_OES : GL_RGB565;
    gGL.renderbufferStorage(kRenderbuffer, format, gRecord.width, gRecord.height);
    return glGetError() == GL_NO_ERROR;
}

// Frees everything except the main framebuffer and its colour renderbuffer. The names are set to 0
// afterwards, so a second call deletes nothing.
void DestroyFramebufferAttachments()
{
    if (gRecord.depthRenderbuffer)
        gGL.deleteRenderbuffers(1, &gRecord.depthRenderbuffer);
    if (gRecord.msaaDepthRenderbuffer)
        gGL.deleteRenderbuffers(1, &gRecord.msaaDepthRenderbuffer);
    if (gRecord.msaaColorRenderbuffer)
        gGL.deleteRenderbuffers(1, &gRecord.msaaColorRenderbuffer);
    if (gRecord.msaaFramebuffer)
        gGL.deleteFramebuffers(1, &gRecord.msaaFramebuffer);
    gRecord.depthRenderbuffer = gRecord.msaaDepthRenderbuffer = 0;
    gRecord.msaaColorRenderbuffer = gRecord.msaaFramebuffer = 0;
    GL_CHECK();
}

// Makes the main framebuffer and records in hasMainFramebuffer whether that worked. On success the
// headless path leaves the new framebuffer and renderbuffer bound; on failure it deletes the
// renderbuffer and restores the earlier binding.
void CreateColorBufferFromLayer()
{
    if (GetShellDisplayMode() == kShellDisplayWindow)
    {
        // The window's buffer is framebuffer 0 and has no renderbuffer name of its own.
        gRecord.hasMainFramebuffer = AllocateStorageFromView();
        gRecord.framebuffer = 0;
        gRecord.colorRenderbuffer = 0;
        DefaultFramebuffer = 0;
        if (!gRecord.hasMainFramebuffer)
            PrintConsole("FAILED allocating render buffer storage from gles context\n");
        return;
    }
    const GLuint remembered = BoundRenderbuffer();
    gGL.genRenderbuffers(1, &gRecord.colorRenderbuffer);
    gGL.bindRenderbuffer(kRenderbuffer, gRecord.colorRenderbuffer);
    // Also clears an error left by earlier calls, which the glGetError test in
    // AllocateStorageFromView would otherwise take for a failed allocation.
    GL_CHECK();
    if (AllocateStorageFromView())
    {
        // Made only once the storage exists, so a failure has just the renderbuffer to undo.
        gGL.genFramebuffers(1, &gRecord.framebuffer);
        gGL.bindFramebuffer(kFramebuffer, gRecord.framebuffer);
        DefaultFramebuffer = gRecord.framebuffer;
        gGL.framebufferRenderbuffer(kFramebuffer, GL_COLOR_ATTACHMENT0, kRenderbuffer, gRecord.colorRenderbuffer);
        gRecord.hasMainFramebuffer = true;
        GL_CHECK();
    }
    else
    {
        gGL.deleteRenderbuffers(1, &gRecord.colorRenderbuffer);
        gRecord.colorRenderbuffer = 0;
        gGL.bindRenderbuffer(kRenderbuffer, remembered);
        gRecord.hasMainFramebuffer = false;
        PrintConsole("FAILED allocating render buffer storage from gles context\n");
    }
}

// Rebuilds the depth and multisample buffers for the current size, sample count and depth format,
// and points DefaultFramebuffer at the result.
void CreateFramebufferAttachments()
{
    gGL.bindRenderbuffer(kRenderbuffer, gRecord.colorRenderbuffer);
    // The main framebuffer is bound before the old buffers go, because GL detaches a deleted
    // renderbuffer only from the framebuffer bound at that moment.
    gGL.bindFramebuffer(kFramebuffer, gRecord.framebuffer);
    DefaultFramebuffer = gRecord.framebuffer;
    DestroyFramebufferAttachments();
    gGL.bindRenderbuffer(kRenderbuffer, gRecord.colorRenderbuffer);
    gGL.bindFramebuffer(kFramebuffer, gRecord.framebuffer);
    // With a count of 4 and a depth format, drawing goes to a framebuffer with 4-sample colour and
    // depth, and the main one gets no depth buffer, as it only receives the resolved colour. A
    // count of 0 or 1 draws straight into the main one.
    if (gRecord.sampleCount > 1 && gGL.renderbufferStorageMultisample)
    {
        gGL.genRenderbuffers(1, &gRecord.msaaColorRenderbuffer);
        gGL.bindRenderbuffer(kRenderbuffer, gRecord.msaaColorRenderbuffer);
        gGL.genFramebuffers(1, &gRecord.msaaFramebuffer);
        gGL.bindFramebuffer(kFramebuffer, gRecord.msaaFramebuffer);
        DefaultFramebuffer = gRecord.msaaFramebuffer;
        gGL.renderbufferStorageMultisample(kRenderbuffer, gRecord.sampleCount, gRecord.colorFormat, gRecord.width,
                                           gRecord.height);
        gGL.framebufferRenderbuffer(kFramebuffer, GL_COLOR_ATTACHMENT0, kRenderbuffer, gRecord.msaaColorRenderbuffer);
        // Here the depth format only decides whether there is a depth buffer; its storage is
        // 16-bit.
        if (gRecord.depthFormat)
        {
            gGL.genRenderbuffers(1, &gRecord.msaaDepthRenderbuffer);
            gGL.bindRenderbuffer(kRenderbuffer, gRecord.msaaDepthRenderbuffer);
            gGL.renderbufferStorageMultisample(kRenderbuffer, gRecord.sampleCount, GL_DEPTH_COMPONENT16,
                                               gRecord.width, gRecord.height);
            gGL.framebufferRenderbuffer(kFramebuffer, GL_DEPTH_ATTACHMENT, kRenderbuffer,
                                        gRecord.msaaDepthRenderbuffer);
        }
    }
    else if (gRecord.depthFormat && GetShellDisplayMode() != kShellDisplayWindow)
    {
        // Windowed, the window's own buffer carries its depth buffer.
        gGL.genRenderbuffers(1, &gRecord.depthRenderbuffer);
        gGL.bindRenderbuffer(kRenderbuffer, gRecord.depthRenderbuffer);
        gGL.renderbufferStorage(kRenderbuffer, gRecord.depthFormat, gRecord.width, gRecord.height);
        gGL.framebufferRenderbuffer(kFramebuffer, GL_DEPTH_ATTACHMENT, kRenderbuffer, gRecord.depthRenderbuffer);
    }
    GL_CHECK();
}
} // namespace

// Hands out the live record, not a copy, so a change made through it affects the next present or
// resize.
GLFramebufferRecord& GetGLFramebufferRecord()
{
    return gRecord;
}

GLuintValue GetScreenFramebuffer(GLuintValue fallback)
{
    // The flag decides and not the number, since a windowed main framebuffer is validly 0.
    return gRecord.hasMainFramebuffer ? DefaultFramebuffer : fallback;
}

void CheckGLError(const char* source, int line)
{
    // Reading the error also clears it, so it is reported once, at the first check after the
    // failing call.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        PrintConsole("OpenGLES error 0x%04X in %s:%i\n", error, source, line);
}

void CheckFramebufferExtensions()
{
    gDiscardAvailable = HasGLExtension("GL_EXT_discard_framebuffer");
    gMultisampleAvailable = HasGLExtension("GL_APPLE_framebuffer_multisample");
}

void ForgetFramebufferExtensions()
{
    gDiscardAvailable = false;
    gMultisampleAvailable = false;
}

bool IsDiscardAvailable()
{
    return gDiscardAvailable;
}

bool IsMultisampleAvailable()
{
    return gMultisampleAvailable;
}

void SetFramebufferExtensionsForTests(bool discard, bool multisample)
{
    gDiscardAvailable = discard;
    gMultisampleAvailable = multisample;
}

// Starts from an empty record and sizes it through ResizeGLFramebuffer. The answer is true even
// when entry points are missing or storage fails; hasMainFramebuffer tells whether there is a
// framebuffer.
bool CreateGLFramebuffer(const GLViewDescription& view, GLenumValue colorFormat, GLenumValue depthFormat,
                         int sampleCount)
{
    gRecord = GLFramebufferRecord();
    gRecord.colorFormat = colorFormat;
    gRecord.depthFormat = depthFormat;
    gRecord.sampleCount = sampleCount;
    LoadFramebufferFunctions();
    if (!gGL.loaded)
    {
        PrintConsole("FAILED allocating render buffer storage from gles context\n");
        return true;
    }
    return ResizeGLFramebuffer(view);
}

bool ResizeGLFramebuffer(const GLViewDescription& view)
{
    if (!gGL.loaded)
        return true;
    int width = view.width;
    int height = view.height;
    const int targetResolution = gGetTargetResolution ? gGetTargetResolution() : 0;
    // A 320 x 480 view of scale 2 becomes 640 x 960 when the setting is 0 or 2, and stays 320 x
    // 480 for other settings or a view without content scale. A missing hook counts as 0.
    if ((targetResolution == 0 || targetResolution == 2) && view.supportsContentScale)
    {
        // Rounded, not cut off: 333 at scale 1.5 is 499.5 and gives 500.
        width = static_cast<int>(std::lround(width * view.scale));
        height = static_cast<int>(std::lround(height * view.scale));
        if (gSetScreenScale)
            gSetScreenScale(view.scale);
    }
    // Stored before the buffers are made, because the allocation reads its size from the record.
    gRecord.width = width;
    gRecord.height = height;
    // A window is the view: turned with it.
    if (GetShellDisplayMode() == kShellDisplayWindow)
        SetShellWindowSize(width, height);
    CreateColorBufferFromLayer();
    if (!gMultisampleAvailable)
        gRecord.sampleCount = 0;
    CreateFramebufferAttachments();
    // Building the attachments may leave a depth or multisample renderbuffer bound, so the main
    // colour one is bound again.
    gGL.bindRenderbuffer(kRenderbuffer, gRecord.colorRenderbuffer);
    GL_CHECK();
    return true;
}

// Deletes the names in the shell's context, which is made current if needed and stays current
// afterwards. Without a context nothing is done.
void DestroyGLFramebuffer()
{
    if (!gGL.loaded || !HasGLContext())
        return;
    const bool wasCurrent = IsShellContextCurrent();
    if (!wasCurrent)
        MakeShellContextCurrent();
    if (gRecord.colorRenderbuffer)
        gGL.deleteRenderbuffers(1, &gRecord.colorRenderbuffer);
    // Windowed this is 0, the window's own buffer, and is not deleted.
    if (gRecord.framebuffer)
        gGL.deleteFramebuffers(1, &gRecord.framebuffer);
    gRecord.colorRenderbuffer = gRecord.framebuffer = 0;
    gRecord.hasMainFramebuffer = false;
    DestroyFramebufferAttachments();
    DefaultFramebuffer = 0;
}

// Colour is listed only when multisampling, where the resolved copy is what gets shown; otherwise
// it is the picture itself. A count of 4 with depth gives colour, depth, stencil; a count of 0
// with depth gives depth, stencil.
std::vector<GLenumValue> BuildDiscardAttachments(const GLFramebufferRecord& record, bool multisampleAvailable)
{
    std::vector<GLenumValue> attachments;
    if (record.sampleCount > 1 && multisampleAvailable)
        attachments.push_back(kGLColorAttachment0);
    if (record.depthFormat)
        attachments.push_back(kGLDepthAttachment);
    attachments.push_back(kGLStencilAttachment);
    return attachments;
}

// The order matters: the screenshot reads the main framebuffer, which holds the frame only after
// the resolve, and a discard leaves contents undefined, so it comes last.
void BeforePresent()
{
    if (!gGL.loaded)
        return;
    const bool multisampling = gRecord.sampleCount > 1 && gMultisampleAvailable;
    if (multisampling && gGL.resolveMultisampleFramebuffer)
    {
        gGL.bindFramebuffer(kReadFramebufferApple, gRecord.msaaFramebuffer);
        gGL.bindFramebuffer(kDrawFramebufferApple, gRecord.framebuffer);
        gGL.resolveMultisampleFramebuffer();
        GL_CHECK();
    }
    if (gScreenshotPending && gScreenshotPending() && gCaptureScreenshot)
    {
        const GLuint remembered = BoundFramebuffer();
        gGL.bindFramebuffer(kFramebuffer, gRecord.framebuffer);
        gCaptureScreenshot();
        gGL.bindFramebuffer(kFramebuffer, remembered);
        GL_CHECK();
    }
    // The window's own buffer is not a framebuffer object; only discard on ours.
    if (gDiscardAvailable && gGL.discardFramebuffer && (multisampling || gRecord.framebuffer != 0))
    {
        const std::vector<GLenumValue> attachments = BuildDiscardAttachments(gRecord, gMultisampleAvailable);
        // The screenshot step binds through kFramebuffer and so moves the read binding too. It is
        // set again here, so that the discard hits the multisample buffers and not the resolved
        // picture.
        if (multisampling)
            gGL.bindFramebuffer(kReadFramebufferApple, gRecord.msaaFramebuffer);
        gGL.discardFramebuffer(multisampling ? kReadFramebufferApple : kFramebuffer,
                               static_cast<GLsizei>(attachments.size()), attachments.data());
        GL_CHECK();
    }
}

// Asks for the wanted sample count between frames, when no half-drawn frame can be lost. Going
// from 0 to 4 builds the multisample buffers here; going back to 0 frees them and returns
// DefaultFramebuffer to the main one.
void AfterPresent()
{
    if (!gGL.loaded || !gMultisampleAvailable)
        return;
    const int count = gGetMultisampleCount ? gGetMultisampleCount() : 0;
    if (count != gRecord.sampleCount)
    {
        gRecord.sampleCount = count;
        CreateFramebufferAttachments();
        gGL.bindRenderbuffer(kRenderbuffer, gRecord.colorRenderbuffer);
    }
    if (gRecord.sampleCount > 1)
    {
        // The resolve left the main framebuffer bound for drawing, so the next frame needs the
        // multisampled one bound again.
        gGL.bindFramebuffer(kFramebuffer, gRecord.msaaFramebuffer);
        DefaultFramebuffer = gRecord.msaaFramebuffer;
    }
    GL_CHECK();
}

// True only for a target outside the screen's own pair: with main 1, multisampled 2 and a count of
// 4, target 5 gives true, 1 and 2 give false.
bool ShouldResolveMSAA(GLuintValue framebuffer)
{
    return gRecord.sampleCount > 1 && gMultisampleAvailable && framebuffer != gRecord.framebuffer &&
           framebuffer != gRecord.msaaFramebuffer;
}

// Copies the multisampled screen picture into a render texture's framebuffer. False means that
// nothing was bound or changed. For colour and depth alike a texture wins over a renderbuffer, and
// when both are 0 the target keeps the attachment it has.
bool ResolveMSAAToTarget(GLuintValue target, GLuintValue colorTexture, GLuintValue colorRenderbuffer,
                         GLuintValue depthTexture, GLuintValue depthRenderbuffer)
{
    if (!ShouldResolveMSAA(target) || !gGL.resolveMultisampleFramebuffer || !gGL.framebufferTexture2D)
        return false;
    const GLuint remembered = BoundFramebuffer();
    gGL.bindFramebuffer(kDrawFramebufferApple, target);
    if (colorTexture)
        gGL.framebufferTexture2D(kDrawFramebufferApple, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    else if (colorRenderbuffer)
        gGL.framebufferRenderbuffer(kDrawFramebufferApple, GL_COLOR_ATTACHMENT0, kRenderbuffer, colorRenderbuffer);
    if (depthTexture)
        gGL.framebufferTexture2D(kDrawFramebufferApple, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    else if (depthRenderbuffer)
        gGL.framebufferRenderbuffer(kDrawFramebufferApple, GL_DEPTH_ATTACHMENT, kRenderbuffer, depthRenderbuffer);
    gGL.bindFramebuffer(kReadFramebufferApple, gRecord.msaaFramebuffer);
    gGL.resolveMultisampleFramebuffer();
    // Puts the earlier framebuffer back on both the read and the draw binding.
    gGL.bindFramebuffer(kFramebuffer, remembered);
    GL_CHECK();
    return true;
}

void SetGLFramebufferTargetResolutionFunction(int (*getTargetResolution)())
{
    gGetTargetResolution = getTargetResolution;
}

void SetGLFramebufferScreenScaleFunction(void (*setScreenScale)(float))
{
    gSetScreenScale = setScreenScale;
}

void SetGLFramebufferScreenshotFunctions(bool (*isPending)(), void (*capture)())
{
    gScreenshotPending = isPending;
    gCaptureScreenshot = capture;
}

// Without this hook the count reads as 0, so where multisampling is available the first
// AfterPresent ends the multisampling asked for at creation.
void SetGLFramebufferMultisampleCountFunction(int (*getCount)())
{
    gGetMultisampleCount = getCount;
}
