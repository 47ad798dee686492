// FlareLayer: the behaviour that makes the camera of its game object draw lens flares while enabled.
#pragma once

#include "Runtime/GameCode/Behaviour.h"

class FlareLayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(FlareLayer, Behaviour)
    DECLARE_OBJECT_SERIALIZE(FlareLayer)
public:
    FlareLayer(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) {}

    void AttachToManager() override;
    void DetachFromManager() override;
};
