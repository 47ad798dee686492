// Internal calls of TalmarEngine.Component and TalmarEngine.GameObject: the owning game object,
// activity, tags and layers, component queries by type and by name, adding components, creation,
// search by name and tag, and the game object's messages.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TalmarEngineGameObjectBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Filters/Mesh/Rendering/CreatePrimitive.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptLookup.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

namespace
{
// Serves calls from managed scripts by turning the managed receiver into its native object, doing
// the work on the native game object and handing back managed wrappers, strings or arrays.
// Receiver helpers raise a managed exception and answer null for a missing object, so callers
// still test the result before going on. Component queries share one visitor, which splits script
// types, matched against the managed instance, from engine types, matched by class ID. Tag calls
// turn the string into an index first and work on that. The table at the end ties the functions to
// their managed names and is handed over by the registration function.
const char* const kBindingFile = "Runtime/ExportGenerated/iPhonePlayer-armv7/TalmarEngineGameObject";

// ---- receivers ----

Talmar::Component* ComponentOrRaise(MonoObject* self)
{
    // A managed object can outlive its native half, in which case the lookup gives null. That is
    // reported as a null reference, as if the script had used a null variable.
    Talmar::Component* component = ManagedObjectToNative<Talmar::Component>(self);
    if (component == nullptr)
        RaiseNullReferenceException();
    return component;
}

// The game object of the component; raises (and answers null) when the component is gone or not
// attached.
Talmar::GameObject* GameObjectOfComponentOrRaise(MonoObject* self)
{
    Talmar::Component* component = ComponentOrRaise(self);
    // The exception has already been raised here, so the function only has to leave without
    // touching the component. Going on would also raise the second, misleading message about an
    // unattached component.
    if (component == nullptr)
        return nullptr;
    Talmar::GameObject* go = component->GetGameObjectPtr();
    if (go == nullptr)
        RaiseTalmarExceptionFormat("The component is not attached to any game object!");
    return go;
}

// The GameObject counterpart of ComponentOrRaise. It has the same signature as
// GameObjectOfComponentOrRaise, which lets SetTagOf and CompareTagOf take either one as their
// resolve argument.
Talmar::GameObject* GameObjectOrRaise(MonoObject* self)
{
    Talmar::GameObject* go = ManagedObjectToNative<Talmar::GameObject>(self);
    if (go == nullptr)
        RaiseNullReferenceException();
    return go;
}

// ---- components by managed type ----

// A script type: outside the engine's assembly, or derived from the managed MonoBehaviour.
bool IsScriptType(MonoClass* klass)
{
    // The class is first asked of the current manager and looked up by name in the engine image
    // only if that gives nothing. If both fail, behaviour stays null and the last line answers
    // false for engine classes.
    MonoClass* behaviour = ClassIDToManagedClassOfCurrentManager(CLASS_MonoBehaviour);
    if (behaviour == nullptr && GetEngineImage() != nullptr)
        behaviour = mono_class_from_name(GetEngineImage(), "TalmarEngine", "MonoBehaviour");
    // Being outside the engine image is enough, with no check of the base class. This is what lets
    // an interface or plain class from a user assembly be used as a query type, although it
    // doesn't derive from MonoBehaviour.
    if (mono_class_get_image(klass) != GetEngineImage())
        return true;
    // The final 0 leaves interfaces out of the subclass test. MonoBehaviour itself passes, since
    // Mono counts a class as a subclass of itself, so asking for MonoBehaviour takes the script
    // path.
    return behaviour != nullptr && mono_class_is_subclass_of(klass, behaviour, 0);
}

// Whether a script instance is of the type (its class, a base or an interface of it). The answers
// are kept for the pairs of classes asked about, as a class's ancestry and interfaces never change
// while the runtime runs, and a query asks for every script on the object until one matches: a
// table of the last pairs met on this thread, indexed by the two classes.
bool ScriptIsOfType(MonoObject* instance, MonoClass* type)
{
    // One remembered question and its answer. The null defaults mark an unused slot: a live
    // instance always has a class, so such a slot can't match and gets filled on first use.
    struct Answer
    {
        MonoClass* of = nullptr;
        MonoClass* type = nullptr;
        bool is = false;
    };
    constexpr size_t kAnswers = 256;
    // Each thread has its own table, so slots are read and overwritten without a lock.
    thread_local Answer answers[kAnswers];
    MonoClass* of = mono_object_get_class(instance);
    // Multiplying one class by 31 makes the key depend on which class is the instance's and which
    // is the type asked for. For example, of = 0x1230 and type = 0x2040 give 0x1230 ^ 0x3E7C0 =
    // 0x3F5F0; shifted right by 4 that is 0x3F5F, and modulo 256 it picks slot 95. The shift drops
    // low bits that barely vary between aligned pointers.
    const uintptr_t key = reinterpret_cast<uintptr_t>(of) ^ (reinterpret_cast<uintptr_t>(type) * 31);
    // Must stay a reference, as the refill below writes the answer back into the table.
    Answer& kept = answers[(key >> 4) % kAnswers];
    // Two pairs can share a slot, so both classes are compared before the answer is trusted. On a
    // mismatch the newer pair replaces the older one, which costs a repeated lookup later but
    // never gives a wrong answer.
    if (kept.of != of || kept.type != type)
        kept = {of, type, mono_object_isinst(instance, type) != nullptr};
    return kept.is;
}

// Visits the wrappers of the components that match the type, in component order, until the
// visitor answers true.
template <class Visitor> void VisitComponentsOfManagedType(Talmar::GameObject& go, MonoClass* klass, Visitor visit)
{
    // A null class visits nothing, so callers may pass on the result of ManagedClassOfType
    // unchecked.
    if (klass == nullptr)
        return;
    if (IsScriptType(klass))
    {
        for (int i = 0; i < go.GetComponentCount(); i++)
        {
            // The class ID is read from the game object by index, so components that aren't
            // scripts are skipped before their pointer is fetched.
            if (!Object::IsClassIDDerivedFrom(go.GetComponentClassIDAtIndex(i), CLASS_MonoBehaviour))
                continue;
            Talmar::Component* component = go.GetComponentPtrAtIndex(i);
            // Uses the script instance that already exists and doesn't create one. A script
            // component without an instance is passed over, because there is no managed object
            // whose class could be tested.
            MonoObject* instance = component ? static_cast<MonoObject*>(component->GetCachedScriptingObject()) : nullptr;
            // Interfaces count: a script implementing an interface type matches it.
            if (instance != nullptr && ScriptIsOfType(instance, klass) && visit(instance))
                return;
        }
        return;
    }
    // Engine types are matched by bare class name, without the namespace. A name with no native
    // class gives -1 and the query ends with no matches.
    int classID = Object::FindClassIDByName(mono_class_get_name(klass));
    if (classID == -1)
        return;
    for (int i = 0; i < go.GetComponentCount(); i++)
    {
        // Derived classes match too, so asking for a base such as Component or Renderer also finds
        // components of the classes below it.
        if (!Object::IsClassIDDerivedFrom(go.GetComponentClassIDAtIndex(i), classID))
            continue;
        if (MonoObject* wrapper = GetManagedWrapper(go.GetComponentPtrAtIndex(i)))
            if (visit(wrapper))
                return;
    }
}

// Returns the first match in component order, or null if there is none. The visitor answers true
// at once, which ends the walk at that component.
MonoObject* FindComponentOfManagedType(Talmar::GameObject& go, MonoObject* type)
{
    MonoObject* found = nullptr;
    VisitComponentsOfManagedType(go, ManagedClassOfType(type), [&found](MonoObject* w) {
        found = w;
        return true;
    });
    return found;
}

// Collects the matches in component order. With typed set, the array's element class is the
// requested class; otherwise it is Component, whatever was asked for. A type without a class
// therefore gives null when typed, but an empty Component array when not.
MonoArray* FindComponentsOfManagedType(Talmar::GameObject& go, MonoObject* type, bool typed)
{
    MonoClass* klass = ManagedClassOfType(type);
    MonoClass* element = typed ? klass : ClassIDToManagedClassOfCurrentManager(CLASS_Component);
    if (element == nullptr)
        return nullptr;
    std::vector<MonoObject*> found;
    VisitComponentsOfManagedType(go, klass, [&found](MonoObject* w) {
        found.push_back(w);
        // Answering false keeps the walk going, so later matches are collected as well.
        return false;
    });
    // The array is sized from the finished list, so it has no empty tail. With no matches it has
    // length zero and isn't null.
    MonoArray* array = NewManagedArray(element, found.size());
    // Stores through Mono's setter macro instead of a plain assignment, so that the garbage
    // collector is told about the new reference.
    for (size_t i = 0; i < found.size(); i++)
        mono_array_setref(array, i, found[i]);
    return array;
}

// ---- adding components ----

MonoObject* WrapperOfNewComponent(Talmar::Component* component)
{
    // Lets callers pass on a failed add directly; the script then receives null.
    if (component == nullptr)
        return nullptr;
    // A script component already has its own managed instance, and that object, with the user's
    // class and fields, is what the caller must get. Other components go through the general
    // wrapper lookup.
    if (component->GetClassID() == CLASS_MonoBehaviour)
        return static_cast<MonoObject*>(component->GetCachedScriptingObject());
    return GetManagedWrapper(component);
}

// Resolves the managed type to a native class ID, plus a MonoScript for script types, then adds
// the component. The result is null when the type has no class, when nothing can be added for it,
// or when the add fails.
MonoObject* AddComponentWithType(Talmar::GameObject& go, MonoObject* type)
{
    MonoClass* klass = ManagedClassOfType(type);
    if (klass == nullptr)
        return nullptr;
    // Stays -1 unless one of the branches below finds a class, which the check after them relies
    // on.
    int classID = -1;
    MonoScript* script = nullptr;
    if (IsScriptType(klass))
    {
        script = ScriptClassRegistry::FindOrCreateForClass(klass);
        classID = CLASS_MonoBehaviour;
    }
    else
    {
        classID = Object::FindClassIDByName(mono_class_get_name(klass));
    }
    // The second half covers MonoBehaviour without a script: the class ID alone is valid there,
    // but doesn't say which script to run.
    if (classID == -1 || (classID == CLASS_MonoBehaviour && script == nullptr))
    {
        ReportLogEntry("", 0, kBindingFile, __LINE__, kLog, go.GetInstanceID());
        return nullptr;
    }
    // Read before the add, because the new component's Awake or OnEnable may destroy the game
    // object. The log call below must use this copy and not go.
    const int goID = go.GetInstanceID();
    std::string error;
    Talmar::Component* component = AddComponentToGameObject(go, classID, script, &error);
    if (component == nullptr)
    {
        // No text: the component's own Awake or OnEnable destroyed it or the game object.
        if (!error.empty())
            ReportLogEntryString(error, 0, kBindingFile, __LINE__, kLog, goID);
        return nullptr;
    }
    return WrapperOfNewComponent(component);
}

// ---- shared between Component and GameObject ----

MonoString* TagName(Talmar::GameObject& go)
{
    // The tag is stored as a number, and an empty name means that number has no tag defined for
    // it. This raises instead of returning an empty string to the script.
    const std::string& name = TagManager::TagToString((int)go.GetTag());
    if (name.empty())
    {
        RaiseTalmarExceptionFormat("GameObject has undefined tag!");
        return nullptr;
    }
    return NewManagedString(name.c_str());
}

// Shared by the Component and GameObject setters, so both take the same route through Activate and
// Deactivate.
void SetActive(Talmar::GameObject& go, bool active)
{
    if (active)
        go.Activate();
    else
        go.Deactivate(kNormalDeactivate);
}

// ---- Component ----

MonoObject* Component_get_gameObject(MonoObject* self)
{
    Talmar::Component* component = ComponentOrRaise(self);
    // Uses ComponentOrRaise and not the game object helper, so a component that is attached to
    // nothing doesn't raise the "not attached" exception here.
    return component ? GetManagedWrapper(component->GetGameObjectPtr()) : nullptr;
}

mono_bool Component_get_active(MonoObject* self)
{
    Talmar::Component* component = ComponentOrRaise(self);
    // Asks the component itself, whereas Component_set_active below changes the whole game object
    // and so affects the other components on it.
    return component ? component->IsActive() : 0;
}

void Component_set_active(MonoObject* self, mono_bool value)
{
    if (Talmar::GameObject* go = GameObjectOfComponentOrRaise(self))
        SetActive(*go, value != 0);
}

MonoString* Component_get_tag(MonoObject* self)
{
    Talmar::GameObject* go = GameObjectOfComponentOrRaise(self);
    return go ? TagName(*go) : nullptr;
}

// Tag calls shared by Component and GameObject; resolve finds the game object or raises.
void SetTagOf(MonoObject* self, MonoString* tag, Talmar::GameObject* (*resolve)(MonoObject*))
{
    // The receiver is resolved before the tag is looked at, so a destroyed object raises even when
    // the tag is unknown.
    Talmar::GameObject* go = resolve(self);
    if (go == nullptr)
        return;
    int index = ManagedStringToTag(tag);
    // Must come before the cast to unsigned, which would turn -1 into 4294967295 and store that as
    // the tag.
    if (index == -1)
        return;
    go->SetTag((uint32_t)index);
}

// Compares tag numbers, not text. The tag is resolved first here, unlike in SetTagOf: an unknown
// tag answers false without resolving the receiver at all.
mono_bool CompareTagOf(MonoObject* self, MonoString* tag, Talmar::GameObject* (*resolve)(MonoObject*))
{
    int index = ManagedStringToTag(tag);
    if (index == -1)
        return 0;
    Talmar::GameObject* go = resolve(self);
    return go ? go->GetTag() == (uint32_t)index : 0;
}

void Component_set_tag(MonoObject* self, MonoString* tag) { SetTagOf(self, tag, &GameObjectOfComponentOrRaise); }

mono_bool Component_CompareTag(MonoObject* self, MonoString* tag)
{
    return CompareTagOf(self, tag, &GameObjectOfComponentOrRaise);
}

MonoObject* Component_GetComponent(MonoObject* self, MonoObject* type)
{
    Talmar::GameObject* go = GameObjectOfComponentOrRaise(self);
    return go ? FindComponentOfManagedType(*go, type) : nullptr;
}

MonoArray* Component_GetComponents(MonoObject* self, MonoObject* type)
{
    Talmar::GameObject* go = GameObjectOfComponentOrRaise(self);
    return go ? FindComponentsOfManagedType(*go, type, false) : nullptr;
}

MonoArray* Component_GetComponentsWithCorrectReturnType(MonoObject* self, MonoObject* type)
{
    Talmar::GameObject* go = GameObjectOfComponentOrRaise(self);
    return go ? FindComponentsOfManagedType(*go, type, true) : nullptr;
}

// Instantiated once per component class by the shortcut macro. The class ID is a template argument
// because an internal call receives only the managed arguments, so each getter needs a function of
// its own.
template <int ClassID> MonoObject* Component_GetShortcut(MonoObject* self)
{
    Talmar::GameObject* go = GameObjectOfComponentOrRaise(self);
    return go ? GetManagedWrapper(go->QueryComponentOfClass(ClassID)) : nullptr;
}

// ---- GameObject ----

void GameObject_Internal_CreateGameObject(MonoObject* self, MonoString* name)
{
    std::string text = ManagedStringToStdString(name);
    // A null managed name is passed on as a null pointer, which keeps it distinct from an empty
    // string. The text is held in a local so that c_str stays valid during the call.
    Talmar::GameObject& go = CreateGameObjectFromScript(name ? text.c_str() : nullptr);
    // The receiver isn't resolved with GameObjectOrRaise as elsewhere, since its native object has
    // only just been created. This call is what brings the two together.
    CreateManagedWrapper(self, &go);
}

MonoObject* GameObject_CreatePrimitive(int kind)
{
    return GetManagedWrapper(CreatePrimitive(kind));
}

MonoObject* GameObject_Find(MonoString* path)
{
    std::string text = ManagedStringToStdString(path);
    Transform* transform = FindTransformFromRoots(text.c_str());
    // Finding nothing is a normal result and gives null without raising.
    return transform ? GetManagedWrapper(transform->GetGameObjectPtr()) : nullptr;
}

MonoObject* GameObject_FindGameObjectWithTag(MonoString* tag)
{
    int index = ManagedStringToTag(tag);
    if (index == -1)
        return nullptr;
    return GetManagedWrapper(FindGameObjectWithTag((uint32_t)index));
}

MonoArray* GameObject_FindGameObjectsWithTag(MonoString* tag)
{
    int index = ManagedStringToTag(tag);
    // An unknown tag gives a null array, which the script sees as different from an empty one.
    if (index == -1)
        return nullptr;
    // Reused between calls: one caller at a time, on the main thread.
    static std::vector<Talmar::GameObject*> found;
    // The static vector still holds the previous call's pointers. Clearing drops them but keeps
    // the allocated capacity, which is the point of reusing it.
    found.clear();
    FindGameObjectsWithTag((uint32_t)index, found);
    // A vector of GameObject pointers doesn't convert to a vector of Object pointers, so the
    // elements are copied one by one into the type the array builder takes.
    std::vector<Object*> objects(found.begin(), found.end());
    return ObjectVectorToManagedArray(objects, ClassIDToManagedClassOfCurrentManager(CLASS_GameObject));
}

mono_bool GameObject_get_active(MonoObject* self)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? go->IsActive() : 0;
}

