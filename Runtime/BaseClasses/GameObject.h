// The scene model's core: Talmar::Component (a part of a game object) and Talmar::GameObject (an
// ordered list of components, layer, tag, active flag, the active-object lists and message dispatch).
#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Transform;

// Why a component or game object is deactivated (passed to Deactivate).
enum DeactivateOperation
{
    kNormalDeactivate = 0,                     // a script deactivates the game object
    kDeprecatedDeactivateToggleForLevelLoad = 1, // the engine deactivates to activate again (level clean-up)
    kWillDestroySingleComponentDeactivate = 2, // the component is about to be destroyed
    kWillDestroyGameObjectDeactivate = 3,      // the game object is about to be destroyed
};

namespace Talmar
{
class GameObject;

class Component : public EditorExtension
{
    REGISTER_DERIVED_CLASS(Component, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(Component)
public:
    Component(BaseAllocator* allocator, ObjectCreationMode mode) : EditorExtension(allocator, mode) {}
    ~Component() override;

    // The owning game object; null when the component is not attached.
    GameObject* GetGameObjectPtr() const { return m_GameObject.Resolve(); }
    GameObject& GetGameObject() const { return *m_GameObject.Resolve(); }
    int GetGameObjectInstanceID() const { return m_GameObject.GetInstanceID(); }
    // The owning game object when this component already holds its address, else null.
    GameObject* GetGameObjectIfResolved() const { return m_GameObject.GetIfResolved(); }
    // True when the component takes part in the world: it has a game object, that game object is
    // active and it is not a prefab (a prefab's colliders, renderers and behaviours stay out of the
    // scene; its copies take part).
    bool IsActive() const;
    // A component of a prefab: its game object is one (a loose component: it was read from an asset file).
    bool IsPrefab() const override;

    // The first component of the game object whose class derives from T, or null.
    template <class T> T* QueryComponent() const;
    Component* QueryComponentOfClass(int classID) const;
    Transform* GetTransformPtr() const;

    // The game object's name ("" without one); setting it renames the game object.
    const char* GetName() const override;
    void SetName(const char* name) override;

    // Supported-messages mask contributed to the game object (bit value 16: "OnWillRenderObject").
    virtual int GetSupportedMessages() { return 0; }
    // Called on every component when the game object's mask changed.
    virtual void SupportedMessagesDidChange(int mask) { (void)mask; }
    // Called when the game object is deactivated (mode: a DeactivateOperation).
    virtual void Deactivate(DeactivateOperation operation) { (void)operation; }
    // Called just before the component is destroyed.
    virtual void WillDestroyComponent() {}
    virtual void BeforeDestroy() {}
    virtual int WantedNotifications() { return 0; }
    virtual void WantedNotificationsChanged(int mask) { (void)mask; }

    // Delivers a message to every component of the game object that handles it (scripts included);
    // nothing without a game object.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    void SendMessage(const MessageIdentifier& message)
    {
        MessageData data;
        SendMessageAny(message, data);
    }

    // Set by DestroyObjectImmediate while the component is on its way out.
    bool IsDestroying() const { return m_IsDestroying; }
    void SetIsDestroying(bool destroying) { m_IsDestroying = destroying; }

    // Used by the game object when the component joins or leaves it.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }

private:
    LazyObjectPtr<GameObject> m_GameObject;
    bool m_IsDestroying = false;
};

class GameObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(GameObject, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(GameObject)
public:
    typedef std::pair<int, LazyObjectPtr<Component>> ComponentPair;
    typedef std::vector<ComponentPair> Container;

    GameObject(BaseAllocator* allocator, ObjectCreationMode mode);
    ~GameObject() override;

    // ---- Components, in order. ----
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    Component& GetComponentAtIndex(int index) const { return *m_Component[index].second.Resolve(); }
    Component* GetComponentPtrAtIndex(int index) const;
    int GetComponentClassIDAtIndex(int index) const { return m_Component[index].first; }
    // The index of the component in the list; -1 when it is not there.
    int GetComponentIndex(const Component* component) const;
    const Container& GetComponentContainer() const { return m_Component; }
    // Used while loading: the list as read, before the game object awakes.
    Container& GetComponentContainerInternal() { return m_Component; }
    // The first component whose class derives from the class ID (derived-from matrix), or null.
    Component* QueryComponentOfClass(int classID) const;
    template <class T> T* QueryComponent() const { return static_cast<T*>(QueryComponentOfClass(T::GetClassIDStatic())); }
    // Class 114 (script behaviours): the first whose script matches, through the scripting host's
    // hook; any other class: QueryComponentOfClass.
    Component* FindComponentByClassAndScript(int classID, Object* script) const;
    // The first transform component (scripts ask for it all the time): found once, then kept until
    // the component list changes.
    Transform* GetTransformPtr() const;

    // Appends the component (its game object set to this one); no messages, no awake.
    void AddComponentInternal(Component* component);
    // Removes the component from the list; false when it is not in it.
    bool RemoveComponentFromList(Component* component);

    // ---- Activity. ----
    bool IsActive() const { return m_IsActive; }
    // Nothing when already active; otherwise sets the flag, points every component back to this game
    // object, awakes them with mode 8 and relinks the game object into the active lists.
    void Activate();
    // Nothing when already inactive; otherwise clears the flag, deactivates every component and
    // unlinks the game object from its active list.
    void Deactivate(DeactivateOperation operation = kNormalDeactivate);
    // Removes the game object from its active list and, when active, appends it to the tagged list
    // (tag not 0) or the untagged list (tag 0).
    void UpdateActiveList();
    // Sets the flag without any notification (used while building objects).
    void SetActiveFlagInternal(bool active) { m_IsActive = active; }

    // ---- Layer and tag. ----
    int GetLayer() const { return static_cast<int>(m_Layer); }
    uint32_t GetLayerMask() const { return 1u << m_Layer; }
    // Layers of 32 or more (compared unsigned) log an error and change nothing; otherwise stores the
    // layer and sends "OnLayersChanged" to the components.
    void SetLayer(int layer);
    uint32_t GetTag() const { return m_Tag; }
    // Stores the tag, relinks into the active lists and sends "OnLayersChanged".
    void SetTag(uint32_t tag);

    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override { m_Name = name != nullptr ? name : ""; }

    // ---- Messages. ----
    // The supported-messages mask (the OR of the components' masks), cached; -1 means not computed.
    int GetSupportedMessages();
    int RecalculateSupportedMessages();
    // Recomputes the mask and tells every component when it changed.
    void RefreshSupportedMessages();
    void SetSupportedMessagesDirty()
    {
        m_SupportedMessages = -1;
        m_TriggerMessages = -1;
    }
    // Whether a component of the object will take the message (as WillHandleMessage answers): for
    // the trigger messages, which physics sends to both objects of every trigger pair every step,
    // the answer is kept until the components, their scripts or the message tables change.
    bool TakesTriggerMessage(const MessageIdentifier& message);
    // Calls the receiver of every component whose class receives the message (native handlers and
    // scripts), enabled or not.
    void SendMessageAny(const MessageIdentifier& message, MessageData& data);
    // The same, passing over the component of the instance ID given (0: none), where its caller knows
    // the message would do nothing.
    void SendMessageAnyPassingOver(const MessageIdentifier& message, MessageData& data, int passedOverID);
    // True when some component will take the message.
    bool WillHandleMessage(const MessageIdentifier& message);

    // ---- Destruction bookkeeping. ----
    bool IsDestroying() const { return m_IsDestroying; }
    void SetIsDestroying(bool destroying) { m_IsDestroying = destroying; }

    // A game object read from an asset file rather than a level: a template that is copied, never
    // part of the scene (not in the active lists, its behaviours never in their managers).
    bool IsPrefab() const override;

    // Awake: points the components back here and links into the active lists when active.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    ListNode<GameObject>& GetActiveGONode() { return m_ActiveGONode; }

private:
    // The list of components changed: its transforms work out again whether a change of theirs
    // may be heard here.
    void TellTransformsComponentsChanged();

    Container m_Component;
    uint32_t m_Layer = 0;
    std::string m_Name;
    uint16_t m_Tag = 0;
    bool m_IsActive = true;
    bool m_IsDestroying = false;
    // Whether the game object was read from an asset file: -1 not known yet (asked once it is
    // persistent; the file an object was read from never changes).
    mutable int8_t m_ReadFromAssetFile = -1;
    int m_SupportedMessages = -1;
    // The trigger messages the components take (a bit each, in the order of kTriggerMessages), -1
    // until worked out, and the message tables' generation they were worked out in.
    int m_TriggerMessages = -1;
    unsigned m_TriggerMessagesGeneration = 0;
    mutable Transform* m_CachedTransform = nullptr;
    mutable bool m_CachedTransformKnown = false;
    ListNode<GameObject> m_ActiveGONode;
    // In the list of its tag while in the tagged active list.
    ListNode<GameObject> m_TagNode;
};

template <class T> T* Component::QueryComponent() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryComponent<T>() : nullptr;
}

// The one way to walk a game object's components while calling out of the engine: calls `visit`
// (Component&) on each component whose class ID `accept` takes, in list order. A call into a script
// may add, remove or destroy components or the game object itself, so the walk goes by the instance
// IDs taken before the first call and holds no pointer across a call that may have destroyed
// anything: once any object has been destroyed since the walk began, the game object is looked up
// again by its instance ID before each call and the walk stops once it is gone, and each component
// is looked up by its ID, one that is gone or no longer on this game object skipped. While nothing
// has been destroyed (most walks: a transform change tells renderers and bodies), the components
// taken at the start are still there, on this game object, and are called without a lookup.
// Answers whether the game object still exists at the end. The first few components are kept on the
// stack: a walk allocates nothing on a game object of ordinary size (every transform change walks
// one). `accept` takes the class ID. Both are taken by reference: a closure copied in as an
// argument is written to the stack a field at a time and read back whole, a read that waits for
// every store before it (the transform's own, on a transform change) to reach the cache.
template <class Accept, class Visit>
bool ForEachComponentByID(GameObject& go, const Accept& accept, const Visit& visit)
{
    struct Taken
    {
        int id;
        Component* component; // null while the component's pointer is not resolved yet
    };
    const size_t releases = Object::GetInstanceIDReleaseCount();
    const int goID = go.GetInstanceID();
    constexpr size_t kInline = 16;
    Taken inlineTaken[kInline];
    std::vector<Taken> spilled;
    size_t count = 0;
    for (const GameObject::ComponentPair& pair : go.GetComponentContainer())
    {
        // A component's instance ID is read only once its class is taken: reading it touches the
        // component, and a transform change walks mostly components that do not listen.
        if (accept(pair.first))
        {
            const Taken taken{pair.second.GetInstanceID(), pair.second.GetIfResolved()};
            if (count < kInline)
                inlineTaken[count] = taken;
            else
                spilled.push_back(taken);
            ++count;
        }
    }
    for (size_t i = 0; i < count; ++i)
    {
        const Taken& taken = i < kInline ? inlineTaken[i] : spilled[i - kInline];
        if (Object::GetInstanceIDReleaseCount() == releases && taken.component != nullptr)
        {
            visit(*taken.component);
            continue;
        }
        if (Object::IDToPointer(goID) == nullptr)
            return false;
        Component* component = dynamic_pptr_cast<Component>(Object::IDToPointer(taken.id));
        if (component != nullptr && component->GetGameObjectInstanceID() == goID)
            visit(*component);
    }
    return Object::GetInstanceIDReleaseCount() == releases || Object::IDToPointer(goID) != nullptr;
}
} // namespace Talmar

