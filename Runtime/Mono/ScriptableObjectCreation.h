// Creating scriptable objects for scripts: by script name, from a managed type, and the check that
// binds an instance made with "new" to a native object of its own.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <string>

// A new script behaviour for the loaded script of that class name, with its script instance created
// and awoken; null with an error when there is no such script, when it does not derive from
// ScriptableObject, or when it has no managed class.
MonoObject* CreateScriptableObjectByName(const std::string& className);
// The script registered for the managed class, when it is a scriptable object's; otherwise null with
// an error ("Instance couldn't be created because type was null.", no script of that class, or a
// script that does not derive from ScriptableObject).
class MonoScript;
MonoScript* FindScriptForScriptableObject(MonoClass* klass);
// A new scriptable object of the script FindScriptForScriptableObject finds; null when it finds none.
MonoObject* CreateScriptableObjectFromClass(MonoClass* klass);
// Called by the ScriptableObject constructor: an instance that is already bound (CreateInstance
// made it) is left alone; else a warning says to use CreateInstance, and a native object is made and
// bound to this instance anyway.
void ScriptableObjectConstructorCheck(MonoObject* instance);
