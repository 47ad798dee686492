// BaseRenderer: defaults, lightmap index and leaving the scene.
#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/Camera/Scene.h"
#include "Runtime/Utilities/LogAssert.h"

// Sets a renderer's starting state, holds its lightmap index in one byte where 255 stands for
// none, and unlinks its node from the scene, telling the renderer afterwards if it had been
// visible.
BaseRenderer::BaseRenderer(int rendererType)
    : m_LightmapTilingOffset(1.0F, 1.0F, 0.0F, 0.0F), m_RendererType(static_cast<std::uint8_t>(rendererType)),
      m_LightmapIndex(255), m_CastShadows(true), m_ReceiveShadows(true)
{
}

BaseRenderer::~BaseRenderer() = default;

void BaseRenderer::SetLightmapIndexInt(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = 255;
        return;
    }
    // The unsigned cast turns negative values into huge ones, so -2 fails this test just as 256
    // does.
    if (static_cast<unsigned>(index) < 256u)
    {
        m_LightmapIndex = static_cast<std::uint8_t>(index);
        return;
    }
    m_LightmapIndex = 255;
    ErrorString("Lightmap index must be less than 256");
}

void BaseRenderer::RemoveFromScene()
{
    if (!m_SceneNode.IsInScene())
        return;
    // Read before the node is unlinked, because the callback below must depend on the state before
    // removal.
    const bool wasVisible = m_SceneNode.transformInfo != nullptr;
    if (Talmar::Scene* scene = Talmar::GetScenePtr())
        scene->RemoveRenderer(m_SceneNode);
    else
        m_SceneNode.sceneLink.RemoveFromList();
    if (wasVisible)
        RendererBecameInvisible();
}