void GameObject_set_active(MonoObject* self, mono_bool value)
{
    if (Talmar::GameObject* go = GameObjectOrRaise(self))
        SetActive(*go, value != 0);
}

int GameObject_get_layer(MonoObject* self)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? go->GetLayer() : 0;
}

void GameObject_set_layer(MonoObject* self, int layer)
{
    if (Talmar::GameObject* go = GameObjectOrRaise(self))
        go->SetLayer(layer);
}

MonoString* GameObject_get_tag(MonoObject* self)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? TagName(*go) : nullptr;
}

void GameObject_set_tag(MonoObject* self, MonoString* tag) { SetTagOf(self, tag, &GameObjectOrRaise); }

mono_bool GameObject_CompareTag(MonoObject* self, MonoString* tag) { return CompareTagOf(self, tag, &GameObjectOrRaise); }

mono_bool GameObject_get_isStatic(MonoObject* self)
{
    GameObjectOrRaise(self);
    return 0;
}

void GameObject_set_isStatic(MonoObject* self, mono_bool)
{
    GameObjectOrRaise(self);
}

MonoObject* GameObject_GetComponent(MonoObject* self, MonoObject* type)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? FindComponentOfManagedType(*go, type) : nullptr;
}

MonoArray* GameObject_GetComponents(MonoObject* self, MonoObject* type)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? FindComponentsOfManagedType(*go, type, false) : nullptr;
}

