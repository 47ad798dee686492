// The "texture" importer: a PNG or JPEG file decoded by the engine's decoders into a Texture2D
// (ARGB32 from PNG, RGB24 from JPEG), optionally converted to another uncompressed format by blit
// and given mip maps. A file that is neither image fails the import; nothing is written then.
#include "Tools/DataBuilder/TextureImporter.h"

#include "Tools/DataBuilder/AudioImporter.h"

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/DataBuilder/FontImporter.h"
#include "Tools/DataBuilder/DetailImporter.h"
#include "Tools/DataBuilder/HeightmapImporter.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/MeshImporter.h"
#include "Tools/DataBuilder/ShaderImporter.h"
#include "Tools/DataBuilder/SourceFile.h"

#include <filesystem>
#include <memory>

namespace DataBuilder
{
namespace
{
// The formats a "format" setting may name.
const struct
{
    const char* name;
    TextureFormat format;
} kImportFormats[] = {
    {"ARGB32", kTexFormatARGB32}, {"RGBA32", kTexFormatRGBA32},     {"RGB24", kTexFormatRGB24},
    {"RGB565", kTexFormatRGB565}, {"ARGB4444", kTexFormatARGB4444}, {"Alpha8", kTexFormatAlpha8},
};

// Deleter that hands an engine object back through DestroyObject instead of delete. With it, every
// early return in ImportTexture gives up both textures without clean-up code of its own.
struct DestroyTexture
{
    void operator()(Texture2D* texture) const { DestroyObject(texture); }
};
typedef std::unique_ptr<Texture2D, DestroyTexture> TexturePtr;

// Reads the two optional settings. When "format" is absent, hasFormat is false and format keeps
// the caller's value, so the caller has to choose one itself. A wrong name or type returns false
// with a message that quotes the value as JSON.
bool ReadSettings(const ImportContext& context, bool& hasFormat, TextureFormat& format, bool& mipmaps,
                  std::string& error)
{
    const Json& settings = context.settings;
    hasFormat = settings.contains("format");
    if (hasFormat)
    {
        const Json& value = settings["format"];
        bool known = false;
        std::string names;
        for (const auto& entry : kImportFormats)
        {
            // The list of names grows on every pass, matched or not, so the error below can show
            // all the choices. Names are compared exactly, so "rgb24" is refused.
            names += std::string(names.empty() ? "" : ", ") + entry.name;
            if (value.is_string() && value.get<std::string>() == entry.name)
            {
                format = entry.format;
                known = true;
            }
        }
        if (!known)
        {
            error = "'" + context.sourcePath + "': setting 'format' must be one of " + names + ", not " +
                    value.dump();
            return false;
        }
    }
    mipmaps = false;
    if (settings.contains("mipmaps"))
    {
        if (!settings["mipmaps"].is_boolean())
        {
            error = "'" + context.sourcePath + "': setting 'mipmaps' must be true or false, not " +
                    settings["mipmaps"].dump();
            return false;
        }
        mipmaps = settings["mipmaps"].get<bool>();
    }
    return true;
}

// Settings are checked before the file is read, so a mistyped setting costs no decoding. Nothing
// is put into fields until the last step that can fail has passed; a false return leaves them as
// they were.
bool ImportTexture(const ImportContext& context, Json& fields, std::string& error)
{
    bool hasFormat = false, mipmaps = false;
    TextureFormat format = kTexFormatARGB32;
    if (!ReadSettings(context, hasFormat, format, mipmaps, error))
        return false;
    std::string bytes;
    if (!ReadSourceFile(context.sourcePath, "the image file", bytes, error))
        return false;

    TexturePtr decoded(CreateObjectFromCode<Texture2D>());
    // JPEG is tried first, and PNG only when that fails, both into the same object. The import is
    // refused only after both have failed.
    if (!LoadJPEGIntoTexture(*decoded, bytes.data(), bytes.size()) &&
        !LoadPNGIntoTexture(*decoded, bytes.data(), bytes.size()))
    {
        error = "'" + context.sourcePath +
                "' is neither a PNG nor a JPEG image that the engine can read (damaged, an unsupported "
                "kind such as CMYK, or more than 10000 pixels a side)";
        return false;
    }
    // Without a "format" setting the stored texture takes the format the decoder chose, replacing
    // the ARGB32 that format was initialised with.
    if (!hasFormat)
        format = decoded->GetTextureFormat();

    // The decoded pixels blitted into the texture that is stored, with its mip levels built.
    TexturePtr stored(CreateObjectFromCode<Texture2D>());
    ImageReference source, target;
    // The order of the operands matters: InitTexture gives the stored texture its size and format
    // before target is taken from it.
    if (!stored->InitTexture(decoded->GetDataWidth(), decoded->GetDataHeight(), format,
                             mipmaps ? kTextureInitMipMap : 0, 1) ||
        !decoded->GetImageReference(&source, 0, 0) || !stored->GetImageReference(&target, 0, 0))
    {
        error = "'" + context.sourcePath + "': the decoded image could not be converted";
        return false;
    }
    // The blit has to come before RebuildMipMap, which derives the smaller levels from the pixels
    // copied here.
    target.BlitImage(source, kImageBlitCopy);
    stored->RebuildMipMap();

    // The object is named after the file without folder or last extension: "Textures/grass.png"
    // gives "grass".
    fields["m_Name"] = std::filesystem::path(context.sourcePath).stem().string();
    // Sizes, format and counts are read back from the stored texture rather than from the settings
    // or the decoded one, so they agree with the bytes written to "image data".
    fields["m_Width"] = stored->GetDataWidth();
    fields["m_Height"] = stored->GetDataHeight();
    fields["m_CompleteImageSize"] = stored->GetCompleteImageSize();
    fields["m_TextureFormat"] = (int)stored->GetTextureFormat();
    fields["m_MipMap"] = stored->HasMipMap();
    fields["m_ImageCount"] = stored->GetImageCount();
    fields["m_TextureDimension"] = stored->GetDimension();
    // The one-key { "base64": ... } object is the form EncodeBody accepts for a byte array, which
    // spares a JSON number for each byte.
    fields["image data"] =
        Json::object({{"base64", EncodeBase64(stored->GetRawImageData(), stored->GetRawImageDataSize())}});
    return true;
}
} // namespace

void RegisterEngineImporters()
{
    RegisterBuiltinImporters();
    // Guards the engine's importers only: the call above runs every time, while everything below
    // runs once per process.
    static bool done = false;
    if (done)
        return;
    done = true;
    Importer texture;
    texture.name = "texture";
    texture.classNames = {"Texture2D"};
    texture.function = &ImportTexture;
    // These are the keys ReadSettings looks up; keep the two in step when a setting is added.
    texture.settingKeys = {"format", "mipmaps"};
    RegisterImporter(texture);
    RegisterShaderImporter();
    RegisterAudioImporter();
    RegisterHeightmapImporter();
    RegisterDetailImporter();
    RegisterMeshImporter();
    RegisterFontImporter();
}
} // namespace DataBuilder
