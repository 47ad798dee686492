// The batch renderer's queue.
#include "Runtime/GfxDevice/BatchRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// The object matrix is set before the subset is drawn, because the draw uses it. Each hook is
// optional and is skipped when null.
void DrawAtOnce(BaseRenderer* renderer, int subsetIndex, const ShaderChannelBinding& channels, const Matrix4x4f& xform,
                int xformType)
{
    const DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
    if (seam.setupObjectMatrix)
        seam.setupObjectMatrix(xform, xformType);
    if (seam.renderSubset)
        seam.renderSubset(renderer, subsetIndex, channels);
}

bool DeviceGeneratesTexCoords()
{
    const GfxDevice* device = GetGfxDevicePtr();
    return device && (device->IsPositionRequiredForTexGen() || device->IsNormalRequiredForTexGen());
}
} // namespace

void BatchRenderer::Add(BaseRenderer* renderer, int subsetIndex, const ShaderChannelBinding* channels,
                        const Matrix4x4f& xform, int xformType)
{
    // One queue holds one binding, compared by address. Only pointers to the binding and renderers
    // are kept, so both must stay valid until the flush.
    if (channels != m_ActiveChannels)
        Flush();
    m_ActiveChannels = channels;
    // A null binding still flushes what was queued, but the object itself is not drawn.
    if (!channels)
        return;
    const DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
    const bool meshRenderer = seam.isMeshRenderer && seam.isMeshRenderer(renderer);
    if (DeviceGeneratesTexCoords() || !meshRenderer)
    {
        // What is queued was sorted before this object: it draws first.
        Flush();
        // Flush reset the binding to null, so it is stored again for the next Add to compare with.
        m_ActiveChannels = channels;
        DrawAtOnce(renderer, subsetIndex, *channels, xform, xformType);
        return;
    }
    BatchEntry entry;
    entry.xform = xform;
    entry.renderer = renderer;
    entry.subsetIndex = subsetIndex;
    entry.xformType = xformType;
    m_Entries.push_back(entry);
}

void BatchRenderer::Flush()
{
    if (!m_Entries.empty() && m_ActiveChannels)
    {
        if (m_Entries.size() == 1)
        {
            const BatchEntry& entry = m_Entries[0];
            DrawAtOnce(entry.renderer, entry.subsetIndex, *m_ActiveChannels, entry.xform, entry.xformType);
        }
        else if (const auto drawBatched = GetDynamicBatchingSeam().drawBatched)
            drawBatched(m_Entries.data(), static_cast<int>(m_Entries.size()), *m_ActiveChannels);
    }
    // Reached even when nothing could be drawn, so entries never carry over to another binding.
    // Clearing keeps the vector's capacity, and with it the room made by Reserve.
    m_Entries.clear();
    m_ActiveChannels = nullptr;
}
