// Talmar::Component and Talmar::GameObject: component list, activity, layer and tag, active lists and
// message dispatch.
#include "Runtime/BaseClasses/GameObject.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <iterator>
#include <unordered_map>

// Keeps a game object's component list, its links to and from components, and the global lists of
// active objects in step, and routes messages to components. Adding, removing or reading
// components drops the cached transform and message masks, which the queries rebuild on demand.
// Activation, tag changes and loading end in UpdateActiveList, which fills the lists that tag
// searches and SendMessageToEveryone read. Activation, deactivation and sending walk the
// components through ForEachComponentByID, since a script may destroy the object midway; its
// result says whether members may still be touched.
IMPLEMENT_CLASS(Component)
IMPLEMENT_CLASS(GameObject)
IMPLEMENT_OBJECT_SERIALIZE(Component)
IMPLEMENT_OBJECT_SERIALIZE(GameObject)

namespace
{
// While this is null, FindComponentByClassAndScript answers null for every script class request.
FindScriptComponentHook gFindScriptComponentHook = nullptr;

bool AnyClass(int) { return true; }

// The files a level is read from: "mainData", "level<n>" and the streamed "BuildPlayer-<name>"
// (whose shared assets end in ".sharedAssets").
bool IsLevelFileName(const std::string& name)
{
    if (name == "mainData")
        return true;
    // rfind with position 0 can match only at the start. "level12" passes, "level" alone fails the
    // size test, and "level1.assets" fails because the dot is not a digit.
    if (name.rfind("level", 0) == 0 && name.size() > 5 && name.find_first_not_of("0123456789", 5) == std::string::npos)
        return true;
    const std::string streamed = "BuildPlayer-";
    const std::string shared = ".sharedAssets";
    // "BuildPlayer-Town" is a level, "BuildPlayer-Town.sharedAssets" is not. The size test comes
    // first so that the subtraction cannot wrap on a name shorter than the suffix.
    return name.rfind(streamed, 0) == 0 &&
           !(name.size() >= shared.size() && name.compare(name.size() - shared.size(), shared.size(), shared) == 0);
}

// Read from a file that is not a level's.
bool IsReadFromAssetFile(const Object& object)
{
    if (!object.IsPersistent())
        return false;
    PersistentManager* manager = GetPersistentManagerPtr();
    SerializedObjectIdentifier where;
    // An object with no known file also answers false, so false alone does not prove that it came
    // from a level.
    if (manager == nullptr || !manager->InstanceIDToSerializedObjectIdentifier(object.GetInstanceID(), where))
        return false;
    const std::string path = manager->GetPathName(where.serializedFileIndex);
    const size_t slash = path.find_last_of('/');
    // Only the part after the last slash is judged: "Data/level3" is tested as "level3", and a
    // path without a slash is tested whole.
    return !IsLevelFileName(slash == std::string::npos ? path : path.substr(slash + 1));
}
} // namespace

void SetFindScriptComponentHook(FindScriptComponentHook hook) { gFindScriptComponentHook = hook; }

GameObjectList& GetTaggedActiveGameObjects()
{
    // Built on the first call, so code running during static initialization can already use it.
    static GameObjectList list;
    return list;
}
GameObjectList& GetActiveGameObjects()
{
    static GameObjectList list;
    return list;
}
GameObjectList& GetTaggedActiveGameObjectsOf(uint32_t tag)
{
    // Each game object joins and leaves its tag's list with the tagged list, so the two keep one
    // order: a search by tag walks the objects of that tag alone.
    static std::unordered_map<uint32_t, GameObjectList> lists;
    // A tag not seen before gets an empty list here, even when only searched for. References to
    // the map's elements survive a rehash, so a list handed out earlier stays valid as tags are
    // added.
    return lists[tag];
}

// ---------------------------------------------------------------------------------------------
namespace Talmar
{
bool Component::IsPrefab() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->IsPrefab() : IsReadFromAssetFile(*this);
}

