// The "font" importer: a TrueType face baked at one size into a font, its Alpha8 atlas and its
// material, the same bytes on every build and FreeType's own advances; bad files and settings fail
// the build naming the file, and nothing is written.
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/TextAsset.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Tools/DataBuilder/Builder.h"
#include "Tools/DataBuilder/FontImporter.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace DataBuilder;
namespace fs = std::filesystem;

namespace
{
// Both the builds and FreeTypeAdvance read this same face, so an expected advance always comes
// from the file that was baked. Build also passes its parent folder as an import root, and the
// tests need the file installed at this path.
const char kFace[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives a test an empty folder of its own. Whatever an earlier run left there is deleted first, so
// an old fonts.assets can't pass for the result of this build. Two calls with the same name would
// wipe each other's files, so each use needs its own name.
fs::path Scratch(const std::string& name)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    // The environment variable wins over the path compiled in, but only when it is set and not
    // empty; an empty value would otherwise make the path relative to the working directory.
    fs::path dir = fs::path(binary != nullptr && *binary ? binary : TALMAR_TEST_BINARY_DIR) / "Testing" /
                   "FontImporter" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string rather than an error, so a caller that compares two files must first check that one isn't
// empty.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A description of one file holding the font, its atlas and its material; `import` holds the
// import's keys besides the importer.
fs::path Describe(const fs::path& folder, const std::string& import)
{
    const fs::path path = folder / "fonts.json";
    // The stream is a temporary that closes at the end of this statement, so the description is
    // fully on disk before its path is returned. The text in import lands right after a comma
    // inside the import object, so it must be at least one key and must not end in a comma. Atlas,
    // Material and Definition are declared without content and get it only when the import names
    // them.
    std::ofstream(path) << R"({"file": "fonts.assets", "objects": [
      {"id": "Shader", "class": "Shader", "fields": {"m_Script": "Shader \"T\" { SubShader { Pass { } } }"}},
      {"id": "Sans", "class": "Font", "import": {"importer": "font", )"
                        << import << R"(}, "fields": {"m_Name": "Sans.ttf"}},
      {"id": "Atlas", "class": "Texture2D"},
      {"id": "Material", "class": "Material", "fields": {"m_Shader": "Shader"}},
      {"id": "Definition", "class": "TextAsset"}]})";
    return path;
}

// Writes the description and builds it into the folder's "out", where the tests look for
// fonts.assets. The result is the builder's own; on failure the message is in error.
bool Build(const fs::path& folder, const std::string& import, BuildError& error)
{
    // The system font lies outside the test's folder: its folder is given as the sample's build gives it.
    BuildOptions options;
    options.importRoots.push_back(fs::path(kFace).parent_path().string());
    return BuildDescriptionFiles({Describe(folder, import).string()}, (folder / "out").string(), error, options);
}

// Asks FreeType directly for a glyph's advance in pixels, as a reference that doesn't pass through
// the importer. The checks are EXPECT because the ASSERT macros return without a value and can't
// be used in a function that returns a float.
float FreeTypeAdvance(unsigned int code, int size)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, kFace, 0, &face), 0);
    // A width of 0 means the same as the height, so the glyphs are not stretched.
    FT_Set_Pixel_Sizes(face, 0, (FT_UInt)size);
    FT_Load_Char(face, code, FT_LOAD_DEFAULT);
    // FreeType gives the advance in 64ths of a pixel: 896 would be 14 pixels. The glyph slot
    // belongs to the face, so the value is copied out before the face is released.
    const float advance = (float)face->glyph->advance.x / 64.0F;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return advance;
}

