// The vertex-lit render loop: vertex-lit passes, per-object fixed-function light lists, batched
// draws, and repeated states drawn without any set-up.
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"

#include "External/lumenform/Library/IntShader.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <cstring>

namespace
{
// Draws one list of visible objects through their vertex-lit subshaders, in three steps that
// depend on their order: prepare, sort, draw. Preparing gives each object one info record and, if
// its shader has a usable subshader, a light list and its qualifying passes. Drawing walks the
// sorted passes, reaches the object and its record through the object index, and gathers
// neighbours with equal state into one batch. The intermediate data lives in m_Scratch and is
// refilled on each run.
const int kReservedObjects = 256;

// The untyped signature is the one SameDrawState takes, so both pointers must refer to a
// VertexLightList. Lights are compared position by position: lists A, B and B, A differ, while two
// empty lists match.
bool SameVertexLights(const void* a, const void* b)
{
    const VertexLightList& x = *static_cast<const VertexLightList*>(a);
    const VertexLightList& y = *static_cast<const VertexLightList*>(b);
    if (x.count != y.count)
        return false;
    for (int i = 0; i < x.count; ++i)
        if (x.GetLights()[i] != y.GetLights()[i])
            return false;
    return true;
}

// Returns an offset, not a pointer, because later appends may move the buffer. The zeroed header
// reads back as a count of 0, so Draw needs no special case for it.
std::size_t AppendEmptyVertexLights(LightBuffer& buffer)
{
    const std::size_t offset = AppendLightBuffer(buffer, sizeof(VertexLightList));
    std::memset(buffer.data() + offset, 0, sizeof(VertexLightList));
    return offset;
}

// The lightmap settings hold a lightmap texture for the index.
bool HasLightmap(const LightmapSettings* settings, int lightmapIndex)
{
    if (settings == nullptr)
        return false;
    const std::vector<LightmapData>& lightmaps = settings->GetLightmaps();
    // Both bounds are tested before the element is read: with 3 lightmaps, the indices -1, 3 and
    // 255 all answer false.
    return lightmapIndex >= 0 && lightmapIndex < static_cast<int>(lightmaps.size()) &&
           lightmaps[static_cast<size_t>(lightmapIndex)].m_Lightmap.GetInstanceID() != 0;
}

// The process-wide flag that lets the ES1 device keep an unchanged combiner set, raised only while
// this loop draws objects.
void SetCombinerReuse(bool raised) { gRenderLoopPropertiesUnchanged = raised; }
} // namespace

VertexLitRenderLoop::VertexLitRenderLoop()
{
    m_Scratch.infos.reserve(kReservedObjects);
}

void VertexLitRenderLoop::Run(RenderLoop& loop, const dynamic_array<RenderObjectData>& objects, bool opaque)
{
    Prepare(objects);
    // Preparing, sorting and drawing share kVertexLitPassWords: the layout in which the pass words
    // are built is the one in which Draw tests the multi-pass bit, so the three must change
    // together.
    SortPasses(m_Scratch.passes, objects, opaque, kVertexLitPassWords);
    Draw(loop, objects);
}

void VertexLitRenderLoop::Prepare(const dynamic_array<RenderObjectData>& objects)
{
    const std::uint32_t optionMask = CurrentPassOptionMask();
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool rgbm = caps.maxTexUnits > 2 && caps.useRGBMLightmapPasses;
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    RenderSettings* settings = GetRenderSettingsPtr();
    LightManager* lights = settings != nullptr ? &settings->GetLightManager() : nullptr;

    m_Scratch.Clear();
    for (size_t k = 0; k < objects.size(); ++k)
    {
        const RenderObjectData& object = objects[k];
        const TransformInfo& info = *object.visibleRenderer;
        const SceneNode& node = *info.node;
        // Appended before any continue, so that infos[k] belongs to objects[k]; Draw uses one
        // index for both. A skipped object keeps subshader -1, and no pass entry refers to it. The
        // reference taken next stays valid because infos does not grow again in this iteration.
        m_Scratch.infos.push_back(RenderObjectInfo{info.invScale, 0, -1});
        RenderObjectInfo& objectInfo = m_Scratch.infos.back();

        const bool lightmapped = HasLightmap(lightmaps, node.renderer->GetLightmapIndex());
        const Lumenform::IntShader* parsed = object.shader->GetLumenformShader();
        if (parsed == nullptr)
            continue;
        const int subShader = parsed->activeSubShader[lightmapped ? kCategoryVertexLitLightmapped : kCategoryVertexLit];
        if (subShader < 0 || subShader >= static_cast<int>(parsed->subShaders.size()))
            continue;
        objectInfo.subShaderIndex = subShader;
        // The layer number becomes a one-bit mask, layer 3 giving 8. Without render settings an
        // empty list is appended instead, so each object that gets passes also has a light offset
        // Draw can read.
        const std::size_t offset =
            lights != nullptr ? lights->FindVertexLights(node, info, 1u << node.layer, lightmapped, m_Scratch.lights, m_Scratch.lightScratch)
                              : AppendEmptyVertexLights(m_Scratch.lights);
        objectInfo.lightDataOffset = static_cast<int>(offset);
        AppendQualifyingPasses(m_Scratch.passes, static_cast<int>(k), *parsed->subShaders[subShader], optionMask,
                               kVertexLitPassWords, 0,
                               [&](int mode) { return QualifiesVertexFallback(mode, lightmapped, rgbm); });
    }
}

