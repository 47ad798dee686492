// The "shader" importer: the text of a Lumenform file is parsed as the phone's OpenGL ES device
// would (renderer kind 8); a parse error fails the build with the file, the line and the message,
// so nothing is written. The text becomes m_Script, the file's name m_PathName and the name the
// text declares m_Name (the builder lists shaders in the script mapper under it).
#include "Tools/DataBuilder/ShaderImporter.h"

#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/ParserTree.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/SourceFile.h"

#include <filesystem>
#include <memory>

namespace DataBuilder
{
namespace
{
// The renderer the player's shaders are checked for.
const int kBuildRendererKind = 8;

bool ImportShader(const ImportContext& context, Json& fields, std::string& error)
{
    std::string text;
    if (!ReadSourceFile(context.sourcePath, "the source file", text, error))
        return false;
    ShaderErrors errors;
    std::unique_ptr<Lumenform::ParserShader> tree =
        Lumenform::ParseSource(text.data(), text.size(), kBuildRendererKind, errors);
    if (!tree || errors.HasErrors())
    {
        for (const ShaderErrors::ShaderError& entry : errors.GetErrors())
            if (!entry.warning)
            {
                error = context.sourcePath + ":" + std::to_string(entry.line) + ": " + entry.message;
                return false;
            }
        error = context.sourcePath + ": the shader text could not be parsed";
        return false;
    }
    if (tree->name.empty())
    {
        error = context.sourcePath + ": the shader declares no name (Shader \"name\" { ... })";
        return false;
    }
    fields["m_Name"] = tree->name;
    fields["m_Script"] = text;
    fields["m_PathName"] = std::filesystem::path(context.sourcePath).filename().string();
    return true;
}
} // namespace

void RegisterShaderImporter()
{
    Importer shader;
    shader.name = "shader";
    shader.classNames = {"Shader"};
    shader.function = &ImportShader;
    RegisterImporter(shader);
}
} // namespace DataBuilder
