// The forward render loop: pass lists by light mode, per-object light blocks, batched draws.
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"

#include "External/lumenform/Library/IntShader.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/Prefetch.h"

#include <cmath>
#include <cstring>

namespace
{

// Turns the visible objects into a sorted list of passes and draws them with forward lighting.
// Prepare writes an info record per object, the light blocks and the qualifying passes into
// m_Scratch; SortPasses orders the passes, and Draw walks them. Passes refer to objects and infos
// by index and infos refer to light blocks by offset, so the object list and the scratch must stay
// unchanged from Prepare to the end of Draw. Neighbouring passes in the same state are drawn as
// one batch, and light blocks are compared by content, so objects with separate but equal blocks
// can share it.
bool SameForwardLights(const void* a, const void* b)
{
    const ForwardLightData& x = *static_cast<const ForwardLightData*>(a);
    const ForwardLightData& y = *static_cast<const ForwardLightData*>(b);
    if (x.mainLight != y.mainLight || x.additiveCount != y.additiveCount || x.vertexCount != y.vertexCount)
        return false;
    // The counts are known to be equal by now, so one length serves both lists.
    const int listed = x.additiveCount + x.vertexCount;
    for (int i = 0; i < listed; ++i)
        if (x.GetLights()[i] != y.GetLights()[i])
            return false;
    // The sh values must match byte for byte, while the fades may differ by less than a millionth:
    // 0.5 and 0.5000005 count as equal.
    return std::memcmp(x.sh, y.sh, sizeof(x.sh)) == 0 && std::fabs(x.pixelFade - y.pixelFade) < 1e-6F &&
           std::fabs(x.vertexFade - y.vertexFade) < 1e-6F;
}

// The block of an object the scene has no light manager for: no lights, no ambient.
std::size_t AppendEmptyForwardLights(LightBuffer& buffer)
{
    const std::size_t offset = AppendLightBuffer(buffer, sizeof(ForwardLightData));
    ForwardLightData& data = *reinterpret_cast<ForwardLightData*>(buffer.data() + offset);
    // Zeroing leaves both light counts at zero and no main light, so the loops over lights in Draw
    // do nothing for this block.
    std::memset(&data, 0, sizeof(data));
    data.pixelFade = 1.0F;
    data.vertexFade = 1.0F;
    // Handed back as an offset because later appends can move the buffer's storage.
    return offset;
}
} // namespace

ForwardRenderLoop::ForwardRenderLoop() = default;

// The three steps must run in this order. The opaque flag affects only the sorting.
void ForwardRenderLoop::Run(RenderLoop& loop, const dynamic_array<RenderObjectData>& objects, bool opaque)
{
    Prepare(loop, objects);
    SortPasses(m_Scratch.passes, objects, opaque, kForwardPassWords);
    Draw(loop, objects);
}

