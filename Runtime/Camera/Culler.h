// Culler: one camera's culling of the scene registry into its visible list, with the module's render
// depth and the pool of TransformInfo records that visible renderers hold.
#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <vector>

class IntermediateRenderers;
struct SceneNode;
struct TransformInfo;

class Culler
{
public:
    // Fills the given list (the camera's); entered in the set of live cullers.
    explicit Culler(dynamic_array<TransformInfo*>& visibleList);
    // Flushes, and leaves the set.
    ~Culler();
    Culler(const Culler&) = delete;
    Culler& operator=(const Culler&) = delete;

    // One cull: the scene's nodes that the camera at `position` with the world-to-clip matrix sees on
    // the layers of the mask go to the visible list. layerFarOffsets[i] moves the far plane for layer
    // i (0 keeps it; the camera gives distance - far clip plane). Then the renderers that became
    // visible get their notification and those whose scripts want it "OnWillRenderObject". A culler
    // already busy (a cull started from one of those scripts) refuses with an error. Scripts may
    // destroy the owner (by its instance ID) or anything else meanwhile: the run checks before it
    // goes on, and drops records released meanwhile from the visible list.
    void Run(int ownerInstanceID, const Vector3f& position, const Matrix4x4f& worldToClip, std::uint32_t cullingMask,
             const float layerFarOffsets[32], bool useVisibilityData, int frame,
             const IntermediateRenderers* cameraIntermediateRenderers = nullptr);

    bool IsBusy() const { return m_Busy; }
    // Empties the visible list (logging when that happens in the middle of a render).
    void Flush();
    // Flushes every culler, then releases every record of the scene.
    static void FlushAllCullers();

private:
    static void NodeVisible(void* culler, SceneNode& node);
    // After scripts ran: removes entries whose record went back to the pool.
    void DropReleasedRecords();

    dynamic_array<TransformInfo*>* m_VisibleList;
    const IntermediateRenderers* m_CameraIntermediateRenderers = nullptr; // of the current run
    std::vector<int> m_BecameVisible; // renderers of this run's new records, by instance ID
    std::vector<int> m_WillRender;    // renderers owed "OnWillRenderObject", by instance ID
    int m_Frame = 0;
    bool m_Busy = false;
};

// ---- The render depth: raised while any camera culls or renders.
int GetRenderDepth();
void IncrementRenderDepth();
void DecrementRenderDepth();

// ---- TransformInfo records (the "SceneSlot" pool).
// Refreshes a node's record (frame, stale matrix or bounds) or gives it a new one; answers true for a
// new one, whose renderer the caller then tells RendererBecameVisible (the culler does so once the
// scene walk is over, so that scripts never run inside it).
bool EnsureTransformInfo(SceneNode& node, int frame);
// Detaches the node's record and returns it to the pool; answers whether the renderer is owed
// RendererBecameInvisible (not for a record marked as being removed).
bool DetachTransformInfo(SceneNode& node);
// Detaches the record and sends the notification it is owed.
void ReleaseTransformInfo(SceneNode& node);
int GetLiveTransformInfoCount();
// Counts every release; a walk that called out to scripts compares it to learn whether records went.
std::uint32_t GetTransformInfoReleaseCount();
