// Engine start-up for the object-model tests and the recording test classes.
#include "Tests/Runtime/BaseClasses/ObjectTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Defines the recording test classes and the helpers that object-model tests share.
// EnsureTestEngine must run first, since it registers the classes that the helpers and tests
// create. Behaviours write their attach, detach and update calls to one event log, which
// DestroyAllTestObjects empties between tests.
IMPLEMENT_CLASS(TestBehaviour)
IMPLEMENT_CLASS(TransformListener)
IMPLEMENT_CLASS(TestAbstractComponent)
IMPLEMENT_CLASS(TestRequirer)
IMPLEMENT_CLASS(TestAsset)
IMPLEMENT_OBJECT_SERIALIZE(TestBehaviour)
IMPLEMENT_OBJECT_SERIALIZE(TestAsset)

template <class TransferFunction> void TestBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_ExecutionOrder);
    TRANSFER(m_Target);
}

template <class TransferFunction> void TestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_First);
    TRANSFER(m_Second);
}

std::vector<std::string>& TestEventLog()
{
    static std::vector<std::string> log;
    return log;
}

void TestBehaviour::Update()
{
    // Logged before the optional callback runs, so anything the callback logs comes after this
    // entry.
    TestEventLog().push_back(std::string("Update:") + GetName());
    if (m_OnUpdate)
        m_OnUpdate(*this);
}

void TestBehaviour::AttachToManager()
{
    TestEventLog().push_back(std::string("Attach:") + GetName());
    GetBehaviourManager().AddBehaviour(m_Node, m_ExecutionOrder);
}

void TestBehaviour::DetachFromManager()
{
    TestEventLog().push_back(std::string("Detach:") + GetName());
    // Unlinks the node that AttachToManager handed to the behaviour manager, so it gets no further
    // updates.
    m_Node.RemoveFromList();
}

void TransformListener::OnTransformChanged(void* receiver, int, MessageData& data)
{
    // The receiver comes as an untyped pointer to its Object, so the cast goes through Object
    // before the derived class.
    static_cast<TransformListener*>(static_cast<Object*>(receiver))->m_Masks.push_back(data.GetInt());
}

void EnsureTestEngine()
{
    // The static initializer runs the lambda once per process. Classes are registered before the
    // handler and the requirement that name them.
    static bool initialized = [] {
        InitializeEngineNoGraphics();
        TestBehaviour::RegisterClass();
        TransformListener::RegisterClass();
        TestAbstractComponent::RegisterClass();
        TestRequirer::RegisterClass();
        TestAsset::RegisterClass();
        RegisterMessageHandler(CLASS_TransformListener, kTransformChanged, TransformListener::OnTransformChanged, ClassID_int);
        RegisterRequiredComponentClass(CLASS_TestRequirer, CLASS_TransformListener);
        return true;
    }();
    (void)initialized;
}

GameObject& MakeGameObject(const std::string& name) { return CreateGameObject(name, "Transform", nullptr); }

Transform& MakeTransform(const std::string& name, Transform* parent)
{
    Transform& t = *MakeGameObject(name).QueryComponent<Transform>();
    // Keeps the local position, so the world position may change with the parent.
    if (parent != nullptr)
        t.SetParent(parent, Transform::kLocalPositionStays);
    return t;
}

void DestroyAllTestObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(CLASS_GameObject, &objects, true);
    // Destroying one object can take others with it, which would leave pointers dangling. Each ID
    // is therefore looked up again just before use.
    std::vector<int> ids;
    for (Object* o : objects)
        ids.push_back(o->GetInstanceID());
    for (int id : ids)
        if (Object* o = Object::IDToPointer(id))
            if (!static_cast<GameObject*>(o)->IsDestroying())
                DestroyObjectImmediate(o, true);
    objects.clear();
    Object::FindObjectsOfType(CLASS_TestAsset, &objects, true);
    for (Object* o : objects)
        DestroyObject(o);
    // Cleared last, because the destruction above can itself log detach events that would leak
    // into the next test.
    TestEventLog().clear();
}
