// GUILayer: the behaviour that makes the camera of its game object draw the registered GUI elements
// after the scene and its image effects, and finds the element under a screen point. The element
// registry it draws from is one global ordered set of instance IDs, caught up with the elements'
// pending records at the start of every layer draw.
#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector2.h"

#include <cstddef>

class GUIElement;

class GUILayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(GUILayer, Behaviour)
    DECLARE_OBJECT_SERIALIZE(GUILayer)
public:
    GUILayer(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) {}

    // Creates the element registry and lets cameras draw their GUI layer.
    static void InitializeClass();
    // Frees the registry.
    static void CleanupClass();

    // Applies the pending records, then draws every registered element the camera's culling mask
    // takes, lowest local z first.
    void DrawElements();
    // The element under the screen point (pixels): the highest local z, the lower instance ID
    // between equals; elements on layer 2 are never hit. Null when none, or without a camera.
    GUIElement* HitTest(const Vector2f& screenPosition);

    // ---- The element registry.
    // Appends an add (or remove) record; the set follows at the next layer draw. Nothing happens
    // while the registry does not exist.
    static void QueueElementRecord(bool add, int instanceID);
    // Registered IDs and pending records (for tests and diagnostics).
    static size_t GetRegisteredElementCount();
    static size_t GetPendingRecordCount();
};
