// Clears, raster state, render-texture storage and read-back of the OpenGL ES devices.
#include "Runtime/GfxDevice/GLESCommon.h"

#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Runtime/Graphics/Image/ImageReference.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

// glClear obeys the colour and depth write masks, so a mask left closed by an earlier state would
// keep that buffer from being cleared. Each flag therefore opens its mask, sets its clear value
// and adds its bit, and one glClear at the end clears the chosen buffers together. The two int
// references are the device's caches and must match what GL holds afterwards.
void GLESClearWithCaches(uint32_t clearFlags, const float color[4], float depth, int stencil, int& colorWriteMask,
                         int& depthWrite)
{
    GLbitfield mask = 0;
    if (clearFlags & kGfxClearColor)
    {
        if (colorWriteMask != 15)
        {
            GLES_CALL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
            colorWriteMask = 15;
        }
        GLES_CALL(glClearColor(color[0], color[1], color[2], color[3]));
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        GLES_CALL(glDepthMask(GL_TRUE));
        depthWrite = 1;
        GLES_CALL(glClearDepthf(depth));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil)
    {
        GLES_CALL(glClearStencil(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask)
        GLES_CALL(glClear(mask));
}

// Compares values rather than state objects, so two raster states that agree on cull mode and bias
// cost no GL calls.
void GLESApplyRasterState(const RasterDescriptor& raster, int& cullMode, float& offsetFactor, float& offsetUnits)
{
    if (raster.cullMode != cullMode)
    {
        if (raster.cullMode == kCullOff)
            GLES_CALL(glDisable(GL_CULL_FACE));
        else
        {
            GLES_CALL(glCullFace(raster.cullMode == kCullFront ? GL_FRONT : GL_BACK));
            GLES_CALL(glEnable(GL_CULL_FACE));
        }
        cullMode = raster.cullMode;
    }
    const float factor = raster.slopeScaledDepthBias;
    const float units = static_cast<float>(raster.depthBias);
    // glPolygonOffset takes both numbers, so a change in one resends both. Biases of 0 and 0 turn
    // the offset off; a factor of 0 with units of 1 keeps it on.
    if (factor != offsetFactor || units != offsetUnits)
    {
        GLES_CALL(glPolygonOffset(factor, units));
        if (factor != 0.0F || units != 0.0F)
            GLES_CALL(glEnable(GL_POLYGON_OFFSET_FILL));
        else
            GLES_CALL(glDisable(GL_POLYGON_OFFSET_FILL));
        offsetFactor = factor;
        offsetUnits = units;
    }
}

void GetRenderTextureStorageGLES(int renderTextureFormat, unsigned& glFormat, unsigned& glType, int& bytesPerPixel)
{
    // Formats without a case keep this default. 4444 and 1555 change the packing type and size,
    // while 565 also changes the format, since it has no alpha.
    glFormat = GL_RGBA;
    glType = GL_UNSIGNED_BYTE;
    bytesPerPixel = 4;
    switch (renderTextureFormat)
    {
    case kRTFormatRGB565:
        glFormat = GL_RGB;
        glType = GL_UNSIGNED_SHORT_5_6_5;
        bytesPerPixel = 2;
        break;
    case kRTFormatARGB4444:
        glType = GL_UNSIGNED_SHORT_4_4_4_4;
        bytesPerPixel = 2;
        break;
    case kRTFormatARGB1555:
        glType = GL_UNSIGNED_SHORT_5_5_5_1;
        bytesPerPixel = 2;
        break;
    default:
        break;
    }
}

bool GLESReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    // Old errors are drained first, so that the glGetError after the read reports on this read.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // An alignment of 1 leaves no padding between rows, so the caller's buffer needs width *
    // height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return glGetError() == GL_NO_ERROR;
}

bool GLESReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    const TextureFormat format = image.GetFormat();
    if (format != kTexFormatAlpha8 && format != kTexFormatRGB24 && format != kTexFormatRGBA32 &&
        format != kTexFormatARGB32)
        return false;
    if (!image.GetImageData())
        return false;
    // A destination outside the image is clipped (the source rectangle moves with it), so that no
    // pixel is ever written before or after the image's rows.
    if (destX < 0)
    {
        // For example x 5, width 10 and destX -3 become x 8, width 7 and destX 0.
        x -= destX;
        width += destX;
        destX = 0;
    }
    if (destY < 0)
    {
        y -= destY;
        height += destY;
        destY = 0;
    }
    width = std::min(width, image.GetWidth() - destX);
    height = std::min(height, image.GetHeight() - destY);
    if (width <= 0 || height <= 0)
        return true;
    GLES_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    const int bytes = GetBytesFromTextureFormat(format);
    uint8_t* destination = image.GetRowPtr(destY) + destX * bytes;
    // One read can cover the rectangle if the image's rows follow each other without gaps. OpenGL
    // ES 2.0 has no pack row length to step over the rest of a wider row, so the other cases read
    // row by row.
    const bool fullRows = destX == 0 && width == image.GetWidth() && image.GetRowBytes() == width * bytes;
    auto readRows = [&](GLenum glFormat, GLenum glType) {
        if (fullRows)
        {
            GLES_CALL(glReadPixels(x, y, width, height, glFormat, glType, destination));
            return;
        }
        for (int row = 0; row < height; row++)
            GLES_CALL(glReadPixels(x, y + row, width, 1, glFormat, glType, image.GetRowPtr(destY + row) + destX * bytes));
    };
    if (format == kTexFormatRGBA32)
    {
        readRows(GL_RGBA, GL_UNSIGNED_BYTE);
        return true;
    }
    if (format != kTexFormatARGB32)
    {
        // Beside RGBA bytes, OpenGL ES accepts one more format and type pair, which the
        // implementation picks for the current framebuffer, so it is asked for at each read.
        const GLUploadFormatGLES20 own = GetGLUploadFormatGLES20(format);
        GLint readFormat = 0, readType = 0;
        GLES_CALL(glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat));
        GLES_CALL(glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType));
        if (static_cast<GLenum>(readFormat) == own.format && static_cast<GLenum>(readType) == own.type)
        {
            readRows(own.format, own.type);
            return true;
        }
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    GLES_CALL(glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
    ImageReference source(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    // The target starts at the clipped destination but keeps the image's row size, so the blit
    // steps over the pixels beside the rectangle.
    ImageReference target(width, height, image.GetRowBytes(), format, destination);
    target.BlitImage(source);
    return true;
}
