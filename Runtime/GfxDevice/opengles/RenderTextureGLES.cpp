// Colour and depth surfaces and render targets of the OpenGL ES 1.x device.
#include "Runtime/GfxDevice/opengles/RenderTextureGLES.h"

#include "Platform/Device/GLFramebuffer.h"
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace
{
// The shell's framebuffer (the process-wide default), read the first time a render target is set.
GLint gDefaultFramebuffer = -1;

// Gate shared by both surface creators, run before any GL work. The caller states through pot
// whether the size is a power of two; it is not worked out here. Any other size passes only when
// npot is nonzero.
bool MayCreate(bool pot)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasRenderToTexture && (pot || caps.npot != 0) && GetGLESCalls().hasFramebufferCalls;
}

// Fills in the description only and makes no GL call. The mipmap flag and the renderbuffer name
// are left for the creators to set once they know them.
std::unique_ptr<RenderSurface> MakeSurface(TextureID texture, int width, int height, bool pot, bool color, int format)
{
    auto surface = std::make_unique<RenderSurface>();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->pot = pot;
    surface->colorSurface = color;
    surface->format = format;
    return surface;
}

// Acts on whatever texture is bound to GL_TEXTURE_2D, so the caller binds first. GL's default
// minifying filter reads mip levels, and a texture with only level 0 defined would count as
// incomplete under it.
void DefineClampedNearest2D()
{
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
}
} // namespace

unsigned CreateFramebufferGLES()
{
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.hasFramebufferCalls)
        return 0;
    GLuint framebuffer = 0;
    GLES_CALL(gl.genFramebuffers(1, &framebuffer));
    return framebuffer;
}

void DeleteFramebufferGLES(uint32_t& framebuffer)
{
    const GLESCalls& gl = GetGLESCalls();
    if (framebuffer && gl.hasFramebufferCalls)
    {
        GLuint name = framebuffer;
        GLES_CALL(gl.deleteFramebuffers(1, &name));
    }
    // Zeroed even when no GL call was made, so a second call with the same variable does nothing.
    framebuffer = 0;
}

// Takes the name by value: the caller's copy still holds the deleted name afterwards.
void DeleteRenderbufferGLES(uint32_t renderbuffer)
{
    const GLESCalls& gl = GetGLESCalls();
    if (!renderbuffer || !gl.hasFramebufferCalls)
        return;
    GLuint name = renderbuffer;
    GLES_CALL(gl.deleteRenderbuffers(1, &name));
}

std::unique_ptr<RenderSurface> CreateRenderColorSurfaceGLES(GfxDevice& device, TextureID texture, int width,
                                                            int height, int format, bool pot, bool cube, bool mipmap,
                                                            int& outMemoryBytes)
{
    outMemoryBytes = 0;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Refusals come before any allocation or binding, so a null result leaves GL as it was and the
    // byte count at 0.
    if (!MayCreate(pot) || cube || !caps.SupportsRenderTextureFormat(format) || width <= 0 || height <= 0)
        return nullptr;
    std::unique_ptr<RenderSurface> surface = MakeSurface(texture, width, height, pot, true, format);
    // Records what the device can do, not just what was asked. SetRenderTargetGLES reads this flag
    // later to decide whether to rebuild the mips.
    surface->mipmap = mipmap && caps.hasRenderTextureMipMaps;
    if (IsDepthRenderTextureFormat(format))
        return surface; // a depth format gets no colour storage
    unsigned glFormat = 0, type = 0;
    int bytes = 0;
    GetRenderTextureStorageGLES(format, glFormat, type, bytes);
    // Bound through the device, not by a direct GL call, so that its record of bound textures
    // stays true. The parameter and storage calls below work on this binding.
    device.SetTexture(0, texture, kTexDim2D);
    DefineClampedNearest2D();
    GLES_CALL(glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), width, height, 0, glFormat, type, nullptr));
    // Level 0 only: 256 x 256 at 4 bytes is 262144.
    outMemoryBytes = width * height * bytes;
    if (surface->mipmap)
    {
        // The smaller levels add about a third (1/4 + 1/16 + ...): 262144 + 87381 = 349525.
        outMemoryBytes += outMemoryBytes / 3;
        const GLESCalls& gl = GetGLESCalls();
        if (gl.generateMipmap)
            GLES_CALL(gl.generateMipmap(GL_TEXTURE_2D));
    }
    return surface;
}