MonoArray* GameObject_GetComponentsWithCorrectReturnType(MonoObject* self, MonoObject* type)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? FindComponentsOfManagedType(*go, type, true) : nullptr;
}

MonoObject* GameObject_GetComponentByName(MonoObject* self, MonoString* name)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? GetComponentWrapperByName(*go, ManagedStringToStdString(name)) : nullptr;
}

MonoObject* GameObject_Internal_AddComponentWithType(MonoObject* self, MonoObject* type)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? AddComponentWithType(*go, type) : nullptr;
}

// Adds by class name in two ways: names that belong to no engine class are tried as scripts, and
// the rest go to AddComponentByName. Both paths end in WrapperOfNewComponent, so a failed add
// reaches the script as null.
MonoObject* GameObject_AddComponent(MonoObject* self, MonoString* className)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    if (go == nullptr)
        return nullptr;
    std::string name = ManagedStringToStdString(className);
    // A script class known to the registry is added directly; everything else (engine classes,
    // unknown names and their messages) goes the engine's way.
    const std::string bare = name.rfind("TalmarEngine.", 0) == 0 ? name.substr(13) : name;
    // Engine classes are tested first, so a script that shares its name with an engine class isn't
    // picked here.
    if (Object::FindClassIDByName(bare) == -1)
    {
        if (MonoScript* script = FindScriptByClassName(bare))
        {
            // Copied before the add for the same reason as in AddComponentWithType: the game
            // object may be gone by the time the error is logged.
            const int goID = go->GetInstanceID();
            std::string error;
            Talmar::Component* component = AddComponentToGameObject(*go, CLASS_MonoBehaviour, script, &error);
            if (component == nullptr && !error.empty())
                ReportLogEntryString(error, 0, kBindingFile, __LINE__, kLog, goID);
            return WrapperOfNewComponent(component);
        }
    }
    // Receives the name as the script wrote it, prefix included, and not the stripped form.
    return WrapperOfNewComponent(AddComponentByName(*go, name));
}

