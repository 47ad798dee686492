// Finding scripts among the MonoManager's registered scripts, and finding loaded engine objects
// by managed type.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <string>

class MonoScript;
class Object;

namespace ScriptClassRegistry
{
// Inserts the script's instance ID (0 for null).
void Register(MonoScript* script);
// Walks the registered scripts in ascending instance-ID order, loading on demand; an ID that no
// longer resolves leaves the registry. Each answers the first match, null when none.
MonoScript* FindByClassName(const std::string& className);
MonoScript* FindByClass(MonoClass* klass);
MonoScript* FindByFullName(const std::string& className, const std::string& nameSpace, const std::string& assemblyName);
// The script of a script class: the registered one, else a run-time script made for the class and
// registered (adding components by type, scriptable objects made with new); null without a script
// manager to hold it.
MonoScript* FindOrCreateForClass(MonoClass* klass);
} // namespace ScriptClassRegistry

// Find modes: all loaded objects without the don't-save hide flag (4); scene objects without it;
// every loaded object.
enum FindObjectsMode
{
    kFindAssetsAndScene = 0,
    kFindSceneObjects = 1,
    kFindAnything = 2,
};

// Whether a loaded object counts as part of the scene for FindObjectsOfType.
bool IsSceneObjectForFind(Object& object);
// Managed wrappers of the loaded objects of the managed class (an engine class or a script class),
// in ascending instance-ID order, loading objects that are not in memory and making the wrappers
// that do not exist yet; null with a message for a class that is not an engine object. The one
// search behind Object.FindObjectsOfType and its relatives and Resources.FindObjectsOfTypeAll.
MonoArray* FindAllObjectsOfType(MonoClass* klass, int mode);
