// Fuzz entry of the stored font: the input is read as a font, awakened as the loader does, and used
// as text drawing does: every glyph query over a range of codes and sizes, the kerning lookup, the
// grid texel scale, and a layout by the text quad builder whose output must stay inside the buffers
// and whose indices must name written vertices. The font is then written back and read again. The
// input is copied into a block of exactly its size, so AddressSanitizer reports any read past it.
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextQuadBuilder.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Font/FontFuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
void Prepare()
{
    static bool prepared = [] {
        PrepareFontClasses();
        // The damaged-data messages are expected here; keep them off the console.
        AddLogEntryHandler([](const LogEntry&) { return false; });
        return true;
    }();
    (void)prepared;
}

void Use(Font& font)
{
    for (int code : {0, 9, 10, 32, 65, 86, 97, 255, 256, 300, 0x141, 0xFFFF, -1})
        for (int size : {0, 12, 16})
        {
            Rectf vert, uv;
            bool flipped = false;
            font.GetGlyphRects(code, size, 0, vert, uv, flipped);
            (void)font.GetAdvance(code, size, 1);
            (void)font.HasGlyph(code, size, 0);
            (void)font.HasCharacter(code, 0, 0);
            (void)font.FindKerningPair(code, 65);
        }
    (void)font.GetLineStep(20);
    (void)font.GetTabAdvance();
    (void)font.GetGridTexelScale();

    TextQuadBuilder builder;
    builder.SetFont(&font);
    builder.SetText("AV a\tb\nVA \xC5\x81" "A");
    builder.lineSpacing = 1.0F;
    builder.tabWidth = 4.0F;
    builder.anchor = 4;
    builder.alignment = 1;
    builder.pixelCorrect = true;
    const int length = builder.GetLength();
    std::vector<TextVertex> vertices((size_t)length * 4);
    std::vector<UInt16> indices((size_t)length * 6);
    int vertexCount = 0, indexCount = 0;
    AABB bounds;
    builder.Build(vertices.data(), indices.data(), vertexCount, indexCount, bounds);
    if (vertexCount < 0 || vertexCount > length * 4 || indexCount < 0 || indexCount > length * 6)
        std::abort();
    for (int i = 0; i < indexCount; ++i)
        if (indices[(size_t)i] >= vertexCount)
            std::abort();
}

bool Read(Font& font, const std::uint8_t* data, size_t size)
{
    BinaryReadTransfer reader(data, data + size);
    font.VirtualRedirectTransfer(reader);
    return !reader.HasError();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Prepare();
    std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    Font* font = NewObject<Font>();
    font->Reset();
    if (Read(*font, copy.get(), size))
    {
        font->AwakeAfterLoad(kDidLoadFromDisk);
        Use(*font);
        std::vector<std::uint8_t> written;
        BinaryWriteTransfer writer(written);
        font->VirtualRedirectTransfer(writer);
        writer.Flush();
        Font* again = NewObject<Font>();
        again->Reset();
        if (!Read(*again, written.data(), written.size()))
            std::abort(); // what the font wrote it must read
        DestroyObject(again);
    }
    DestroyObject(font);
    return 0;
}
