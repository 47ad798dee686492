// RenderManager: the window rectangle of on-screen cameras.
#include "Runtime/Camera/RenderManager.h"

IMPLEMENT_CLASS(RenderManager)

RenderManager::RenderManager(BaseAllocator* allocator, ObjectCreationMode mode)
    : GlobalGameManager(allocator, mode), m_Rendering(false), m_WindowRect(0, 0, 128, 128),
      m_CaptureRect(0, 0, 128, 128)
{
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    SetWindowRect(rect, rect);
}

void RenderManager::SetWindowRect(const Rectf& rect, const Rectf& captureRect)
{
    m_WindowRect = rect;
    m_CaptureRect = captureRect;
}

RenderManager* GetRenderManagerPtr()
{
    return static_cast<RenderManager*>(GetManagerPtrFromContext(ManagerContext::kRenderManager));
}

RenderManager& GetRenderManager()
{
    return *static_cast<RenderManager*>(GetManagerFromContext(ManagerContext::kRenderManager));
}