TEST(FontImporter, BakesTheSameBytesWithFreeTypesAdvances)
{
    const std::string import = R"("path": ")" + std::string(kFace) +
                               R"(", "size": 20, "texture": "Atlas", "material": "Material")";
    // Two folders keep both outputs for the comparison, and would also show a difference if the
    // output path found its way into the file.
    const fs::path first = Scratch("first"), second = Scratch("second");
    BuildError error;
    ASSERT_TRUE(Build(first, import, error)) << error.ToString();
    ASSERT_TRUE(Build(second, import, error)) << error.ToString();
    const std::string bytes = ReadBytes(first / "out" / "fonts.assets");
    // Without this, two unreadable files would compare as equal.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, ReadBytes(second / "out" / "fonts.assets"));

    InitializeBuilderEngine();
    PathNamePersistentManager manager(0, 2);
    // The manager loads the file by its short name; the remap points that name at the built file
    // on disk.
    manager.SetPathRemap("fonts.assets", (first / "out" / "fonts.assets").string());
    std::vector<SInt32> ids;
    ASSERT_TRUE(manager.LoadFileCompletely("fonts.assets", &ids));
    Font* font = nullptr;
    for (SInt32 id : ids)
        if (Font* f = dynamic_pptr_cast<Font>(Object::IDToPointer(id)))
            font = f;
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "Sans.ttf");
    EXPECT_FALSE(font->IsGridFont());
    EXPECT_EQ(font->GetFontSize(), 20);
    EXPECT_FLOAT_EQ(font->GetAdvance('A', 0, 0), FreeTypeAdvance('A', 20));
    EXPECT_FLOAT_EQ(font->GetAdvance('W', 0, 0), FreeTypeAdvance('W', 20));
    EXPECT_GT(font->GetLineSpacing(), 20.0F);
    // The import names no characters, so this checks the default set: the last printable ASCII
    // character is in it, a Chinese ideograph is not.
    EXPECT_TRUE(font->HasGlyph('~', 0, 0));
    EXPECT_FALSE(font->HasGlyph(0x4E00, 0, 0)) << "outside the character set";
    EXPECT_FALSE(font->IsKerningListEmpty()) << "the face's kerning pairs within the set";
    // A glyph hangs below the top of the line, its uv inside the atlas.
    Rectf vert, uv;
    bool flipped = true;
    font->GetGlyphRects('g', 0, 0, vert, uv, flipped);
    // The top of the line is at 0 and y grows upwards, so a glyph below it has a negative y, and
    // its rectangle extends downwards with a negative height.
    EXPECT_LT(vert.y, 0.0F);
    EXPECT_LT(vert.height, 0.0F);
    EXPECT_GE(uv.x, 0.0F);
    EXPECT_LE(uv.x + uv.width, 1.0F);
    EXPECT_GE(uv.y, 0.0F);
    EXPECT_LE(uv.y + uv.height, 1.0F);

    Texture2D* atlas = dynamic_pptr_cast<Texture2D>(font->GetTexture().Deref());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatAlpha8);
    // Alpha8 has one byte per pixel, so this counts the pixels with any coverage. A blank atlas of
    // the right format would pass the checks above but not this one.
    int covered = 0;
    for (size_t i = 0; i < atlas->GetRawImageDataSize(); ++i)
        covered += atlas->GetRawImageData()[i] != 0;
    EXPECT_GT(covered, 100);
    Talmar::Material* material = font->GetMaterial().Deref();
    ASSERT_NE(material, nullptr);
    // Compares pointers: the material must refer to the very atlas the font uses, not to an equal
    // copy.
    EXPECT_EQ(material->GetTexture(FastPropertyName("_MainTex")), atlas);

    std::vector<Object*> all;
    // Each object is looked up by its ID again, so one that is already gone when its turn comes is
    // skipped. The font, atlas and material pointers must not be used after this loop.
    for (SInt32 id : ids)
        if (Object* o = Object::IDToPointer(id))
            DestroyObject(o);
}

