// GLFramebuffer: the screen's framebuffer (colour storage from the view, depth, optional multisample
// buffers), the resolve/discard steps around each present and the render-texture resolve services.
#pragma once

#include <vector>

typedef unsigned int GLuintValue;
typedef unsigned int GLenumValue;

enum
{
    kGLFormatRGBA8 = 0x8058,
    kGLFormatRGB565 = 0x8D62,
    kGLFormatDepth16 = 0x81A5,
    kGLColorAttachment0 = 0x8CE0,
    kGLDepthAttachment = 0x8D00,
    kGLStencilAttachment = 0x8D20,
};

struct GLFramebufferRecord
{
    GLenumValue colorFormat = 0;
    GLenumValue depthFormat = 0;
    GLuintValue framebuffer = 0;
    GLuintValue colorRenderbuffer = 0;
    GLuintValue depthRenderbuffer = 0;
    int sampleCount = 0;
    GLuintValue msaaFramebuffer = 0;
    GLuintValue msaaColorRenderbuffer = 0;
    GLuintValue msaaDepthRenderbuffer = 0;
    int width = 0;
    int height = 0;
    bool hasMainFramebuffer = false; // the colour storage was allocated
};

// The framebuffer the graphics device binds for the screen.
extern GLuintValue DefaultFramebuffer;

GLFramebufferRecord& GetGLFramebufferRecord();

// The framebuffer the screen draws into now, where the devices return to from render textures: the
// shell's own while it keeps one (it makes a new one whenever the view turns or is resized, so it is
// asked each time), else `fallback` (a context made without the shell's framebuffer).
GLuintValue GetScreenFramebuffer(GLuintValue fallback);

// Prints "OpenGLES error 0x%04X in %s:%i\n" when glGetError reports one.
void CheckGLError(const char* source, int line);

// Records whether discard and multisampling are available on the current context.
void CheckFramebufferExtensions();
// Forgets what CheckFramebufferExtensions recorded: both unavailable until it is called again on the
// next context (the shell calls this when it destroys its context).
void ForgetFramebufferExtensions();
bool IsDiscardAvailable();
bool IsMultisampleAvailable();
// Tests override the two flags.
void SetFramebufferExtensionsForTests(bool discard, bool multisample);

// The view the framebuffer is made for: its size in pixels and its screen scale.
struct GLViewDescription
{
    int width = 0;
    int height = 0;
    float scale = 1.0F;
    bool supportsContentScale = false;
};

bool CreateGLFramebuffer(const GLViewDescription& view, GLenumValue colorFormat, GLenumValue depthFormat,
                         int sampleCount);
bool ResizeGLFramebuffer(const GLViewDescription& view);
void DestroyGLFramebuffer();

void BeforePresent();
void AfterPresent();

bool ShouldResolveMSAA(GLuintValue framebuffer);
bool ResolveMSAAToTarget(GLuintValue target, GLuintValue colorTexture, GLuintValue colorRenderbuffer,
                         GLuintValue depthTexture, GLuintValue depthRenderbuffer);

// The attachments BeforePresent discards, in order.
std::vector<GLenumValue> BuildDiscardAttachments(const GLFramebufferRecord& record, bool multisampleAvailable);

// Hooks of the shell: the target resolution setting (player settings) and the screen scale setter.
void SetGLFramebufferTargetResolutionFunction(int (*getTargetResolution)());
void SetGLFramebufferScreenScaleFunction(void (*setScreenScale)(float));
// The screenshot step run by BeforePresent with the main framebuffer bound.
void SetGLFramebufferScreenshotFunctions(bool (*isPending)(), void (*capture)());
// The sample count the after-present step compares with (GetMultisampleCount of the shell).
void SetGLFramebufferMultisampleCountFunction(int (*getCount)());
