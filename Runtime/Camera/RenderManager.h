// RenderManager: the global manager that holds the window rectangle cameras map their viewports into.
// Cameras join it once the rendering subsystem lands; until then it answers for the view's size.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Rect.h"

class RenderManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(RenderManager, GlobalGameManager)
public:
    RenderManager(BaseAllocator* allocator, ObjectCreationMode mode);

    // Stores the view's rectangle in pixels; the capture rectangle follows it unless given separately.
    void SetWindowRect(const Rectf& rect);
    void SetWindowRect(const Rectf& rect, const Rectf& captureRect);
    const Rectf& GetWindowRect() const { return m_WindowRect; }
    const Rectf& GetCaptureRect() const { return m_CaptureRect; }
    bool IsRendering() const { return m_Rendering; }

private:
    bool m_Rendering;
    Rectf m_WindowRect;
    Rectf m_CaptureRect;
};

// The manager in context slot 6.
RenderManager& GetRenderManager();
RenderManager* GetRenderManagerPtr();