using Talmar::Component;
using Talmar::GameObject;

// The active game objects: those with a tag other than 0, and the untagged ones, each in
// activation order.
typedef List<Talmar::GameObject> GameObjectList;
GameObjectList& GetTaggedActiveGameObjects();
GameObjectList& GetActiveGameObjects();
// The game objects of the tagged active list with one tag, in that list's order.
GameObjectList& GetTaggedActiveGameObjectsOf(uint32_t tag);

// The first game object of the tagged active list with the tag; null when none.
Talmar::GameObject* FindGameObjectWithTag(uint32_t tag);
// Appends every game object of the tagged active list with the tag, in list order.
void FindGameObjectsWithTag(uint32_t tag, std::vector<Talmar::GameObject*>& out);

// Delivers the message to every active game object: the instance IDs of the active objects are
// taken first, and objects destroyed or deactivated meanwhile are skipped.
void SendMessageToEveryone(const MessageIdentifier& message, MessageData data);

// Finds a script component for FindComponentByClassAndScript (installed by the scripting host).
typedef Talmar::Component* (*FindScriptComponentHook)(const Talmar::GameObject& gameObject, Object* script);
void SetFindScriptComponentHook(FindScriptComponentHook hook);

// Template bodies of the transfers (needed where the classes' transfer entries are instantiated).
template <class TransferFunction> void Talmar::Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    PPtr<GameObject> gameObject = PPtr<GameObject>::FromInstanceID(m_GameObject.GetInstanceID());
    transfer.Transfer(gameObject, "m_GameObject", kHideInEditorMask);
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
        m_GameObject.SetInstanceID(gameObject.GetInstanceID());
}
