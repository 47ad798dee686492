// Render surfaces of the OpenGL ES 1.x device: colour and depth surfaces of render textures, the one
// OES framebuffer object they are attached to, and the switch between it and the shell's
// framebuffer, which regenerates the mip chain of a mipmapped surface left behind.
#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <memory>

class GfxDevice;

// Null (and 0 bytes) without render-to-texture, for a size that is not a power of two without npot,
// for a cube and for a format the device cannot render into.
std::unique_ptr<RenderSurface> CreateRenderColorSurfaceGLES(GfxDevice& device, TextureID texture, int width,
                                                            int height, int format, bool pot, bool cube, bool mipmap,
                                                            int& outMemoryBytes);
std::unique_ptr<RenderSurface> CreateRenderDepthSurfaceGLES(GfxDevice& device, TextureID texture, int width,
                                                            int height, int depthFormat, bool pot, bool shadowMap,
                                                            int& outMemoryBytes);
// Binds both surfaces on the framebuffer, or (either null) the shell's framebuffer, learnt from GL
// the first time; then regenerates the mips of the colour surface that was active before.
void SetRenderTargetGLES(GfxDevice& device, RenderSurface* color, RenderSurface* depth, RenderSurface* previousColor,
                         unsigned framebuffer);
// Forgets the shell's framebuffer name (a new device may stand on a new context).
void ResetRenderTargetStateGLES();

// The framebuffer object and renderbuffers through the OES calls (0 when the context has none).
unsigned CreateFramebufferGLES();
// Deletes the name and sets it to 0; nothing for 0.
void DeleteFramebufferGLES(uint32_t& framebuffer);
void DeleteRenderbufferGLES(uint32_t renderbuffer);
