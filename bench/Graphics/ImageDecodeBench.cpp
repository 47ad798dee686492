// PNG and JPEG decoding of a 1024x1024 picture into a texture (LoadMemoryBufferIntoTexture) in
// MB/s of decoded pixels, each next to the library's own decode loop into a plain buffer: libpng's
// read of all rows and libjpeg-turbo's scanline loop, with the same output layout. Each codec runs
// as "<codec>/texture" and "<codec>/library"; after the table the texture's cost per byte stands
// next to the library's.
#include <benchmark/benchmark.h>

#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Support/ImageFileWriters.h"
#include "bench/Support/ReferenceReporter.h"

#include <vector>

namespace
{
const int kSide = 1024;

// A picture that compresses like a photograph: smooth gradients with fine noise.
int Sample(int x, int y, int c)
{
    const uint32_t noise = (uint32_t)(x * 73856093u ^ y * 19349663u ^ c * 83492791u);
    return ((x + y * (c + 1)) / 8 + (int)(noise >> 29)) & 0xFF;
}

const std::vector<uint8_t>& Png()
{
    static const std::vector<uint8_t> file = MakeRgbaPng(kSide, kSide, [](int x, int y) {
        return (uint32_t)Sample(x, y, 0) << 24 | (uint32_t)Sample(x, y, 1) << 16 | (uint32_t)Sample(x, y, 2) << 8 | 255u;
    });
    return file;
}

const std::vector<uint8_t>& Jpeg()
{
    static const std::vector<uint8_t> file = MakeJpeg(kSide, kSide, 3, &Sample, 90);
    return file;
}

void SetRate(benchmark::State& state, int bytesPerPixel)
{
    state.SetBytesProcessed(state.iterations() * kSide * kSide * bytesPerPixel);
    state.SetItemsProcessed(state.iterations() * kSide * kSide * bytesPerPixel);
}

void BM_Texture(benchmark::State& state, bool png)
{
    if (!ObjectIsClassRegistered(Texture2D::GetClassIDStatic()))
        Texture2D::RegisterClass();
    const std::vector<uint8_t>& file = png ? Png() : Jpeg();
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    for (auto _ : state)
    {
        if (!LoadMemoryBufferIntoTexture(*texture, file.data(), file.size()))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(texture->GetRawImageData());
        benchmark::ClobberMemory();
    }
    DestroyObject(texture);
    SetRate(state, png ? 4 : 3);
}

// libpng alone: the same transforms (8-bit ARGB), every row read into a plain buffer.
void BM_PngLibrary(benchmark::State& state)
{
    const std::vector<uint8_t>& file = Png();
    std::vector<uint8_t> pixels((size_t)kSide * kSide * 4);
    for (auto _ : state)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
            state.SkipWithError("libpng failed");
        image.format = PNG_FORMAT_ARGB;
        png_image_finish_read(&image, nullptr, pixels.data(), -kSide * 4, nullptr);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    SetRate(state, 4);
}

// libjpeg-turbo alone: the default output (RGB), scanline by scanline into a plain buffer.
void BM_JpegLibrary(benchmark::State& state)
{
    const std::vector<uint8_t>& file = Jpeg();
    std::vector<uint8_t> pixels((size_t)kSide * kSide * 3);
    for (auto _ : state)
    {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), file.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height)
        {
            JSAMPROW row = pixels.data() + (size_t)(kSide - 1 - info.output_scanline) * kSide * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    SetRate(state, 3);
}
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        benchmark::RegisterBenchmark("PNG/texture", BM_Texture, true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("PNG/library", BM_PngLibrary)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("JPEG/texture", BM_Texture, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("JPEG/library", BM_JpegLibrary)->Unit(benchmark::kMillisecond);
        reporter.Compare("PNG decoding of 1024x1024", "PNG/texture", "PNG/library", ReferenceReporter::kPerItem,
                         "decoded byte");
        reporter.Compare("JPEG decoding of 1024x1024", "JPEG/texture", "JPEG/library", ReferenceReporter::kPerItem,
                         "decoded byte");
    });
}
