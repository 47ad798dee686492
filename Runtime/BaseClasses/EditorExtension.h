// EditorExtension: the base of scene objects and assets; in the player it only answers IsPrefab.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"

class EditorExtension : public Object
{
    REGISTER_DERIVED_ABSTRACT_CLASS(EditorExtension, Object)
public:
    EditorExtension(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}
    // True for an object that belongs to a prefab; there are none in the player.
    virtual bool IsPrefab() const { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};
