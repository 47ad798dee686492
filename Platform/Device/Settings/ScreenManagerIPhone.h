// ScreenManagerIPhone: the device's screen manager (drawable size, orientation, idle timer).
#pragma once

#include "Platform/Device/Settings/ScreenManager.h"

class ScreenManagerIPhone : public ScreenManager
{
public:
    // Reorders width and height for the current orientation, gives the render manager the new window
    // rectangle and stores the resolution in the player preferences; always true.
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override;
    Resolution GetCurrentResolution() const override;
    float GetScreenTimeout() const override;
    void SetScreenTimeout(float seconds) override;
    int GetWidth() const override;
    int GetHeight() const override;
    void RequestOrientation(int orientation) override;
};

// Writes the drawable size directly; the shell calls it when it creates the graphics device.
void SetScreenSize(int width, int height);

// Receives the window rectangle (x, y, width, height) each time the resolution is set; the render
// manager installs its SetWindowRect here.
typedef void (*WindowRectHandler)(float x, float y, float width, float height);
void SetScreenManagerWindowRectHandler(WindowRectHandler handler);
