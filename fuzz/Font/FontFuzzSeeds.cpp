// The font fuzz seeds: a baked font with glyph records (ASCII and extended, one without an index),
// kerning pairs and per-character factors; a grid font; a dynamic font carrying names and data.
#include "fuzz/Font/FontFuzzSeeds.h"

#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"

namespace
{
template <class T> void Register()
{
    // The check lets this run repeatedly: both MakeFontSeeds and the fuzz entry's own preparation
    // come through here, and a replay does both in one process.
    if (!ObjectIsClassRegistered(T::GetClassIDStatic()))
        T::RegisterClass(); // and the classes below it
}

// Takes over the font: it is destroyed here, so the caller must not touch its pointer afterwards.
// The writer is flushed before the bytes are returned.
std::vector<std::uint8_t> Stored(Font& font)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    font.VirtualRedirectTransfer(writer);
    writer.Flush();
    DestroyObject(&font);
    return bytes;
}

Font* MakeFont()
{
    Font* font = NewObject<Font>();
    font->Reset();
    font->SetName("Seed");
    return font;
}
} // namespace

// Has to run before the first NewObject<Font>, which is why MakeFontSeeds calls it at its top.
void PrepareFontClasses()
{
    Register<Texture2D>();
    Register<Talmar::Material>();
    Register<Font>();
    Register<TextMesh>();
}

FuzzSeeds MakeFontSeeds()
{
    PrepareFontClasses();
    FuzzSeeds seeds;
    {
        Font* font = MakeFont();
        font->SetGridFont(false);
        font->SetLineSpacing(14.0F);
        font->SetFontSize(12);
        // Several of these codes are asked for again by the fuzz entry, as queries and in its
        // sample text, where the UTF-8 bytes C5 81 decode to 0x141. 0xFFFFFFFF is the record
        // without an index, and 300 and 0x141 lie beyond one byte.
        for (unsigned int code : {32u, 65u, 86u, 97u, 0xFFFFFFFFu, 300u, 0x141u})
        {
            CharacterInfo glyph;
            glyph.index = code;
            glyph.uv = Rectf(0.1F, 0.2F, 0.05F, 0.1F);
            glyph.vert = Rectf(1.0F, -2.0F, 7.0F, -9.0F);
            glyph.width = 8.0F;
            font->GetCharacterRects().push_back(glyph);
        }
        // The order within a pair matters: 65, 86 and 86, 65 carry different values. The fuzz
        // entry looks up pairs whose second code is 65, so it asks for the last two directly.
        font->GetKerningValues() = {{{65, 86}, -1.5F}, {{86, 65}, -1.0F}, {{0x141, 65}, 0.5F}};
        seeds.push_back({"font-baked", Stored(*font)});
    }
    {
        Font* font = MakeFont();
        font->SetGridSize(8, 4);
        font->SetAsciiStartOffset(32);
        font->SetConvertCase(1);
        font->GetPerCharacterKerning() = {{'i', 0.5F}, {'m', 1.5F}};
        seeds.push_back({"font-grid", Stored(*font)});
    }
    {
        Font* font = MakeFont();
        // The dynamic kind is set through the same setter as the case conversion, so a font has
        // one or the other.
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(16);
        seeds.push_back({"font-dynamic", Stored(*font)});
    }
    return seeds;
}