bool GameObject::IsPrefab() const
{
    // Not cached: an object that is not persistent now may become so later.
    if (!IsPersistent())
        return false;
    if (m_ReadFromAssetFile < 0)
    {
        // Known once the persistent manager maps the object to its file.
        PersistentManager* manager = GetPersistentManagerPtr();
        SerializedObjectIdentifier where;
        if (manager == nullptr || !manager->InstanceIDToSerializedObjectIdentifier(GetInstanceID(), where))
            return false;
        // The lookup above succeeded, so a 0 stored here means a level file and not merely a file
        // still unknown.
        m_ReadFromAssetFile = IsReadFromAssetFile(*this) ? 1 : 0;
    }
    return m_ReadFromAssetFile == 1;
}

bool Component::IsActive() const
{
    GameObject* go = GetGameObjectPtr();
    // The prefab test is needed as well as the flag: m_IsActive starts out true, and a prefab can
    // carry it too.
    return go != nullptr && go->IsActive() && !go->IsPrefab();
}

Component* Component::QueryComponentOfClass(int classID) const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->QueryComponentOfClass(classID) : nullptr;
}

Transform* Component::GetTransformPtr() const { return QueryComponent<Transform>(); }

const char* Component::GetName() const
{
    GameObject* go = GetGameObjectPtr();
    return go != nullptr ? go->GetName() : "";
}

void Component::SetName(const char* name)
{
    if (GameObject* go = GetGameObjectPtr())
        go->SetName(name);
}

void Component::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    if (GameObject* go = GetGameObjectPtr())
        go->SendMessageAny(message, data);
}

// ---------------------------------------------------------------------------------------------
GameObject::GameObject(BaseAllocator* allocator, ObjectCreationMode mode)
    : EditorExtension(allocator, mode), m_ActiveGONode(this), m_TagNode(this)
{
}

GameObject::~GameObject()
{
    m_ActiveGONode.RemoveFromList();
    m_TagNode.RemoveFromList();
    // Links between a game object and its components always join live objects.
    int selfID = GetInstanceID();
    // A component whose link already names another game object keeps that link; only links to this
    // one are cleared.
    for (ComponentPair& pair : m_Component)
        if (Component* c = pair.second.GetIfLoaded())
            if (c->GetGameObjectInstanceID() == selfID)
                c->SetGameObjectInternal(nullptr);
}

Component::~Component()
{
    // The derived part of the component is already destroyed here, so the removal must work with
    // what Component itself still has. If the game object went first, its destructor cleared this
    // link and nothing is left to do.
    if (GameObject* go = m_GameObject.GetIfLoaded())
        go->RemoveComponentFromList(this);
}

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

Component* GameObject::GetComponentPtrAtIndex(int index) const
{
    // The cast turns a negative index into a huge one (-1 becomes 4294967295), so one comparison
    // rejects both ends.
    if (static_cast<unsigned>(index) >= m_Component.size())
        return nullptr;
    return m_Component[index].second.Resolve();
}

int GameObject::GetComponentIndex(const Component* component) const
{
    if (component == nullptr)
        return -1;
    // Comparing instance IDs avoids resolving the listed components.
    int id = component->GetInstanceID();
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (m_Component[i].second.GetInstanceID() == id)
            return static_cast<int>(i);
    return -1;
}

Component* GameObject::QueryComponentOfClass(int classID) const
{
    if (classID == CLASS_Transform)
        return GetTransformPtr();
    // The class ID stored beside each pointer is tested first, so only the matching component is
    // resolved. The first match ends the search even if it resolves to null.
    for (const ComponentPair& pair : m_Component)
        if (Object::IsClassIDDerivedFrom(pair.first, classID))
            return pair.second.Resolve();
    return nullptr;
}

Component* GameObject::FindComponentByClassAndScript(int classID, Object* script) const
{
    // Script behaviours share one class ID, so the class alone cannot pick the right one. For
    // other classes the script argument is ignored.
    if (classID == CLASS_MonoBehaviour)
        return gFindScriptComponentHook != nullptr ? gFindScriptComponentHook(*this, script) : nullptr;
    return QueryComponentOfClass(classID);
}

