// SubShader: an ordered list of shared passes with the subshader's tags, LOD and the vertex channels
// and render paths its passes offer.
#pragma once

#include "External/lumenform/Library/ParserTree.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

#include <string>
#include <vector>

namespace Lumenform
{
class Pass;
class PropertySheet;

enum RenderPathBits
{
    kRenderPathVertexLit = 1 << 0,
    kRenderPathVertexLitLightmapped = 1 << 1,
    kRenderPathForward = 1 << 2,
    kRenderPathPrePass = 1 << 3,
};

class SubShader
{
public:
    SubShader() = default;
    // Shares every pass (raising its count) and copies tags, channels and LOD; the derived render
    // path fields start clear.
    SubShader(const SubShader& other);
    SubShader& operator=(const SubShader&) = delete;
    ~SubShader();

    // Appends a pass the subshader takes a reference on.
    void AddPass(Pass* pass);
    int GetPassCount() const { return passCount; }
    Pass* GetPass(int index) const { return passes[index]; }

    void ComputeRenderPathMask();
    // Drops unsupported shadow and VertexLMRGBM passes; false when any other pass is unsupported.
    bool ValidatePasses(const PropertySheet* sheet);
    void ComputeChannels(const PropertySheet* sheet);
    // Appends (with a reference each) every pass of exactly this name.
    void CollectPassesNamed(const std::string& name, std::vector<Pass*>& destination) const;
    static bool IsShadowPass(const Pass& pass);

    std::vector<Pass*> passes;
    int passCount = 0;
    ParserTags tags;
    ShaderChannelBinding channels;
    int lod = 0;
    int renderPathMask = 0;
    bool hasForwardAddPass = false;
    bool forwardAddUsesShadows = false;

private:
    void RemovePass(size_t index);
};
} // namespace Lumenform
