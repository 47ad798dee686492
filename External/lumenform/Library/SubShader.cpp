// A runtime subshader: render paths, pass validation and channels.
#include "External/lumenform/Library/SubShader.h"

#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/Pass.h"

namespace Lumenform
{
// Holds an ordered list of counted passes and derives from it what rendering needs: the render
// path mask, the shadow use of forward-add passes and the channel binding. Each entry in the list
// stands for one reference, so a copy retains the passes it shares and the destructor releases
// them. ValidatePasses can shorten the list, so results computed from the passes before it may no
// longer match.
SubShader::SubShader(const SubShader& other)
    : passes(other.passes), passCount(other.passCount), tags(other.tags), channels(other.channels), lod(other.lod)
{
    for (Pass* pass : passes)
        pass->Retain();
}

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

// Takes over the caller's reference without retaining, so a pass that is also kept elsewhere must
// be retained first.
void SubShader::AddPass(Pass* pass)
{
    passes.push_back(pass);
    passCount = static_cast<int>(passes.size());
}

void SubShader::RemovePass(size_t index)
{
    // The reference is dropped while the pointer is still in the list; erasing alone would leak
    // it.
    passes[index]->Release();
    passes.erase(passes.begin() + static_cast<std::ptrdiff_t>(index));
    passCount = static_cast<int>(passes.size());
}

// Starts from cleared results, so it can be called again after the passes change.
void SubShader::ComputeRenderPathMask()
{
    renderPathMask = 0;
    forwardAddUsesShadows = false;
    hasForwardAddPass = false;
    bool hasAlways = false;
    for (Pass* pass : passes)
    {
        switch (pass->ComputeLightMode())
        {
        case kLightModeAlways:
            hasAlways = true;
            break;
        case kLightModeVertex:
            renderPathMask |= kRenderPathVertexLit;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            renderPathMask |= kRenderPathVertexLitLightmapped;
            break;
        case kLightModeForwardBase:
            renderPathMask |= kRenderPathForward;
            break;
        case kLightModeForwardAdd:
            // A forward-add pass sets no path bit; it only raises its flags.
            hasForwardAddPass = true;
            forwardAddUsesShadows |= pass->state.UsesShadowKeywords();
            break;
        case kLightModePrePassBase:
        case kLightModePrePassFinal:
            renderPathMask |= kRenderPathPrePass;
            break;
        default:
            break;
        }
    }
    // Always passes count only when no other pass chose a path: Always alone gives vertex-lit and
    // forward, but Always beside a forward-base pass gives forward only.
    if (renderPathMask == 0 && hasAlways)
        renderPathMask = kRenderPathVertexLit | kRenderPathForward;
}

bool SubShader::IsShadowPass(const Pass& pass)
{
    auto tag = pass.tags.find(TagNameToID("LIGHTMODE"));
    return tag != pass.tags.end() &&
           (tag->second == TagNameToID("SHADOWCASTER") || tag->second == TagNameToID("SHADOWCOLLECTOR"));
}

// Unsupported shadow and VertexLMRGBM passes are optional and get removed; any other unsupported
// pass fails the subshader. Passes removed before such a failure stay removed.
bool SubShader::ValidatePasses(const PropertySheet* sheet)
{
    const int lightModeTag = TagNameToID("LIGHTMODE");
    const int rgbm = TagNameToID("VertexLMRGBM");
    for (size_t i = 0; i < passes.size();)
    {
        Pass& pass = *passes[i];
        if (pass.IsSupported(sheet))
        {
            ++i;
            continue;
        }
        auto tag = pass.tags.find(lightModeTag);
        if (IsShadowPass(pass) || (tag != pass.tags.end() && tag->second == rgbm))
        {
            // The index is not advanced, since the next pass has moved into this place.
            RemovePass(i);
            continue;
        }
        return false;
    }
    return true;
}

// One binding is handed through all passes to gather their channels, and replaces the old one at
// the end.
void SubShader::ComputeChannels(const PropertySheet* sheet)
{
    ShaderChannelBinding binding;
    for (Pass* pass : passes)
        pass->ComputeChannels(binding, sheet);
    channels = binding;
}

void SubShader::CollectPassesNamed(const std::string& name, std::vector<Pass*>& destination) const
{
    for (Pass* pass : passes)
        if (pass->name == name)
        {
            pass->Retain();
            destination.push_back(pass);
        }
}
} // namespace Lumenform
