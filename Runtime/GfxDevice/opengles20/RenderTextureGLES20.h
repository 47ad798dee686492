// Render surfaces of the OpenGL ES 2.0 device: colour and depth surfaces of render textures, the one
// framebuffer object they are attached to, the switch between it and the shell's framebuffer, and
// the copy of the frame into a render texture.
#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <memory>

class GfxDeviceGLES20;

std::unique_ptr<RenderSurface> CreateRenderColorSurfaceGLES20(GfxDeviceGLES20& device, TextureID texture, int width,
                                                              int height, int format, bool pot, bool cube, bool mipmap,
                                                              int& outMemoryBytes);
std::unique_ptr<RenderSurface> CreateRenderDepthSurfaceGLES20(GfxDeviceGLES20& device, TextureID texture, int width,
                                                              int height, int depthFormat, bool pot, bool shadowMap,
                                                              int& outMemoryBytes);
// Binds the surfaces (both null: the shell's framebuffer, read the first time a target is set).
void SetRenderTargetGLES20(RenderSurface* color, RenderSurface* depth, int cubeFace, unsigned framebuffer);
void GrabIntoRenderTextureGLES20(GfxDeviceGLES20& device, RenderSurface* color, RenderSurface* depth, int x, int y,
                                 int width, int height, unsigned framebuffer);
// Forgets the shell's framebuffer name (a new device may stand on a new context).
void ResetRenderTargetStateGLES20();
// The colour format of the target: the active colour surface's, else the back buffer's.
int GetCurrentColorFormatGLES20(const RenderSurface* activeColor);
