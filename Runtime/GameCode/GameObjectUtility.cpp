// Making, extending, cloning and destroying engine objects.
#include "Runtime/GameCode/GameObjectUtility.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/NotificationManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdarg>
#include <map>

namespace
{
// Builds, copies and takes apart game objects and their components. Adding works by class ID or by
// name, brings in the required components and wakes the result. Destroying runs the deactivation
// and destroy hooks before the objects are released. Cloning copies a whole hierarchy and
// redirects its inner references, and waking the copies is a separate step that follows. Scripts
// may run during waking and destruction and destroy other objects, so instance IDs are kept across
// many of these calls and looked up again. The class tables, the script hooks and the
// immediate-destroy lock are state shared by these functions.
ScriptComponentHooks gScriptHooks;
// While true, DestroyObjectImmediate refuses to act. Destruction queued by DestroyObjectDelayed
// ends in that same function, so the lock must be off when the queued calls run.
bool gDestroyImmediateLocked = false;

std::set<int>& UniqueClasses()
{
    // Local to the function so that the set is built on first use, even when a class is registered
    // during the static initialisation of another source file.
    static std::set<int> classes = {CLASS_Transform};
    return classes;
}
std::multimap<int, int>& RequiredClasses()
{
    // Maps a class to the classes it needs, with several entries allowed per key. Registering a
    // pair twice keeps both, which does no harm: the second is found already satisfied when a
    // component is added.
    static std::multimap<int, int> required;
    return required;
}

std::string ComponentDisplayName(const Component& component)
{
    if (component.GetClassID() == CLASS_MonoBehaviour)
    {
        std::string name = gScriptHooks.scriptClassName != nullptr ? gScriptHooks.scriptClassName(component) : std::string();
        return name + " (Script)";
    }
    return component.GetClassName();
}

// The engine classes a component of the class (or script) needs beside it.
std::vector<int> RequiredClassesOf(int classID, Object* script)
{
    std::vector<int> result;
    // Walks from the class up through its bases, so a requirement registered for a base class also
    // holds for the classes derived from it. The walk ends after CLASS_Object, at an ID without
    // RTTI or at a negative one.
    for (int c = classID; c >= 0;)
    {
        auto range = RequiredClasses().equal_range(c);
        for (auto it = range.first; it != range.second; ++it)
            result.push_back(it->second);
        if (c == CLASS_Object || Object::FindRTTI(c) == nullptr)
            break;
        c = Object::GetSuperClassID(c);
    }
    if (script != nullptr && gScriptHooks.requiredClasses != nullptr)
        gScriptHooks.requiredClasses(script, result);
    return result;
}

bool IsUniqueClass(int classID)
{
    // Registering a base class makes the classes derived from it unique as well.
    for (int c : UniqueClasses())
        if (Object::IsClassIDDerivedFrom(classID, c))
            return true;
    return false;
}
} // namespace

void SetScriptComponentHooks(const ScriptComponentHooks& hooks) { gScriptHooks = hooks; }
void RegisterUniqueComponentClass(int classID) { UniqueClasses().insert(classID); }
void RegisterRequiredComponentClass(int classID, int requiredClassID) { RequiredClasses().emplace(classID, requiredClassID); }

