// ScreenManager: pending requests, orientation mask and the global instance.
#include "Platform/Device/Settings/ScreenManager.h"

#include "Platform/Device/Settings/ScreenManagerIPhone.h"

#include <memory>

namespace
{
// Null until InitScreenManager or the first GetScreenManager, and again after
// ReleaseScreenManager.
std::unique_ptr<ScreenManager> gScreenManager;
NoFullscreenQuery gNoFullscreenQuery = nullptr;
} // namespace

// -1 in the requested width, height and full-screen switch means that nothing is pending. The size
// starts at 0 by 0 until SetSize or a derived class sets it.
ScreenManager::ScreenManager()
    : m_RequestedWidth(-1), m_RequestedHeight(-1), m_RequestedFullscreenSwitch(-1),
      m_RequestedRefreshRate(-1), m_RequestedFullscreen(false), m_CursorShown(true), m_Width(0), m_Height(0),
      m_FullScreen(false), m_CursorInsideWindow(false), m_AutorotationMask(0),
      m_CurrentOrientation(kPortrait), m_RequestedOrientation(kScreenOrientationUnknown)
{
}

ScreenManager::~ScreenManager() = default;

void ScreenManager::Update()
{
    // The resolution goes first, so a full-screen switch requested in the same loop works with the
    // size that results from it.
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        const int width = m_RequestedWidth;
        const int height = m_RequestedHeight;
        // Cleared before the call, so a request made while this one is being applied is kept for
        // the next Update, and a failed one is not retried.
        m_RequestedWidth = m_RequestedHeight = -1;
        SetResolutionImmediate(width, height, m_RequestedFullscreen, m_RequestedRefreshRate);
    }
    if (m_RequestedFullscreenSwitch != -1)
    {
        const bool fullScreen = m_RequestedFullscreenSwitch != 0;
        m_RequestedFullscreenSwitch = -1;
        SetFullscreenImmediate(fullScreen);
    }
}

void ScreenManager::SetFullscreenImmediate(bool fullScreen)
{
    // The refusal is applied before the comparison: asking for full screen in a window then
    // becomes "off", equals the current state and does nothing, while a screen already full is
    // switched back.
    if (gNoFullscreenQuery && gNoFullscreenQuery())
        fullScreen = false;
    if (fullScreen == IsFullScreen())
        return;
    // Goes through the virtual call, so the platform does the real work.
    SetResolutionImmediate(GetWidth(), GetHeight(), fullScreen, 0);
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return false;
}

// Uses the virtual getters, so a derived class that overrides GetWidth or GetHeight is reflected
// here.
Resolution ScreenManager::GetCurrentResolution() const
{
    Resolution resolution;
    resolution.width = GetWidth();
    resolution.height = GetHeight();
    return resolution;
}

float ScreenManager::GetScreenTimeout() const
{
    return 0.0F;
}

void ScreenManager::SetScreenTimeout(float)
{
}

std::vector<Resolution> ScreenManager::GetResolutions() const
{
    return std::vector<Resolution>();
}

bool ScreenManager::GetShowCursor() const
{
    return m_CursorShown;
}
// The flag is what scripts read back; a platform with a pointer also shows or hides it.
void ScreenManager::SetShowCursor(bool show)
{
    m_CursorShown = show;
}
bool ScreenManager::GetLockCursor() const
{
    return false;
}
void ScreenManager::SetLockCursor(bool)
{
}
bool ScreenManager::GetAllowCursorHide() const
{
    return true;
}
void ScreenManager::SetAllowCursorHide(bool)
{
}
bool ScreenManager::GetAllowCursorLock() const
{
    return true;
}
void ScreenManager::SetAllowCursorLock(bool)
{
}
int ScreenManager::GetWidth() const
{
    return m_Width;
}
int ScreenManager::GetHeight() const
{
    return m_Height;
}
bool ScreenManager::IsFullScreen() const
{
    return m_FullScreen;
}
int ScreenManager::GetScreenOrientation() const
{
    return m_CurrentOrientation;
}
void ScreenManager::RequestOrientation(int orientation)
{
    m_CurrentOrientation = orientation;
}
// Records the size only; it neither creates a request nor calls SetResolutionImmediate.
void ScreenManager::SetSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
}

// One request is held at a time: a second call before Update replaces the first.
void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullscreen = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

void ScreenManager::RequestSetFullscreen(bool fullScreen)
{
    m_RequestedFullscreenSwitch = fullScreen ? 1 : 0;
}

bool ScreenManager::HasPendingRequests() const
{
    // One side alone already counts as pending here, whereas Update applies a resolution only with
    // both.
    return m_RequestedWidth != -1 || m_RequestedHeight != -1 || m_RequestedFullscreenSwitch != -1;
}

// Enabling bits 1 and 8 makes the mask 9; disabling 1 then leaves 8. Several bits may be combined
// in one call.
void ScreenManager::SetIsOrientationEnabled(int orientationBit, bool enabled)
{
    if (enabled)
        m_AutorotationMask |= orientationBit;
    else
        m_AutorotationMask &= ~orientationBit;
}

bool ScreenManager::GetIsOrientationEnabled(int orientationBit) const
{
    // With combined bits the answer is true as soon as one of them is set.
    return (m_AutorotationMask & orientationBit) != 0;
}

// Creates the manager when there is none, so calling this after ReleaseScreenManager makes a fresh
// one with default state. GetScreenManagerPtr looks without creating.
ScreenManager& GetScreenManager()
{
    if (!gScreenManager)
        InitScreenManager();
    return *gScreenManager;
}

ScreenManager* GetScreenManagerPtr()
{
    return gScreenManager.get();
}

void InitScreenManager()
{
    // A manager that already exists is destroyed and replaced, which invalidates references and
    // pointers obtained before.
    gScreenManager = std::make_unique<ScreenManagerIPhone>();
}

void ReleaseScreenManager()
{
    gScreenManager.reset();
}

void SetScreenManagerNoFullscreenQuery(NoFullscreenQuery query)
{
    gNoFullscreenQuery = query;
}
