// Colour and depth surfaces, render targets and frame grabs of the OpenGL ES 2.0 device.
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"

#include "Platform/Device/GLFramebuffer.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

namespace
{
// The framebuffer bound the first time a render target is set: the screen's where the shell keeps
// no framebuffer of its own.
GLint gShellFramebuffer = -1;

// The screen's framebuffer: the one the shell keeps for it when it has made one (a headless
// renderbuffer, a multisampled buffer, or the window's 0), else the one bound when the first target
// was set. Reading the binding alone is not enough: when the first target is set while another
// framebuffer (or none, on a surfaceless context) is bound, every later draw to the screen would go
// there instead.
GLint ScreenFramebuffer()
{
    return static_cast<GLint>(GetScreenFramebuffer(static_cast<GLuintValue>(gShellFramebuffer)));
}

// Power-of-two sizes need only render-to-texture support, while other sizes also need some NPOT
// support from the device.
bool MayCreate(bool pot)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderToTexture && (pot || caps.npot != 0);
}

// Sets the parameters of the texture bound to GL_TEXTURE_2D on the active unit, so SetTexture has
// to come first. Whatever the name says, the filter is the caller's: colour passes GL_NEAREST and
// depth GL_LINEAR. The default minification filter expects mip maps, and a texture with level 0
// only would be incomplete with it. Clamping is what core ES 2.0 demands of NPOT textures.
void DefineClampedNearest2D(GLenum filter)
{
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
}
} // namespace

// Yields null with a byte count of 0 when the size, the format or the device rules the surface
// out. Otherwise the storage is either a renderbuffer or the given texture, and
// SetRenderTargetGLES20 makes the same choice from the format when it attaches the surface. The
// caller owns the result.
std::unique_ptr<RenderSurface> CreateRenderColorSurfaceGLES20(GfxDeviceGLES20& device, TextureID texture, int width,
                                                              int height, int format, bool pot, bool cube, bool,
                                                              int& outMemoryBytes)
{
    outMemoryBytes = 0;
    if (!MayCreate(pot) || !GetGraphicsCaps().SupportsRenderTextureFormat(format) || width <= 0 || height <= 0)
        return nullptr;
    auto surface = std::make_unique<RenderSurface>();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->pot = pot;
    surface->colorSurface = true;
    surface->format = format;
    surface->cube = cube;
    surface->mipmap = false; // no render-texture mip maps on this device
    // A depth format keeps its picture in the depth surface, so the colour side gets a
    // renderbuffer just to serve as colour attachment. The texture name is recorded in the surface
    // but receives no storage here.
    if (IsDepthRenderTextureFormat(format))
    {
        GLuint renderbuffer = 0;
        GLES_CALL(glGenRenderbuffers(1, &renderbuffer));
        GLES_CALL(glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer));
        GLES_CALL(glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, width, height));
        surface->renderbuffer = renderbuffer;
        outMemoryBytes = width * height * 4;
        return surface;
    }
    unsigned glFormat = 0, type = 0;
    int bytes = 0;
    GetRenderTextureStorageGLES(format, glFormat, type, bytes);
    // In ES 2.0 the internal format of glTexImage2D has to equal the format argument, so one value
    // serves for both.
    const unsigned internal = glFormat;
    if (cube)
    {
        device.SetTexture(0, texture, kTexDimCube);
        // The six face enums are consecutive, starting at positive X. GL requires square faces, so
        // width and height must be equal for a cube. The null pointer allocates storage with
        // undefined contents.
        for (int face = 0; face < 6; face++)
            GLES_CALL(glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0,
                                   static_cast<GLint>(internal), width, height, 0, glFormat, type, nullptr));
        // For example, a 256x256 cube with 4 bytes per pixel counts 256 * 256 * 4 * 6 = 1572864
        // bytes.
        outMemoryBytes = width * height * bytes * 6;
    }
    else
    {
        device.SetTexture(0, texture, kTexDim2D);
        DefineClampedNearest2D(GL_NEAREST);
        GLES_CALL(glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, glFormat, type, nullptr));
        outMemoryBytes = width * height * bytes;
    }
    return surface;
}

