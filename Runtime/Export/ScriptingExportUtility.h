// Wrapper resolution and conversions shared by the internal calls of the engine's managed API.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoTypes.h"
#include "Runtime/Mono/MonoUtility.h"

#include <string>
#include <vector>

namespace Talmar
{
class GameObject;
}

// The native object behind a managed wrapper, when it is of the class (or derives from it): the
// wrapper's cached native pointer, else the object its instance ID finds (loaded on demand). Null
// for a null reference, an object that no longer exists, and an object of another class. The class
// is tested on both paths, so a wrapper of one class never reaches code that expects another.
Object* ManagedObjectToNativeOfClass(MonoObject* wrapper, int classID);
template <class T> T* ManagedObjectToNative(MonoObject* wrapper)
{
    return static_cast<T*>(ManagedObjectToNativeOfClass(wrapper, T::GetClassIDStatic()));
}

// The managed class of a System.Type object; null for null.
MonoClass* ManagedClassOfType(MonoObject* type);

// A managed array of the element class holding the wrappers of the objects, in order.
MonoArray* ObjectVectorToManagedArray(const std::vector<Object*>& objects, MonoClass* elementClass);
// The same with the managed class registered for the class ID.
MonoArray* ObjectVectorToManagedArray(const std::vector<Object*>& objects, int classID);
// The same for references, each dereferenced first (loading it as needed); a reference to nothing
// gives a null element.
template <class T> MonoArray* PPtrVectorToManagedArray(const std::vector<PPtr<T>>& references, int classID)
{
    std::vector<Object*> objects;
    objects.reserve(references.size());
    for (const PPtr<T>& reference : references)
        objects.push_back(PPtrDerefInstanceID(reference.GetInstanceID()));
    return ObjectVectorToManagedArray(objects, classID);
}

// The tag number of a managed tag name. An undefined name raises TalmarException
// "Tag: %s is not defined!" and answers -1: the caller returns at once.
int ManagedStringToTag(MonoString* name);

// Object.Destroy: outside play logs an error; with a delay of 0 or less a behaviour is disabled at
// once and a game object has the behaviours of itself and its direct children disabled; then the
// destruction is scheduled after the delay.
void DestroyObjectFromScripting(Object* object, float delay);
void DisableBehavioursOfGameObject(Talmar::GameObject& go);

class MonoScript;
// The first script of the scripting host's registry whose class name is the name; null when none.
MonoScript* FindScriptByClassName(const std::string& name);

// GameObject.GetComponent(string): an engine component class by name, else the first script
// behaviour whose instance is of the named script class (or derives from it); null otherwise.
MonoObject* GetComponentWrapperByName(Talmar::GameObject& go, const std::string& name);