// ---------------------------------------------------------------------------------------------
Component* AddComponentToGameObject(GameObject& go, int classID, Object* script, std::string* error)
{
    std::string localError;
    // Callers may pass a null error; the local string then takes the text, so the checks below can
    // write to err without testing.
    std::string& err = error != nullptr ? *error : localError;
    const std::string& className = Object::GetClassNameOfID(classID);
    if (!Object::IsClassIDDerivedFrom(classID, CLASS_Component))
    {
        err = FormatString("Can't add component because '%s' is not derived from Component.", className.c_str());
        return nullptr;
    }
    const Object::RTTI* rtti = Object::FindRTTI(classID);
    if (rtti->isAbstract)
    {
        err = FormatString("Cannot add component of type '%s' because it is abstract. Add component of type that is derived from '%s' instead.",
                           className.c_str(), className.c_str());
        return nullptr;
    }
    if (IsUniqueClass(classID) && go.QueryComponentOfClass(classID) != nullptr)
    {
        err = FormatString("Can't add component '%s' to %s because such a component is already added to the game object!",
                           className.c_str(), go.GetName());
        return nullptr;
    }
    if (classID == CLASS_MonoBehaviour && script != nullptr && gScriptHooks.canAddScript != nullptr &&
        !gScriptHooks.canAddScript(script, err))
        return nullptr;
    // The classes it needs come first.
    for (int required : RequiredClassesOf(classID, script))
    {
        // Asked anew for each entry, since adding one required component may already have brought
        // in the next through its own requirements.
        if (go.QueryComponentOfClass(required) != nullptr)
            continue;
        std::string requiredError;
        // The recursion adds the needs of a needed class before that class itself. Classes that
        // require each other would recurse without end, because neither is attached until the
        // other is, so the table must hold no cycles.
        if (AddComponentToGameObject(go, required, nullptr, &requiredError) == nullptr)
        {
            ReportLogEntryString(requiredError, 0, __FILE__, __LINE__, kError, go.GetInstanceID());
            err = requiredError;
            return nullptr;
        }
    }

    Component* component = static_cast<Component*>(Object::Produce(classID));
    if (component == nullptr)
    {
        err = FormatString("Can't add component because class '%s' doesn't exist!", className.c_str());
        return nullptr;
    }
    // Defaults, game object and script must all be in place before AwakeAfterLoad, because scripts
    // can run from there and would otherwise see a half-built component.
    component->Reset();
    go.AddComponentInternal(component);
    if (classID == CLASS_MonoBehaviour && script != nullptr && gScriptHooks.setScript != nullptr)
        gScriptHooks.setScript(*component, script);
    // Awake and OnEnable run scripts, which may destroy the new component or the game object.
    const int goID = go.GetInstanceID();
    const int componentID = component->GetInstanceID();
    component->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // Nothing is written to err here: null with an empty text means that scripts destroyed the
    // component or its game object, and AddComponentByName tells the cases apart that way.
    if (Object::IDToPointer(goID) == nullptr || Object::IDToPointer(componentID) == nullptr)
        return nullptr;
    MessageData data = MessageData::FromObject(component, CLASS_Component);
    go.SendMessageAny(kDidAddComponent, data);
    if (Object::IDToPointer(goID) == nullptr)
        return nullptr;
    go.RefreshSupportedMessages();
    // Looked up once more because handlers of kDidAddComponent may have destroyed the component,
    // in which case the caller gets null.
    return dynamic_pptr_cast<Component>(Object::IDToPointer(componentID));
}

Component* AddComponentByClassName(GameObject& go, const std::string& name, std::string* error)
{
    static const std::string prefix = "TalmarEngine.";
    // The engine prefix is optional: with or without it, the same bare class name is searched for,
    // among engine classes and scripts alike.
    std::string className = name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
    int classID = Object::FindClassIDByName(className);
    if (classID != -1 && Object::IsClassIDDerivedFrom(classID, CLASS_Component))
        return AddComponentToGameObject(go, classID, nullptr, error);
    // Reached only when no engine component has the name, so an engine component wins over a
    // script of the same name.
    if (gScriptHooks.findScriptByClassName != nullptr)
        if (Object* script = gScriptHooks.findScriptByClassName(className))
            return AddComponentToGameObject(go, CLASS_MonoBehaviour, script, error);
    // An engine class that is no component is refused as such.
    if (classID != -1)
        return AddComponentToGameObject(go, classID, nullptr, error);
    if (error != nullptr)
        *error = FormatString("Can't add component because class '%s' doesn't exist!", className.c_str());
    return nullptr;
}

Component* AddComponentByName(GameObject& go, const std::string& className)
{
    // Taken beforehand because go may no longer exist when the error is logged.
    const int goID = go.GetInstanceID();
    std::string error;
    Component* component = AddComponentByClassName(go, className, &error);
    // No text: the new component's own scripts destroyed it (or its game object) while it woke.
    if (component == nullptr && !error.empty())
        ReportLogEntryString(error, 0, __FILE__, __LINE__, kLog, goID);
    return component;
}

