// Texture formats, conversions and uploads of the OpenGL ES devices.
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"

#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureDecompression.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The range test holds only while the TextureFormat enum keeps its DXT values in one run; a value
// inserted between DXT1 and DXT5 would count as DXT too.
bool IsDXT(TextureFormat f)
{
    return f >= kTexFormatDXT1 && f <= kTexFormatDXT5;
}
// Depends on the enum order in the same way, from PVRTC_RGB2 up to PVRTC_RGBA4.
bool IsPVRTC(TextureFormat f)
{
    return f >= kTexFormatPVRTC_RGB2 && f <= kTexFormatPVRTC_RGBA4;
}
bool IsATC(TextureFormat f)
{
    return f == kTexFormatATC_RGB4 || f == kTexFormatATC_RGBA8;
}

// The format a GL-less format is converted to (RGBA32 for one without its own fallback).
TextureFormat Fallback(TextureFormat f)
{
    // ChooseUploadFormatGLES20 returns this result without looking at the caps again, so each
    // format named here needs an entry in GetGLUploadFormatGLES20. Compressed formats land in the
    // default case, and Convert relies on that when it decodes to four bytes per pixel.
    switch (f)
    {
    case kTexFormatRGB24Alt:
        return kTexFormatRGB24;
    case kTexFormatAlpha16:
        return kTexFormatAlpha8;
    default:
        return kTexFormatRGBA32;
    }
}

// One level in the upload format: a pointer to its pixels, valid until the next conversion.
class LevelConverter
{
public:
    // One converter serves all levels of an upload: the format pair is fixed here, and both
    // buffers are reused from level to level.
    LevelConverter(TextureFormat source, TextureFormat upload) : m_Source(source), m_Upload(upload) {}

    // Returns the caller's own pointer when nothing has to change, otherwise m_Buffer. The next
    // call overwrites that buffer, so a level must reach the GL before the next one is converted.
    const uint8_t* Convert(const uint8_t* data, int width, int height, bool allowDecompression)
    {
        if (IsCompressedTextureFormat(m_Source) && m_Source != m_Upload)
        {
            // The sub-rectangle upload is the caller that refuses decoding, and it turns this null
            // into an error message.
            if (!allowDecompression)
                return nullptr;
            // Decoded at 4x4 at least (whole blocks), then cropped to the level's own size.
            const int decodedWidth = std::max(width, 4), decodedHeight = std::max(height, 4);
            // For a 2x1 level the decoder gets room for 4x4 pixels: 64 bytes, 16 to a row. The
            // copy below then takes the first 8 bytes of row 0, so m_Buffer holds just the 8 bytes
            // that a 2x1 RGBA level needs.
            m_Decoded.assign(static_cast<size_t>(decodedWidth) * decodedHeight * 4, 0);
            DecompressTextureFormatOrFill(m_Source, width, height, data, decodedWidth, decodedHeight, m_Decoded.data());
            m_Buffer.resize(static_cast<size_t>(width) * height * 4);
            for (int row = 0; row < height; row++)
                std::memcpy(m_Buffer.data() + static_cast<size_t>(row) * width * 4,
                            m_Decoded.data() + static_cast<size_t>(row) * decodedWidth * 4,
                            static_cast<size_t>(width) * 4);
            return m_Buffer.data();
        }
        if (m_Source == m_Upload)
        {
            if (m_Source != kTexFormatARGB4444)
                return data;
            // Alpha moves from the top nibble to the bottom one, as GL_UNSIGNED_SHORT_4_4_4_4 reads it.
            const size_t count = static_cast<size_t>(width) * height;
            m_Buffer.resize(count * 2);
            for (size_t i = 0; i < count; i++)
            {
                // The copy through memcpy avoids reading a uint16_t from a byte pointer that may
                // not be aligned. 0xF123 gives 0x1230 from the left shift and 0x000F from the
                // right one, joined as 0x123F; the cast drops the bits that integer promotion
                // keeps above bit 15.
                uint16_t pixel;
                std::memcpy(&pixel, data + i * 2, 2);
                pixel = static_cast<uint16_t>((pixel << 4) | (pixel >> 12));
                std::memcpy(m_Buffer.data() + i * 2, &pixel, 2);
            }
            return m_Buffer.data();
        }
        const size_t count = static_cast<size_t>(width) * height;
        m_Buffer.assign(count * GetBytesFromTextureFormat(m_Upload), 0);
        if (m_Source == kTexFormatAlpha16)
        {
            // The Alpha8 target has one byte per pixel. The value 0x1234 lies in memory as 34 12,
            // so byte 1 gives 0x12.
            for (size_t i = 0; i < count; i++)
                m_Buffer[i] = data[i * 2 + 1]; // the high byte of the little-endian value
            return m_Buffer.data();
        }
        if (m_Source == kTexFormatARGBFloat)
        {
            // Floats, alpha first, to bytes red, green, blue, alpha.
            for (size_t i = 0; i < count; i++)
            {
                float argb[4];
                std::memcpy(argb, data + i * 16, 16);
                // Maps each output byte to its source float, so c = 3 reads argb[0], the alpha.
                // The clamp must come before the cast, because converting an out-of-range float to
                // uint8_t is undefined. Adding 0.5 rounds to the nearest value: 0.5 becomes 127.5
                // + 0.5 and is stored as 128.
                const int order[4] = {1, 2, 3, 0};
                for (int c = 0; c < 4; c++)
                    m_Buffer[i * 4 + c] = static_cast<uint8_t>(std::clamp(argb[order[c]], 0.0F, 1.0F) * 255.0F + 0.5F);
            }
            return m_Buffer.data();
        }
        // The remaining uncompressed pairs, such as RGB24Alt to RGB24, go through the image blit.
        // The cast only fits the constructor's parameter; this view is the source of the blit.
        ImageReference source(width, height, GetRowBytesFromWidthAndFormat(width, m_Source), m_Source,
                              const_cast<uint8_t*>(data));
        ImageReference target(width, height, GetRowBytesFromWidthAndFormat(width, m_Upload), m_Upload, m_Buffer.data());
        target.BlitImage(source);
        return m_Buffer.data();
    }