void VertexLitRenderLoop::Draw(RenderLoop& loop, const dynamic_array<RenderObjectData>& objects)
{
    GfxDevice& device = GetGfxDevice();
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    device.SetViewMatrix(loop.viewMatrix);
    BatchStateKey previous;
    CustomRenderableWalk renderables(loop.queueStart, loop.queueEnd);
    int currentQueue = loop.queueStart;
    int runCount = 0;
    const ShaderChannelBinding* previousChannels = nullptr;
    SetCombinerReuse(true);

    for (const RenderPassData& entry : m_Scratch.passes)
    {
        const RenderObjectData& object = objects[entry.objectIndex];
        const RenderObjectInfo& info = m_Scratch.infos[entry.objectIndex];
        TransformInfo& transform = *object.visibleRenderer;
        BaseRenderer& renderer = *transform.node->renderer;
        // Custom renderables are interleaved by queue: with a start of 10 and objects in queues
        // 10, 10 and 20, this branch runs once, before the third. The pending batch must go out
        // first to keep the order. The renderables may leave other device state behind, so
        // runCount returns to 0 and the next object is set up in full even if its key equals the
        // previous one.
        if (object.queue > currentQueue)
        {
            m_Scratch.batch.Flush();
            SetCombinerReuse(false);
            renderables.DrawUpTo(object.queue);
            SetCombinerReuse(true);
            currentQueue = object.queue;
            runCount = 0;
        }

        // The offset is resolved only now, when the buffer has stopped growing; Draw appends
        // nothing to it, so the address handed to the state key holds for the whole walk.
        const VertexLightList& lights = *reinterpret_cast<const VertexLightList*>(m_Scratch.lights.data() + info.lightDataOffset);
        const int passIndex = PassIndexOf(entry.passWord);
        const Vector4f tilingOffset = LoopLightmapTilingOffset(renderer, object.staticBatchIndex);
        const BatchStateKey state = MakeBatchStateKey(object, info, passIndex, &lights, tilingOffset);
        if (state.lightmapIndex != previous.lightmapIndex)
            device.NotifyPropertiesChanged();

        bool repeat = false;
        // An object outside a static batch whose pass word has the multi-pass bit starts a new
        // batch even when its state matches. Static batch pieces may still join their neighbours.
        const bool multiPass = object.staticBatchIndex == 0 && (entry.passWord & kVertexLitPassWords.multiPassBit) != 0;
        if (multiPass || !SameDrawState(state, previous, &SameVertexLights))
        {
            m_Scratch.batch.Flush();
            previous = state;
            runCount = 0;
        }
        else
            repeat = true;

        // The object's own matrix travels with the batch entry below, so the device keeps the
        // identity during set-up.
        device.SetWorldMatrix(Matrix4x4f::identity);
        SetObjectAmbientAndScale(device, info.invScale);
        // Custom properties belong to this one renderer. Resetting runCount forces a full set-up
        // for it, and clearing the remembered material stops the key from naming this material for
        // the next entry.
        if (renderer.ApplyCustomProperties(object.materialIndex))
        {
            m_Scratch.batch.Flush();
            previous.material = nullptr;
            runCount = 0;
        }

        const ShaderChannelBinding* channels = nullptr;
        // For three objects of equal state, the first finds runCount 0 and is set up, leaving it
        // at 1; the second and third reuse its channels without another SetPassWithShader. A
        // repeat flag alone is not enough, since runCount may have been reset above.
        if (repeat && runCount > 0)
            channels = previousChannels;
        else
        {
            // The lightmap keywords and the lights must be in place before the pass is applied.
            SetupLightmaps(lightmaps, renderer.GetLightmapIndex(), tilingOffset, true);
            SetupVertexLights(lights.count, lights.GetLights());
            channels = object.material->SetPassWithShader(passIndex, object.shader, info.subShaderIndex);
        }
        // A null result is remembered too, so repeats of a pass that could not be set are skipped
        // as well.
        previousChannels = channels;
        ++runCount;
        if (channels != nullptr)
            m_Scratch.batch.Add(&renderer, object.subsetIndex, channels, transform.worldMatrix, transform.transformType);
    }

    // The last batch is still pending after the loop and must be drawn before the remaining
    // renderables. These are drawn even when the list had no passes at all.
    m_Scratch.batch.Flush();
    SetCombinerReuse(false);
    device.SetViewMatrix(loop.viewMatrix);
    renderables.DrawRemaining();
}