void ForwardRenderLoop::Prepare(const RenderLoop&, const dynamic_array<RenderObjectData>& objects)
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    // Without quality settings no pixel lights are allowed.
    const int pixelLightCount = quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
    const std::uint32_t optionMask = CurrentPassOptionMask();
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Needs both more than two texture units and the capability flag; only the vertex fallback
    // below asks for it.
    const bool rgbm = caps.maxTexUnits > 2 && caps.useRGBMLightmapPasses;
    RenderSettings* settings = GetRenderSettingsPtr();
    LightManager* lights = settings != nullptr ? &settings->GetLightManager() : nullptr;
    const ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientLight() : ColorRGBAf(0, 0, 0, 0);

    m_Scratch.Clear();
    for (size_t k = 0; k < objects.size(); ++k)
    {
        const RenderObjectData& object = objects[k];
        const TransformInfo& info = *object.visibleRenderer;
        const SceneNode& node = *info.node;
        const BaseRenderer& renderer = *node.renderer;
        // Pushed for each object before any of the skips below, so infos[k] belongs to objects[k].
        // A skipped object keeps these placeholders, and no pass refers to it.
        m_Scratch.infos.push_back(RenderObjectInfo{info.invScale, 0, -1});
        RenderObjectInfo& objectInfo = m_Scratch.infos.back();

        const bool lightmapped = renderer.IsLightmappedForRendering();
        const Lumenform::IntShader* parsed = object.shader->GetLumenformShader();
        if (parsed == nullptr)
            continue;
        // An index of -1 means that the shader has no usable subshader for forward lighting. The
        // vertex-lit one is then tried, in its lightmapped form for a lightmapped object.
        int subShader = parsed->activeSubShader[kCategoryForward];
        bool vertexFallback = false;
        bool noAdditivePass = false;
        if (subShader != -1)
            noAdditivePass = !parsed->subShaders[subShader]->hasForwardAddPass;
        else
        {
            subShader = parsed->activeSubShader[lightmapped ? kCategoryVertexLitLightmapped : kCategoryVertexLit];
            vertexFallback = true;
        }
        // Also catches a fallback that found nothing, since its index is -1 as well.
        if (subShader < 0 || subShader >= static_cast<int>(parsed->subShaders.size()))
            continue;
        objectInfo.subShaderIndex = subShader;
        const std::size_t offset =
            lights != nullptr ? lights->FindForwardLights(node, info, 1u << node.layer, lightmapped, vertexFallback,
                                                          pixelLightCount, noAdditivePass, ambient, m_Scratch.lights,
                                                          m_Scratch.lightScratch)
                              : AppendEmptyForwardLights(m_Scratch.lights);
        objectInfo.lightDataOffset = static_cast<int>(offset);
        // Formed only after the block was appended and used only within this iteration, as the
        // next append may move the buffer. Draw works out its own reference from the offset.
        const ForwardLightData& data = *reinterpret_cast<const ForwardLightData*>(m_Scratch.lights.data() + offset);
        const bool hasAdditiveLights = data.additiveCount > 0;

        const Lumenform::SubShader& sub = *parsed->subShaders[subShader];
        // Both branches append passes of the same subshader and differ only in the test of the
        // light mode. Additive lights matter to the forward test, lightmaps and RGBM to the
        // fallback.
        if (vertexFallback)
            AppendQualifyingPasses(m_Scratch.passes, static_cast<int>(k), sub, optionMask, kForwardPassWords, 8,
                                   [&](int mode) { return QualifiesVertexFallback(mode, lightmapped, rgbm); });
        else
            AppendQualifyingPasses(m_Scratch.passes, static_cast<int>(k), sub, optionMask, kForwardPassWords, 8,
                                   [&](int mode) { return QualifiesForward(mode, hasAdditiveLights); });
    }
}

