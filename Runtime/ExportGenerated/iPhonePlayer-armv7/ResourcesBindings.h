// Registration of the Resources group's internal calls, and the helpers the asset-bundle group
// shares with it.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <vector>

class AsyncOperation;
class Object;
struct AssetTypeMatcher;

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterResourcesInternalCalls();

// The managed object of an engine object: a script behaviour's script instance, else its wrapper.
MonoObject* ManagedObjectOf(Object* object);
// Whether the object's managed object is an instance of the class (subclasses and interfaces count).
bool IsObjectOfManagedClass(Object& object, MonoClass* klass);
// The wrapper of the game object's first component whose managed object is of the class; null when none.
MonoObject* FirstComponentOfManagedClass(Object& gameObject, MonoClass* klass);
// An asset-bundle type filter that matches by the managed class.
AssetTypeMatcher MatcherForManagedClass(MonoClass* klass);
// A new managed object of the operation-handle class whose first field holds the operation's one
// reference; without the class the reference is dropped and null is answered.
MonoObject* WrapOperationInManagedClass(AsyncOperation* operation, MonoClass* klass);
