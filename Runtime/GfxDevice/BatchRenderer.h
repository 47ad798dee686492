// BatchRenderer: collects consecutive object draws of one channel binding and hands them to the mesh
// renderer's batched draw; draws the others at once. One per render loop.
#pragma once

#include "Runtime/GfxDevice/DynamicBatching.h"

#include <vector>

class BatchRenderer
{
public:
    // Queues the object, or draws it at once, after what is queued, when the device generates
    // texture coordinates from positions or normals or the renderer is not a mesh renderer. A new
    // binding flushes first.
    void Add(BaseRenderer* renderer, int subsetIndex, const ShaderChannelBinding* channels, const Matrix4x4f& xform,
             int xformType);
    // Draws what is queued: one object on its own, two or more through the batched draw.
    void Flush();

    // Room for that many queued objects, kept from then on.
    void Reserve(int count) { m_Entries.reserve(static_cast<size_t>(count)); }
    int GetQueuedCount() const { return static_cast<int>(m_Entries.size()); }
    // The binding of what is queued (none when nothing is).
    const ShaderChannelBinding* GetActiveChannels() const { return m_Entries.empty() ? nullptr : m_ActiveChannels; }

private:
    std::vector<BatchEntry> m_Entries;
    const ShaderChannelBinding* m_ActiveChannels = nullptr;
};
