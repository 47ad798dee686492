// ScreenManager: the engine's one record of the screen's size, orientation, cursor and sleep state.
#pragma once

#include <vector>

enum ScreenOrientation
{
    kScreenOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

// Bits of the autorotation mask, one per concrete orientation.
enum
{
    kAutorotateToPortrait = 1,
    kAutorotateToPortraitUpsideDown = 2,
    kAutorotateToLandscapeLeft = 4,
    kAutorotateToLandscapeRight = 8,
};

struct Resolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

class ScreenManager
{
public:
    ScreenManager();
    virtual ~ScreenManager();

    // Runs once per player loop: applies a pending resolution request (only once both its sides are
    // set), then a pending full-screen request through SetFullscreenImmediate.
    virtual void Update();
    // The platform applies a resolution; the base applies nothing and answers false.
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<Resolution> GetResolutions() const;
    // The base answers the current size with refresh rate 0.
    virtual Resolution GetCurrentResolution() const;
    virtual bool GetShowCursor() const;
    virtual void SetShowCursor(bool show);
    virtual bool GetLockCursor() const;
    virtual void SetLockCursor(bool lock);
    virtual bool GetAllowCursorHide() const;
    virtual void SetAllowCursorHide(bool allow);
    virtual float GetScreenTimeout() const;
    virtual void SetScreenTimeout(float seconds);
    virtual bool GetAllowCursorLock() const;
    virtual void SetAllowCursorLock(bool allow);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual bool IsFullScreen() const;
    virtual int GetScreenOrientation() const;
    virtual void RequestOrientation(int orientation);
    virtual void SetSize(int width, int height);

    // A resolution that the device layer applies on the next Update, rebuilding the
    // framebuffer.
    void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    void RequestSetFullscreen(bool fullScreen);
    bool HasPendingRequests() const;
    // Switches full screen on or off at once at the current size; on counts as off where the
    // graphics device has no full-screen mode. Nothing happens when the screen is already so.
    void SetFullscreenImmediate(bool fullScreen);

    void SetIsOrientationEnabled(int orientationBit, bool enabled);
    bool GetIsOrientationEnabled(int orientationBit) const;
    int GetAutorotationMask() const { return m_AutorotationMask; }

    void SetScreenOrientation(int orientation) { m_CurrentOrientation = orientation; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    void SetRequestedOrientation(int orientation) { m_RequestedOrientation = orientation; }

    void SetCursorInsideWindow(bool inside) { m_CursorInsideWindow = inside; }
    bool GetCursorInsideWindow() const { return m_CursorInsideWindow; }

protected:
    int m_RequestedWidth;
    int m_RequestedHeight;
    int m_RequestedFullscreenSwitch; // -1 none, 0 off, 1 on
    int m_RequestedRefreshRate;
    bool m_RequestedFullscreen; // the full-screen flag of the pending resolution request
    bool m_CursorShown;         // the last value given to SetShowCursor
    int m_Width;
    int m_Height;
    bool m_FullScreen;
    bool m_CursorInsideWindow;
    int m_AutorotationMask;
    int m_CurrentOrientation;
    int m_RequestedOrientation;
};

// The global screen manager: a ScreenManagerIPhone created by InitScreenManager.
ScreenManager& GetScreenManager();
ScreenManager* GetScreenManagerPtr();
void InitScreenManager();
void ReleaseScreenManager();

// Answers whether the graphics device refuses full-screen mode; the player installs the graphics
// capabilities' answer here. Without one, full screen is allowed.
typedef bool (*NoFullscreenQuery)();
void SetScreenManagerNoFullscreenQuery(NoFullscreenQuery query);
