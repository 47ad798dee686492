// Wrapper resolution and conversions shared by the internal calls of the engine's managed API.
#include "Runtime/Export/ScriptingExportUtility.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

// Carries scripts' objects, types, names and destroy requests between the managed API and native
// code. A wrapper is resolved through its cached native pointer, or through its instance ID when
// nothing is cached, and its class is tested before the caller gets it. In the other direction
// native objects become wrappers, singly or gathered into a managed array. Tag and component names
// are matched against the engine's registries. Destruction disables behaviours first when it has
// no delay, and holds objects by instance ID across the script callbacks that may destroy them.
Object* ManagedObjectToNativeOfClass(MonoObject* wrapper, int classID)
{
    if (wrapper == nullptr)
        return nullptr;
    Object* object = static_cast<Object*>(GetCachedNativePointer(wrapper));
    // Every engine object is an Object: the hottest resolution (truth tests, equality) needs no test.
    if (object != nullptr && classID == CLASS_Object)
        return object;
    // No cached pointer does not mean the object is gone: it may just not be loaded yet, so the
    // instance ID gets a second try. ID 0 refers to nothing and ends the search.
    if (object == nullptr)
    {
        int instanceID = GetWrapperInstanceID(wrapper);
        if (instanceID == 0)
            return nullptr;
        object = PPtrDerefInstanceID(instanceID);
    }
    return Object::IsDerivedFrom(object, classID) ? object : nullptr;
}

MonoClass* ManagedClassOfType(MonoObject* type)
{
    // Goes from the reflection object to its MonoType and from there to the class.
    return type ? mono_class_from_mono_type(mono_reflection_type_get_type((MonoReflectionType*)type)) : nullptr;
}

MonoArray* ObjectVectorToManagedArray(const std::vector<Object*>& objects, MonoClass* elementClass)
{
    if (elementClass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(elementClass, objects.size());
    // mono_array_setref stores through the garbage collector's write barrier, which a plain write
    // into the array would bypass.
    for (size_t i = 0; i < objects.size(); i++)
        mono_array_setref(array, i, GetManagedWrapper(objects[i]));
    return array;
}

MonoArray* ObjectVectorToManagedArray(const std::vector<Object*>& objects, int classID)
{
    return ObjectVectorToManagedArray(objects, ClassIDToManagedClassOfCurrentManager(classID));
}

int ManagedStringToTag(MonoString* name)
{
    // Tag names are short and plain: such a name is looked up as its characters stand, with no text
    // made of it; anything else (and a name that is no tag, for the message) goes the long way.
    if (name != nullptr)
    {
        const mono_unichar2* chars = mono_string_chars(name);
        const int length = mono_string_length(name);
        char plain[64];
        // The limit is strict, so names of up to 63 characters take the short way and one of 64
        // does not. An empty name counts as plain.
        bool isPlain = length < static_cast<int>(sizeof(plain));
        for (int i = 0; isPlain && i < length; ++i)
        {
            // A character of 0x80 or above is still copied, cut to one byte, but it clears
            // isPlain, so the loop stops and the buffer goes unused.
            isPlain = chars[i] < 0x80;
            plain[i] = static_cast<char>(chars[i]);
        }
        if (isPlain)
        {
            const int tag = TagManager::StringToTag(std::string_view(plain, static_cast<size_t>(length)));
            if (tag != -1)
                return tag;
        }
    }
    std::string text = ManagedStringToStdString(name);
    int tag = TagManager::StringToTag(text);
    if (tag == -1)
        RaiseTalmarExceptionFormat("Tag: %s is not defined!", text.c_str());
    return tag;
}

// The class ID filter is what makes the static_cast valid: just components derived from Behaviour
// reach SetEnabled.
void DisableBehavioursOfGameObject(Talmar::GameObject& go)
{
    // OnDisable may destroy the game object.
    ForEachComponentByID(
        go, [](int classID) { return Object::IsClassIDDerivedFrom(classID, CLASS_Behaviour); },
        [](Talmar::Component& component) { static_cast<Behaviour&>(component).SetEnabled(false); });
}

void DestroyObjectFromScripting(Object* object, float delay)
{
    if (!IsWorldPlaying())
    {
        ReportLogEntry("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                       "really want to destroy something in edit mode. Since this will destroy objects permanently.",
                       0, "Runtime/Scripting/ScriptingUtility", 195, kError);
        return;
    }
    if (object == nullptr)
        return;
    const int objectID = object->GetInstanceID();
    // Written as a negation so that NaN also counts as no delay. With a delay of 2.5 nothing is
    // disabled here and the object keeps running until its destruction.
    if (!(delay > 0.0F))
    {
        if (object->IsDerivedFrom(CLASS_Behaviour))
        {
            static_cast<Behaviour*>(object)->SetEnabled(false);
        }
        else if (object->IsDerivedFrom(CLASS_GameObject))
        {
            Talmar::GameObject& go = *static_cast<Talmar::GameObject*>(object);
            // One level only: the direct children's behaviours stop with their parent. Taken by
            // instance ID first: OnDisable may destroy any of them, or the game object itself.
            std::vector<int> targets{go.GetInstanceID()};
            if (Transform* transform = go.GetTransformPtr())
                for (int i = 0; i < transform->GetChildrenCount(); i++)
                    if (Talmar::GameObject* childGO = transform->GetChild(i).GetGameObjectPtr())
                        targets.push_back(childGO->GetInstanceID());
            for (int id : targets)
                if (Talmar::GameObject* target = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(id)))
                    DisableBehavioursOfGameObject(*target);
        }
    }
    // By instance ID: OnDisable may already have destroyed the object.
    if (Object* still = Object::IDToPointer(objectID))
        DestroyObjectDelayed(still, delay);
}

MonoScript* FindScriptByClassName(const std::string& name)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    // Registry order decides between scripts that share a class name. The class name is compared
    // as it stands, with case.
    for (int id : manager->GetScripts())
    {
        MonoScript* script = dynamic_pptr_cast<MonoScript>(PPtrDerefInstanceID(id));
        if (script != nullptr && script->GetScriptClassName() == name)
            return script;
    }
    return nullptr;
}

MonoObject* GetComponentWrapperByName(Talmar::GameObject& go, const std::string& name)
{
    int classID = Object::FindClassIDByName(name);
    // An engine component class settles the answer: when the game object has no such component,
    // scripts of the same name are not tried.
    if (classID != -1 && Object::IsClassIDDerivedFrom(classID, CLASS_Component))
        return GetManagedWrapper(go.QueryComponentOfClass(classID));
    MonoScript* script = FindScriptByClassName(name);
    MonoClass* klass = script ? script->GetClass() : nullptr;
    if (klass == nullptr)
        return nullptr;
    for (int i = 0; i < go.GetComponentCount(); i++)
    {
        // The class ID is tested before the component pointer is fetched, so components that are
        // not script behaviours are passed over cheaply.
        if (!Object::IsClassIDDerivedFrom(go.GetComponentClassIDAtIndex(i), CLASS_MonoBehaviour))
            continue;
        Talmar::Component* component = go.GetComponentPtrAtIndex(i);
        // A behaviour without a managed instance is skipped. mono_object_isinst also accepts
        // instances of classes derived from the named one.
        MonoObject* instance = component ? static_cast<MonoObject*>(component->GetCachedScriptingObject()) : nullptr;
        if (instance != nullptr && mono_object_isinst(instance, klass) != nullptr)
            return instance;
    }
    return nullptr;
}
