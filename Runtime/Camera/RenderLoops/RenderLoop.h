// RenderLoop: what one camera's render loop keeps from frame to frame (the camera's view, the
// opaque and transparent records of the visible renderers' material slots, the forward and
// vertex-lit loops), and the entries the camera's render sequence calls.
#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <memory>
#include <string>

class Camera;
class ForwardRenderLoop;
class Shader;
class VertexLitRenderLoop;
struct TransformInfo;
namespace Talmar
{
class Material;
}

// Queues up to this one are opaque (drawn front to back), later ones transparent (back to front).
const int kMaxOpaqueRenderQueue = 2500;
// The end of the transparent range (exclusive).
const int kRenderQueueRangeEnd = 5000;

// One material slot of one visible renderer.
struct RenderObjectData
{
    Talmar::Material* material;    // the default material when the slot is empty or does not resolve
    std::int16_t queue;            // the material's actual render queue
    std::uint16_t subsetIndex;     // the renderer's sub-mesh of the slot
    int materialIndex;             // the slot number
    int staticBatchIndex;          // 0: not statically batched
    float distance;                // larger is nearer: view z (orthographic) or minus the squared distance
    float depth;                   // distance in front of the camera (minus the view z)
    TransformInfo* visibleRenderer; // the culled renderer's record
    Shader* shader;                // the material's shader
};

struct RenderLoop
{
    RenderLoop();
    ~RenderLoop();
    RenderLoop(const RenderLoop&) = delete;
    RenderLoop& operator=(const RenderLoop&) = delete;

    Camera* camera = nullptr;
    Matrix4x4f viewMatrix;
    Vector3f cameraPosition;
    bool orthographic = false;
    // The queue range of the list being drawn: [start, end).
    int queueStart = 0;
    int queueEnd = kMaxOpaqueRenderQueue + 1;
    dynamic_array<RenderObjectData> opaqueObjects;
    dynamic_array<RenderObjectData> transparentObjects;
    std::unique_ptr<ForwardRenderLoop> forwardLoop;
    std::unique_ptr<VertexLitRenderLoop> vertexLitLoop;
};

std::unique_ptr<RenderLoop> CreateRenderLoop();
void DeleteRenderLoop(RenderLoop* loop);

// Draws what the camera sees: each material slot of each visible renderer, split by queue into the
// opaque and the transparent list, then the opaque list, the camera's skybox and the transparent
// list. Rendering path 0 draws with the vertex-lit loop, 1 with the forward loop, 2 (pre-pass, which
// these devices do not have) logs an error and draws only the skybox and the transparent objects
// (forward); any other path draws the opaque objects vertex-lit and the transparent ones forward.
void DoRenderLoop(RenderLoop& loop, Camera& camera, int renderingPath, const dynamic_array<TransformInfo*>& visible);

// Draws every visible renderer's slots with the replacement shader: the subshader whose tag value
// matches the one of the slot's own shader (slots whose shader lacks the tag, or without such a
// subshader, are left out), or subshader 0 without a tag. Nearest first within each subshader; no
// lights, lightmaps, custom renderables or batching.
void RenderReplacementShader(const dynamic_array<TransformInfo*>& visible, Shader& shader, const std::string& tag);

// After the camera rendered: the grab-pass textures of the frame go back to the pool.
void CleanupAfterRenderLoop(RenderLoop& loop);

// Fills the camera render sequence's render-loop hooks.
void RegisterRenderLoops();
