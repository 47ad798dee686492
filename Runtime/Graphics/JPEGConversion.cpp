// JPEG into texture pixels (RGB24, rows bottom first) over libjpeg-turbo, with a memory source whose
// end is a fake end-of-image marker, so that truncated data still decodes.
//
// The library reports fatal errors by longjmp back into LoadJPEGIntoTexture: every object with a
// destructor there is made before setjmp.
#include "Runtime/Graphics/ImageConversion.h"

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// after jpeglib.h, which it needs
#include <jerror.h>

namespace
{
// The library never holds more than this while it decodes (coefficient buffers of progressive files).
const long kMaxDecoderMemory = 512L * 1024 * 1024;

struct JPEGErrorManager
{
    jpeg_error_mgr manager; // first: the library sees only this
    std::jmp_buf jump;
};

void ExitOnError(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JPEGErrorManager*>(info->err)->jump, 1);
}

// The source manager with the two bytes of the fake end of image.
struct JPEGMemorySourceManager
{
    jpeg_source_mgr manager; // first: the library sees only this
    JOCTET endOfImage[2];
};

void InitSource(j_decompress_ptr)
{
}
void TerminateSource(j_decompress_ptr)
{
}

// Called only when the data is exhausted: warns of the premature end and hands out an end marker.
boolean FillInputBuffer(j_decompress_ptr info)
{
    JPEGMemorySourceManager* source = reinterpret_cast<JPEGMemorySourceManager*>(info->src);
    WARNMS(info, JWRN_JPEG_EOF);
    source->endOfImage[0] = 0xFF;
    source->endOfImage[1] = JPEG_EOI;
    source->manager.next_input_byte = source->endOfImage;
    source->manager.bytes_in_buffer = 2;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    while (count > (long)source->bytes_in_buffer)
    {
        count -= (long)source->bytes_in_buffer;
        FillInputBuffer(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= (size_t)count;
}

// Sets up the decompression object's source over the bytes (the manager is made once per object,
// in the library's permanent pool).
void JPEGMemorySource(j_decompress_ptr info, const uint8_t* data, size_t size)
{
    if (info->src == nullptr)
        info->src = static_cast<jpeg_source_mgr*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JPEGMemorySourceManager)));
    jpeg_source_mgr* source = info->src;
    source->init_source = &InitSource;
    source->fill_input_buffer = &FillInputBuffer;
    source->skip_input_data = &SkipInputData;
    source->resync_to_restart = &jpeg_resync_to_restart;
    source->term_source = &TerminateSource;
    source->next_input_byte = data;
    source->bytes_in_buffer = size;
}

// Decodes into the texture; false for what the glue refuses. Library errors jump to the caller.
bool DecodeScanlines(jpeg_decompress_struct& info, Texture2D& texture)
{
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    // InitTexture refuses such sides; refusing them here keeps the library from allocating for them.
    if (info.image_width > (JDIMENSION)kMaxTextureDataSide ||
        info.image_height > (JDIMENSION)kMaxTextureDataSide)
        return false;
    jpeg_start_decompress(&info);
    const long long stride = (long long)info.output_width * info.output_components;
    if (stride <= 0 || stride > 0x7FFFFFFF)
        return false;
    JSAMPARRAY scanline =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, (JDIMENSION)stride, 1);
    const int components = info.output_components;
    if (components != 3 && components != 1)
        return false;
    const int width = (int)info.output_width, height = (int)info.output_height;
    if (texture.GetDataWidth() != width || texture.GetDataHeight() != height ||
        texture.GetTextureFormat() != kTexFormatRGB24 || texture.GetImageCount() < 1 ||
        texture.GetRawImageData() == nullptr)
    {
        if (!texture.InitTexture(width, height, kTexFormatRGB24, texture.HasMipMap() ? kTextureInitMipMap : 0,
                                 1))
            return false;
    }
    // The rows are written by the image's size: the texture must hold exactly that.
    ImageReference image;
    if (height == 0 || texture.GetDataWidth() != width || texture.GetDataHeight() != height ||
        texture.GetTextureFormat() != kTexFormatRGB24 || !texture.GetImageReference(&image, 0, 0))
        return false;
    while (info.output_scanline < info.output_height)
    {
        const int k = (int)info.output_scanline;
        if (jpeg_read_scanlines(&info, scanline, 1) != 1)
            return false;
        uint8_t* row = image.GetRowPtr(height - 1 - k);
        const JSAMPLE* samples = scanline[0];
        // The library delivers red, green, blue in order; grey goes into all three.
        if (components == 3)
            std::memcpy(row, samples, (size_t)width * 3);
        else
            for (int x = 0; x < width; ++x)
                row[x * 3 + 0] = row[x * 3 + 1] = row[x * 3 + 2] = samples[x];
    }
    jpeg_finish_decompress(&info);
    return true;
}
} // namespace

bool LoadJPEGIntoTexture(Texture2D& texture, const void* data, size_t size)
{
    // Every JPEG file starts with the start-of-image marker; anything else is left alone here, so
    // that the library does not report each PNG it is shown first.
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (bytes == nullptr || size < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return false;
    jpeg_decompress_struct info;
    JPEGErrorManager errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &ExitOnError;
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    JPEGMemorySource(&info, bytes, size);
    const bool decoded = DecodeScanlines(info, texture);
    jpeg_destroy_decompress(&info);
    return decoded;
}
