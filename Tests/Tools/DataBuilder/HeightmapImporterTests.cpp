// The "heightmap" importer: .r16 and 16-bit grey PNG files of 16 x 2^L + 1 samples a side become a
// terrain data's stored heightmap through the engine's own operations; any other file fails,
// naming it. The "detail" importer: the same heightmap with 8-bit grey pictures, one per detail
// prototype, stored as the detail database's patches.
#include "Runtime/Terrain/TerrainData.h"
#include "Tests/Support/ImageFileWriters.h"
#include "Tools/DataBuilder/Builder.h"
#include "Tools/DataBuilder/DetailImporter.h"
#include "Tools/DataBuilder/HeightmapImporter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace DataBuilder;
namespace fs = std::filesystem;

namespace
{
// One folder per process: ctest runs the cases side by side, each in its own process, and they
// write pictures of the same names.
fs::path Scratch()
{
    // The environment variable wins when it is set and not empty; otherwise the folder fixed at
    // compile time is used.
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    fs::path dir = fs::path(binary != nullptr && *binary ? binary : TALMAR_TEST_BINARY_DIR) / "Testing" /
                   ("HeightmapImporter-" + std::to_string(getpid()));
    // Calls after the first find the folder already there, which create_directories does not treat
    // as an error, so the helpers below may call Scratch as often as they need.
    fs::create_directories(dir);
    return dir;
}

// The temporary stream closes at the end of its statement, so the file is complete before its path
// is returned and an importer may open it at once. An older file of the same name is replaced.
fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const fs::path path = Scratch() / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    return path;
}

// n x n samples of value(x, y), row y after row y - 1, little-endian.
template <class F> std::vector<uint8_t> Raw16(int n, F value)
{
    std::vector<uint8_t> bytes;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            // Low byte first: Ramp(32, 32) = 64224 = 0xFAE0 goes out as E0, FA.
            const uint16_t v = value(x, y);
            bytes.push_back((uint8_t)(v & 0xFF));
            bytes.push_back((uint8_t)(v >> 8));
        }
    return bytes;
}

// A picture of the same samples as Raw16 makes. PNG stores 16-bit samples with the high byte
// first, so 64224 = 0xFAE0 goes out here as FA, E0; with the order of Raw16 the two files would
// hold different heights.
template <class F> std::vector<uint8_t> Grey16Png(int width, int height, F value)
{
    PngDescription d;
    d.width = width;
    d.height = height;
    d.colorType = PNG_COLOR_TYPE_GRAY;
    d.bitDepth = 16;
    for (int y = 0; y < height; ++y)
    {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x)
        {
            const uint16_t v = value(x, y);
            row.push_back((uint8_t)(v >> 8));
            row.push_back((uint8_t)(v & 0xFF));
        }
        d.rows.push_back(row);
    }
    return MakePng(d);
}

ImportContext Context(const fs::path& path, const Json& settings)
{
    // Each test reaches the engine through this call, so it has to stay ahead of the import and of
    // the NewObject in the first test.
    InitializeBuilderEngine();
    ImportContext context;
    context.sourcePath = path.string();
    context.className = "TerrainData";
    context.objectID = "Hills";
    context.settings = settings;
    return context;
}

// With 33 samples a side there are 32 steps, so x = 64 gives a spacing of 2 and z = 32 a spacing
// of 1. The two differ so that swapped axes show.
const Json kSize = Json::parse(R"({"size": {"x": 64, "y": 10, "z": 32}})");

// One step in x weighs far more than one in y, so a transposed map cannot pass. Up to 33 samples a
// side the values fit 16 bits (at most 64224); the wider pictures below wrap round, which does not
// matter because they are refused for their size.
uint16_t Ramp(int x, int y)
{
    return (uint16_t)(x * 2000 + y * 7);
}
} // namespace

