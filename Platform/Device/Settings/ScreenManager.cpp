// ScreenManager: pending requests, orientation mask and the global instance.
#include "Platform/Device/Settings/ScreenManager.h"

#include "Platform/Device/Settings/ScreenManagerIPhone.h"

#include <memory>

namespace
{
std::unique_ptr<ScreenManager> gScreenManager;
}

ScreenManager::ScreenManager()
    : m_RequestedWidth(-1), m_RequestedHeight(-1), m_RequestedFullScreen(-1), m_RequestedRefreshRate(-1),
      m_Width(0), m_Height(0), m_FullScreen(false), m_CursorInsideWindow(false), m_AutorotationMask(0),
      m_CurrentOrientation(kPortrait), m_RequestedOrientation(kScreenOrientationUnknown)
{
}

ScreenManager::~ScreenManager() = default;

void ScreenManager::UpdateRequests()
{
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        const bool fullScreen = m_RequestedFullScreen != -1 ? m_RequestedFullScreen != 0 : m_FullScreen;
        const int width = m_RequestedWidth;
        const int height = m_RequestedHeight;
        const int refreshRate = m_RequestedRefreshRate;
        m_RequestedWidth = m_RequestedHeight = m_RequestedFullScreen = m_RequestedRefreshRate = -1;
        SetResolution(width, height, fullScreen, refreshRate);
    }
    if (m_RequestedFullScreen != -1)
    {
        const bool fullScreen = m_RequestedFullScreen != 0;
        m_RequestedFullScreen = -1;
        SetResolution(GetWidth(), GetHeight(), fullScreen, GetCurrentResolution().refreshRate);
    }
}

std::vector<Resolution> ScreenManager::GetResolutions() const
{
    return std::vector<Resolution>();
}

bool ScreenManager::GetShowCursor() const
{
    return true;
}
void ScreenManager::SetShowCursor(bool)
{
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
void ScreenManager::SetSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen ? 1 : 0;
    m_RequestedRefreshRate = refreshRate;
}

void ScreenManager::RequestSetFullscreen(bool fullScreen)
{
    m_RequestedFullScreen = fullScreen ? 1 : 0;
}

bool ScreenManager::HasPendingRequests() const
{
    return m_RequestedWidth != -1 || m_RequestedFullScreen != -1;
}

void ScreenManager::SetIsOrientationEnabled(int orientationBit, bool enabled)
{
    if (enabled)
        m_AutorotationMask |= orientationBit;
    else
        m_AutorotationMask &= ~orientationBit;
}

bool ScreenManager::GetIsOrientationEnabled(int orientationBit) const
{
    return (m_AutorotationMask & orientationBit) != 0;
}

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
    gScreenManager = std::make_unique<ScreenManagerIPhone>();
}

void ReleaseScreenManager()
{
    gScreenManager.reset();
}
