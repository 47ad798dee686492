// The "heightmap" importer: the samples of a .r16 or 16-bit grey PNG file written into a heightmap
// of the matching resolution, sized by the import's "size", and stored with the errors and height
// ranges the engine computes for its patches.
#include "Tools/DataBuilder/HeightmapImporter.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Tools/DataBuilder/SourceFile.h"

#include <png.h>

#include <cmath>
#include <cstring>
#include <filesystem>

namespace DataBuilder
{
namespace
{
// Turns a square grid of 16-bit heights into the stored fields of a TerrainData. ImportHeightmap
// checks the 'size' setting, then has ReadHeightmapFile load the samples, which tells a PNG from
// raw little-endian data by the file's first bytes and scales the values to 0..1. A temporary
// TerrainData then takes resolution, heights and size, and its results are copied into JSON before
// it is destroyed. PNG decoding runs from memory: libpng pulls bytes through a read callback, and
// a libpng error jumps back into DecodeGreyPng, which turns it into a reason text.
struct PngSource
{
    // Borrowed, not owned: the string must outlive the decoding.
    const std::string* bytes;
    // Count of bytes already handed to libpng; it never passes the string's size, because
    // ReadPngBytes checks before it adds.
    size_t offset;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    PngSource& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding to the offset, so the sum cannot overflow: with
    // 100 bytes and offset 96, a request for 8 exceeds the 4 left. png_error does not return, so
    // the copy below is not reached.
    if (count > source.bytes->size() - source.offset)
        png_error(png, "the file ends early");
    std::memcpy(out, source.bytes->data() + source.offset, count);
    source.offset += count;
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// The decoder's errors become the importer's own message, not a line of libpng's.
[[noreturn]] void FailPng(png_structp png, png_const_charp)
{
    // Lands at the setjmp in DecodeGreyPng, which then returns 1 and takes the "damaged" branch.
    png_longjmp(png, 1);
}
} // namespace

bool DecodeGreyPng(const std::string& bytes, int bitDepth, const GreyPngSizeCheck& accept,
                   std::vector<uint16_t>& samples, int& width, int& height, std::string& reason)
{
    // The length is tested first because png_sig_cmp reads eight bytes; it returns 0 when they
    // match the PNG signature.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
    {
        reason = "is not a PNG file";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &FailPng, &IgnorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        // Handles both failures: a null png pointer is accepted, and a png made without its info
        // struct is released.
        png_destroy_read_struct(&png, nullptr, nullptr);
        reason = "could not be decoded (out of memory)";
        return false;
    }
    // A libpng error jumps back to the setjmp below: every object it may leave is made before it
    // (so no destructor is skipped), and what changes after it and is read after a jump is volatile.
    PngSource source{&bytes, 0};
    volatile bool ok = false;
    const int sampleBytes = bitDepth == 16 ? 2 : 1;
    std::vector<png_bytep> rows;
    std::vector<png_byte> pixels;
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_set_read_fn(png, &source, &ReadPngBytes);
        png_read_info(png, info);
        width = (int)png_get_image_width(png, info);
        height = (int)png_get_image_height(png, info);
        // Nothing is converted: palette, colour, grey with alpha or another bit depth is refused,
        // so the byte layout below is known.
        if (png_get_color_type(png, info) != PNG_COLOR_TYPE_GRAY || png_get_bit_depth(png, info) != bitDepth)
            reason = std::string("is a PNG image, but not ") + (bitDepth == 8 ? "an 8-bit" : "a 16-bit") + " grey one";
        else if (accept(width, height, reason))
        {
            samples.resize((size_t)width * height);
            // Must come before png_read_update_info; an interlaced picture is then merged over its
            // passes into the same rows.
            png_set_interlace_handling(png);
            png_read_update_info(png, info);
            rows.resize((size_t)height);
            // Sized before the row pointers are taken, since a later resize could move the buffer
            // under them.
            pixels.resize((size_t)width * height * sampleBytes);
            for (int y = 0; y < height; ++y)
                rows[(size_t)y] = pixels.data() + (size_t)y * width * sampleBytes;
            png_read_image(png, rows.data());
            // PNG stores 16-bit samples high byte first: the bytes 0x12 0x34 become 0x1234, or
            // 4660.
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = sampleBytes == 2 ? (uint16_t)(pixels[i * 2] << 8 | pixels[i * 2 + 1]) : pixels[i];
            // Set after the last read that can jump, so an error part way through leaves it false.
            ok = true;
        }
    }
    else
        reason = "is a damaged PNG file";
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

namespace
{
bool ReadSize(const ImportContext& context, Vector3f& size, std::string& error)
{
    const Json& settings = context.settings;
    if (!settings.contains("size"))
    {
        error = "'" + context.sourcePath + "': the heightmap importer needs a setting 'size' {x, y, z} in metres";
        return false;
    }
    const Json& value = settings["size"];
    float* axes[3] = {&size.x, &size.y, &size.z};
    const char* names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
    {
        // The order matters: the value must be an object before its keys are looked up, and a
        // number before it is read as one. The negated comparison also refuses a NaN.
        if (!value.is_object() || !value.contains(names[i]) || !value[names[i]].is_number() ||
            !(value[names[i]].get<double>() > 0.0) || !std::isfinite(value[names[i]].get<double>()))
        {
            error = "'" + context.sourcePath + "': setting 'size' must be {x, y, z} of positive metres, not " +
                    value.dump();
            return false;
        }
        *axes[i] = value[names[i]].get<float>();
    }
    return true;
}
} // namespace

bool ReadHeightmapFile(const std::string& path, std::vector<float>& heights, int& resolution, std::string& error)
{
    std::string bytes;
    if (!ReadSourceFile(path, "the heightmap file", bytes, error))
        return false;
    std::vector<uint16_t> samples;
    int width = 0, height = 0;
    std::string reason;
    const bool png = bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
    if (png)
    {
        // Runs on the header's size before any pixel buffer is made, which caps that buffer at
        // 4097 x 4097 x 2 = 33,570,818 bytes.
        const GreyPngSizeCheck square = [](int w, int h, std::string& why) {
            if (w == h && w <= 4097)
                return true;
            why = "is a " + std::to_string(w) + " x " + std::to_string(h) +
                  " picture; a heightmap is square, 16 x 2^L + 1 samples a side (33 ... 4097)";
            return false;
        };
        if (!DecodeGreyPng(bytes, 16, square, samples, width, height, reason))
        {
            error = "'" + path + "' " + reason;
            return false;
        }
    }
    else
    {
        // The side comes from the length alone: 2178 bytes give 1089 samples and a side of 33.
        // With 2180 bytes there are 1090 samples, the root still rounds to 33, and 33 x 33 = 1089
        // does not match, so the file is refused.
        const size_t count = bytes.size() / 2;
        width = height = (int)std::lround(std::sqrt((double)count));
        if (bytes.size() % 2 != 0 || (size_t)width * (size_t)height != count)
        {
            error = "'" + path + "' holds " + std::to_string(bytes.size()) +
                    " bytes: a raw heightmap is n x n little-endian 16-bit samples, n = 16 x 2^L + 1 (33 ... 4097)";
            return false;
        }
        samples.resize(count);
        for (size_t i = 0; i < count; ++i)
            samples[i] = (uint16_t)((unsigned char)bytes[i * 2] | (unsigned char)bytes[i * 2 + 1] << 8);
    }
    // Catches an empty raw file too, which passes the square test as 0 x 0. A side that
    // GetAdjustedSize would change is not one the heightmap can hold.
    if (width < 33 || width > Heightmap::kMaxResolution || Heightmap::GetAdjustedSize(width) != width)
    {
        error = "'" + path + "' has " + std::to_string(width) + " x " + std::to_string(height) +
                " samples; a heightmap has n x n, n = 16 x 2^L + 1 (33, 65, 129, 257, 513, 1025, 2049 or 4097)";
        return false;
    }
    resolution = width;
    heights.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        heights[i] = (float)samples[i] / 65535.0F;
    return true;
}

bool ImportHeightmap(const ImportContext& context, Json& fields, std::string& error)
{
    Vector3f size;
    if (!ReadSize(context, size, error))
        return false;
    std::vector<float> heights;
    int resolution = 0;
    if (!ReadHeightmapFile(context.sourcePath, heights, resolution, error))
        return false;
    // The engine's own operations make the samples, the patch errors and the height ranges.
    TerrainData* data = NewObject<TerrainData>();
    if (data == nullptr)
    {
        error = "'" + context.sourcePath + "': the engine's TerrainData class is not available";
        return false;
    }
    Heightmap& map = data->GetHeightmap();
    // The resolution goes first, as the block of heights written next spans the whole grid.
    map.SetResolution(resolution);
    map.SetHeights(0, 0, resolution, resolution, heights.data(), false);
    map.SetSize(size);
    Json stored = Json::object();
    Json samples = Json::array();
    for (SInt16 sample : map.GetRawHeights())
        samples.push_back(sample);
    stored["m_Heights"] = std::move(samples);
    stored["m_PrecomputedError"] = map.GetPrecomputedErrors();
    stored["m_MinMaxPatchHeights"] = map.GetMinMaxPatchHeights();
    stored["m_Width"] = map.GetHeightmapWidth();
    stored["m_Height"] = map.GetHeightmapHeight();
    stored["m_Levels"] = map.GetLevels();
    const Vector3f& scale = map.GetScale();
    stored["m_Scale"] = Json::object({{"x", scale.x}, {"y", scale.y}, {"z", scale.z}});
    // Comes after the last read from the heightmap: 'map' and 'scale' are references into this
    // object.
    DestroyObject(data);
    fields["m_Name"] = std::filesystem::path(context.sourcePath).stem().string();
    fields["m_Heightmap"] = std::move(stored);
    return true;
}

void RegisterHeightmapImporter()
{
    Importer heightmap;
    heightmap.name = "heightmap";
    heightmap.classNames = {"TerrainData"};
    heightmap.function = &ImportHeightmap;
    heightmap.settingKeys = {"size"};
    RegisterImporter(heightmap);
}
} // namespace DataBuilder
