// The "detail" importer: the heightmap, then the detail pictures written layer by layer into the
// engine's own detail database, whose patches are stored.
#include "Tools/DataBuilder/DetailImporter.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Tools/DataBuilder/HeightmapImporter.h"
#include "Tools/DataBuilder/SourceFile.h"

namespace DataBuilder
{
namespace
{
// The largest picture side read: 4096 cells, at most 512 patches a side.
const int kMaxDetailSide = 4096;

// One picture's counts; every picture of the import has the first one's side.
bool ReadDetailPicture(const std::string& path, int perPatch, int& side, std::vector<int>& counts, std::string& error)
{
    std::string bytes;
    if (!ReadSourceFile(path, "the detail picture", bytes, error))
        return false;
    // side is both input and output: 0 means no picture has been read yet, so the comparison below
    // is skipped; afterwards it holds the first picture's width, which later pictures must match.
    const int expected = side;
    const GreyPngSizeCheck check = [&](int w, int h, std::string& why) {
        // With 8 cells a patch, a 64 x 64 picture passes, while 60 x 60 is refused because 60 % 8
        // leaves 4.
        if (w != h || w < 1 || w > kMaxDetailSide || w % perPatch != 0)
        {
            why = "is a " + std::to_string(w) + " x " + std::to_string(h) +
                  " picture; a detail picture is square, a multiple of resolutionPerPatch (" + std::to_string(perPatch) +
                  ") a side, at most " + std::to_string(kMaxDetailSide);
            return false;
        }
        if (expected != 0 && w != expected)
        {
            why = "is " + std::to_string(w) + " pixels a side; the import's first picture is " +
                  std::to_string(expected);
            return false;
        }
        return true;
    };
    std::vector<uint16_t> samples;
    int width = 0, height = 0;
    std::string reason;
    if (!DecodeGreyPng(bytes, 8, check, samples, width, height, reason))
    {
        // The reason continues the sentence begun by the path, which is why the texts set in the
        // check start with "is".
        error = "'" + path + "' " + reason;
        return false;
    }
    side = width;
    counts.assign(samples.begin(), samples.end());
    return true;
}

Json Vector3Json(const Vector3f& v)
{
    return Json::object({{"x", v.x}, {"y", v.y}, {"z", v.z}});
}
} // namespace

// Checks the settings, lets the heightmap importer fill the fields, then reads the pictures and
// runs them through a temporary TerrainData whose patches are copied out as JSON. The fields are
// written before the pictures are read, so a bad picture returns false with the heightmap part
// already in them.
bool ImportDetail(const ImportContext& context, Json& fields, std::string& error)
{
    const Json& settings = context.settings;
    int perPatch = 8;
    if (settings.contains("resolutionPerPatch"))
    {
        const Json& value = settings["resolutionPerPatch"];
        // The range is tested on the 64-bit value, so a huge number cannot wrap into the allowed
        // range when it is narrowed to int below.
        if (!value.is_number_integer() || value.get<int64_t>() < DetailDatabase::kMinPatchSamples ||
            value.get<int64_t>() > DetailDatabase::kMaxPatchSamples)
        {
            error = "'" + context.sourcePath + "': setting 'resolutionPerPatch' must be an integer 8 ... 1000, not " +
                    value.dump();
            return false;
        }
        perPatch = value.get<int>();
    }
    // The tests depend on their order: the settings are const, so the key must be known to exist
    // before it is indexed, and be an array before its size means a number of pictures.
    if (!settings.contains("details") || !settings["details"].is_array() || settings["details"].empty() ||
        settings["details"].size() > 255)
    {
        error = "'" + context.sourcePath +
                "': the detail importer needs a setting 'details': the detail pictures, one per prototype (1 ... 255)";
        return false;
    }
    std::vector<std::string> paths;
    for (const Json& path : settings["details"])
    {
        if (!path.is_string() || path.get<std::string>().empty())
        {
            error = "'" + context.sourcePath + "': setting 'details' holds " + path.dump() + ", not a file name";
            return false;
        }
        std::string resolved;
        if (!ResolveSettingFile(context, path.get<std::string>(), resolved, error))
            return false;
        paths.push_back(resolved);
    }
    // The heightmap importer gets a copy of the context with "size" as its only possible setting,
    // so "details" and "resolutionPerPatch" do not reach it. An absent "size" stays absent and is
    // left for that importer to handle.
    ImportContext heightmap = context;
    heightmap.settings = Json::object();
    if (settings.contains("size"))
        heightmap.settings["size"] = settings["size"];
    if (!ImportHeightmap(heightmap, fields, error))
        return false;

    int side = 0;
    std::vector<std::vector<int>> layers(paths.size());
    for (size_t k = 0; k < paths.size(); ++k)
        if (!ReadDetailPicture(paths[k], perPatch, side, layers[k], error))
            return false;

    // The engine's own detail database makes the patches: prototypes stand in for the described ones,
    // which the description's fields give.
    TerrainData* data = NewObject<TerrainData>();
    if (data == nullptr)
    {
        error = "'" + context.sourcePath + "': the engine's TerrainData class is not available";
        return false;
    }
    DetailDatabase& details = data->GetDetailDatabase();
    // Picture k supplies the counts of prototype k, so there must be as many prototypes as
    // pictures.
    details.GetDetailPrototypes().resize(paths.size());
    details.SetDetailResolution(side, perPatch);
    // Each layer is set in one call that covers the whole square from cell (0, 0).
    for (size_t k = 0; k < layers.size(); ++k)
        details.SetLayer(0, 0, side, side, (int)k, layers[k].data());
    Json patches = Json::array();
    for (const DetailPatch& patch : details.GetPatches())
    {
        Json stored = Json::object();
        stored["bounds"] = Json::object(
            {{"m_Center", Vector3Json(patch.bounds.GetCenter())}, {"m_Extent", Vector3Json(patch.bounds.GetExtent())}});
        stored["layerIndices"] = patch.layerIndices;
        stored["numberOfObjects"] = patch.numberOfObjects;
        patches.push_back(std::move(stored));
    }
    // Indexing creates the entry when the fields lack it; only the three patch keys are set, and
    // other keys already there stay.
    Json& database = fields["m_DetailDatabase"];
    database["m_Patches"] = std::move(patches);
    database["m_PatchCount"] = details.GetPatchCount();
    database["m_PatchSamples"] = details.GetPatchSamples();
    // details is a reference into data, so the counts above have to be read before the object is
    // destroyed.
    DestroyObject(data);
    return true;
}

void RegisterDetailImporter()
{
    Importer detail;
    detail.name = "detail";
    detail.classNames = {"TerrainData"};
    detail.function = &ImportDetail;
    // These are the keys ImportDetail reads; "size" is the one it passes on.
    detail.settingKeys = {"size", "details", "resolutionPerPatch"};
    RegisterImporter(detail);
}
} // namespace DataBuilder