// ---------------------------------------------------------------------------------------------
namespace
{
GameObject& CreateGameObjectV(const std::string& name, bool isActive, int hideFlags, const char* componentName, va_list args)
{
    GameObject* go = NewObject<GameObject>();
    go->Reset();
    go->SetName(name.c_str());
    go->SetHideFlags(hideFlags);
    // Set before the game object wakes, so it wakes with the requested active state; the
    // components are added afterwards to a game object that is already awake.
    go->SetActiveFlagInternal(isActive);
    go->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The first name is the named parameter and the rest come from args. Callers must end the list
    // with a null pointer, or va_arg would read past the last argument. A null first name adds no
    // component.
    for (const char* c = componentName; c != nullptr; c = va_arg(args, const char*))
    {
        std::string error;
        if (AddComponentByClassName(*go, c, &error) == nullptr)
            ReportLogEntryString(error, 0, __FILE__, __LINE__, kError, go->GetInstanceID());
    }
    return *go;
}
} // namespace

GameObject& CreateGameObject(const std::string& name, const char* componentName, ...)
{
    va_list args;
    va_start(args, componentName);
    GameObject& go = CreateGameObjectV(name, true, 0, componentName, args);
    va_end(args);
    return go;
}

GameObject& CreateGameObjectWithHideFlags(const std::string& name, bool isActive, int hideFlags, const char* componentName, ...)
{
    va_list args;
    va_start(args, componentName);
    GameObject& go = CreateGameObjectV(name, isActive, hideFlags, componentName, args);
    va_end(args);
    return go;
}

GameObject& CreateGameObjectFromScript(const char* name)
{
    // The final nullptr closes the list of component names. Only a null name gets the default
    // text; an empty string is passed on as it is.
    return CreateGameObject(name != nullptr ? name : "New Game Object", "Transform", nullptr);
}

// ---------------------------------------------------------------------------------------------
void SetDestroyImmediateLocked(bool locked) { gDestroyImmediateLocked = locked; }
bool IsDestroyImmediateLocked() { return gDestroyImmediateLocked; }

namespace
{
const char* kDestroyMultipleTimes =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";

void NotifyComponentDestroyed(Component& component)
{
    if (NotificationManager* notifications = GetNotificationManagerPtr())
    {
        // Posted before RemoveTarget, while the component is still registered as a target of the
        // manager.
        notifications->PostNotification(component, kDestroyedComponent);
        notifications->RemoveTarget(component.GetInstanceID());
    }
}

// The components that need this one (by the required-class table); empty when none.
std::string DependantsOf(GameObject& go, Component& component)
{
    std::string names;
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Component* other = go.GetComponentPtrAtIndex(i);
        if (other == nullptr || other == &component)
            continue;
        // A need counts against the component when it is of the required class, directly or
        // through a base, and nothing else on the game object supplies that class. With two
        // components that serve a need, either one can go; once one is left, the components that
        // need it are listed.
        for (int required : RequiredClassesOf(other->GetClassID(), nullptr))
        {
            if (!component.IsDerivedFrom(required))
                continue;
            // Another component of the required class still serves it.
            bool servedElsewhere = false;
            for (int j = 0; j < go.GetComponentCount(); ++j)
            {
                Component* c = go.GetComponentPtrAtIndex(j);
                if (c != nullptr && c != &component && c->IsDerivedFrom(required))
                    servedElsewhere = true;
            }
            if (!servedElsewhere)
            {
                if (!names.empty())
                    names += ", ";
                names += ComponentDisplayName(*other);
                // One unmet need is enough to block the removal, and stopping here keeps the same
                // component from being listed twice.
                break;
            }
        }
    }
    return names;
}

