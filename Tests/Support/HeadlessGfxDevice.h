// Test helper: a headless OpenGL ES context and the device matching its API version (probed by its
// factory), made the global graphics device, as the player's start-up makes one for the window.
#pragma once

#include "Platform/Device/GLContext.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <memory>

// False when no context could be made.
inline bool MakeGlobalHeadlessGfxDevice(int width, int height)
{
    SetShellDisplayMode(kShellDisplayHeadless);
    SetShellSurfaceSize(width, height);
    void* window = nullptr;
    int apiVersion = 0;
    if (!CreateWindowAndGLContext(&window, &width, &height, &apiVersion))
        return false;
    if (apiVersion == 2)
        SetGfxDevice(CreateGfxDeviceGLES20());
    else if (apiVersion == 1)
        SetGfxDevice(CreateGfxDeviceGLES());
    return GetGfxDevicePtr() != nullptr;
}

// The same on a context of the given OpenGL ES major version (2 or 1) only; a context of the other
// version made before is destroyed first. False when that version cannot be had.
inline bool MakeGlobalHeadlessGfxDeviceOfVersion(int apiVersion, int width, int height)
{
    DestroyGfxDevice();
    if (HasGLContext() && GetGLContextAPIVersion() != apiVersion)
        DestroyWindowAndGLContext();
    SetForbiddenGLVersionsForTests(apiVersion == 1 ? 2 : 1);
    const bool made = MakeGlobalHeadlessGfxDevice(width, height);
    SetForbiddenGLVersionsForTests(0);
    return made && GetGLContextAPIVersion() == apiVersion;
}

// The global device and the context under it both go: the device's texture and buffer names live in
// the context, and a later device counts its names from 1 again, so a context kept for the next case
// would hand that case the names (and the kinds of texture) this one left behind.
inline void DestroyGlobalHeadlessGfxDevice()
{
    DestroyGfxDevice();
    DestroyWindowAndGLContext();
}
