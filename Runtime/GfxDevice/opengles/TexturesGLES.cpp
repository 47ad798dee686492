// Texture formats and uploads of the OpenGL ES 1.x device, over the uploads both devices share.
#include "Runtime/GfxDevice/opengles/TexturesGLES.h"

#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"

TextureFormat GetUploadFormatGLES(TextureFormat format, bool& outUploadCompressed, bool& outDecompress)
{
    const TextureFormat upload = ChooseUploadFormatGLES20(format);
    // The two flags are not opposites. A compressed format kept as it is gives compressed true,
    // decompress false; one falling back to RGBA32 gives false and true; an uncompressed format
    // converted to another uncompressed one gives false for both.
    outDecompress = IsCompressedTextureFormat(format) && upload != format;
    outUploadCompressed = IsCompressedTextureFormat(upload);
    return upload;
}

bool GetGLFormatGLES(TextureFormat format, unsigned& outInternal, unsigned& outFormat, unsigned& outType)
{
    const GLUploadFormatGLES20 gl = GetGLUploadFormatGLES20(format);
    outInternal = gl.internalFormat;
    outFormat = gl.format;
    outType = gl.type;
    // An internal format of 0 marks a missing row. The three outputs are written even then.
    return gl.internalFormat != 0;
}

void UploadTexture2DGLES(GfxDevice& device, TextureID texture, int dimension, const uint8_t* data, int width,
                         int height, TextureFormat format, int mipCount, int skipMipLevels)
{
    // GetUploadFormatGLES is not called on this path; the arguments go on unchanged, mip count and
    // skipped levels included.
    UploadTexture2DGLES20(device, texture, dimension, data, width, height, format, mipCount, skipMipLevels);
}

void UploadTextureSubData2DGLES(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format)
{
    UploadTextureSubData2DGLES20(device, texture, data, mipLevel, x, y, width, height, format);
}