// Picks the storage format first and then the kind of storage: a depth texture when `texture` is
// nonzero, a renderbuffer when it is 0, and nothing when a depth format is not wanted either. Null
// and a byte count of 0 report that the surface cannot be made.
std::unique_ptr<RenderSurface> CreateRenderDepthSurfaceGLES20(GfxDeviceGLES20& device, TextureID texture, int width,
                                                              int height, int depthFormat, bool pot, bool,
                                                              int& outMemoryBytes)
{
    outMemoryBytes = 0;
    if (!MayCreate(pot) || width <= 0 || height <= 0)
        return nullptr;
    const GraphicsCaps& caps = GetGraphicsCaps();
    auto surface = std::make_unique<RenderSurface>();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->pot = pot;
    surface->colorSurface = false;
    surface->format = depthFormat;
    // The 16-bit defaults hold unless 24 bits are asked for and supported. Packed depth and
    // stencil is tried before plain 24-bit depth, so a device with both gets the stencil bits too.
    // The plain 24-bit case changes only the renderbuffer format; a texture keeps
    // GL_DEPTH_COMPONENT with GL_UNSIGNED_INT.
    GLenum renderbufferFormat = GL_DEPTH_COMPONENT16;
    GLenum textureFormat = GL_DEPTH_COMPONENT, textureType = GL_UNSIGNED_INT;
    int bytes = 2;
    if (depthFormat == kDepthFormat24 && caps.hasStencil)
    {
        renderbufferFormat = GL_DEPTH24_STENCIL8_OES;
        textureFormat = GL_DEPTH_STENCIL_OES;
        textureType = GL_UNSIGNED_INT_24_8_OES;
        bytes = 4;
    }
    else if (depthFormat == kDepthFormat24 && caps.gles20.hasDepth24)
    {
        renderbufferFormat = GL_DEPTH_COMPONENT24_OES;
        bytes = 4;
    }
    if (texture)
    {
        device.SetTexture(0, texture, kTexDim2D);
        DefineClampedNearest2D(GL_LINEAR);
        GLES_CALL(glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(textureFormat), width, height, 0, textureFormat,
                               textureType, nullptr));
    }
    else if (depthFormat != kDepthFormatNone)
    {
        GLuint renderbuffer = 0;
        GLES_CALL(glGenRenderbuffers(1, &renderbuffer));
        GLES_CALL(glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer));
        GLES_CALL(glRenderbufferStorage(GL_RENDERBUFFER, renderbufferFormat, width, height));
        surface->renderbuffer = renderbuffer;
    }
    else
        bytes = 0;
    // A 512x512 surface counts 524288 bytes at 2 bytes per pixel and 1048576 at 4. Without storage
    // the count is 0, yet a surface is still returned, so null continues to mean failure.
    outMemoryBytes = width * height * bytes;
    return surface;
}

// Attaches the two surfaces to `framebuffer` and leaves it bound, but only if both are given. If
// either is null, the screen's framebuffer is bound instead.
void SetRenderTargetGLES20(RenderSurface* color, RenderSurface* depth, int cubeFace, unsigned framebuffer)
{
    // The read must come before the first bind below. Later the binding could be `framebuffer`
    // itself, and it would then be taken for the screen.
    if (gShellFramebuffer == -1)
        GLES_CALL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &gShellFramebuffer));
    if (color && depth)
    {
        GLES_CALL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
        if (IsDepthRenderTextureFormat(color->format) || !color->textureID)
            GLES_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                                color->renderbuffer));
        else
        {
            // Callers without a face in mind pass -1, as the grab below does, and the clamp turns
            // that into face 0, positive X.
            const GLenum target = color->cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(std::max(cubeFace, 0))
                                              : GL_TEXTURE_2D;
            GLES_CALL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target,
                                             static_cast<GLuint>(color->textureID), 0));
        }
        if (depth->textureID)
            GLES_CALL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                                             static_cast<GLuint>(depth->textureID), 0));
        else
            GLES_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                                depth->renderbuffer));
        return;
    }
    GLint bound = 0;
    GLES_CALL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound));
    const GLint screen = ScreenFramebuffer();
    // The attachments are removed while the render-texture framebuffer is still bound, since these
    // calls act on the current binding. GL does not detach a deleted texture or renderbuffer from
    // a framebuffer that is not bound, so its storage would otherwise stay alive there. The
    // screen's framebuffer is exempt: it would lose its own buffers, and for name 0 the calls are
    // errors.
    if (bound != screen)
    {
        GLES_CALL(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0));
        GLES_CALL(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0));
    }
    GLES_CALL(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen)));
}

