// Converting parsed subshaders, passes and programs into runtime ones.
#include "External/lumenform/Library/ShaderConversion.h"

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/ProgramList.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <cstring>
#include <memory>
#include <string>

namespace Lumenform
{
namespace
{
// Longest shader name a UsePass may give; longer ones are refused (shader text comes in bundles).
const size_t kMaxUsePassShaderName = 255;

// The program handle of a subprogram the device can run, else null.
std::unique_ptr<ProgramList::Handle> CreateGpuProgramFromSubProgram(const ParserSubProgram& sub, ShaderErrors& errors)
{
    // An unsupported subprogram yields null, which BuildProgramList still passes to the list
    // together with its keyword mask.
    if (!IsGpuProgramSupported(sub.text.c_str()))
        return nullptr;
    return std::make_unique<ProgramList::Handle>(CreateGpuProgram(sub.text, errors));
}

// Appends the passes of a UsePass reference; false when it found none.
bool AppendUsedPasses(const std::string& reference, SubShader& target, std::vector<int>& usedShaders,
                      ShaderErrors& errors)
{
    // Shader names may contain slashes themselves, so the last one separates the pass:
    // "Custom/Glow/BASE" splits at index 11 into shader "Custom/Glow" and pass "BASE". The slash
    // index equals the length of the shader name, which is why it is compared with the limit.
    const size_t slash = reference.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash > kMaxUsePassShaderName)
    {
        errors.AddError("UsePass: unable to separate shader/passname part in '" + reference + "'", -1, false);
        return false;
    }
    int instanceID = 0;
    IntShader* shader = FindIntShaderByName(reference.substr(0, slash), instanceID);
    if (!shader)
        return false;
    // Recorded before any pass is looked for, so the shader is listed even when the lookup below
    // fails. A shader with instance ID 0 is not recorded.
    if (instanceID != 0)
        usedShaders.push_back(instanceID);
    // Only the first subshader is searched for the pass.
    if (shader->subShaders.empty())
        return false;
    std::vector<Pass*> found;
    shader->subShaders[0]->CollectPassesNamed(reference.substr(slash + 1), found);
    // CollectPassesNamed has retained each pass, and AddPass takes over that reference, so the
    // pass is shared with the other shader and not copied. All passes of that name are added.
    for (Pass* pass : found)
        target.AddPass(pass);
    return !found.empty();
}
} // namespace

// Looks for the renderer's word anywhere in the name. For kind 1, a name containing "d3d9" gives
// false and one with only "opengl" gives true. Kind 5 rejects every named subprogram, while kinds
// not listed reject none.
bool IsSubProgramForOtherRenderer(int rendererKind, const char* name)
{
    if (!name)
        return false;
    const char* word = nullptr;
    switch (rendererKind)
    {
    case 0: word = "opengl"; break;
    case 1: word = "d3d9"; break;
    case 2: word = "d3d11"; break;
    case 3: word = "ps3"; break;
    case 5: return true;
    case 6: word = "xbox360"; break;
    // The trailing space matters: without it this word would also be found in "glesdesktop ",
    // which belongs to kind 10.
    case 8: word = "gles "; break;
    case 9: word = "molehill"; break;
    case 10: word = "glesdesktop "; break;
    default: return false;
    }
    return std::strstr(name, word) == nullptr;
}

// Passes are added in the order of the parsed list, with those of a UsePass inserted where the
// reference stands. The caller owns the result.
SubShader* BuildSubShader(const ParserSubShader& parsed, std::vector<int>& usedShaders, ShaderErrors& errors)
{
    auto sub = std::make_unique<SubShader>();
    sub->passes.reserve(parsed.passes.size());
    for (const std::unique_ptr<ParserBasePass>& base : parsed.passes)
    {
        // The kind decides the static_cast, so each parsed pass must carry the kind of its actual
        // class.
        switch (base->kind)
        {
        case kParserPassNormal:
            sub->AddPass(BuildPass(static_cast<const ParserPass&>(*base), errors));
            break;
        case kParserPassGrab:
            sub->AddPass(BuildGrabPass(static_cast<const ParserGrabPass&>(*base)));
            break;
        case kParserPassUse:
            // Returning here destroys the partly built subshader, which releases the passes added
            // so far. Instance IDs already appended to usedShaders stay there.
            if (!AppendUsedPasses(static_cast<const ParserUsePass&>(*base).name, *sub, usedShaders, errors))
                return nullptr;
            break;
        default:
            break;
        }
    }
    sub->tags = parsed.tags;
    sub->lod = parsed.lod;
    return sub.release();
}

Pass* BuildPass(const ParserPass& parsed, ShaderErrors& errors)
{
    Pass* pass = Pass::Create(kPassNormal);
    CreateStateObjects(pass->state, parsed.state);
    // A source of -1 means the target has no channel, so it is left unbound.
    for (int target = 0; target < ParserChannels::kTargetCount; ++target)
        if (parsed.state.channels.sources[target] != -1)
            pass->channels.Bind(parsed.state.channels.sources[target], target);
    pass->tags = parsed.state.tags;
    pass->name = parsed.state.name;
    for (int slot = 0; slot < kProgramSlotCount; ++slot)
        if (parsed.programs[slot])
        {
            ProgramList* list = BuildProgramList(*parsed.programs[slot], errors);
            // The channels are passed along here, so the bindings above must be complete before
            // any program list is set.
            pass->state.SetProgramList(slot, list, pass->channels);
            // Gives up the reference BuildProgramList returned; from here on the list lives only
            // by references held elsewhere.
            list->Release();
        }
    pass->stages.reserve(parsed.textureStages.size());
    for (const ParserTextureStage& parsedStage : parsed.textureStages)
    {
        TextureStage stage;
        stage.textureProperty = parsedStage.textureProperty;
        stage.matrixProperty = parsedStage.matrixProperty;
        stage.colorCombiner = parsedStage.colorCombiner;
        stage.alphaCombiner = parsedStage.alphaCombiner;
        // The constant is converted only when the stage has one; otherwise the stage keeps its
        // initial values.
        if (parsedStage.hasConstantColor)
        {
            stage.constantColor = ConvertVectorVal(parsedStage.constantColor);
            stage.hasConstantColor = true;
        }
        pass->stages.push_back(stage);
    }
    return pass;
}

Pass* BuildGrabPass(const ParserGrabPass& parsed)
{
    Pass* pass = Pass::Create(kPassGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    // Without a texture name, grabTextureName keeps the value Pass::Create gave it.
    if (!parsed.textureName.empty())
        pass->grabTextureName = FastPropertyName(parsed.textureName.c_str()).index;
    return pass;
}

// The list is created for the full number of subprograms, as unsupported ones are added too.
ProgramList* BuildProgramList(const ParserProgram& parsed, ShaderErrors& errors)
{
    ProgramList* list = ProgramList::Create(static_cast<int>(parsed.subPrograms.size()));
    for (const std::unique_ptr<ParserSubProgram>& sub : parsed.subPrograms)
        list->Add(CreateGpuProgramFromSubProgram(*sub, errors), sub->keywordMask);
    return list;
}
} // namespace Lumenform