void DestroyComponent(Component& component, bool skipDependencyCheck)
{
    GameObject* go = component.GetGameObjectPtr();
    if (component.IsDestroying() || (go != nullptr && go->IsDestroying()))
    {
        ReportLogEntry(kDestroyMultipleTimes, 0, __FILE__, __LINE__, kError, component.GetInstanceID());
        return;
    }
    // Skipping the check also lifts the ban on removing a Transform, not just the test for
    // dependants.
    if (go != nullptr && !skipDependencyCheck)
    {
        if (component.GetClassID() == CLASS_Transform)
        {
            ReportLogEntry("Can't destroy Transform component. If you want to destroy the game object please call 'Destroy' on the game object instead. Destroying the transform component is not allowed.",
                           0, __FILE__, __LINE__, kError, component.GetInstanceID());
            return;
        }
        std::string dependants = DependantsOf(*go, component);
        if (!dependants.empty())
        {
            ReportLogEntryString(FormatString("Can't remove %s because %s depends on it", ComponentDisplayName(component).c_str(),
                                              dependants.c_str()),
                                 0, __FILE__, __LINE__, kError, component.GetInstanceID());
            return;
        }
    }
    // Set before any hook can run, so a nested request to destroy the same component is refused by
    // the test above instead of starting a second time.
    component.SetIsDestroying(true);
    int id = component.GetInstanceID();
    if (go != nullptr && go->IsActive())
        component.Deactivate(kWillDestroySingleComponentDeactivate);
    // The hook may have run a script that destroyed the component. Only the ID can tell, as the
    // reference would then be dangling, and the same test follows the next hook.
    if (Object::IDToPointer(id) == nullptr)
        return;
    component.WillDestroyComponent();
    if (Object::IDToPointer(id) == nullptr)
        return;
    NotifyComponentDestroyed(component);
    // Read again because the hooks ran in between and the earlier pointer may be out of date.
    go = component.GetGameObjectPtr();
    if (go != nullptr)
    {
        // Taken off the list before DestroyObject, so the game object is not left with an entry
        // for a destroyed component when its supported messages are worked out again.
        if (!go->RemoveComponentFromList(&component))
            ErrorString("Component Removing internal failure");
        go->RefreshSupportedMessages();
    }
    DestroyObject(&component);
}

void DestroyGameObjectHierarchy(GameObject& go)
{
    // Marked first: from here on DestroyObjectImmediate refuses this game object and
    // DestroyComponent refuses its components, so scripts that run during the teardown can't start
    // it again.
    go.SetIsDestroying(true);
    int goID = go.GetInstanceID();
    if (go.IsActive())
        go.Deactivate(kWillDestroyGameObjectDeactivate);
    if (Object::IDToPointer(goID) == nullptr)
        return;

    // Children first; the hierarchy is cut from its father.
    if (Transform* transform = go.QueryComponent<Transform>())
    {
        // The IDs are copied because destroying a child can change the list being walked, and
        // scripts may destroy later children before their turn.
        std::vector<int> children;
        for (const LazyObjectPtr<Transform>& child : transform->GetChildren())
            children.push_back(child.GetInstanceID());
        for (int childID : children)
        {
            Transform* child = dynamic_pptr_cast<Transform>(Object::IDToPointer(childID));
            if (child == nullptr)
                continue;
            GameObject* childGO = child->GetGameObjectPtr();
            // A child that is already marked is being destroyed by a call further up the stack and
            // is left to it.
            if (childGO != nullptr && !childGO->IsDestroying())
                DestroyGameObjectHierarchy(*childGO);
        }
        // The children's scripts ran: the game object is looked up again before it is touched.
        if (Object::IDToPointer(goID) == nullptr)
            return;
    }

    // Components go in two rounds. The first runs the hooks of each while its siblings have not
    // yet been released by this function; the second notifies and releases them. In a single
    // round, a later component's hook could reach for a sibling that is already gone.
    std::vector<int> components;
    for (const GameObject::ComponentPair& pair : go.GetComponentContainer())
        components.push_back(pair.second.GetInstanceID());
    for (int id : components)
    {
        Component* c = dynamic_pptr_cast<Component>(Object::IDToPointer(id));
        // A marked component is already being destroyed elsewhere, so its hooks are not run a
        // second time.
        if (c == nullptr || c->IsDestroying())
            continue;
        c->SetIsDestroying(true);
        // A behaviour still in its managers: a script destroyed the game object from inside its
        // deactivation, before this one's turn. It gets its OnDisable before its OnDestroy.
        Behaviour* behaviour = dynamic_pptr_cast<Behaviour>(c);
        if (behaviour != nullptr && behaviour->IsAddedToManager())
        {
            behaviour->Deactivate(kWillDestroyGameObjectDeactivate);
            // The deactivation may have destroyed the component, so the pointer is fetched again
            // before WillDestroyComponent.
            c = dynamic_pptr_cast<Component>(Object::IDToPointer(id));
            if (c == nullptr)
                continue;
        }
        c->WillDestroyComponent();
    }
    for (int id : components)
    {
        Component* c = dynamic_pptr_cast<Component>(Object::IDToPointer(id));
        if (c == nullptr)
            continue;
        NotifyComponentDestroyed(*c);
        DestroyObject(c);
    }
    // Released last, and only if the hooks and notifications above have left it alive.
    if (Object* self = Object::IDToPointer(goID))
        DestroyObject(self);
}

