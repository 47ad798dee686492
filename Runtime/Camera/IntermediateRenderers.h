// IntermediateRenderers: a list of intermediate renderers (one per camera, one shared by the scene)
// that owns them until it is cleared.
#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>

class Camera;
class IntermediateRenderer;

class IntermediateRenderers
{
public:
    IntermediateRenderers() = default;
    ~IntermediateRenderers() { Clear(0); }
    IntermediateRenderers(const IntermediateRenderers&) = delete;
    IntermediateRenderers& operator=(const IntermediateRenderers&) = delete;

    // Takes ownership of a renderer made with new (its pool): onto the camera's list, or the scene's
    // shared one without a camera. Without a scene the renderer is deleted.
    static void Add(IntermediateRenderer* renderer, Camera* camera);
    // The scene's shared list; null while no scene is loaded.
    static IntermediateRenderers* GetSceneList();

    void Append(IntermediateRenderer* renderer) { m_Renderers.push_back(renderer); }
    // Deletes every renderer from the index on and shrinks the list to it.
    void Clear(size_t firstIndex);
    size_t size() const { return m_Renderers.size(); }
    bool empty() const { return m_Renderers.empty(); }
    IntermediateRenderer* operator[](size_t index) const { return m_Renderers[index]; }
    IntermediateRenderer* const* begin() const { return m_Renderers.begin(); }
    IntermediateRenderer* const* end() const { return m_Renderers.end(); }

private:
    dynamic_array<IntermediateRenderer*> m_Renderers;
};
