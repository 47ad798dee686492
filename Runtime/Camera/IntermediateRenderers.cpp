// IntermediateRenderers: adding to a camera's or the scene's list, and clearing.
#include "Runtime/Camera/IntermediateRenderers.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Scene.h"

IntermediateRenderers* IntermediateRenderers::GetSceneList()
{
    Talmar::Scene* scene = Talmar::GetScenePtr();
    return scene != nullptr ? &scene->GetIntermediateRenderers() : nullptr;
}

void IntermediateRenderers::Add(IntermediateRenderer* renderer, Camera* camera)
{
    if (renderer == nullptr)
        return;
    IntermediateRenderers* list = camera != nullptr ? &camera->GetIntermediateRenderers() : GetSceneList();
    if (list == nullptr)
    {
        // No scene to draw it in: nobody would ever clear it.
        delete renderer;
        return;
    }
    list->Append(renderer);
}

void IntermediateRenderers::Clear(size_t firstIndex)
{
    if (firstIndex >= m_Renderers.size())
        return;
    for (size_t i = firstIndex; i < m_Renderers.size(); ++i)
        delete m_Renderers[i];
    m_Renderers.resize_uninitialized(firstIndex);
}
