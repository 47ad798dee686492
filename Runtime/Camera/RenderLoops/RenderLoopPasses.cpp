// The render loops' shared pass qualification, sort orders, custom-renderable walk and set-up.
#include "Runtime/Camera/RenderLoops/RenderLoopPasses.h"

#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Renderable.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Without quality settings no option is offered, so passes that require one are left out.
std::uint32_t CurrentPassOptionMask()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr && quality->GetCurrent().softVegetation ? 1u : 0u;
}

// The three vertex modes exclude each other: a subshader with all of them draws just the one that
// fits the object, plus its ALWAYS passes. The RGBM flag has no effect on an object without a
// lightmap.
bool QualifiesVertexFallback(int lightMode, bool lightmapped, bool rgbm)
{
    switch (lightMode)
    {
    case Lumenform::kLightModeAlways:
        return true;
    case Lumenform::kLightModeVertex:
        return !lightmapped;
    case Lumenform::kLightModeVertexLM:
        return lightmapped && !rgbm;
    case Lumenform::kLightModeVertexLMRGBM:
        return lightmapped && rgbm;
    default:
        return false;
    }
}

bool QualifiesForward(int lightMode, bool hasAdditiveLights)
{
    return lightMode == Lumenform::kLightModeAlways || lightMode == Lumenform::kLightModeForwardBase ||
           (lightMode == Lumenform::kLightModeForwardAdd && hasAdditiveLights);
}

bool HasRequiredOptions(std::uint32_t passLightModeAndOptions, std::uint32_t optionMask)
{
    // Only the low 16 bits are requirements. Those left after removing the offered ones reject the
    // pass: required 1 against mask 0 leaves 1 and fails, while a pass that requires nothing
    // qualifies under any mask.
    const std::uint32_t required = passLightModeAndOptions & 0xFFFFu;
    return (required & ~optionMask) == 0;
}

namespace
{
// The keys shared by both orders after the queue (and, for transparent objects, the distance).
// Negative: a before b; positive: b before a; 0: these keys tie.
int CompareBatchKeys(const RenderObjectData& a, const RenderObjectData& b, std::uint32_t wordA, std::uint32_t wordB,
                     const PassWordLayout& layout)
{
    // First passes go before all later ones. Two opaque objects A and B of one queue with two
    // passes each draw as A0 B0 A1 B1 or B0 A0 B1 A1, not object by object. In the transparent
    // order the distance is compared earlier, so this only matters between equal distances.
    const bool firstA = (wordA & layout.firstPassBit) != 0;
    const bool firstB = (wordB & layout.firstPassBit) != 0;
    if (firstA != firstB)
        return firstA ? -1 : 1;
    if (a.staticBatchIndex != b.staticBatchIndex)
        return a.staticBatchIndex < b.staticBatchIndex ? -1 : 1;
    // Slot numbers count only for objects outside static batches; within one static batch they
    // would pull apart records that share a material.
    if (a.staticBatchIndex == 0 && a.materialIndex != b.materialIndex)
        return a.materialIndex < b.materialIndex ? -1 : 1;
    if (a.material != b.material)
    {
        // Instance ids give an order that does not depend on where the materials lie in memory.
        const int idA = a.material->GetInstanceID();
        const int idB = b.material->GetInstanceID();
        if (idA != idB)
            return idA < idB ? -1 : 1;
    }
    // One object's passes share every key before this except the first-pass bit, so here they fall
    // into ascending pass order.
    const int passA = PassIndexOf(wordA);
    const int passB = PassIndexOf(wordB);
    if (passA != passB)
        return passA < passB ? -1 : 1;
    return 0;
}
} // namespace

void SortPasses(dynamic_array<RenderPassData>& passes, const dynamic_array<RenderObjectData>& objects, bool opaque,
                const PassWordLayout& layout)
{
    // The passes hold indices into this list, so it must be the very list they were built from, in
    // unchanged order.
    const RenderObjectData* records = objects.data();
    auto before = [records, opaque, &layout](const RenderPassData& x, const RenderPassData& y) {
        const RenderObjectData& a = records[x.objectIndex];
        const RenderObjectData& b = records[y.objectIndex];
        if (a.queue != b.queue)
            return a.queue < b.queue;
        // Distance outranks the batch keys here because blending needs back-to-front order, even
        // where that splits batches: -25 is drawn before -9.
        if (!opaque && a.distance != b.distance)
            return a.distance < b.distance; // farther first
        if (const int c = CompareBatchKeys(a, b, x.passWord, y.passWord, layout); c != 0)
            return c < 0;
        // For opaque objects distance comes last, so records with equal state stay adjacent for
        // batching and are only ordered nearest first among themselves.
        if (opaque && a.distance != b.distance)
            return a.distance > b.distance; // nearer first
        // The list position settles what is left, which keeps the result repeatable although
        // std::sort is not stable.
        return x.objectIndex < y.objectIndex;
    };
    std::sort(passes.begin(), passes.end(), before);
}

// Without a render manager the iterator stays unset; the null map pointer is what keeps DrawUpTo
// from touching it.
CustomRenderableWalk::CustomRenderableWalk(int queueStart, int queueEnd) : m_QueueStart(queueStart), m_QueueEnd(queueEnd)
{
    if (const RenderManager* manager = GetRenderManagerPtr())
    {
        m_Renderables = &manager->GetCustomRenderables();
        m_Next = m_Renderables->begin();
    }
}