void ForwardRenderLoop::Draw(RenderLoop& loop, const dynamic_array<RenderObjectData>& objects)
{
    GfxDevice& device = GetGfxDevice();
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    ResetShadowKeywords();
    device.SetViewMatrix(loop.viewMatrix);
    BatchStateKey previous;
    CustomRenderableWalk renderables(loop.queueStart, loop.queueEnd);
    int currentQueue = loop.queueStart;

    const dynamic_array<RenderPassData>& passes = m_Scratch.passes;
    for (size_t p = 0; p < passes.size(); ++p)
    {
        // The records a pass reads lie apart in memory, each found through the one before: the
        // object's record and light block are asked for three passes ahead, its transform record
        // two ahead and its renderer one ahead, each through what arrived meanwhile.
        if (p + 3 < passes.size())
        {
            __builtin_prefetch(&objects[passes[p + 3].objectIndex]);
            __builtin_prefetch(&m_Scratch.infos[passes[p + 3].objectIndex]);
        }
        if (p + 2 < passes.size())
            PrefetchBytes(objects[passes[p + 2].objectIndex].visibleRenderer, sizeof(TransformInfo));
        if (p + 1 < passes.size())
            __builtin_prefetch(objects[passes[p + 1].objectIndex].visibleRenderer->node);
        const RenderPassData& entry = passes[p];
        const RenderObjectData& object = objects[entry.objectIndex];
        const RenderObjectInfo& info = m_Scratch.infos[entry.objectIndex];
        TransformInfo& transform = *object.visibleRenderer;
        BaseRenderer& renderer = *transform.node->renderer;
        // Draws the queued objects before the custom renderables that belong between the two
        // queues. Going from queue 2000 to 3000, a batch still waiting from 2000 would otherwise
        // land on top of them.
        if (object.queue > currentQueue)
        {
            m_Scratch.batch.Flush();
            renderables.DrawUpTo(object.queue);
            currentQueue = object.queue;
        }

        const ForwardLightData& lights = *reinterpret_cast<const ForwardLightData*>(m_Scratch.lights.data() + info.lightDataOffset);
        const int passIndex = PassIndexOf(entry.passWord);
        // Prepare put the light mode into bits 8 to 15, the 8 passed to AppendQualifyingPasses: a
        // word ending in 0x0512 has mode 5.
        const int lightMode = static_cast<int>((entry.passWord >> 8) & 0xFF);
        const Vector4f tilingOffset = LoopLightmapTilingOffset(renderer, object.staticBatchIndex);
        BatchStateKey state = MakeBatchStateKey(object, info, passIndex, &lights, tilingOffset);
        // MakeBatchStateKey is not given the light mode, so it is added before the states are
        // compared.
        state.lightMode = lightMode;

        // The bit counts only for objects outside a static batch. Such a pass starts a new run
        // even when its state equals the previous one.
        const bool multiPass = object.staticBatchIndex == 0 && (entry.passWord & kForwardPassWords.multiPassBit) != 0;
        // Additive passes are drawn at once further down, so whatever is queued must go out first
        // to keep the sorted order.
        if (multiPass || lightMode == Lumenform::kLightModeForwardAdd ||
            !SameDrawState(state, previous, &SameForwardLights))
        {
            m_Scratch.batch.Flush();
            previous = state;
        }

        SetObjectAmbientAndScale(device, info.invScale);
        if (renderer.ApplyCustomProperties(object.materialIndex))
        {
            m_Scratch.batch.Flush();
            // With the material cleared, the next object's state cannot match, so it does not join
            // a run that carries this renderer's own properties.
            previous.material = nullptr;
        }

        // The objects still queued wait to be drawn in this same state, lights, lightmap and pass:
        // the object joins them under what the first of them set up (a change of state, a queue's
        // renderables or a renderer's own properties flush the queue, and a renderer drawn at once
        // leaves it empty). Only the object's own scale and ambient above are set for every object.
        const bool continuesRun = m_Scratch.batch.GetQueuedCount() > 0;
        switch (lightMode)
        {
        case Lumenform::kLightModeAlways:
            if (continuesRun)
                break;
            device.DisableLights(0);
            SetupLightmaps(lightmaps, renderer.GetLightmapIndex(), tilingOffset, false);
            break;
        case Lumenform::kLightModeVertex:
        case Lumenform::kLightModeVertexLM:
        case Lumenform::kLightModeVertexLMRGBM:
            device.SetWorldMatrix(Matrix4x4f::identity);
            if (continuesRun)
                break;
            SetupLightmaps(lightmaps, renderer.GetLightmapIndex(), tilingOffset, true);
            SetupVertexLights(lights.vertexCount, lights.GetVertexLights());
            break;
        case Lumenform::kLightModeForwardBase:
            device.SetWorldMatrix(Matrix4x4f::identity);
            if (continuesRun)
                break;
            SetupForwardBaseLights(lights);
            SetupLightmaps(lightmaps, renderer.GetLightmapIndex(), tilingOffset, false);
            break;
        case Lumenform::kLightModeForwardAdd:
            // Draws the object once for each additive light, setting the pass again for each. Only
            // the last light is faded: three lights get the factors 1, 1 and pixelFade.
            for (int j = 0; j < lights.additiveCount; ++j)
            {
                const bool last = j == lights.additiveCount - 1;
                SetupForwardAddLight(lights.GetLights()[j], last ? lights.pixelFade : 1.0F);
                if (const ShaderChannelBinding* channels =
                        object.material->SetPassWithShader(passIndex, object.shader, info.subShaderIndex))
                {
                    SetupObjectMatrix(transform.worldMatrix, transform.transformType);
                    renderer.Render(object.subsetIndex, *channels);
                }
            }
            // The object is already drawn; going on to the Add below would draw it again.
            continue;
        // Passes with other light modes are not drawn by this loop.
        default:
            continue;
        }
        // Setting the pass is left to the first object of a run, after its lights and lightmaps
        // are in place; the others take over the channels it obtained.
        const ShaderChannelBinding* channels =
            continuesRun ? m_Scratch.batch.GetActiveChannels()
                         : object.material->SetPassWithShader(passIndex, object.shader, info.subShaderIndex);
        // If the pass could not be set, nothing is queued. The next object then finds an empty
        // queue and does the whole setup itself, even when its state is the same.
        if (channels != nullptr)
            m_Scratch.batch.Add(&renderer, object.subsetIndex, channels, transform.worldMatrix, transform.transformType);
        // The shadow keywords have to last until the pass has been set above, so they are reset
        // only here, and only by the object that set up the base lights.
        if (lightMode == Lumenform::kLightModeForwardBase && !continuesRun)
            ResetShadowKeywords();
    }

    // The last run has no following state change to flush it. It goes out before the remaining
    // renderables, which belong after the objects.
    m_Scratch.batch.Flush();
    ResetShadowKeywords();
    renderables.DrawRemaining();
    // Puts the loop's view matrix back in case the renderables replaced it.
    device.SetViewMatrix(loop.viewMatrix);
}