    // ARGB4444 counts even though its upload format is the same, because its nibbles still have to
    // be rotated.
    bool NeedsConversion() const { return m_Source != m_Upload || m_Source == kTexFormatARGB4444; }

private:
    TextureFormat m_Source;
    TextureFormat m_Upload;
    std::vector<uint8_t> m_Buffer;
    std::vector<uint8_t> m_Decoded;
};

// A compressed level is passed with its byte size, worked out in the upload format. For an
// uncompressed one the GL derives the size from format, type and the unpack alignment, so the
// callers set that alignment first.
void UploadLevel(GLenum target, int level, const GLUploadFormatGLES20& gl, TextureFormat upload, int width, int height,
                 const uint8_t* pixels)
{
    if (gl.compressed)
        GLES_CALL(glCompressedTexImage2D(target, level, gl.internalFormat, width, height, 0,
                                         CalculateImageSize(width, height, upload), pixels));
    else
        GLES_CALL(glTexImage2D(target, level, static_cast<GLint>(gl.internalFormat), width, height, 0, gl.format,
                               gl.type, pixels));
}
} // namespace

// A format without a case keeps the zero internalFormat, which ChooseUploadFormatGLES20 takes as
// unsupported. OpenGL ES 2.0 requires the internal format of glTexImage2D to equal its format, so
// the plain entries name the same enum twice. An entry does not promise that the driver takes the
// format: the compressed ones come from extensions, and the caps decide.
GLUploadFormatGLES20 GetGLUploadFormatGLES20(TextureFormat format)
{
    GLUploadFormatGLES20 gl;
    auto plain = [&](GLenum internal, GLenum fmt, GLenum type) {
        gl.internalFormat = internal;
        gl.format = fmt;
        gl.type = type;
    };
    auto compressed = [&](GLenum internal) {
        gl.internalFormat = internal;
        gl.compressed = true;
    };
    switch (format)
    {
    case kTexFormatAlpha8: plain(GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE); break;
    case kTexFormatARGB4444: plain(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4); break;
    case kTexFormatRGB24: plain(GL_RGB, GL_RGB, GL_UNSIGNED_BYTE); break;
    case kTexFormatRGBA32: plain(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE); break;
    case kTexFormatRGB565: plain(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5); break;
    case kTexFormatDXT1: compressed(GL_COMPRESSED_RGB_S3TC_DXT1_EXT); break;
    case kTexFormatDXT3: compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT); break;
    case kTexFormatDXT5: compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT); break;
    case kTexFormatPVRTC_RGB2: compressed(GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG); break;
    case kTexFormatPVRTC_RGBA2: compressed(GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG); break;
    case kTexFormatPVRTC_RGB4: compressed(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG); break;
    case kTexFormatPVRTC_RGBA4: compressed(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG); break;
    case kTexFormatETC_RGB4: compressed(GL_ETC1_RGB8_OES); break;
    default: break;
    }
    return gl;
}