TEST(HeightmapImporter, RawAndPngFilesBecomeTheEnginesHeightmap)
{
    for (const fs::path& path : {Write("hills.r16", Raw16(33, Ramp)), Write("hills.png", Grey16Png(33, 33, Ramp))})
    {
        SCOPED_TRACE(path.string());
        Json fields;
        std::string error;
        ASSERT_TRUE(ImportHeightmap(Context(path, kSize), fields, error)) << error;
        // The name comes from the file's stem, not from the object id, which Context spells
        // "Hills".
        EXPECT_EQ("hills", fields["m_Name"]);
        const Json& map = fields["m_Heightmap"];
        EXPECT_EQ(33, map["m_Width"]);
        EXPECT_EQ(33, map["m_Height"]);
        // 33 = 16 x 2^1 + 1, hence one level.
        EXPECT_EQ(1, map["m_Levels"]);
        // The scale is the size per step across the ground, 64 / 32 = 2 and 32 / 32 = 1, but the
        // whole height of 10 in y.
        EXPECT_FLOAT_EQ(2.0F, map["m_Scale"]["x"].get<float>());
        EXPECT_FLOAT_EQ(10.0F, map["m_Scale"]["y"].get<float>());
        EXPECT_FLOAT_EQ(1.0F, map["m_Scale"]["z"].get<float>());
        ASSERT_EQ(33u * 33u, map["m_Heights"].size());
        // Sample (x, y) at y + x * 33, the file's value / 65535 in 0 ... 32766.
        for (int x : {0, 5, 16, 32})
            for (int y : {0, 9, 32})
                EXPECT_EQ((int)std::floor(Ramp(x, y) / 65535.0F * 32766.0F + 0.5F), map["m_Heights"][(size_t)(y + x * 33)])
                    << x << " " << y;
        // The errors and ranges are the engine's, over the same samples.
        TerrainData* data = NewObject<TerrainData>();
        Heightmap& engine = data->GetHeightmap();
        // The resolution comes first, so that the 33 x 33 block set below covers the whole map.
        engine.SetResolution(33);
        // SetHeights takes its samples row by row, x running fastest: sample (x, y) stands at x +
        // y * 33 here, but at y + x * 33 in the stored m_Heights.
        std::vector<float> heights;
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 33; ++x)
                heights.push_back(Ramp(x, y) / 65535.0F);
        engine.SetHeights(0, 0, 33, 33, heights.data(), false);
        // The same size as kSize, so that both sides are worked out from equal input.
        engine.SetSize(Vector3f(64, 10, 32));
        EXPECT_EQ(Json(engine.GetPrecomputedErrors()), map["m_PrecomputedError"]);
        EXPECT_EQ(Json(engine.GetMinMaxPatchHeights()), map["m_MinMaxPatchHeights"]);
        // Two arrays of zeros would also be equal, so one entry is held against a fixed bound. The
        // ramp's highest sample is 64224 / 65535, about 0.98.
        EXPECT_GT(map["m_MinMaxPatchHeights"][9].get<float>(), 0.5F);
        // Between NewObject and here stand only EXPECT checks, which do not leave the test, so the
        // object is destroyed even when a comparison fails.
        DestroyObject(data);
    }
}

TEST(HeightmapImporter, OtherFilesAndSettingsFailNamingTheFile)
{
    // The 17 x 17 case marks the lower bound: 17 = 16 x 2^0 + 1 fits the formula with L = 0 and is
    // still refused, so L starts at 1. The odd case has 2179 bytes, one more than 33 x 33 samples
    // take.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        // JSON text of the settings; null stands for kSize, so the case fails for its file alone.
        const char* settings;
        const char* message;
    } cases[] = {
        {"wide.r16", Raw16(40, Ramp), nullptr, "has 40 x 40 samples; a heightmap has n x n, n = 16 x 2^L + 1"},
        {"tiny.r16", Raw16(17, Ramp), nullptr, "has 17 x 17 samples"},
        {"odd.r16", std::vector<uint8_t>(33 * 33 * 2 + 1, 0), nullptr, "a raw heightmap is n x n little-endian 16-bit"},
        {"empty.r16", {}, nullptr, "has 0 x 0 samples"},
        {"eight.png", MakeRgbaPng(33, 33, [](int, int) { return 0xFFFFFFFFu; }), nullptr, "but not a 16-bit grey one"},
        {"flat.png", Grey16Png(65, 33, Ramp), nullptr, "is a 65 x 33 picture; a heightmap is square"},
        {"cut.png", std::vector<uint8_t>(), nullptr, "is a damaged PNG file"},
        {"nosize.r16", Raw16(33, Ramp), "{}", "needs a setting 'size'"},
        {"badsize.r16", Raw16(33, Ramp), R"({"size": {"x": 64, "y": -1, "z": 32}})", "setting 'size' must be {x, y, z}"},
    };
    // Half of a good PNG keeps its signature and breaks off later, so it is reported as damaged.
    // The index 6 is the place of "cut.png" in the table and must move with it when cases are
    // added above.
    std::vector<uint8_t> png = Grey16Png(33, 33, Ramp);
    cases[6].bytes.assign(png.begin(), png.begin() + (long)png.size() / 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path path = Write(c.name, c.bytes);
        // Starts as an empty object so that the check at the end shows that a failed import left
        // no field behind.
        Json fields = Json::object();
        std::string error;
        EXPECT_FALSE(ImportHeightmap(Context(path, c.settings != nullptr ? Json::parse(c.settings) : kSize), fields, error));
        EXPECT_NE(std::string::npos, error.find(c.message)) << error;
        EXPECT_NE(std::string::npos, error.find(path.string())) << error;
        EXPECT_TRUE(fields.empty());
    }
}

