// ScreenManagerIPhone: orientation changes reorder the drawable size; the screen timeout is the
// device's idle timer.
#include "Platform/Device/Settings/ScreenManagerIPhone.h"

#include "Platform/Device/Settings/IdleTimer.h"
#include "Platform/Device/Settings/PrefsStore.h"

#include <algorithm>

namespace
{
WindowRectHandler gWindowRectHandler = nullptr;
}

bool ScreenManagerIPhone::SetResolutionImmediate(int width, int height, bool, int)
{
    // Full screen and refresh rate are fixed on the device; only the order of the sides changes.
    if (m_CurrentOrientation == kPortrait || m_CurrentOrientation == kPortraitUpsideDown)
    {
        m_Width = std::min(width, height);
        m_Height = std::max(width, height);
    }
    else if (m_CurrentOrientation == kLandscapeLeft || m_CurrentOrientation == kLandscapeRight)
    {
        m_Width = std::max(width, height);
        m_Height = std::min(width, height);
    }

    if (gWindowRectHandler != nullptr)
        gWindowRectHandler(0.0F, 0.0F, static_cast<float>(m_Width), static_cast<float>(m_Height));

    PrefsStore& prefs = PrefsStore::GetStandard();
    prefs.SetValue("Screenmanager Resolution Width", PrefsValue::Int32(m_Width));
    prefs.SetValue("Screenmanager Resolution Height", PrefsValue::Int32(m_Height));
    prefs.SetValue("Screenmanager Is Fullscreen mode", PrefsValue::Int32(m_FullScreen ? 1 : 0));
    return true;
}

Resolution ScreenManagerIPhone::GetCurrentResolution() const
{
    Resolution resolution;
    resolution.width = m_Width;
    resolution.height = m_Height;
    resolution.refreshRate = 60;
    return resolution;
}

float ScreenManagerIPhone::GetScreenTimeout() const
{
    return IsIdleTimerEnabled() ? 15.0F : 0.0F;
}

void ScreenManagerIPhone::SetScreenTimeout(float seconds)
{
    // 0 keeps the screen from dimming and locking; any other value leaves the timing to the device.
    SetIdleTimerEnabled(seconds != 0.0F);
}

int ScreenManagerIPhone::GetWidth() const
{
    return m_Width;
}

int ScreenManagerIPhone::GetHeight() const
{
    return m_Height;
}

void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    // Negative values count as large unsigned ones and are ignored with the other values above 5.
    if (orientation == m_CurrentOrientation || static_cast<unsigned>(orientation) > kAutoRotation)
        return;
    m_CurrentOrientation = orientation;
    SetResolutionImmediate(m_Width, m_Height, true, 60);
}

void SetScreenSize(int width, int height)
{
    GetScreenManager().SetSize(width, height);
}

void SetScreenManagerWindowRectHandler(WindowRectHandler handler)
{
    gWindowRectHandler = handler;
}
