// The curve binder: turns the curve keys of an animation into direct targets inside one hierarchy
// (transform poses, float and bool fields of components and scripts found through their type
// trees, material properties of renderers), once per rebinding, so that sampling writes values
// through ready addresses.
#pragma once

#include "Runtime/Animation/BoundTarget.h"
#include "Runtime/GameCode/NotificationManager.h"

#include <cstdint>
#include <vector>

class CurveKeySet;
class Transform;
class TypeTree;
class TypeTreeCache;
struct CurveKey;
namespace Talmar
{
class Component;
}

// Bits of the transform-channel mask: which transform channels some bound key animates.
enum AnimatedTransformChannels
{
    kAnimatesPosition = 1,
    kAnimatesRotation = 2,
    kAnimatesScale = 8,
};

// The component a key addresses below the root: its transform path (empty: the root), then the
// first component of its class (class 21, materials, look for the renderer, class 25); null when
// either is missing.
Talmar::Component* FindCurveKeyComponent(const CurveKey& key, Transform& root);

// The target and kind word of an attribute of a component of the class; false when it cannot be
// bound (no such node, a node of another type, an int field, a bad material attribute).
bool ResolveCurveTarget(TypeTreeCache& cache, int classID, Talmar::Component& component, const char* attribute,
                        void*& target, std::uint32_t& kind);

// Binds every key of the set below the root. Keys that cannot be bound leave the set, and the
// others are renumbered to stay dense. `bound` gets one entry per live key (at its bound index);
// material targets index `materialSlots`, which keeps the pairs it already holds; `transforms`
// gets the topmost animated transforms in depth-first order; `channels` the transform-channel mask.
void BindCurveKeys(TypeTreeCache& cache, CurveKeySet& keys, Transform& root, std::vector<BoundTarget>& bound,
                   std::vector<MaterialSlotTarget>& materialSlots, std::vector<Transform*>& transforms,
                   int& channels);

// Binds one key without touching any list or mark: false when it cannot be bound. A material
// target's slot is left 0 (there is no slot list): its material index is the target.
bool BindSingleCurve(TypeTreeCache& cache, const CurveKey& key, Transform& root, BoundTarget& out);

// Clears the temporary mark of the transform and of every transform below it.
void ClearAnimatedMarks(Transform& root);
// Appends every marked transform that has no marked ancestor, depth first, fathers first.
void CollectTopmostAnimated(Transform& root, std::vector<Transform*>& out);

// FloatField for a "float" node, BoolField for "bool" and for a "UInt8" transferred as a boolean,
// Unbound for anything else.
BoundTargetKind AnimatableKindOfNode(const TypeTree& node);
// The node can be written through: it lies inside the component (a known byte offset) or, for a
// script component, inside its managed instance.
bool IsNodeInsideObject(const TypeTree* node, bool isScript, Talmar::Component& component);

// One "OnDestroyedComponent" observer per distinct target object of the bound list, with the user
// data; ForgetBoundTargetObjects removes every observer with that user data.
void ObserveBoundTargetObjects(const std::vector<BoundTarget>& bound,
                               NotificationManager::NotificationCallback* callback, void* userData);
void ForgetBoundTargetObjects(void* userData);
