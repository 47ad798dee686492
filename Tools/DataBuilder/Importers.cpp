// The builder's importers: raw text files now, and the hooks that later subsystems fill in.
#include "Tools/DataBuilder/Importers.h"

#include <fstream>
#include <sstream>

namespace DataBuilder
{
namespace
{
std::vector<Importer>& Registry()
{
    static std::vector<Importer> importers;
    return importers;
}

std::string FileStem(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool ReadWholeFile(const std::string& path, std::string& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open the source file '" + path + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// TextAsset: the bytes go to m_Script unchanged (text assets may hold any bytes).
bool ImportText(const ImportContext& context, Json& fields, std::string& error)
{
    std::string bytes;
    if (!ReadWholeFile(context.sourcePath, bytes, error))
        return false;
    fields["m_Name"] = FileStem(context.sourcePath);
    if (IsValidUTF8(bytes))
        fields["m_Script"] = bytes;
    else
    {
        static const char kDigits[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char c : bytes)
        {
            hex.push_back(kDigits[c >> 4]);
            hex.push_back(kDigits[c & 15]);
        }
        fields["m_Script"] = Json::object({{"hex", hex}});
    }
    return true;
}
} // namespace

void RegisterImporter(const Importer& importer)
{
    for (Importer& existing : Registry())
        if (existing.name == importer.name)
        {
            existing = importer;
            return;
        }
    Registry().push_back(importer);
}

const Importer* FindImporter(const std::string& name)
{
    for (const Importer& importer : Registry())
        if (importer.name == name)
            return &importer;
    return nullptr;
}

const std::vector<Importer>& GetImporters() { return Registry(); }

void RegisterBuiltinImporters()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterImporter({"text", {"TextAsset"}, &ImportText, ""});
    // Hooks: each names the class it will fill; the subsystem that brings the class registers
    // the function here (RegisterImporter with the same name).
    RegisterImporter({"texture", {"Texture2D"}, nullptr, "PNG/JPEG images become Texture2D image data once textures exist"});
    RegisterImporter({"audio", {"AudioClip"}, nullptr, "audio clips keep the encoded file once audio exists"});
    RegisterImporter({"shader", {"Shader"}, nullptr, "shader text is imported once shaders exist"});
    RegisterImporter({"mesh", {"Mesh"}, nullptr, "procedural shapes and text meshes are imported once meshes exist"});
    RegisterImporter({"csharp", {"MonoScript"}, nullptr,
                      "C# sources are compiled with mcs into Data/Managed, one MonoScript per class, once "
                      "MonoScript exists"});
}
} // namespace DataBuilder
