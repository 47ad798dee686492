// Making, extending, cloning and destroying game objects and other engine objects.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <set>
#include <string>
#include <vector>

class Transform;

// ---- Creation. ----
// A new active game object with the named components (engine class or script class names), ending
// with a null name. Failures to add are logged.
Talmar::GameObject& CreateGameObject(const std::string& name, const char* componentName, ...);
Talmar::GameObject& CreateGameObjectWithHideFlags(const std::string& name, bool isActive, int hideFlags,
                                                  const char* componentName, ...);
// A game object named after the text ("New Game Object" for null) with a Transform.
Talmar::GameObject& CreateGameObjectFromScript(const char* name);

// ---- Adding components. ----
// Adds a component of the class (a MonoBehaviour bound to the script for class 114 with a script):
// refuses classes not derived from Component, abstract classes and a second one of a unique class;
// adds the required classes first; answers the component, or null with the error text. Null with
// no text when the new component's Awake or OnEnable destroyed it or its game object: the caller
// must look the game object up again by instance ID before touching it.
Talmar::Component* AddComponentToGameObject(Talmar::GameObject& go, int classID, Object* script, std::string* error);
// Strips a leading "TalmarEngine."; an engine component class by its class ID, else a script class
// of that name; else, for an engine class that is no component, "Can't add component because '%s'
// is not derived from Component.", and for any other name "Can't add component because class '%s'
// doesn't exist!".
Talmar::Component* AddComponentByClassName(Talmar::GameObject& go, const std::string& className, std::string* error);
// AddComponentByClassName; a failure is logged (mode 4, the game object's instance ID).
Talmar::Component* AddComponentByName(Talmar::GameObject& go, const std::string& className);
template <class T> T* AddComponent(Talmar::GameObject& go, std::string* error = nullptr)
{
    return static_cast<T*>(AddComponentToGameObject(go, T::GetClassIDStatic(), nullptr, error));
}

// A class of which a game object may hold only one (Transform is one from the start).
void RegisterUniqueComponentClass(int classID);
// Components of classID need a component of requiredClassID on the same game object.
void RegisterRequiredComponentClass(int classID, int requiredClassID);

// The scripting host's part of adding, naming and finding script components.
struct ScriptComponentHooks
{
    // Checks that the script may be added as a component; fills the error text when not.
    bool (*canAddScript)(Object* script, std::string& error) = nullptr;
    // Appends the engine class IDs the script's required-component attributes name.
    void (*requiredClasses)(Object* script, std::vector<int>& classIDs) = nullptr;
    // Binds a new MonoBehaviour to its script.
    void (*setScript)(Talmar::Component& behaviour, Object* script) = nullptr;
    // The script class name of a script behaviour ("" without script).
    std::string (*scriptClassName)(const Object& behaviour) = nullptr;
    // The script asset of a script class name, or null.
    Object* (*findScriptByClassName)(const std::string& className) = nullptr;
};
void SetScriptComponentHooks(const ScriptComponentHooks& hooks);

// ---- Destruction. ----
// Destroys the object at once: a component leaves its game object (dependency checks unless
// skipDependencyCheck; the Transform cannot be destroyed this way), a game object goes with its
// components and children, any other object is destroyed. Refused while locked (physics callbacks).
void DestroyObjectImmediate(Object* object, bool skipDependencyCheck = false);
// Schedules DestroyObjectImmediate through the delayed calls (mode 3) after the delay.
void DestroyObjectDelayed(Object* object, float delay = 0.0F);
void SetDestroyImmediateLocked(bool locked);
bool IsDestroyImmediateLocked();
// Destroys every game object that is neither persistent nor carries hide flag 4, as a script's
// DestroyImmediate does (deactivation, then each component's destruction hook: OnDisable and
// OnDestroy of scripts, children with their fathers); answers how many hierarchies were destroyed.
// The scene clean-up of a level load.
int DestroyAllNonPersistentGameObjects();

// ---- Cloning. ----
// Copies the object (for a game object or a component on one: the whole hierarchy below the game
// object's Transform, or its components when it has none) with the references among the copies
// pointing to the copies. Appends every copy to clones (none is awoken); answers the copy of the
// object, or null. The copy's name is the name followed by "(Clone)".
Object* CloneObject(Object& object, std::vector<Object*>* clones = nullptr);
// The same with the copy's Transform placed at the world position and rotation.
Object* CloneObject(Object& object, const Vector3f& position, const Quaternionf& rotation, std::vector<Object*>* clones);
// Awakes every clone (game objects first, mode 4), which activates them.
void AwakenClones(const std::vector<Object*>& clones);
// Clone and awaken; null when the copy fails.
Object* InstantiateObject(Object& object);
Object* InstantiateObjectAt(Object& object, const Vector3f& position, const Quaternionf& rotation);

// ---- References. ----
// Adds the object and everything reachable from it through persistent references.
void CollectReferencedObjects(Object* object, std::set<int>& instanceIDs);

// "null", or "%s (%s)" of the name and the type ("TalmarEngine." + class name; a script behaviour's
// script class name).
std::string ObjectToString(Object* object);
