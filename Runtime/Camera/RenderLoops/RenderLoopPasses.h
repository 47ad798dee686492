// What the forward and the vertex-lit loop share: the per-object and per-pass records, the pass
// qualification by light mode, the two sort orders of the pass list, the walk over the custom
// renderables by queue, the shadow keyword reset and the per-object device set-up.
#pragma once

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/GfxDevice/BatchRenderer.h"

#include <cstdint>

class BaseRenderer;
class GfxDevice;
class LightmapSettings;
class Vector4f;
namespace Lumenform
{
class SubShader;
}

// One entry per record of the list being drawn, in list order.
struct RenderObjectInfo
{
    float invScale;
    int lightDataOffset; // byte offset of the object's light block in the first light buffer
    int subShaderIndex;  // -1: the object draws nothing
};

// One pass of one record.
struct RenderPassData
{
    int objectIndex;
    std::uint32_t passWord;
};

// The bits of a pass word that the sort and the batch break read, per loop.
struct PassWordLayout
{
    std::uint32_t firstPassBit;
    std::uint32_t multiPassBit;
};
const PassWordLayout kForwardPassWords = {1u << 24, 1u << 25};
const PassWordLayout kVertexLitPassWords = {1u << 16, 1u << 17};

inline int PassIndexOf(std::uint32_t passWord) { return static_cast<int>(passWord & 0xFF); }

// The render categories of a runtime shader's subshader table.
enum
{
    kCategoryVertexLit = 0,
    kCategoryVertexLitLightmapped = 1,
    kCategoryForward = 2,
};

// What each loop keeps from frame to frame: the per-object records of the list, the two light
// buffers (8192 bytes to start with), the pass list and a batch renderer with room for 128 objects.
struct RenderLoopScratch
{
    RenderLoopScratch();
    // Sizes to 0; the memory stays.
    void Clear();

    dynamic_array<RenderObjectInfo> infos;
    LightBuffer lights;
    LightBuffer lightScratch;
    dynamic_array<RenderPassData> passes;
    BatchRenderer batch;
};

// The options a pass may require (bit 0 soft vegetation) that the quality level offers.
std::uint32_t CurrentPassOptionMask();

// A pass a vertex-lit subshader offers: "ALWAYS"; "VERTEX" unlit by lightmaps; "VERTEXLM" or
// "VERTEXLMRGBM" lightmapped, as the RGBM flag picks.
bool QualifiesVertexFallback(int lightMode, bool lightmapped, bool rgbm);
// A pass of a forward subshader: "ALWAYS", "FORWARDBASE", and "FORWARDADD" with additive lights.
bool QualifiesForward(int lightMode, bool hasAdditiveLights);
// The pass's required options (REQUIREOPTIONS) are all offered.
bool HasRequiredOptions(std::uint32_t passLightModeAndOptions, std::uint32_t optionMask);

// Appends the qualifying passes of the subshader for object k: pass index, light mode << 8 (when
// lightModeShift is 8; 0 leaves it out), the first-pass bit on the first, the multi-pass bit on all
// when more than one qualifies.
template <class Qualifies>
void AppendQualifyingPasses(dynamic_array<RenderPassData>& passes, int k, const Lumenform::SubShader& subShader,
                            std::uint32_t optionMask, const PassWordLayout& layout, int lightModeShift,
                            Qualifies qualifies);

// Sorts the pass list: opaque (queue, first pass, static batch, material slot, material, pass,
// nearest first) or transparent (queue, farthest first, then the same keys).
void SortPasses(dynamic_array<RenderPassData>& passes, const dynamic_array<RenderObjectData>& objects, bool opaque,
                const PassWordLayout& layout);

// Walks the render manager's custom renderables along the queues of one list.
class CustomRenderableWalk
{
public:
    CustomRenderableWalk(int queueStart, int queueEnd);
    // Draws every renderable not drawn yet whose queue lies in [start, upTo]; those below the start
    // are passed over.
    void DrawUpTo(int upTo);
    // The list is done: the rest below the range end.
    void DrawRemaining() { DrawUpTo(m_QueueEnd - 1); }

private:
    const RenderManager::Renderables* m_Renderables = nullptr;
    RenderManager::Renderables::const_iterator m_Next;
    int m_QueueStart;
    int m_QueueEnd;
};

// The draw state that must repeat for consecutive objects to stay in one batch. The vertex-lit loop
// leaves the light mode at its start value.
struct BatchStateKey
{
    int transformType = -1;
    float invScale = 0.0F;
    Talmar::Material* material = nullptr;
    Shader* shader = nullptr;
    int subShaderIndex = -1;
    int lightMode = 10; // no such mode
    int passIndex = -1;
    const void* lightData = nullptr;
    int lightmapIndex = -1;
    float lightmapST[4] = {0, 0, 0, 0};
};

// Equal when the same record, or when every key is equal: the light blocks by the loop's own
// comparison (both must be set), the inverse scales within 1e-6, the lightmap tiling and offset bit
// for bit.
// The draw state of one pass of a record (the light mode left at its start value).
BatchStateKey MakeBatchStateKey(const RenderObjectData& object, const RenderObjectInfo& info, int passIndex,
                                const void* lightData, const Vector4f& tilingOffset);

bool SameDrawState(const BatchStateKey& a, const BatchStateKey& b, bool (*sameLights)(const void*, const void*));

// "SHADOWS_OFF" on, the other six shadow keywords off.
void ResetShadowKeywords();

// Half the scene's ambient as the device ambient, and talmar_Scale = (0, 0, 0, inverse scale).
void SetObjectAmbientAndScale(GfxDevice& device, float invScale);

// The lightmap tiling and offset the loops pass for a renderer: (1, 1, 0, 0) when statically
// batched (its combined mesh carries the lightmap coordinates), else its own.
Vector4f LoopLightmapTilingOffset(const BaseRenderer& renderer, int staticBatchIndex);

// ---- Template definition.
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/SubShader.h"

template <class Qualifies>
void AppendQualifyingPasses(dynamic_array<RenderPassData>& passes, int k, const Lumenform::SubShader& subShader,
                            std::uint32_t optionMask, const PassWordLayout& layout, int lightModeShift,
                            Qualifies qualifies)
{
    const int passCount = subShader.GetPassCount();
    auto passQualifies = [&](int p) {
        const Lumenform::Pass& pass = *subShader.GetPass(p);
        return HasRequiredOptions(pass.lightModeAndOptions, optionMask) && qualifies(pass.GetLightMode());
    };
    int qualifying = 0;
    for (int p = 0; p < passCount && qualifying < 2; ++p)
        if (passQualifies(p))
            ++qualifying;
    bool first = true;
    for (int p = 0; p < passCount; ++p)
    {
        if (!passQualifies(p))
            continue;
        std::uint32_t word = static_cast<std::uint32_t>(p) & 0xFF;
        if (lightModeShift != 0)
            word |= (static_cast<std::uint32_t>(subShader.GetPass(p)->GetLightMode()) & 0xFF) << lightModeShift;
        if (first)
            word |= layout.firstPassBit;
        if (qualifying > 1)
            word |= layout.multiPassBit;
        first = false;
        passes.push_back(RenderPassData{k, word});
    }
}