// A line holds every glyph baked into it, top to bottom: where the face's rounded height (13, 15,
// 19 and 37 pixels at these sizes) is shorter than its rounded ascent and deepest glyph, the line
// is that much taller; where they fit (16 pixels: 15 + 4 in 19), the face's own height stays.
TEST(FontImporter, TheLineHoldsEveryGlyphItBakes)
{
    const std::string bytes = ReadBytes(kFace);
    std::vector<unsigned int> printable;
    for (unsigned int c = ' '; c <= '~'; ++c)
        printable.push_back(c);
    struct Case
    {
        int size;
        // Whole pixels, so the exact comparison below is sound. At size 11 the expected 14 is one
        // more than the face's 13; at size 16 it is the face's own 19.
        float lineSpacing;
    };
    for (const Case& c : {Case{11, 14}, Case{13, 16}, Case{16, 19}, Case{32, 38}})
    {
        BakedFont baked;
        std::string error;
        ASSERT_TRUE(BakeFont(kFace, bytes, c.size, printable, baked, error)) << error;
        EXPECT_EQ(baked.lineSpacing, c.lineSpacing) << "size " << c.size;
        for (const BakedGlyph& g : baked.glyphs)
        {
            EXPECT_LE(g.top, 0.0F) << "size " << c.size << ": '" << (char)g.code << "' rises above the line";
            // The top is zero or negative, so subtracting it adds the gap above the glyph to its
            // height: a top of -3 and a height of 10 reach 13 pixels down, which fits a line of
            // 14.
            EXPECT_LE((float)g.height - g.top, baked.lineSpacing)
                << "size " << c.size << ": '" << (char)g.code << "' reaches below the line";
        }
    }
}

// "definition" fills a text asset with the glyph table in the sprite kit's definition layout: the
// face and size, the line metrics and the atlas size, one char line per glyph with FreeType's
// rounded advance, and the kerning pairs of the set.
TEST(FontImporter, WritesTheGlyphTableAsASpriteKitDefinition)
{
    // The characters are given out of code order and include a space, which must get a char line
    // too. No material is named, so this also covers an import without one.
    const std::string import = R"("path": ")" + std::string(kFace) +
                               R"(", "size": 20, "texture": "Atlas", "characters": "AV g", "definition": "Definition")";
    const fs::path folder = Scratch("definition");
    BuildError error;
    ASSERT_TRUE(Build(folder, import, error)) << error.ToString();

    InitializeBuilderEngine();
    PathNamePersistentManager manager(0, 2);
    manager.SetPathRemap("fonts.assets", (folder / "out" / "fonts.assets").string());
    std::vector<SInt32> ids;
    ASSERT_TRUE(manager.LoadFileCompletely("fonts.assets", &ids));
    TextAsset* definition = nullptr;
    Texture2D* atlas = nullptr;
    for (SInt32 id : ids)
    {
        Object* o = Object::IDToPointer(id);
        // A Shader also casts to TextAsset, and the description holds one, so it has to be ruled
        // out or it could be taken for the definition.
        if (TextAsset* t = dynamic_pptr_cast<TextAsset>(o); t != nullptr && !t->IsDerivedFrom(CLASS_Shader))
            definition = t;
        if (Texture2D* t = dynamic_pptr_cast<Texture2D>(o))
            atlas = t;
    }
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(atlas, nullptr);
    // The description gives this object no name, so the importer sets it, using the face's name
    // and not the font object's "Sans.ttf".
    EXPECT_STREQ(definition->GetName(), "DejaVuSans Definition");
    std::vector<std::string> lines;
    std::istringstream text(definition->GetScript());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // Three header lines, four char lines and the kerning count make eight, so the indexes up to 7
    // used below are valid.
    ASSERT_GE(lines.size(), 8u) << definition->GetScript();
    EXPECT_EQ(lines[0], "info face=\"DejaVuSans\" size=20");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // line begins with this text.
    EXPECT_EQ(lines[1].rfind("common lineHeight=", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" scaleW=" + std::to_string(atlas->GetDataWidth()) + " scaleH=" +
                            std::to_string(atlas->GetDataHeight()) + " pages=1"),
              std::string::npos)
        << lines[1];
    EXPECT_EQ(lines[2], "chars count=4");
    const std::string advanceA = " xadvance=" + std::to_string(std::lround(FreeTypeAdvance('A', 20)));
    // The char lines start at index 3 and run space (32), A (65), V (86), g (103), whatever the
    // order in the setting.
    EXPECT_EQ(lines[4].rfind("char id=65 x=", 0), 0u) << "glyphs in code order: space first";
    EXPECT_NE(lines[4].find(advanceA), std::string::npos) << lines[4];
    EXPECT_NE(lines[4].find(" yoffset="), std::string::npos) << lines[4];
    EXPECT_EQ(lines[7].rfind("kernings count=", 0), 0u) << lines[7];
    // The prefix "kernings count=" is 15 characters long, so the number starts there.
    EXPECT_GT(std::atoi(lines[7].c_str() + 15), 0) << "A V is kerned";
    // The text stops after the minus sign: the pair must be drawn closer together, by whatever
    // amount the face gives.
    EXPECT_NE(definition->GetScript().find("kerning first=65 second=86 amount=-"), std::string::npos)
        << definition->GetScript();

    for (SInt32 id : ids)
        if (Object* o = Object::IDToPointer(id))
            DestroyObject(o);
}