// ---- The "detail" importer.

namespace
{
// One byte per sample; a value above 255 would lose its high bits in the cast.
template <class F> std::vector<uint8_t> Grey8Png(int width, int height, F value)
{
    PngDescription d;
    d.width = width;
    d.height = height;
    d.colorType = PNG_COLOR_TYPE_GRAY;
    d.bitDepth = 8;
    for (int y = 0; y < height; ++y)
    {
        std::vector<uint8_t> row;
        for (int x = 0; x < width; ++x)
            row.push_back((uint8_t)value(x, y));
        d.rows.push_back(row);
    }
    return MakePng(d);
}

// The description's folder is the scratch folder: settings name the pictures relative to it.
ImportContext DetailContext(const Json& settings)
{
    // The heightmap is valid and written anew for each context, so a failure in the tests below
    // comes from the pictures or the settings.
    ImportContext context = Context(Write("detailhills.r16", Raw16(33, Ramp)), settings);
    // The path from Scratch ends without a slash, so one is added to make it a folder prefix.
    context.descriptionFolder = Scratch().string() + "/";
    return context;
}
} // namespace

TEST(DetailImporter, EachPictureBecomesItsPrototypesCountsInThePatches)
{
    // 16 x 16 cells in patches of 8: grass (layer 0) in the lower left patch only, stones (layer 1)
    // everywhere but there; a value above 255 cannot occur, 255 is kept.
    Write("grass.png", Grey8Png(16, 16, [](int x, int y) { return x < 8 && y < 8 ? x + 10 * y : 0; }));
    // The column x = 15 holds 255, the largest 8-bit count. It lies in the two right-hand patches,
    // as their local column 15 - 8 = 7.
    Write("stones.png", Grey8Png(16, 16, [](int x, int y) { return x < 8 && y < 8 ? 0 : (x == 15 ? 255 : 3); }));
    Json settings = kSize;
    // One picture is named relative to the description's folder and one by its full path; both
    // forms must be found.
    settings["details"] = {"grass.png", Scratch().string() + "/stones.png"};
    Json fields;
    std::string error;
    ASSERT_TRUE(ImportDetail(DetailContext(settings), fields, error)) << error;
    EXPECT_EQ("detailhills", fields["m_Name"]);
    EXPECT_EQ(33, fields["m_Heightmap"]["m_Width"]);
    const Json& details = fields["m_DetailDatabase"];
    // 16 cells / 8 per patch = 2 patches a side, 4 in all.
    EXPECT_EQ(2, details["m_PatchCount"]);
    EXPECT_EQ(8, details["m_PatchSamples"]);
    ASSERT_EQ(4u, details["m_Patches"].size());
    // Patch (px, pz) at px + pz * 2; slot k holds cell (sx, sy) at k * 64 + sy * 8 + sx.
    const Json& first = details["m_Patches"][0];
    // The stones are 0 throughout this patch, and a layer without objects gets no slot: one index
    // and 64 counts, not two and 128.
    EXPECT_EQ(Json::array({0}), first["layerIndices"]);
    ASSERT_EQ(64u, first["numberOfObjects"].size());
    // Cell (7, 5) of the grass picture: 7 + 10 * 5 = 57, at slot 0 and index 5 * 8 + 7 = 47.
    // Swapped axes would give 5 + 70 = 75.
    EXPECT_EQ(7 + 10 * 5, first["numberOfObjects"][5 * 8 + 7]);
    for (int p = 1; p < 4; ++p)
    {
        SCOPED_TRACE(p);
        const Json& patch = details["m_Patches"][(size_t)p];
        EXPECT_EQ(Json::array({1}), patch["layerIndices"]);
        ASSERT_EQ(64u, patch["numberOfObjects"].size());
        // Local cell (7, 2). In patches 1 and 3 that is column 15 of the picture, so 255; in patch
        // 2 it is column 7, so 3. The cell to its left is 3 in each of them.
        EXPECT_EQ(p == 1 || p == 3 ? 255 : 3, patch["numberOfObjects"][2 * 8 + 7]);
        EXPECT_EQ(3, patch["numberOfObjects"][2 * 8 + 6]);
    }

    // A larger patch: one patch over all 16 x 16 cells.
    settings["resolutionPerPatch"] = 16;
    // Cleared so that nothing from the first import can satisfy the checks on the second.
    fields = Json::object();
    ASSERT_TRUE(ImportDetail(DetailContext(settings), fields, error)) << error;
    EXPECT_EQ(1, fields["m_DetailDatabase"]["m_PatchCount"]);
    EXPECT_EQ(16, fields["m_DetailDatabase"]["m_PatchSamples"]);
    // The single patch now covers grass and stones, so both layers have a slot, in the order of
    // the 'details' list.
    EXPECT_EQ(Json::array({0, 1}), fields["m_DetailDatabase"]["m_Patches"][0]["layerIndices"]);
}