TextureFormat ChooseUploadFormatGLES20(TextureFormat format)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The range test guards the table lookup on the next line: && stops at a false known, so
    // supportsTextureFormat is not indexed with a value outside the table.
    const bool known = format >= 0 && static_cast<int>(format) < static_cast<int>(kGraphicsCapsTextureFormatCount);
    if (GetGLUploadFormatGLES20(format).internalFormat != 0 && known && caps.supportsTextureFormat[format])
        return format;
    // Only the compressed families print a warning. Other formats, such as Alpha16, are converted
    // silently.
    if (IsPVRTC(format))
        PrintConsole("WARNING: PVRTC texture format is not supported, decompressing texture\n");
    else if (IsDXT(format))
        PrintConsole("WARNING: DXT texture format is not supported, decompressing texture\n");
    else if (format == kTexFormatETC_RGB4)
        PrintConsole("WARNING: ETC texture format is not supported, decompressing texture\n");
    else if (IsATC(format))
        PrintConsole("WARNING: ATC texture format is not supported, decompressing texture\n");
    return Fallback(format);
}

// Chooses the upload format once for the whole texture, finds the first level to keep, then walks
// the source levels from largest to smallest, converting and uploading those from that level on.
void UploadTexture2DGLES20(GfxDevice& device, TextureID texture, int dimension, const uint8_t* data, int width,
                           int height, TextureFormat format, int mipCount, int skipMipLevels)
{
    if (dimension != kTexDim2D)
    {
        ErrorString(FormatString("Incorrect texture dimension! (dimension = %d)", dimension));
        return;
    }
    if (width <= 0 || height <= 0 || mipCount <= 0)
        return;
    const TextureFormat upload = ChooseUploadFormatGLES20(format);
    const GLUploadFormatGLES20 gl = GetGLUploadFormatGLES20(upload);
    // The glTex calls below act on the bound texture, so the bind has to come first. It replaces
    // whatever unit 0 held.
    device.SetTexture(0, texture, kTexDim2D);
    // Rows are packed without padding. With the GL's default alignment of 4, a three-pixel RGB24
    // row of 9 bytes would be read as 12.
    GLES_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));

    // Levels too large for the GL count as skipped too, so that GL level 0 is always defined.
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The upper bound keeps at least the last level, however many levels the caller asks to skip.
    int skip = std::clamp(skipMipLevels, 0, mipCount - 1);
    {
        int w = width, h = height;
        // With a 4096x4096 texture of 13 levels, a limit of 2048 and no requested skip, level 0
        // raises skip to 1 and level 1 fits and ends the loop. The last level is left out of the
        // loop, so skip cannot go past it.
        for (int level = 0; level < mipCount - 1; level++)
        {
            if (level >= skip && w <= caps.maxTextureSize && h <= caps.maxTextureSize)
                break;
            skip = std::max(skip, level + 1);
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
        }
    }
    // Tells the GL where the chain ends, so a chain that stops before 1x1 can still be complete
    // for mipmapped filters. In the example of 13 levels with one skipped, the last GL level is
    // 11.
    if (caps.hasMipMaxLevel)
        GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, mipCount - 1 - skip));

    LevelConverter converter(format, upload);
    const uint8_t* source = data;
    int w = width, h = height;
    for (int level = 0; level < mipCount; level++)
    {
        // Measured in the source format, not the upload format, because it is the step through the
        // caller's data. It must be taken before w and h are halved.
        const int levelBytes = CalculateImageSize(w, h, format);
        if (level >= skip && w <= caps.maxTextureSize && h <= caps.maxTextureSize &&
            (source || converter.NeedsConversion()))
        {
            if (gl.internalFormat == 0)
            {
                ErrorString(FormatString("Format not supported: %u!", static_cast<unsigned>(upload)));
                return;
            }
            if (source)
                UploadLevel(GL_TEXTURE_2D, level - skip, gl, upload, w, h, converter.Convert(source, w, h, true));
        }
        // Skipped levels move the pointer too; otherwise the first uploaded level would read the
        // pixels of level 0.
        if (source)
            source += levelBytes;
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
}