TEST(FontImporter, BadFilesAndSettingsFailNamingTheFile)
{
    const fs::path folder = Scratch("bad");
    std::ofstream(folder / "junk.ttf") << "not a font";
    const std::string junk = (folder / "junk.ttf").string();
    const std::string face = kFace;
    // Latin, Greek and Cyrillic capitals and small letters: far beyond one 4096 x 4096 atlas at 256 pixels.
    std::string manyLetters;
    // These are 1088 codes, while a 4096 x 4096 atlas has room for only 16 x 16 = 256 full squares
    // of 256 pixels.
    for (unsigned int code = 0xC0; code < 0x500; ++code)
    {
        // A backslash, the u, four hex digits and the terminator take 7 bytes. The escape is left
        // for the JSON reader to decode, which keeps the description plain ASCII.
        char escape[8];
        std::snprintf(escape, sizeof(escape), "\\u%04x", code);
        manyLetters += escape;
    }
    const struct
    {
        std::string import;
        // A fragment the error must contain, not the whole message. The sizes 0 and 257 are
        // refused by the setting's check, while 256 in the last case gets past it and fails on the
        // atlas instead.
        std::string expected;
    } cases[] = {
        {R"("path": ")" + junk + R"(", "size": 16, "texture": "Atlas")", junk + "' is not a font file"},
        {R"("path": ")" + (folder / "missing.ttf").string() + R"(", "size": 16, "texture": "Atlas")", "missing.ttf"},
        {R"("path": ")" + face + R"(", "size": 0, "texture": "Atlas")", "setting 'size' must be"},
        {R"("path": ")" + face + R"(", "size": 257, "texture": "Atlas")", "setting 'size' must be"},
        {R"("path": ")" + face + R"(", "size": 16)", "setting 'texture'"},
        {R"("path": ")" + face + R"(", "size": 16, "texture": "Nowhere")", "'Nowhere', which is not an object"},
        {R"("path": ")" + face + R"(", "size": 16, "texture": "Shader")", "a Shader, which the importer"},
        {R"("path": ")" + face + R"(", "size": 16, "texture": "Atlas", "definition": 5)", "setting 'definition' must name"},
        {R"("path": ")" + face + R"(", "size": 16, "texture": "Atlas", "definition": "Atlas")", "which another import fills already"},
        {R"("path": ")" + face + R"(", "size": 256, "texture": "Atlas", "characters": ")" + manyLetters + "\"",
         "do not fit a 4096 x 4096 atlas"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.import);
        // Cleared before each case, so a file found afterwards can only come from the build that
        // was meant to fail.
        fs::remove_all(folder / "out");
        BuildError error;
        EXPECT_FALSE(Build(folder, c.import, error));
        EXPECT_NE(error.ToString().find(c.expected), std::string::npos) << error.ToString();
        EXPECT_FALSE(fs::exists(folder / "out" / "fonts.assets")) << "nothing is written";
    }
}
} // namespace
