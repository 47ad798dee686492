// What both OpenGL ES devices send the same way (the calls are the same in 1.x and 2.0): clears,
// raster state and render-texture storage formats through each device's own caches, and read-back.
#pragma once

#include <cstdint>

class ImageReference;
struct RasterDescriptor;

// Clears what the flags say (after the device's clear rules): the colour mask is opened and the depth
// mask turned on, through the caches (colour mask 15, depth write 1).
void GLESClearWithCaches(uint32_t clearFlags, const float color[4], float depth, int stencil, int& colorWriteMask,
                         int& depthWrite);
// Cull mode and depth bias of the raster state, each sent only when it differs from its cache.
void GLESApplyRasterState(const RasterDescriptor& raster, int& cullMode, float& offsetFactor, float& offsetUnits);
// The GL format and type of a render texture's colour storage (RGBA bytes unless 16-bit) and its bytes
// per pixel.
void GetRenderTextureStorageGLES(int renderTextureFormat, unsigned& glFormat, unsigned& glType, int& bytesPerPixel);

bool GLESReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba);
// Reads the rectangle into the image at the destination offset: RGBA32 directly, Alpha8 and RGB24
// directly when the implementation's preferred read format and type are theirs, else through an
// RGBA32 copy blitted into the image; ARGB32 always through the copy. A destination partly outside
// the image is clipped. False for the other formats and an image without data.
bool GLESReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY);
