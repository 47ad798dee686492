// HaloLayer: a behaviour without fields of its own; attaching and detaching it do nothing.
#pragma once

#include "Runtime/GameCode/Behaviour.h"

class HaloLayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(HaloLayer, Behaviour)
    DECLARE_OBJECT_SERIALIZE(HaloLayer)
public:
    HaloLayer(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) {}
};
