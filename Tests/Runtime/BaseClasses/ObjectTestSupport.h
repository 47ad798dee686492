// Engine start-up for the object-model tests and a few small classes that record what happens to them.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

// Class IDs of the test classes (unused by the engine, below the registry's limit of 200).
enum
{
    CLASS_TestBehaviour = 190,
    CLASS_TransformListener = 191,
    CLASS_TestAbstractComponent = 194,
    CLASS_TestRequirer = 195,
    CLASS_TestAsset = 196,
};

// Initialises the engine once per test program and registers the test classes.
void EnsureTestEngine();

// Every call a test class records, in order ("Update:a", "Attach:a", ...).
std::vector<std::string>& TestEventLog();

// A behaviour in the Update pass while enabled and active, with an execution order and an optional
// action run from Update. m_Target is a serialized reference (for the cloning tests).
class TestBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(TestBehaviour, Behaviour)
    DECLARE_OBJECT_SERIALIZE(TestBehaviour)
public:
    TestBehaviour(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode), m_Node(this) {}

    void Update() override;
    void AttachToManager() override;
    void DetachFromManager() override;

    int m_ExecutionOrder = 0;
    PPtr<Object> m_Target;
    std::function<void(TestBehaviour&)> m_OnUpdate;
    BehaviourListNode m_Node;
};

// Records every "OnTransformChanged" mask it receives.
class TransformListener : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(TransformListener, Component)
public:
    TransformListener(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    std::vector<int> m_Masks;
    static void OnTransformChanged(void* receiver, int messageID, MessageData& data);
};

class TestAbstractComponent : public Talmar::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(TestAbstractComponent, Component)
public:
    TestAbstractComponent(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
};

// Needs a TransformListener on its game object.
class TestRequirer : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(TestRequirer, Component)
public:
    TestRequirer(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
};

// An asset with two references (for the reference-collection tests).
class TestAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TestAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TestAsset)
public:
    TestAsset(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}
    PPtr<Object> m_First;
    PPtr<Object> m_Second;
};

// A game object with a Transform, named, active.
Talmar::GameObject& MakeGameObject(const std::string& name);
Transform& MakeTransform(const std::string& name, Transform* parent = nullptr);
// Destroys every game object and test object left by a test.
void DestroyAllTestObjects();