// The position only moves forward, so calls should come with rising queues; a lower one draws
// nothing. With a start of 2501 and keys 1000, 3000 and 4000, DrawUpTo(3000) passes over 1000,
// draws 3000 and leaves 4000 for a later call.
void CustomRenderableWalk::DrawUpTo(int upTo)
{
    if (m_Renderables == nullptr)
        return;
    while (m_Next != m_Renderables->end() && m_Next->first <= upTo)
    {
        // Advance first: a renderable that takes itself out of the map must not leave the walk on
        // its erased entry.
        const int key = m_Next->first;
        Renderable* renderable = m_Next->second;
        ++m_Next;
        if (key >= m_QueueStart)
            renderable->RenderRenderable();
    }
}

namespace
{
// Holds the index of the one keyword to switch on and a ready mask of those to switch off. Each
// index is a bit position in a 32-bit mask, so it must be below 32.
struct ShadowKeywords
{
    int off = ShaderKeyword::Create("SHADOWS_OFF");
    std::uint32_t others = Bit("SHADOWS_DEPTH") | Bit("SHADOWS_SCREEN") | Bit("SHADOWS_CUBE") | Bit("SHADOWS_SOFT") |
                           Bit("SHADOWS_SPLIT_SPHERES") | Bit("SHADOWS_NATIVE");
    static std::uint32_t Bit(const char* name) { return 1u << ShaderKeyword::Create(name); }
};
// The built-in keywords are registered first, so their indices hold for the program's life.
const ShadowKeywords& GetShadowKeywords()
{
    static const ShadowKeywords keywords;
    return keywords;
}
} // namespace

void ResetShadowKeywords()
{
    const ShadowKeywords& keywords = GetShadowKeywords();
    // Bits of keywords that have nothing to do with shadows pass through unchanged.
    gShaderKeywords = (gShaderKeywords & ~keywords.others) | (1u << keywords.off);
}

void SetObjectAmbientAndScale(GfxDevice& device, float invScale)
{
    // Without render settings the ambient is zero in all four channels. The halving includes
    // alpha: 0.4 goes to the device as 0.2.
    const RenderSettings* settings = GetRenderSettingsPtr();
    const ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLight() : ColorRGBAf(0, 0, 0, 0);
    device.SetAmbient(ColorRGBAf(ambient.r * 0.5F, ambient.g * 0.5F, ambient.b * 0.5F, ambient.a * 0.5F));
    device.GetBuiltinParamValues().SetVectorParam(kShaderVecScale, Vector4f(0, 0, 0, invScale));
}

Vector4f LoopLightmapTilingOffset(const BaseRenderer& renderer, int staticBatchIndex)
{
    return staticBatchIndex != 0 ? Vector4f(1, 1, 0, 0) : renderer.GetLightmapTilingOffset();
}

bool SameDrawState(const BatchStateKey& a, const BatchStateKey& b, bool (*sameLights)(const void*, const void*))
{
    // Needed for a record compared with itself when its light data is null, as the test below
    // would call it different.
    if (&a == &b)
        return true;
    // Null light data never matches, so a freshly constructed key differs from any other and the
    // first object starts a new batch. The bitwise comparison of the tiling can tell 0 from -0,
    // which merely splits a batch.
    return a.transformType == b.transformType && a.material == b.material && a.shader == b.shader &&
           a.lightData != nullptr && b.lightData != nullptr && sameLights(a.lightData, b.lightData) &&
           a.subShaderIndex == b.subShaderIndex && a.lightMode == b.lightMode && a.passIndex == b.passIndex &&
           a.lightmapIndex == b.lightmapIndex && std::fabs(a.invScale - b.invScale) < 1e-6F &&
           std::memcmp(a.lightmapST, b.lightmapST, sizeof(a.lightmapST)) == 0;
}

RenderLoopScratch::RenderLoopScratch()
{
    const int lightBufferStartBytes = 8192;
    lights.reserve(lightBufferStartBytes);
    lightScratch.reserve(lightBufferStartBytes);
    batch.Reserve(128);
}

// The four lists are emptied together because they refer to each other: passes index the objects,
// and infos hold offsets into the light buffer.
void RenderLoopScratch::Clear()
{
    infos.clear();
    lights.clear();
    lightScratch.clear();
    passes.clear();
}

BatchStateKey MakeBatchStateKey(const RenderObjectData& object, const RenderObjectInfo& info, int passIndex,
                                const void* lightData, const Vector4f& tilingOffset)
{
    // Relies on the record having a node with a renderer, which FillLists checks before it adds
    // one.
    const TransformInfo& transform = *object.visibleRenderer;
    BatchStateKey state;
    state.transformType = transform.transformType;
    state.invScale = info.invScale;
    state.material = object.material;
    state.shader = object.shader;
    state.subShaderIndex = info.subShaderIndex;
    state.passIndex = passIndex;
    // Only the pointer is kept, so the light block must stay in place for as long as the key is
    // compared.
    state.lightData = lightData;
    state.lightmapIndex = transform.node->renderer->GetLightmapIndex();
    // Copies four floats starting at x, which relies on the vector's components lying next to each
    // other.
    std::memcpy(state.lightmapST, &tilingOffset.x, sizeof(state.lightmapST));
    return state;
}
