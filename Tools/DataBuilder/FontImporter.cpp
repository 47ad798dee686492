// The "font" importer: FreeType rasterises the character set of a TrueType face at one pixel size;
// the glyphs are packed in rows into the smallest power-of-two atlas that holds them, stored as an
// Alpha8 texture, and described by glyph records, kerning pairs and the face's line metrics; on
// request the same glyph table is also written as a text asset in the sprite kit's bitmap-font layout.
#include "Tools/DataBuilder/FontImporter.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/SourceFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <cstring>
#include <filesystem>
#include <memory>

namespace DataBuilder
{
namespace
{
const int kMaxPixelSize = 256;
const int kMaxAtlasSide = 4096;
const int kPadding = 1; // texels between glyphs, so that filtering never reaches a neighbour

// Owns the FreeType library handle. It must be declared before any FreeTypeFace: destructors run
// in reverse order, and FT_Done_FreeType also frees the faces still open, so a face released after
// it would be freed twice.
struct FreeTypeLibrary
{
    FT_Library library = nullptr;
    ~FreeTypeLibrary()
    {
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};
struct FreeTypeFace
{
    FT_Face face = nullptr;
    ~FreeTypeFace()
    {
        if (face != nullptr)
            FT_Done_Face(face);
    }
};

// The smallest power of two not below v: 100 gives 128, 128 stays 128, and 0 or less gives 1.
int NextPowerOfTwo(int v)
{
    int p = 1;
    while (p < v)
        p *= 2;
    return p;
}

// Rows of glyphs, tallest first, in atlases of growing width; false when none up to the largest
// side holds them.
bool PackGlyphs(std::vector<BakedGlyph>& glyphs, int& atlasWidth, int& atlasHeight)
{
    // Indices are sorted instead of the glyphs themselves, because BakeFont matches its bitmaps
    // and glyph indices to the glyphs by position.
    std::vector<size_t> order(glyphs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // With the tallest first, a row's first glyph sets its height and little space is lost below
    // the others. The stable sort keeps glyphs of equal height in character order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return glyphs[a].height > glyphs[b].height; });
    // Each width starts the layout afresh and overwrites the positions left by the narrower
    // attempt.
    for (int width = 64; width <= kMaxAtlasSide; width *= 2)
    {
        int x = kPadding, y = kPadding, rowHeight = 0;
        bool fits = true;
        for (size_t i : order)
        {
            BakedGlyph& g = glyphs[i];
            // A glyph needs padding on both sides, so a 64 wide atlas takes glyphs up to 62 wide.
            // Past this test, a glyph moved to a new row is certain to fit there.
            if (g.width + 2 * kPadding > width)
            {
                fits = false;
                break;
            }
            // At x = 50 in a 64 wide atlas, a glyph 14 wide needs 50 + 14 + 1 = 65 and starts a
            // new row; one 13 wide ends exactly at 64 and stays.
            if (x + g.width + kPadding > width)
            {
                x = kPadding;
                y += rowHeight + kPadding;
                rowHeight = 0;
            }
            g.x = x;
            g.y = y;
            x += g.width + kPadding;
            rowHeight = std::max(rowHeight, g.height);
        }
        // The last row is still open, so its height and the bottom padding are added here: y = 41
        // with a row of 20 gives 62, rounded up to 64. A layout taller than wide is rejected in
        // favour of the next width. Without glyphs the result is 64 x 2.
        const int height = NextPowerOfTwo(y + rowHeight + kPadding);
        if (fits && height <= width)
        {
            atlasWidth = width;
            atlasHeight = std::max(height, 1);
            return true;
        }
    }
    return false;
}

Json RectJson(float x, float y, float width, float height)
{
    return Json::object({{"x", x}, {"y", y}, {"width", width}, {"height", height}});
}

// The glyph table in the sprite kit's bitmap-font definition layout (keys in the order the kit's
// reader seeks them; numbers written with a full stop whatever the locale).
std::string DefinitionText(const std::string& face, int size, const BakedFont& baked)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "info face=\"" << face << "\" size=" << size << "\n";
    out << "common lineHeight=" << std::lround(baked.lineSpacing) << " base=" << std::lround(baked.ascent)
        << " scaleW=" << baked.atlasWidth << " scaleH=" << baked.atlasHeight << " pages=1\n";
    out << "chars count=" << baked.glyphs.size() << "\n";
    // yoffset counts down from the top of the line, whereas top counts up, hence the sign: a glyph
    // with top -4 gets yoffset 4. The advance is rounded to whole pixels here, unlike in the
    // font's own records.
    for (const BakedGlyph& g : baked.glyphs)
        out << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=" << g.left << " yoffset=" << -g.top << " xadvance=" << std::lround(g.advance) << "\n";
    // The lines are gathered before they are written because their count comes first and leaves
    // out pairs that round to nothing: an offset of -0.4 becomes 0 and is dropped.
    std::vector<std::string> pairs;
    for (const BakedFont::Kerning& k : baked.kerning)
        if (const long amount = std::lround(k.offset); amount != 0)
            pairs.push_back("kerning first=" + std::to_string(k.first) + " second=" + std::to_string(k.second) +
                            " amount=" + std::to_string(amount) + "\n");
    out << "kernings count=" << pairs.size() << "\n";
    for (const std::string& pair : pairs)
        out << pair;
    return out.str();
}

// Checks the settings and hands them over one by one. "size" and "texture" are required; an empty
// material or definition name tells ImportFont not to make that object.
bool ReadSettings(const ImportContext& context, int& size, std::vector<unsigned int>& characters,
                  std::string& texture, std::string& material, std::string& definition, std::string& error)
{
    const Json& settings = context.settings;
    // A missing size becomes a null value, so it fails the same test as a wrong one and the
    // message ends in "not null".
    const Json sizeValue = settings.value("size", Json());
    if (!sizeValue.is_number_integer() || sizeValue.get<int64_t>() < 1 || sizeValue.get<int64_t>() > kMaxPixelSize)
    {
        error = "'" + context.sourcePath + "': setting 'size' must be a whole number of pixels from 1 to " +
                std::to_string(kMaxPixelSize) + ", not " + sizeValue.dump();
        return false;
    }
    size = (int)sizeValue.get<int64_t>();
    // Without the setting, the set is the 95 printable ASCII characters from space to tilde.
    std::string set;
    if (settings.contains("characters"))
    {
        if (!settings["characters"].is_string() || settings["characters"].get<std::string>().empty())
        {
            error = "'" + context.sourcePath + "': setting 'characters' must be a non-empty string";
            return false;
        }
        set = settings["characters"].get<std::string>();
    }
    else
        for (char c = ' '; c <= '~'; ++c)
            set.push_back(c);
    std::vector<UInt16> units;
    if (!ConvertUTF8ToUTF16(set, units))
    {
        error = "'" + context.sourcePath + "': setting 'characters' is not UTF-8";
        return false;
    }
    characters.assign(units.begin(), units.end());
    // unique removes only neighbouring duplicates, so the sort has to come first: "banana" becomes
    // a, b, n. The ascending order carries through to the glyph records and the definition text.
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    if (!settings.contains("texture") || !settings["texture"].is_string())
    {
        error = "'" + context.sourcePath + "': setting 'texture' must name the Texture2D that takes the atlas";
        return false;
    }
    texture = settings["texture"].get<std::string>();
    // Cleared first, so that a name left in the caller's string cannot pass for a setting.
    material.clear();
    if (settings.contains("material"))
    {
        if (!settings["material"].is_string())
        {
            error = "'" + context.sourcePath + "': setting 'material' must name the font's Material";
            return false;
        }
        material = settings["material"].get<std::string>();
    }
    definition.clear();
    if (settings.contains("definition"))
    {
        if (!settings["definition"].is_string())
        {
            error = "'" + context.sourcePath + "': setting 'definition' must name the TextAsset that takes the glyph table";
            return false;
        }
        definition = settings["definition"].get<std::string>();
    }
    return true;
}

// The texture is an engine object and must go through DestroyObject, not delete; as the deleter of
// the unique_ptr this also covers the early returns.
struct DestroyTexture
{
    void operator()(Texture2D* texture) const { DestroyObject(texture); }
};

// Bakes the font in memory, then describes it in up to four objects: the Font in fields, and the
// texture and the optional material and definition as companions. Objects refer to each other by
// the ids given in the settings, so each id must be the one its companion is added under.
bool ImportFont(const ImportContext& context, Json& fields, CompanionFields& companions, std::string& error)
{
    int size = 0;
    std::vector<unsigned int> characters;
    std::string textureID, materialID, definitionID;
    if (!ReadSettings(context, size, characters, textureID, materialID, definitionID, error))
        return false;
    std::string bytes;
    if (!ReadSourceFile(context.sourcePath, "the font file", bytes, error))
        return false;
    BakedFont baked;
    if (!BakeFont(context.sourcePath, bytes, size, characters, baked, error))
        return false;

    // The atlas, stored bottom row first.
    std::unique_ptr<Texture2D, DestroyTexture> atlas(CreateObjectFromCode<Texture2D>());
    // The size test guards the row copies below, which write as many bytes as the baked atlas has.
    if (!atlas->InitTexture(baked.atlasWidth, baked.atlasHeight, kTexFormatAlpha8, 0, 1) ||
        atlas->GetRawImageDataSize() < baked.atlas.size())
    {
        error = "'" + context.sourcePath + "': the atlas texture could not be made";
        return false;
    }
    // The baked atlas has its top row first, so the rows are copied in reverse: with a height of
    // 128, texture row 0 takes baked row 127.
    for (int row = 0; row < baked.atlasHeight; ++row)
        std::memcpy(atlas->GetRawImageData() + (size_t)row * (size_t)baked.atlasWidth,
                    baked.atlas.data() + (size_t)(baked.atlasHeight - 1 - row) * (size_t)baked.atlasWidth,
                    (size_t)baked.atlasWidth);
    const std::string stem = std::filesystem::path(context.sourcePath).stem().string();
    Json texture = Json::object();
    texture["m_Name"] = stem + " Texture";
    texture["m_Width"] = baked.atlasWidth;
    texture["m_Height"] = baked.atlasHeight;
    texture["m_CompleteImageSize"] = atlas->GetCompleteImageSize();
    texture["m_TextureFormat"] = (int)kTexFormatAlpha8;
    texture["m_MipMap"] = false;
    texture["m_ImageCount"] = 1;
    texture["m_TextureDimension"] = atlas->GetDimension();
    texture["image data"] =
        Json::object({{"base64", EncodeBase64(atlas->GetRawImageData(), atlas->GetRawImageDataSize())}});
    companions.emplace_back(textureID, texture);

    if (!materialID.empty())
    {
        Json mainTex = Json::object();
        mainTex["first"]["name"] = "_MainTex";
        // The same id the texture companion was added under, which ties the material to the atlas.
        mainTex["second"]["m_Texture"] = textureID;
        mainTex["second"]["m_Scale"] = Json::object({{"x", 1}, {"y", 1}});
        mainTex["second"]["m_Offset"] = Json::object({{"x", 0}, {"y", 0}});
        Json color = Json::object();
        color["first"]["name"] = "_Color";
        color["second"] = Json::object({{"r", 1}, {"g", 1}, {"b", 1}, {"a", 1}});
        Json properties = Json::object();
        properties["m_TexEnvs"] = Json::array({mainTex});
        properties["m_Floats"] = Json::array();
        properties["m_Colors"] = Json::array({color});
        Json material = Json::object();
        material["m_Name"] = stem + " Material";
        material["m_SavedProperties"] = properties;
        companions.emplace_back(materialID, material);
    }

    if (!definitionID.empty())
    {
        Json definition = Json::object();
        definition["m_Name"] = stem + " Definition";
        definition["m_Script"] = DefinitionText(stem, size, baked);
        companions.emplace_back(definitionID, definition);
    }

    const float w = (float)baked.atlasWidth, h = (float)baked.atlasHeight;
    Json rects = Json::array();
    for (const BakedGlyph& g : baked.glyphs)
    {
        Json record = Json::object();
        record["index"] = g.code;
        // Fractions of the atlas, with y measured from the bottom because the rows were flipped:
        // in a 128 high atlas, a glyph at y = 1 and 10 high starts at (128 - 11) / 128 =
        // 0.9140625.
        record["uv"] = RectJson((float)g.x / w, (h - (float)(g.y + g.height)) / h, (float)g.width / w, (float)g.height / h);
        // y is the glyph's top edge and the height is negative, so the rectangle extends downwards
        // from it.
        record["vert"] = RectJson(g.left, g.top, (float)g.width, -(float)g.height);
        record["width"] = g.advance;
        rects.push_back(record);
    }
    // Each entry is a map pair in stored form: the key is itself a pair of character codes, and
    // the value is the offset in pixels.
    Json kerning = Json::array();
    for (const BakedFont::Kerning& k : baked.kerning)
    {
        Json pair = Json::object();
        pair["first"]["first"] = k.first;
        pair["first"]["second"] = k.second;
        pair["second"] = k.offset;
        kerning.push_back(pair);
    }
    fields["m_Name"] = stem;
    fields["m_AsciiStartOffset"] = 0;
    fields["m_Kerning"] = 1;
    fields["m_LineSpacing"] = baked.lineSpacing;
    fields["m_ConvertCase"] = 0;
    // Without a material the reference is written as null, not as an empty id.
    fields["m_DefaultMaterial"] = materialID.empty() ? Json(nullptr) : Json(materialID);
    fields["m_CharacterRects"] = rects;
    fields["m_Texture"] = textureID;
    fields["m_KerningValues"] = kerning;
    fields["m_GridFont"] = false;
    fields["m_FontSize"] = size;
    fields["m_Ascent"] = baked.ascent;
    return true;
}
} // namespace

// Loads the face from memory, renders each character, packs the glyphs and copies their pixels
// into one atlas, top row first. Characters the face lacks are skipped, so the result can hold
// fewer glyphs than were asked for.
bool BakeFont(const std::string& path, const std::string& fontBytes, int pixelSize,
              const std::vector<unsigned int>& characters, BakedFont& out, std::string& error)
{
    // Starts from an empty result, since the glyphs and kerning pairs below are appended.
    out = BakedFont();
    // Declared before the face, so that the face is released first.
    FreeTypeLibrary library;
    if (FT_Init_FreeType(&library.library) != 0)
    {
        error = "'" + path + "': FreeType could not start";
        return false;
    }
    FreeTypeFace face;
    // FreeType reads from this buffer without copying it, so fontBytes must stay alive and
    // unchanged as long as the face is open.
    if (FT_New_Memory_Face(library.library, reinterpret_cast<const FT_Byte*>(fontBytes.data()), (FT_Long)fontBytes.size(),
                           0, &face.face) != 0)
    {
        error = "'" + path + "' is not a font file FreeType can read";
        return false;
    }
    // A width of 0 means the same as the height.
    if (FT_Set_Pixel_Sizes(face.face, 0, (FT_UInt)pixelSize) != 0)
    {
        error = "'" + path + "': the face has no size " + std::to_string(pixelSize);
        return false;
    }
    // FreeType gives these metrics in 1/64 pixel: 832 is 13 pixels.
    out.ascent = (float)face.face->size->metrics.ascender / 64.0F;
    out.lineSpacing = (float)face.face->size->metrics.height / 64.0F;

    // Both lists run parallel to out.glyphs: entry i of each belongs to the same glyph. A skipped
    // character must therefore add to none of them.
    std::vector<std::vector<unsigned char>> bitmaps;
    std::vector<FT_UInt> glyphIndices;
    for (unsigned int code : characters)
    {
        const FT_UInt index = FT_Get_Char_Index(face.face, code);
        if (index == 0)
            continue; // the face has no glyph for it: the font reports the character missing
        if (FT_Load_Glyph(face.face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        {
            error = "'" + path + "': FreeType could not render character " + std::to_string(code);
            return false;
        }
        // The face has a single glyph slot that the next load overwrites, so everything needed,
        // pixels included, is copied out in this round.
        const FT_GlyphSlot slot = face.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        BakedGlyph glyph;
        glyph.code = code;
        glyph.width = (int)bitmap.width;
        glyph.height = (int)bitmap.rows;
        glyph.left = (float)slot->bitmap_left;
        // bitmap_top counts up from the baseline; subtracting the ascent makes the top of the line
        // the origin. With an ascent of 13, a glyph reaching 9 above the baseline gets -4.
        glyph.top = (float)slot->bitmap_top - out.ascent;
        glyph.advance = (float)slot->advance.x / 64.0F;
        // A space has an empty bitmap: no rows are copied, but the glyph is kept for its advance.
        std::vector<unsigned char> pixels((size_t)glyph.width * (size_t)glyph.height);
        // Source rows are pitch bytes apart, which can differ from the width, so the rows are
        // copied one by one into a block without gaps.
        for (int row = 0; row < glyph.height; ++row)
            std::memcpy(pixels.data() + (size_t)row * (size_t)glyph.width,
                        bitmap.buffer + (ptrdiff_t)row * bitmap.pitch, (size_t)glyph.width);
        out.glyphs.push_back(glyph);
        bitmaps.push_back(std::move(pixels));
        glyphIndices.push_back(index);
    }
    // The line holds every glyph it bakes: the face's rounded height can be a pixel or two less
    // than its rounded ascent and its deepest glyph (13 pixels: 15 against 13 + 3), and text
    // measured by its lines would lose the bottom rows of its descenders wherever it is clipped.
    for (const BakedGlyph& g : out.glyphs)
        out.lineSpacing = std::max(out.lineSpacing, (float)g.height - g.top);
    // Sets each glyph's x and y and the atlas size, which the allocation and the copies below rely
    // on.
    if (!PackGlyphs(out.glyphs, out.atlasWidth, out.atlasHeight))
    {
        error = "'" + path + "': the glyphs at size " + std::to_string(pixelSize) + " do not fit a " +
                std::to_string(kMaxAtlasSide) + " x " + std::to_string(kMaxAtlasSide) + " atlas";
        return false;
    }
    // Filled with zeros, so the padding and unused space have no coverage.
    out.atlas.assign((size_t)out.atlasWidth * (size_t)out.atlasHeight, 0);
    for (size_t i = 0; i < out.glyphs.size(); ++i)
    {
        const BakedGlyph& g = out.glyphs[i];
        for (int row = 0; row < g.height; ++row)
            std::memcpy(out.atlas.data() + (size_t)(g.y + row) * (size_t)out.atlasWidth + (size_t)g.x,
                        bitmaps[i].data() + (size_t)row * (size_t)g.width, (size_t)g.width);
    }
    // Every ordered pair is asked for, since "AV" and "VA" can differ: 95 glyphs make 9025
    // lookups. Pairs with no offset, or whose lookup fails, are left out. Offsets are in 1/64
    // pixel too, so -64 becomes -1.
    if (FT_HAS_KERNING(face.face))
        for (size_t a = 0; a < out.glyphs.size(); ++a)
            for (size_t b = 0; b < out.glyphs.size(); ++b)
            {
                FT_Vector delta{0, 0};
                if (FT_Get_Kerning(face.face, glyphIndices[a], glyphIndices[b], FT_KERNING_DEFAULT, &delta) == 0 &&
                    delta.x != 0)
                    out.kerning.push_back({out.glyphs[a].code, out.glyphs[b].code, (float)delta.x / 64.0F});
            }
    return true;
}

void RegisterFontImporter()
{
    Importer font;
    font.name = "font";
    font.classNames = {"Font"};
    // Registered as a companion function, because ImportFont fills other objects besides the font;
    // the classes below are those of its texture, material and definition.
    font.companionFunction = &ImportFont;
    font.companionClassNames = {"Texture2D", "Material", "TextAsset"};
    font.settingKeys = {"size", "characters", "texture", "material", "definition"};
    RegisterImporter(font);
}
} // namespace DataBuilder
