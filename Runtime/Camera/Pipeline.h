// Pipeline: an empty component kept so that files holding one still load; it stores only the
// component's game-object reference and does nothing.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"

class Pipeline : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(Pipeline, Component)
    DECLARE_OBJECT_SERIALIZE(Pipeline)
public:
    Pipeline(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
};
