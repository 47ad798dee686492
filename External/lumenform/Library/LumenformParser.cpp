// The parser's entry points and the conversion of a whole tree into a runtime shader.
#include "External/lumenform/Library/LumenformParser.h"

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/LumenformGrammar.h"
#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/ShaderConversion.h"
#include "External/lumenform/Library/SubShader.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LogAssert.h"

namespace Lumenform
{
namespace
{
// ParseSource empties this before the grammar runs but not afterwards, so after a parse that set
// no name it is empty rather than holding the previous shader's name.
std::string gCurrentShaderName;
} // namespace

ParserContext& GetParserContext()
{
    // Built on the first call and shared by every parse. Two parses must not overlap or nest: the
    // inner one would replace the tree and error pointers and set them to null on its way out.
    static ParserContext context;
    return context;
}

const std::string& GetCurrentShaderName()
{
    return gCurrentShaderName;
}

void SetCurrentShaderName(const std::string& name)
{
    gCurrentShaderName = name;
}

std::unique_ptr<ParserShader> ParseSource(const char* text, size_t length, int rendererKind, ShaderErrors& errors)
{
    ParserContext& context = GetParserContext();
    context.rendererKind = rendererKind;
    context.states.Reset();
    context.errors = &errors;
    gCurrentShaderName.clear();
    auto tree = std::make_unique<ParserShader>();
    context.tree = tree.get();

    const bool parsed = RunGrammar(context, text, length);

    // These two pointers are borrowed. They are dropped on success and failure alike, because the
    // context outlives both the tree and the caller's error list.
    context.tree = nullptr;
    context.errors = nullptr;
    context.states.Clear();
    // A parse that stops early can leave programs waiting here; without this the next parse would
    // start with them.
    for (std::unique_ptr<ParserProgram>& program : context.pendingPrograms)
        program.reset();
    context.skipSubProgram = false;
    if (!parsed)
        return nullptr;
    return tree;
}

IntShader* ParseShader(const char* text, size_t length, std::unique_ptr<ParserShader>& outTree, ShaderErrors& errors)
{
    errors.ClearTransient();
    const GfxDevice* device = GetGfxDevicePtr();
    // Without a device the text is parsed for renderer kind 0.
    outTree = ParseSource(text, length, device ? device->GetRenderer() : 0, errors);
    if (!outTree)
        return nullptr;
    // Ownership passes to the caller as a raw pointer. outTree stays filled even when this result
    // is null.
    return BuildRunnableShader(*outTree, errors).release();
}

std::unique_ptr<IntShader> BuildRunnableShader(const ParserShader& tree, ShaderErrors& errors)
{
    // A tree alone does not prove the text is free of errors: an #error directive adds its message
    // and lets the scan go on.
    if (errors.HasErrors())
        return nullptr;
    std::unique_ptr<IntShader> shader = BuildIntShader(tree, errors);
    if (!shader->subShaders.empty())
        return shader;
    if (!tree.fallbackOff)
        errors.AddError("No subshaders can run on this graphics card", -1, true);
    return nullptr;
}

std::unique_ptr<IntShader> BuildIntShader(const ParserShader& tree, ShaderErrors& errors)
{
    auto shader = std::make_unique<IntShader>();
    // A shader naming itself gets a message and no fallback name. The empty test comes first so
    // that a nameless shader without a fallback is not reported.
    if (!tree.fallbackName.empty() && tree.fallbackName == tree.name)
        errors.AddError(FormatString("can't fallback to the same shader name '%s'", tree.name.c_str()), 0, true);
    else
        shader->fallbackName = tree.fallbackName;
    shader->dependencies = tree.dependencies;

    auto sheet = std::make_unique<PropertySheet>();
    for (const ParserProperty& property : tree.properties)
    {
        const FastPropertyName id(property.name.c_str());
        switch (property.kind)
        {
        case kParserPropFloat:
        case kParserPropRange:
            sheet->SetFloat(id, property.values[0]);
            break;
        case kParserPropTexture:
        {
            const ParserTextureDefault& texture = property.textureDefault;
            TexEnv& env = *sheet->GetOrCreateTextureProperty(id).texEnv;
            env.InitFromParsed(texture.matrixName.c_str(), texture.defaultTextureName.c_str(), texture.dimension,
                               texture.texGenMode);
            break;
        }
        default:
            sheet->SetVectorXYZW(id, property.values[0], property.values[1], property.values[2], property.values[3]);
            break;
        }
    }
    shader->properties = std::move(sheet);

    // A subshader that yields null is left out. If all of them are, the list stays empty and
    // BuildRunnableShader returns null.
    for (const std::unique_ptr<ParserSubShader>& parsed : tree.subshaders)
        if (SubShader* sub = BuildSubShader(*parsed, shader->usedShaders, errors))
            shader->subShaders.emplace_back(sub);
    shader->ResolveFallback();
    shader->ResolveDependenciesAndValidate();
    return shader;
}
} // namespace Lumenform