TEST(DetailImporter, PicturesAndSettingsThatDoNotFitFailNamingTheFile)
{
    // Each picture breaks one rule at most. 24 is a multiple of 8, so d24 fails merely for
    // differing from the first picture; 12 is square but no multiple of 8; d16 is right and fails
    // only through other settings.
    Write("d16.png", Grey8Png(16, 16, [](int, int) { return 1; }));
    Write("d24.png", Grey8Png(24, 24, [](int, int) { return 1; }));
    Write("d12.png", Grey8Png(12, 12, [](int, int) { return 1; }));
    Write("dwide.png", Grey8Png(16, 8, [](int, int) { return 1; }));
    Write("ddeep.png", Grey16Png(16, 16, Ramp));
    const struct
    {
        const char* settings;
        const char* file; // named in the message; null: the heightmap
        const char* message;
    } cases[] = {
        {R"({"details": ["d16.png", "d24.png"]})", "d24.png", "is 24 pixels a side; the import's first picture is 16"},
        {R"({"details": ["d12.png"]})", "d12.png", "a multiple of resolutionPerPatch (8)"},
        {R"({"details": ["dwide.png"]})", "dwide.png", "is a 16 x 8 picture; a detail picture is square"},
        {R"({"details": ["ddeep.png"]})", "ddeep.png", "but not an 8-bit grey one"},
        {R"({"details": ["dmissing.png"]})", "dmissing.png", ""},
        {R"({"details": []})", nullptr, "needs a setting 'details'"},
        {R"({"details": [7]})", nullptr, "setting 'details' holds 7, not a file name"},
        {R"({"details": ["d16.png"], "resolutionPerPatch": 4})", nullptr, "'resolutionPerPatch' must be an integer 8 ... 1000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        Json settings = Json::parse(c.settings);
        // The size is added to each case, so that its absence is not what gets reported.
        settings["size"] = kSize["size"];
        Json fields = Json::object();
        std::string error;
        EXPECT_FALSE(ImportDetail(DetailContext(settings), fields, error));
        EXPECT_NE(std::string::npos, error.find(c.message)) << error;
        // A wrong picture is named by its own path; a wrong setting, which belongs to no one
        // picture, is reported against the heightmap.
        const std::string named = c.file != nullptr ? (Scratch() / c.file).string() : (Scratch() / "detailhills.r16").string();
        EXPECT_NE(std::string::npos, error.find(named)) << error;
    }
}