// Faces start faceDataSize bytes apart, and each holds its own mip chain, packed level after
// level. Unlike the 2D upload, no level is skipped: source level and GL level have the same
// number.
void UploadTextureCubeGLES20(GfxDevice& device, TextureID texture, const uint8_t* data, int faceDataSize,
                             int size, TextureFormat format, int mipCount)
{
    if (!data || size <= 0 || mipCount <= 0)
        return;
    const TextureFormat upload = ChooseUploadFormatGLES20(format);
    const GLUploadFormatGLES20 gl = GetGLUploadFormatGLES20(upload);
    if (gl.internalFormat == 0)
    {
        ErrorString(FormatString("Format not supported: %u!", static_cast<unsigned>(upload)));
        return;
    }
    device.SetTexture(0, texture, kTexDimCube);
    GLES_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    LevelConverter converter(format, upload);
    for (int face = 0; face < 6; face++)
    {
        const uint8_t* source = data + static_cast<size_t>(face) * faceDataSize;
        int levelSize = size;
        for (int level = 0; level < mipCount; level++)
        {
            // The six face targets are consecutive GL enums starting at positive X, so the face
            // index can be added. The data must hold the faces in that order.
            UploadLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), level, gl, upload, levelSize,
                        levelSize, converter.Convert(source, levelSize, levelSize, true));
            source += CalculateImageSize(levelSize, levelSize, format);
            levelSize = std::max(levelSize / 2, 1);
        }
    }
}

// Replaces a rectangle of a level that already exists; x, y and mipLevel are passed to the GL
// unchanged, so mipLevel counts GL levels, after any that the full upload skipped.
void UploadTextureSubData2DGLES20(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x,
                                  int y, int width, int height, TextureFormat format)
{
    if (!data || width <= 0 || height <= 0)
        return;
    const TextureFormat upload = ChooseUploadFormatGLES20(format);
    const GLUploadFormatGLES20 gl = GetGLUploadFormatGLES20(upload);
    // Stops compressed formats that the GL does take. One that it lacks has RGBA32 as its upload
    // format and passes this test, but Convert then returns null because decoding is not allowed.
    if (gl.internalFormat == 0 || gl.compressed)
    {
        ErrorString(FormatString("Format not supported: %u!", static_cast<unsigned>(upload)));
        return;
    }
    device.SetTexture(0, texture, kTexDim2D);
    GLES_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    LevelConverter converter(format, upload);
    const uint8_t* pixels = converter.Convert(data, width, height, false);
    if (!pixels)
    {
        ErrorString(FormatString("Format not supported: %u!", static_cast<unsigned>(format)));
        return;
    }
    GLES_CALL(glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, gl.format, gl.type, pixels));
}