Transform* GameObject::GetTransformPtr() const
{
    // A separate flag, rather than a null test, lets "no transform" be remembered too, without
    // searching the list on every call.
    if (!m_CachedTransformKnown)
    {
        m_CachedTransform = nullptr;
        for (const ComponentPair& pair : m_Component)
            if (Object::IsClassIDDerivedFrom(pair.first, CLASS_Transform))
            {
                m_CachedTransform = static_cast<Transform*>(pair.second.Resolve());
                break;
            }
        m_CachedTransformKnown = true;
    }
    return m_CachedTransform;
}

void GameObject::AddComponentInternal(Component* component)
{
    if (component == nullptr)
        return;
    // There is no test for a component already listed, so the caller must add each one once. The
    // class ID is stored so that walks can filter without touching the component.
    m_Component.emplace_back(component->GetClassID(), LazyObjectPtr<Component>(component));
    m_CachedTransformKnown = false;
    component->SetGameObjectInternal(this);
    SetSupportedMessagesDirty();
    // Told last, when the list, the back link and the dropped caches already reflect the new
    // component.
    TellTransformsComponentsChanged();
}

void GameObject::TellTransformsComponentsChanged()
{
    // The list's class IDs come from the file read: the object itself is asked what it is.
    for (const ComponentPair& pair : m_Component)
        if (Object::IsClassIDDerivedFrom(pair.first, CLASS_Transform))
            if (Transform* transform = dynamic_pptr_cast<Transform>(pair.second.GetIfLoaded()))
                transform->GameObjectComponentsChanged();
}

bool GameObject::RemoveComponentFromList(Component* component)
{
    // Null and a component of another object both give -1, and then nothing is changed.
    int index = GetComponentIndex(component);
    if (index < 0)
        return false;
    // The component may be in its destructor (a transform among them): only those that stay hear
    // of it.
    m_Component.erase(m_Component.begin() + index);
    TellTransformsComponentsChanged();
    m_CachedTransformKnown = false;
    // With the link cleared, the component's destructor will not try to remove it a second time.
    component->SetGameObjectInternal(nullptr);
    SetSupportedMessagesDirty();
    return true;
}

void GameObject::Activate()
{
    if (m_IsActive)
        return;
    // Refused before the flag is set, so a prefab's components are neither relinked nor awakened.
    if (IsPrefab())
    {
        ReportLogEntryString(FormatString("Prefab GameObject's can not be made active! (%s)", GetName()), 0, __FILE__, __LINE__, kError, GetInstanceID());
        return;
    }
    // Set before the awakes, so that components see IsActive() as true and a nested Activate
    // returns at once.
    m_IsActive = true;
    // Links come first because the walk below skips a component it looks up by ID if that
    // component does not name this game object.
    for (ComponentPair& pair : m_Component)
        if (Component* c = pair.second.Resolve())
            c->SetGameObjectInternal(this);
    // An awake may run a script that destroys this game object.
    if (ForEachComponentByID(*this, &AnyClass, [](Component& c) { c.AwakeAfterLoad(kActivateAwakeFromLoad); }))
        UpdateActiveList();
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    if (!m_IsActive)
        return;
    // Cleared before the walk, so components already see the object as inactive and a nested
    // Deactivate does nothing.
    m_IsActive = false;
    // OnDisable may run a script that destroys this game object.
    if (ForEachComponentByID(*this, &AnyClass, [operation](Component& c) { c.Deactivate(operation); }))
    {
        // Both nodes are members of this object, so they may be touched only when the walk reports
        // that it still exists.
        m_ActiveGONode.RemoveFromList();
        m_TagNode.RemoveFromList();
    }
}

void GameObject::UpdateActiveList()
{
    // Unlinking first makes repeated calls harmless to membership: an object already linked moves
    // to the end of the list that now fits it.
    m_ActiveGONode.RemoveFromList();
    m_TagNode.RemoveFromList();
    // The flag is read afresh, so an object deactivated by a script during its own activation is
    // not linked again.
    if (!m_IsActive || IsPrefab())
        return;
    // Tag 5 puts the object in the general tagged list and in the list of tag 5; tag 0 puts it
    // only in the untagged list.
    if (m_Tag != 0)
    {
        GetTaggedActiveGameObjects().push_back(m_ActiveGONode);
        GetTaggedActiveGameObjectsOf(m_Tag).push_back(m_TagNode);
    }
    else
        GetActiveGameObjects().push_back(m_ActiveGONode);
}