void GrabIntoRenderTextureGLES20(GfxDeviceGLES20& device, RenderSurface* color, RenderSurface* depth, int x, int y,
                                 int width, int height, unsigned framebuffer)
{
    if (!color)
        return;
    device.GetFrameStats().grabs++;
    if (ShouldResolveMSAA(framebuffer))
    {
        const ScreenManager* screen = GetScreenManagerPtr();
        // Only a grab of exactly the full screen can resolve straight into the target. Without a
        // screen manager this is false and the temporary surfaces are used.
        const bool whole = x == 0 && y == 0 && screen && width == screen->GetWidth() && height == screen->GetHeight();
        if (whole)
        {
            ResolveMSAAToTarget(framebuffer, IsDepthRenderTextureFormat(color->format) ? 0 : color->textureID,
                                color->renderbuffer, depth ? depth->textureID : 0, depth ? depth->renderbuffer : 0);
            return;
        }
        // A part of the frame: resolve the whole frame into two temporary surfaces, copy from there.
        const int screenWidth = screen ? screen->GetWidth() : width;
        // Without a screen manager the temporary surfaces take the size of the grabbed rectangle.
        const int screenHeight = screen ? screen->GetHeight() : height;
        // The active target is remembered because the copy below has to make the temporary
        // surfaces current.
        RenderSurface* previousColor = device.GetActiveRenderColorSurface();
        RenderSurface* previousDepth = device.GetActiveRenderDepthSurface();
        const int previousFace = device.GetActiveRenderCubeFace();
        int colorBytes = 0, depthBytes = 0;
        RenderSurface* tempColor = device.CreateRenderColorSurface(device.CreateTextureID(), screenWidth, screenHeight,
                                                                   color->format, true, false, false, colorBytes);
        RenderSurface* tempDepth = device.CreateRenderDepthSurface(device.CreateTextureID(), screenWidth, screenHeight,
                                                                   depth ? depth->format : 0, true, false, depthBytes);
        // If either temporary surface could not be made, nothing is copied and the target keeps
        // its old contents.
        if (tempColor && tempDepth)
        {
            ResolveMSAAToTarget(framebuffer, tempColor->textureID, tempColor->renderbuffer, tempDepth->textureID,
                                tempDepth->renderbuffer);
            // glCopyTexSubImage2D reads from the bound framebuffer, so the resolved frame has to
            // be the current target before the copy.
            device.SetRenderTarget(tempColor, tempDepth, -1);
            device.SetTexture(0, color->textureID, kTexDim2D);
            // The rectangle is moved to the texture's origin: with x 100, y 50 and size 256x128,
            // screen pixel (100, 50) becomes texel (0, 0). The destination must already have
            // storage at least that large.
            GLES_CALL(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height));
            device.SetRenderTarget(previousColor, previousDepth, previousFace);
        }
        device.DestroyRenderSurface(tempColor, colorBytes);
        device.DestroyRenderSurface(tempDepth, depthBytes);
        return;
    }
    // Without a multisample resolve the pixels come straight from whichever framebuffer is bound
    // at this point.
    device.SetTexture(0, color->textureID, kTexDim2D);
    GLES_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GLES_CALL(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height));
}

void ResetRenderTargetStateGLES20()
{
    // The value -1 makes the next SetRenderTargetGLES20 read the binding again, so the screen's
    // framebuffer has to be bound when that call comes.
    gShellFramebuffer = -1;
}

int GetCurrentColorFormatGLES20(const RenderSurface* activeColor)
{
    if (activeColor)
        return activeColor->format;
    GLint bound = 0, internal = 0;
    GLES_CALL(glGetIntegerv(GL_RENDERBUFFER_BINDING, &bound));
    // The format query below is a GL error when no renderbuffer is bound, so that case is answered
    // first.
    if (bound == 0)
        return kRTFormatARGB32;
    GLES_CALL(glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &internal));
    switch (internal)
    {
    case GL_RGBA4:
        return kRTFormatARGB4444;
    case GL_RGB5_A1:
        return kRTFormatARGB1555;
    case GL_RGB565:
        return kRTFormatRGB565;
    default:
        return kRTFormatARGB32;
    }
}