// Passes false, so a delayed destruction still goes through the dependency check when it comes due
// and can be refused then.
void DestroyObjectDelayedCallback(Object* object, void*) { DestroyObjectImmediate(object, false); }
} // namespace

void DestroyObjectImmediate(Object* object, bool skipDependencyCheck)
{
    if (gDestroyImmediateLocked)
    {
        ErrorString("Destroying object immediately is not permitted during physics trigger and contact callbacks. You must use Destroy instead.");
        return;
    }
    if (object == nullptr)
        return;
    if (Component* component = dynamic_pptr_cast<Component>(object))
    {
        DestroyComponent(*component, skipDependencyCheck);
        return;
    }
    if (GameObject* go = dynamic_pptr_cast<GameObject>(object))
    {
        if (go->IsDestroying())
        {
            ReportLogEntry(kDestroyMultipleTimes, 0, __FILE__, __LINE__, kError, go->GetInstanceID());
            return;
        }
        DestroyGameObjectHierarchy(*go);
        return;
    }
    // Objects that are neither components nor game objects have no hierarchy to take apart and are
    // released directly.
    DestroyObject(object);
}

void DestroyObjectDelayed(Object* object, float delay)
{
    // Only the ID is queued, so the object may die earlier; RunPass then drops the entry. Even a
    // delay of 0 waits for the next fixed-step or per-frame pass, which lets the current caller go
    // on using the object.
    GetDelayedCallManager().CallDelayed(DestroyObjectDelayedCallback, object != nullptr ? object->GetInstanceID() : 0, delay,
                                        nullptr, 0.0F, nullptr,
                                        DelayedCallManager::kRunFixedFrameRate | DelayedCallManager::kRunDynamicFrameRate);
}