void GameObject::SetLayer(int layer)
{
    // Layers 0 to 31 keep the shift in GetLayerMask within its 32 bits. The cast makes negative
    // layers fail the same test.
    if (static_cast<unsigned>(layer) >= 32u)
    {
        ReportLogEntryString("A game object can only be in one layer. The layer needs to be in the range [0...31]", 0, __FILE__, __LINE__, kError, GetInstanceID());
        return;
    }
    m_Layer = static_cast<uint32_t>(layer);
    MessageData data;
    SendMessageAny(kLayersChanged, data);
}

void GameObject::SetTag(uint32_t tag)
{
    // Only 16 bits are kept: 65535 is the highest tag that survives, and 65537 would be stored as
    // 1.
    m_Tag = static_cast<uint16_t>(tag);
    // Relinked before the message goes out, so a receiver that searches by tag already finds the
    // object under its new one.
    UpdateActiveList();
    MessageData data;
    SendMessageAny(kLayersChanged, data);
}

int GameObject::GetSupportedMessages()
{
    if (m_SupportedMessages == -1)
        RecalculateSupportedMessages();
    return m_SupportedMessages;
}

int GameObject::RecalculateSupportedMessages()
{
    // Masks of 16 and 4 combine to 20. An object without components gets 0, which is a computed
    // answer and distinct from the -1 of a dirty cache.
    int mask = 0;
    for (ComponentPair& pair : m_Component)
        if (Component* c = pair.second.Resolve())
            mask |= c->GetSupportedMessages();
    m_SupportedMessages = mask;
    return mask;
}

void GameObject::RefreshSupportedMessages()
{
    // After SetSupportedMessagesDirty the old value is -1, so components are told of a computed
    // mask such as 16 even if it was also 16 before.
    int old = m_SupportedMessages;
    int mask = RecalculateSupportedMessages();
    if (mask != old)
        for (ComponentPair& pair : m_Component)
            if (Component* c = pair.second.Resolve())
                c->SupportedMessagesDidChange(mask);
}

void GameObject::SendMessageAny(const MessageIdentifier& message, MessageData& data)
{
    SendMessageAnyPassingOver(message, data, 0);
}

void GameObject::SendMessageAnyPassingOver(const MessageIdentifier& message, MessageData& data, int passedOverID)
{
    // The walk's answer is not needed here, because nothing touches this object after the last
    // receiver returns.
    MessageHandler& handler = GetMessageHandler();
    const int messageID = message.messageID;
    // A receiver may be a script that adds or destroys components or this game object. The
    // component passed over is told apart when it is reached, so that the walk reads the instance
    // IDs of the listening components only.
    ForEachComponentByID(
        *this, [&handler, messageID](int classID) { return handler.HasMessageCallback(classID, messageID); },
        [&handler, messageID, passedOverID, &data](Component& c) {
            if (passedOverID == 0 || c.GetInstanceID() != passedOverID)
                handler.HandleMessage(static_cast<Object*>(&c), c.GetClassID(), messageID, data);
        });
}

bool GameObject::WillHandleMessage(const MessageIdentifier& message)
{
    MessageHandler& handler = GetMessageHandler();
    // Asks each component rather than its class alone, and stops at the first that would take the
    // message.
    for (ComponentPair& pair : m_Component)
        if (Component* c = pair.second.Resolve())
            if (handler.WillHandleMessage(static_cast<Object*>(c), pair.first, message.messageID))
                return true;
    return false;
}

namespace
{
// The position here is the bit number in m_TriggerMessages: enter is 1, stay is 2, exit is 4. The
// fill and the lookup in TakesTriggerMessage both rely on it.
const MessageIdentifier* const kTriggerMessages[] = {&kTriggerEnter, &kTriggerStay, &kTriggerExit};
}