void GameObject_SampleAnimation(MonoObject* self, MonoObject* clip, float)
{
    if (GameObjectOrRaise(self) == nullptr)
        return;
    // Animation clips are not part of this build yet: every clip resolves to none.
    if (ManagedObjectToNativeOfClass(clip, CLASS_AnimationClip) == nullptr)
        RaiseNullReferenceException();
}

void GameObject_PlayAnimation(MonoObject*, MonoObject*)
{
    ReportLogEntry("gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();", 0, kBindingFile, __LINE__, kError);
}

void GameObject_StopAnimation(MonoObject*)
{
    ReportLogEntry("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();", 0, kBindingFile, __LINE__, kError);
}

// The same getter as Component_GetShortcut with the receiver taken as a game object. The macro
// below needs both templates to have the same shape.
template <int ClassID> MonoObject* GameObject_GetShortcut(MonoObject* self)
{
    Talmar::GameObject* go = GameObjectOrRaise(self);
    return go ? GetManagedWrapper(go->QueryComponentOfClass(ClassID)) : nullptr;
}

// Builds the shortcut entries for one managed class. With Class = Component the first name becomes
// "TalmarEngine.Component::get_transform", bound to Fn<CLASS_Transform>. A line added here appears
// for both Component and GameObject, so both managed classes must declare it. The last entry has
// no comma, as the place of use supplies it.
#define TALMAR_SHORTCUTS(Class, Fn)                                                                                    \
    {"TalmarEngine." #Class "::get_transform", (const void*)&Fn<CLASS_Transform>},                                     \
        {"TalmarEngine." #Class "::get_rigidbody", (const void*)&Fn<CLASS_Rigidbody>},                                 \
        {"TalmarEngine." #Class "::get_camera", (const void*)&Fn<CLASS_Camera>},                                       \
        {"TalmarEngine." #Class "::get_light", (const void*)&Fn<CLASS_Light>},                                         \
        {"TalmarEngine." #Class "::get_animation", (const void*)&Fn<CLASS_Animation>},                                 \
        {"TalmarEngine." #Class "::get_constantForce", (const void*)&Fn<CLASS_ConstantForce>},                         \
        {"TalmarEngine." #Class "::get_renderer", (const void*)&Fn<CLASS_Renderer>},                                   \
        {"TalmarEngine." #Class "::get_audio", (const void*)&Fn<CLASS_AudioSource>},                                   \
        {"TalmarEngine." #Class "::get_guiText", (const void*)&Fn<CLASS_GUIText>},                                     \
        {"TalmarEngine." #Class "::get_networkView", (const void*)&Fn<CLASS_NetworkView>},                             \
        {"TalmarEngine." #Class "::get_guiElement", (const void*)&Fn<CLASS_GUIElement>},                               \
        {"TalmarEngine." #Class "::get_guiTexture", (const void*)&Fn<CLASS_GUITexture>},                               \
        {"TalmarEngine." #Class "::get_collider", (const void*)&Fn<CLASS_Collider>},                                   \
        {"TalmarEngine." #Class "::get_hingeJoint", (const void*)&Fn<CLASS_HingeJoint>},                               \
        {"TalmarEngine." #Class "::get_particleEmitter", (const void*)&Fn<CLASS_ParticleEmitter>}

// The names must match the managed declarations exactly. Casting to const void* removes the
// signatures, so the compiler can't notice a wrong parameter or return type; when changing a
// function, change its managed declaration as well.
const InternalCallEntry kGameObjectBindings[] = {
    TALMAR_SHORTCUTS(Component, Component_GetShortcut),
    {"TalmarEngine.Component::get_gameObject", (const void*)&Component_get_gameObject},
    {"TalmarEngine.Component::GetComponent", (const void*)&Component_GetComponent},
    {"TalmarEngine.Component::GetComponents", (const void*)&Component_GetComponents},
    {"TalmarEngine.Component::GetComponentsWithCorrectReturnType", (const void*)&Component_GetComponentsWithCorrectReturnType},
    {"TalmarEngine.Component::get_active", (const void*)&Component_get_active},
    {"TalmarEngine.Component::set_active", (const void*)&Component_set_active},
    {"TalmarEngine.Component::get_tag", (const void*)&Component_get_tag},
    {"TalmarEngine.Component::set_tag", (const void*)&Component_set_tag},
    {"TalmarEngine.Component::CompareTag", (const void*)&Component_CompareTag},

    {"TalmarEngine.GameObject::CreatePrimitive", (const void*)&GameObject_CreatePrimitive},
    {"TalmarEngine.GameObject::GetComponent", (const void*)&GameObject_GetComponent},
    {"TalmarEngine.GameObject::GetComponentByName", (const void*)&GameObject_GetComponentByName},
    {"TalmarEngine.GameObject::get_isStatic", (const void*)&GameObject_get_isStatic},
    {"TalmarEngine.GameObject::set_isStatic", (const void*)&GameObject_set_isStatic},
    {"TalmarEngine.GameObject::GetComponents", (const void*)&GameObject_GetComponents},
    {"TalmarEngine.GameObject::GetComponentsWithCorrectReturnType", (const void*)&GameObject_GetComponentsWithCorrectReturnType},
    TALMAR_SHORTCUTS(GameObject, GameObject_GetShortcut),
    {"TalmarEngine.GameObject::get_layer", (const void*)&GameObject_get_layer},
    {"TalmarEngine.GameObject::set_layer", (const void*)&GameObject_set_layer},
    {"TalmarEngine.GameObject::get_active", (const void*)&GameObject_get_active},
    {"TalmarEngine.GameObject::set_active", (const void*)&GameObject_set_active},
    {"TalmarEngine.GameObject::get_tag", (const void*)&GameObject_get_tag},
    {"TalmarEngine.GameObject::set_tag", (const void*)&GameObject_set_tag},
    {"TalmarEngine.GameObject::CompareTag", (const void*)&GameObject_CompareTag},
    {"TalmarEngine.GameObject::FindGameObjectWithTag", (const void*)&GameObject_FindGameObjectWithTag},
    {"TalmarEngine.GameObject::FindGameObjectsWithTag", (const void*)&GameObject_FindGameObjectsWithTag},
    {"TalmarEngine.GameObject::AddComponent", (const void*)&GameObject_AddComponent},
    {"TalmarEngine.GameObject::Internal_AddComponentWithType", (const void*)&GameObject_Internal_AddComponentWithType},
    {"TalmarEngine.GameObject::Internal_CreateGameObject", (const void*)&GameObject_Internal_CreateGameObject},
    {"TalmarEngine.GameObject::SampleAnimation", (const void*)&GameObject_SampleAnimation},
    {"TalmarEngine.GameObject::PlayAnimation", (const void*)&GameObject_PlayAnimation},
    {"TalmarEngine.GameObject::StopAnimation", (const void*)&GameObject_StopAnimation},
    {"TalmarEngine.GameObject::Find", (const void*)&GameObject_Find},
};
#undef TALMAR_SHORTCUTS

} // namespace

// Has to run before scripts use these methods, because Mono finds the native function of an
// internal call by its registered name.
void RegisterTalmarEngineGameObjectInternalCalls()
{
    AddInternalCalls(kGameObjectBindings);
}