// Gives one of three results: a depth texture when a texture name is passed, a bare description
// for kDepthFormatNone, or else a renderbuffer owned through the surface.
std::unique_ptr<RenderSurface> CreateRenderDepthSurfaceGLES(GfxDevice& device, TextureID texture, int width,
                                                            int height, int depthFormat, bool pot, bool,
                                                            int& outMemoryBytes)
{
    outMemoryBytes = 0;
    if (!MayCreate(pot) || width <= 0 || height <= 0)
        return nullptr;
    std::unique_ptr<RenderSurface> surface = MakeSurface(texture, width, height, pot, false, depthFormat);
    if (texture)
    {
        device.SetTexture(0, texture, kTexDim2D);
        // Storage is 16-bit here whatever depthFormat says, hence 2 bytes a pixel in the count
        // below.
        GLES_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, width, height, 0, GL_DEPTH_COMPONENT,
                               GL_UNSIGNED_SHORT, nullptr));
        outMemoryBytes = width * height * 2;
        return surface;
    }
    // This surface has neither texture nor renderbuffer. SetRenderTargetGLES then attaches
    // renderbuffer 0, which means no depth buffer.
    if (depthFormat == kDepthFormatNone)
        return surface;
    // A 24-bit request falls back to 16 bits when the context lacks support; the storage and the
    // byte count both follow this flag.
    const bool deep = depthFormat == kDepthFormat24 && GetGraphicsCaps().gles.hasDepth24;
    const GLESCalls& gl = GetGLESCalls();
    GLuint renderbuffer = 0;
    GLES_CALL(gl.genRenderbuffers(1, &renderbuffer));
    // The storage call works on the bound renderbuffer, so the bind has to come first.
    GLES_CALL(gl.bindRenderbuffer(GL_RENDERBUFFER, renderbuffer));
    GLES_CALL(gl.renderbufferStorage(GL_RENDERBUFFER, deep ? GL_DEPTH_COMPONENT24_OES : GL_DEPTH_COMPONENT16, width,
                                     height));
    surface->renderbuffer = renderbuffer;
    // 24-bit depth is counted as 4 bytes a pixel: 512 x 512 gives 1048576, against 524288 for
    // 16-bit.
    outMemoryBytes = width * height * (deep ? 4 : 2);
    return surface;
}

void SetRenderTargetGLES(GfxDevice& device, RenderSurface* color, RenderSurface* depth, RenderSurface* previousColor,
                         unsigned framebuffer)
{
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.hasFramebufferCalls)
        return;
    // Must be read before the device's own framebuffer is first bound, or the query would return
    // that one as the shell's.
    if (gDefaultFramebuffer == -1)
        GLES_CALL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &gDefaultFramebuffer));
    // Both surfaces are needed; a single one takes the path back to the shell's framebuffer.
    if (color && depth)
    {
        GLES_CALL(gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer));
        // A colour surface of a depth format carries a texture name but was given no colour
        // storage, so its texture is not attached.
        if (color->textureID && !IsDepthRenderTextureFormat(color->format))
            GLES_CALL(gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                              static_cast<GLuint>(color->textureID), 0));
        else if (color->renderbuffer)
            GLES_CALL(gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                                 color->renderbuffer));
        // Without a depth texture the renderbuffer is attached; a name of 0 removes the depth left
        // by the previous target.
        if (depth->textureID)
            GLES_CALL(gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                                              static_cast<GLuint>(depth->textureID), 0));
        else
            GLES_CALL(gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                                 depth->renderbuffer));
    }
    else
    {
        // Back to the shell's framebuffer, detaching what the device's framebuffer held.
        while (glGetError() != GL_NO_ERROR)
        {
        }
        // The shell's framebuffer as it is now: turning or resizing the view makes a new one.
        const GLint screen = static_cast<GLint>(GetScreenFramebuffer(static_cast<GLuintValue>(gDefaultFramebuffer)));
        // Preset to screen so that a query that writes nothing reads as "already on the shell's
        // framebuffer".
        GLint bound = screen;
        GLES_CALL(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound));
        // Old errors were drained above, so they cannot be mistaken for a failure of this query.
        // On failure the detaching is skipped.
        if (glGetError() != GL_NO_ERROR)
            bound = screen;
        // Attachments are changed on the bound framebuffer, so this test keeps the shell's own
        // from being stripped.
        if (bound != screen)
        {
            // Stays GL_NONE when the query call is absent; the texture form of detaching is then
            // used.
            GLint kind = GL_NONE;
            if (gl.getFramebufferAttachmentParameteriv)
                GLES_CALL(gl.getFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                                 GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &kind));
            if (kind == GL_RENDERBUFFER)
                GLES_CALL(gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0));
            else
                GLES_CALL(gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0));
            GLES_CALL(gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0));
        }
        // Bound last, because the detaching above had to act on the framebuffer being left.
        GLES_CALL(gl.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen)));
    }
    // Runs after the switch in both branches, when drawing into the old surface is over and its
    // level 0 is final. previousColor is dereferenced here, so it must still be alive.
    if (previousColor && previousColor->pot && previousColor->mipmap && previousColor->textureID && gl.generateMipmap)
    {
        device.SetTexture(0, previousColor->textureID, kTexDim2D);
        GLES_CALL(gl.generateMipmap(GL_TEXTURE_2D));
    }
}

void ResetRenderTargetStateGLES()
{
    // Makes the next SetRenderTargetGLES ask GL again, so the shell's framebuffer has to be the
    // bound one at that moment.
    gDefaultFramebuffer = -1;
}
