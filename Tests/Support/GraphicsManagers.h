// Test and benchmark helper: the managers a camera renders and the graphics script calls act with
// (the quality levels, the scene's render and lightmap settings, the render manager, the screen and
// the pool of temporary render textures), each made once when there is none, as the player's start-up
// makes them from its data.
#pragma once

#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Misc/QualitySettings.h"

template <class T> void MakeManagerIfMissing(int slot)
{
    if (GetManagerPtrFromContext(slot) != nullptr)
        return;
    T* manager = NewObject<T>();
    manager->Reset();
    SetManagerInContext(slot, manager);
}

inline void MakeGraphicsManagers()
{
    MakeManagerIfMissing<QualitySettings>(ManagerContext::kQualitySettings);
    MakeManagerIfMissing<RenderSettings>(ManagerContext::kRenderSettings);
    MakeManagerIfMissing<LightmapSettings>(ManagerContext::kLightmapSettings);
    MakeManagerIfMissing<RenderManager>(ManagerContext::kRenderManager);
    if (GetScreenManagerPtr() == nullptr)
        InitScreenManager();
    if (GetRenderBufferManagerPtr() == nullptr)
        InitializeRenderBufferManager();
}
