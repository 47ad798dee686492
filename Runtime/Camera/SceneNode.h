// SceneNode and TransformInfo: a renderer's entry in the scene registry, and the record it holds
// while some camera sees it.
#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>

class BaseRenderer;
struct TransformInfo;

// Bits of TransformInfo::flags.
enum TransformInfoFlags
{
    kTransformInfoBeingRemoved = 2, // released without the became-invisible notification
    kTransformInfoMatrixStale = 4,
    kTransformInfoBoundsStale = 8,
};

struct SceneNode
{
    SceneNode() : sceneLink(this) {}
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    // The renderer's bounds in world space. A transform change only marks them stale (an animated or
    // scripted object moves several times a frame, its children with it); the first reader after
    // the change (the cull, the light selection, the sort) has them computed, once.
    const AABB& GetWorldAABB() const
    {
        if (worldAABBStale)
            RefreshWorldAABB();
        return worldAABB;
    }
    // Computes them now from the renderer (none yet: left as they are).
    void RefreshWorldAABB() const;
    void SetWorldAABB(const AABB& bounds)
    {
        worldAABB = bounds;
        worldAABBStale = false;
    }
    void MarkWorldAABBStale() { worldAABBStale = true; }

    // Set directly only where a node is placed by hand; read through GetWorldAABB.
    mutable AABB worldAABB;
    mutable bool worldAABBStale = false;
    // Present only while the node counts as visible to culling.
    TransformInfo* transformInfo = nullptr;
    // Null until the node is first added to the scene, then the owning renderer.
    BaseRenderer* renderer = nullptr;
    int layer = 0;
    // Membership in one of the scene's renderer lists (its data points back to this node).
    ListNode<SceneNode> sceneLink;
    // Position in the scene's visibility-object table; -1 when the node has none.
    int sceneIndex = -1;

    bool IsInScene() const { return sceneLink.IsInList(); }
};

// Taken from the scene's "SceneSlot" pool while the node is visible.
struct TransformInfo
{
    // The object-to-world matrix the renderer draws with: scale included, except a non-uniform scale
    // that the drawn geometry already carries (Renderer::BakesNonUniformScale).
    Matrix4x4f worldMatrix;
    float invScale = 1.0F;        // 1 / the accumulated uniform scale; 1 without scale or when non-uniform
    AABB localAABB;               // local bounds in the frame of worldMatrix (a baked scale applied)
    SceneNode* node = nullptr;    // the owning node
    std::uint16_t flags = 0;      // TransformInfoFlags
    std::uint16_t lastVisibleFrame = 0; // low 16 bits of the frame of the last cull that saw the node
    std::uint16_t needsWillRender = 0;  // 1 when the game object receives "OnWillRenderObject"
    std::uint16_t transformType = 0;    // scale-kind bits of the transform chain, for SetupObjectMatrix
};