int DestroyAllNonPersistentGameObjects()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(CLASS_GameObject, &objects, true);
    // IDs instead of pointers, because destroying one game object also destroys its children,
    // which may stand later in this list.
    std::vector<int> ids;
    for (Object* o : objects)
        if (!o->IsPersistent() && !o->TestHideFlag(kDontSave))
            ids.push_back(o->GetInstanceID());
    int count = 0;
    for (int id : ids)
    {
        GameObject* go = dynamic_pptr_cast<GameObject>(Object::IDToPointer(id));
        // Children that went with their parent are not found any more and not counted: a root met
        // before its two children adds 1, not 3. A child left out by the filter above still goes
        // when its parent does.
        if (go != nullptr && !go->IsDestroying())
        {
            DestroyObjectImmediate(go, true);
            ++count;
        }
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
namespace
{
class RemapToClones : public GenerateIDFunctor
{
public:
    explicit RemapToClones(const std::map<int, int>& remap) : m_Remap(remap) {}
    SInt32 GenerateID(SInt32 oldInstanceID, TransferMetaFlags) override
    {
        auto it = m_Remap.find(oldInstanceID);
        // An ID outside the map is returned unchanged, so a copy goes on referring to the same
        // outside objects as its original.
        return it != m_Remap.end() ? it->second : oldInstanceID;
    }

private:
    // Held by reference, so the map must outlive the functor.
    const std::map<int, int>& m_Remap;
};

void CollectHierarchy(GameObject& go, std::vector<Object*>& out)
{
    // Parents come before their children and a game object before its components. CloneObject
    // builds its clones in this same order and pairs the two lists by index.
    out.push_back(&go);
    for (int i = 0; i < go.GetComponentCount(); ++i)
        if (Component* c = go.GetComponentPtrAtIndex(i))
            out.push_back(c);
    if (Transform* transform = go.QueryComponent<Transform>())
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                CollectHierarchy(*child, out);
}
} // namespace

Object* CloneObject(Object& object, std::vector<Object*>* clonesOut)
{
    // A component is copied together with its whole game object, children included, and the return
    // value is then the copy of that component. An object without a game object is copied alone.
    GameObject* go = dynamic_pptr_cast<GameObject>(&object);
    if (go == nullptr)
        if (Component* component = dynamic_pptr_cast<Component>(&object))
            go = component->GetGameObjectPtr();

    std::vector<Object*> originals;
    if (go != nullptr)
        CollectHierarchy(*go, originals);
    else
        originals.push_back(&object);

    std::vector<Object*> clones;
    std::map<int, int> remap;
    for (Object* original : originals)
    {
        // The clones are all produced before any data is copied, so the remap table is complete
        // even for references to objects further down the list.
        Object* clone = Object::Produce(original->GetClassID());
        if (clone == nullptr)
        {
            // One failure gives up the whole copy: the clones made so far are released, and
            // clonesOut has not been touched yet.
            for (Object* c : clones)
                DestroyObject(c);
            return nullptr;
        }
        clones.push_back(clone);
        remap[original->GetInstanceID()] = clone->GetInstanceID();
    }

    // Each copy is written out and read back in, then its references into the copied set are
    // pointed at the copies.
    for (size_t i = 0; i < originals.size(); ++i)
    {
        std::vector<UInt8> buffer;
        {
            BinaryWriteTransfer writer(buffer);
            originals[i]->VirtualRedirectTransfer(writer);
            // Flushed before the buffer is read, so that nothing the writer still holds back is
            // missing from the copy.
            writer.Flush();
        }
        BinaryReadTransfer reader(buffer.data(), buffer.data() + buffer.size());
        clones[i]->VirtualRedirectTransfer(reader);
    }
    // If object 10 was copied to 50, a reference to 10 inside a copy becomes 50, while a reference
    // to 70, which was not copied, stays 70.
    RemapToClones functor(remap);
    for (Object* clone : clones)
    {
        PPtrRemapTransfer remapper(&functor, true);
        clone->VirtualRedirectTransfer(remapper);
    }
    // The copied root is a root: its father was not copied.
    std::set<int> cloneIDs;
    for (Object* clone : clones)
        cloneIDs.insert(clone->GetInstanceID());
    // Must follow the remapping: a parent inside the copied set now has a clone's ID, so a parent
    // ID missing from cloneIDs belongs to the original's father. Keeping it would tie the copy to
    // a father outside the set.
    for (Object* clone : clones)
        if (Transform* transform = dynamic_pptr_cast<Transform>(clone))
            if (transform->GetParentInstanceID() != 0 && cloneIDs.count(transform->GetParentInstanceID()) == 0)
                transform->SetParentInternal(nullptr);

    Object* result = nullptr;
    for (size_t i = 0; i < originals.size(); ++i)
        if (originals[i] == &object)
            result = clones[i];
    // Only the object asked for gets the suffix; the other copies keep the names they were copied
    // with.
    if (result != nullptr)
        result->SetName((std::string(object.GetName()) + "(Clone)").c_str());
    if (clonesOut != nullptr)
        clonesOut->insert(clonesOut->end(), clones.begin(), clones.end());
    return result;
}

Object* CloneObject(Object& object, const Vector3f& position, const Quaternionf& rotation, std::vector<Object*>* clonesOut)
{
    Object* clone = CloneObject(object, clonesOut);
    if (clone == nullptr)
        return nullptr;
    GameObject* go = dynamic_pptr_cast<GameObject>(clone);
    if (go == nullptr)
        if (Component* component = dynamic_pptr_cast<Component>(clone))
            go = component->GetGameObjectPtr();
    if (go != nullptr)
        if (Transform* transform = go->QueryComponent<Transform>())
        {
            // Applied before InstantiateObjectAt wakes the clones, so their scripts already find
            // the requested position and rotation when they wake.
            transform->SetPosition(position);
            transform->SetRotation(rotation);
        }
    return clone;
}

void AwakenClones(const std::vector<Object*>& clones)
{
    std::vector<int> ids;
    // Two loops put the game objects ahead of the rest, so a component does not wake before the
    // game object it was cloned with.
    for (Object* o : clones)
        if (o->IsDerivedFrom(CLASS_GameObject))
            ids.push_back(o->GetInstanceID());
    for (Object* o : clones)
        if (!o->IsDerivedFrom(CLASS_GameObject))
            ids.push_back(o->GetInstanceID());
    // By ID: an awake may destroy other clones.
    for (int id : ids)
        if (Object* o = Object::IDToPointer(id))
            o->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

Object* InstantiateObject(Object& object)
{
    std::vector<Object*> clones;
    Object* clone = CloneObject(object, &clones);
    if (clone == nullptr)
        return nullptr;
    // Kept because waking runs scripts that may destroy the clone; the lookup afterwards then
    // gives null instead of a dangling pointer.
    int id = clone->GetInstanceID();
    AwakenClones(clones);
    return Object::IDToPointer(id);
}

Object* InstantiateObjectAt(Object& object, const Vector3f& position, const Quaternionf& rotation)
{
    std::vector<Object*> clones;
    Object* clone = CloneObject(object, position, rotation, &clones);
    if (clone == nullptr)
        return nullptr;
    int id = clone->GetInstanceID();
    AwakenClones(clones);
    return Object::IDToPointer(id);
}

// ---------------------------------------------------------------------------------------------
namespace
{
class CollectIDs : public GenerateIDFunctor
{
public:
    std::vector<int> found;
    SInt32 GenerateID(SInt32 oldInstanceID, TransferMetaFlags) override
    {
        if (oldInstanceID != 0)
            found.push_back(oldInstanceID);
        // Handing back the same ID leaves the visited object's references as they were, so the
        // transfer serves only to list them.
        return oldInstanceID;
    }
};
} // namespace

void CollectReferencedObjects(Object* object, std::set<int>& instanceIDs)
{
    if (object == nullptr)
        return;
    std::vector<Object*> pending{object};
    // IDs are entered when an object is queued, not when it is visited, so reference cycles end
    // and no object is queued twice. IDs that the caller had already put in the set count as
    // visited: their references are not followed, except for the starting object.
    instanceIDs.insert(object->GetInstanceID());
    while (!pending.empty())
    {
        Object* current = pending.back();
        pending.pop_back();
        CollectIDs collector;
        PPtrRemapTransfer remapper(&collector, false);
        current->VirtualRedirectTransfer(remapper);
        for (int id : collector.found)
        {
            if (instanceIDs.count(id) != 0)
                continue;
            Object* referenced = PPtrDerefInstanceID(id);
            // An ID that leads to no object is left out, so it is not reported as a referenced
            // object.
            if (referenced == nullptr)
                continue;
            instanceIDs.insert(id);
            pending.push_back(referenced);
        }
    }
}

std::string ObjectToString(Object* object)
{
    if (object == nullptr)
        return "null";
    std::string type;
    // A script component shows its bare class name, or empty parentheses when the hook is not set;
    // other objects show their class with the engine prefix.
    if (object->GetClassID() == CLASS_MonoBehaviour)
        type = gScriptHooks.scriptClassName != nullptr ? gScriptHooks.scriptClassName(*object) : std::string();
    else
        type = "TalmarEngine." + object->GetClassName();
    return FormatString("%s (%s)", object->GetName(), type.c_str());
}
