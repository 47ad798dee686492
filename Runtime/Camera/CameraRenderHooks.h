// CameraRenderHooks: what a camera's render sequence hands to the parts of rendering that plug in
// beside it (the render loops, depth textures, image filters, the flare and GUI layers, the
// per-camera intermediate renderers). Each part fills its slots when it is registered; an empty slot
// draws nothing.
#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <string>

class Camera;
class RenderTexture;
class Shader;
struct TransformInfo;

struct CameraRenderHooks
{
    // ---- Render loops: the visible list drawn with the camera's rendering path, or every object
    // with the replacement shader's subshader whose tag matches. Without a render loop the camera
    // draws its skybox (clear flags 1) where the loop would, after the (absent) opaque objects.
    void (*doRenderLoop)(Camera& camera, int renderingPath, const dynamic_array<TransformInfo*>& visible) = nullptr;
    void (*renderReplacementLoop)(Camera& camera, const dynamic_array<TransformInfo*>& visible, Shader& shader,
                                  const std::string& tag) = nullptr;
    // The render loops' per-camera scratch, reset after every render.
    void (*resetRenderLoopScratch)(Camera& camera) = nullptr;

    // ---- Depth textures the camera asks for: rendered before the set-up, released at the end.
    void (*renderDepthTextures)(Camera& camera) = nullptr;
    void (*releaseDepthTextures)(Camera& camera) = nullptr;

    // ---- Image filters: prepared in the set-up; their intermediate texture (null when none)
    // becomes the target; after the scene they run into the camera's target texture.
    void (*prepareImageFilters)(Camera& camera) = nullptr;
    RenderTexture* (*getImageFilterTexture)(Camera& camera) = nullptr;
    void (*runImageFilters)(Camera& camera, RenderTexture* target) = nullptr;

    // ---- Layers on the camera's game object: the flares of an enabled flare layer, the elements of
    // an enabled GUI layer.
    void (*renderFlareLayer)(Camera& camera) = nullptr;
    void (*renderGUILayer)(Camera& camera) = nullptr;

    // ---- The camera's intermediate renderers, deleted after each render.
    void (*clearIntermediateRenderers)(Camera& camera) = nullptr;

    // ---- Terrains: culled and submitted as intermediate renderers for the camera being culled,
    // before its own culling, with its culling mask.
    void (*cullTerrains)(Camera& camera, int cullingMask) = nullptr;
};

CameraRenderHooks& GetCameraRenderHooks();