bool GameObject::TakesTriggerMessage(const MessageIdentifier& message)
{
    const unsigned generation = GetMessageHandler().GetTableGeneration();
    // Component changes reset the mask to -1; message table changes show only as a new generation,
    // so both are checked. A mask of 0 is valid and means that none is taken.
    if (m_TriggerMessages == -1 || m_TriggerMessagesGeneration != generation)
    {
        // All three are worked out together. Components taking stay and exit give 2 | 4 = 6, so a
        // question about enter tests 6 & 1 and answers false.
        int taken = 0;
        for (size_t i = 0; i < std::size(kTriggerMessages); ++i)
            if (WillHandleMessage(*kTriggerMessages[i]))
                taken |= 1 << i;
        m_TriggerMessages = taken;
        m_TriggerMessagesGeneration = generation;
    }
    for (size_t i = 0; i < std::size(kTriggerMessages); ++i)
        if (kTriggerMessages[i]->messageID == message.messageID)
            return (m_TriggerMessages & (1 << i)) != 0;
    // Any other message is worked out on each call and not kept.
    return WillHandleMessage(message);
}

void GameObject::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    for (ComponentPair& pair : m_Component)
        if (Component* c = pair.second.Resolve())
            c->SetGameObjectInternal(this);
    SetSupportedMessagesDirty();
    // The active flag was read straight from the data without passing through Activate, so a
    // loaded object joins its list here.
    UpdateActiveList();
}

template <class TransferFunction> void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The list is transferred as pairs of class ID and PPtr, built from instance IDs alone, so
    // saving does not resolve the components.
    std::vector<std::pair<int, PPtr<Component>>> components;
    components.reserve(m_Component.size());
    for (const ComponentPair& pair : m_Component)
        components.emplace_back(pair.first, PPtr<Component>::FromInstanceID(pair.second.GetInstanceID()));
    transfer.Transfer(components, "m_Component", kHideInEditorMask);
    // A remap changes IDs in the temporary list just as a read does, so both must copy it back.
    // Plain writing leaves m_Component and the caches alone.
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
    {
        m_Component.clear();
        m_CachedTransformKnown = false;
        for (const auto& pair : components)
        {
            LazyObjectPtr<Component> component;
            component.SetInstanceID(pair.second.GetInstanceID());
            m_Component.emplace_back(pair.first, component);
        }
        SetSupportedMessagesDirty();
        TellTransformsComponentsChanged();
    }
    // These go straight into the fields, with no messages and no relinking; AwakeAfterLoad brings
    // the active lists up to date afterwards.
    TRANSFER(m_Layer);
    TRANSFER(m_Name);
    TRANSFER(m_Tag);
    TRANSFER(m_IsActive);
    transfer.Align();
}
} // namespace Talmar

// ---------------------------------------------------------------------------------------------
GameObject* FindGameObjectWithTag(uint32_t tag)
{
    GameObjectList& list = GetTaggedActiveGameObjectsOf(tag);
    // UpdateActiveList links nothing under tag 0, so searching for 0 gives null even when untagged
    // objects are active.
    return list.empty() ? nullptr : list.begin()->GetData();
}

void FindGameObjectsWithTag(uint32_t tag, std::vector<GameObject*>& out)
{
    // Results are added after whatever the vector already holds. The pointers are plain ones and
    // hold only until an object is destroyed.
    for (auto& node : GetTaggedActiveGameObjectsOf(tag))
        out.push_back(node.GetData());
}

void SendMessageToEveryone(const MessageIdentifier& message, MessageData data)
{
    // Receivers may relink objects while the message is being delivered, so the lists are not
    // walked during the calls. Tagged objects come first, and one activated during delivery is not
    // reached.
    std::vector<int> ids;
    for (auto& node : GetTaggedActiveGameObjects())
        ids.push_back(node->GetInstanceID());
    for (auto& node : GetActiveGameObjects())
        ids.push_back(node->GetInstanceID());
    for (int id : ids)
    {
        GameObject* go = dynamic_pptr_cast<GameObject>(Object::IDToPointer(id));
        if (go == nullptr || !go->IsActive())
            continue;
        // Each object gets its own copy, so what one object's receivers write into the data does
        // not reach the next object.
        MessageData copy = data;
        go->SendMessageAny(message, copy);
    }
}
