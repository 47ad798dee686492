// Script lookups over the registered scripts, and object search by managed type.
#include "Runtime/Mono/ScriptLookup.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <vector>

namespace
{
// The first registered script the predicate accepts; stale IDs are dropped on the way.
template <class Predicate> MonoScript* FindScript(Predicate accept)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return nullptr;
    // Walks a copy, because RemoveScript below edits the registry during the loop; a script
    // registered meanwhile is not visited.
    std::vector<int> ids(manager->GetScripts().begin(), manager->GetScripts().end());
    for (int id : ids)
    {
        MonoScript* script = dynamic_pptr_cast<MonoScript>(FindOrLoadObjectAnyThread(id));
        if (script == nullptr)
        {
            // Reached both when nothing loads for the ID and when the loaded object is no
            // MonoScript. The walk ends at the first match, so stale IDs after it stay until a
            // later search gets that far.
            manager->RemoveScript(id);
            continue;
        }
        if (accept(*script))
            return script;
    }
    return nullptr;
}

bool DerivesFrom(MonoClass* klass, MonoClass* of)
{
    // The last argument makes Mono count implemented interfaces too; a class also counts as a
    // subclass of itself.
    return klass != nullptr && of != nullptr && mono_class_is_subclass_of(klass, of, 1);
}
} // namespace

namespace ScriptClassRegistry
{
void Register(MonoScript* script)
{
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->AddScript(script ? script->GetInstanceID() : 0);
}

MonoScript* FindByClassName(const std::string& className)
{
    // Compares the bare class name: of two scripts with the same name in different namespaces, the
    // one visited first wins.
    return FindScript([&](MonoScript& s) { return s.GetScriptClassName() == className; });
}

MonoScript* FindByClass(MonoClass* klass)
{
    // A script whose class was not found has a null class, so without the null test a null
    // argument would match it.
    return FindScript([&](MonoScript& s) { return klass != nullptr && s.GetClass() == klass; });
}

MonoScript* FindOrCreateForClass(MonoClass* klass)
{
    // Without a manager, Register would do nothing, and each call would make another script for
    // the same class.
    if (klass == nullptr || GetMonoManagerPtr() == nullptr)
        return nullptr;
    if (MonoScript* script = FindByClass(klass))
        return script;
    MonoScript* script = CreateMonoScriptForClass(klass);
    if (script != nullptr)
        Register(script);
    return script;
}

MonoScript* FindByFullName(const std::string& className, const std::string& nameSpace, const std::string& assemblyName)
{
    return FindScript([&](MonoScript& s) {
        return s.GetScriptClassName() == className && s.GetNamespace() == nameSpace && s.GetAssemblyName() == assemblyName;
    });
}
} // namespace ScriptClassRegistry

bool IsSceneObjectForFind(Object& object)
{
    if (object.IsPersistent())
        return false;
    if (Talmar::GameObject* go = dynamic_pptr_cast<Talmar::GameObject>(&object))
        return go->IsActive();
    Talmar::Component* component = dynamic_pptr_cast<Talmar::Component>(&object);
    if (component == nullptr)
        return true;
    // A scriptable object is a MonoBehaviour made without a game object, so it is accepted before
    // the active state is asked for.
    if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(&object))
        if (behaviour->GetScriptType() == kScriptScriptableObject)
            return true;
    return component->IsActive();
}

MonoArray* FindAllObjectsOfType(MonoClass* klass, int mode)
{
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    int classID = GetEngineClassIDOfManagedClass(klass);
    if (classID == -1)
    {
        ErrorString(std::string("FindAllObjectsOfType: The type has to be derived from TalmarEngine.Object. Type is ") +
                    mono_class_get_name(klass) + ".");
        return nullptr;
    }
    std::vector<int> ids;
    Object::FindAllDerivedObjects(classID, &ids, true);
    // Wrappers are pointers: collect them in a growable array rather than a buffer sized for 4 bytes.
    std::vector<MonoObject*> found;
    found.reserve(ids.size());
    for (int id : ids)
    {
        Object* object = Object::FindLoadedObject(id);
        if (object == nullptr)
            object = LoadObjectByInstanceID(id);
        if (object == nullptr)
            continue;
        // A don't-save object passes only in mode 2. Others are dropped only in mode 1, when not
        // part of the scene: an unflagged inactive game object is skipped in mode 1 but kept in
        // modes 0 and 2.
        if (object->TestHideFlag(kDontSave) ? mode != kFindAnything
                                                     : (mode == kFindSceneObjects && !IsSceneObjectForFind(*object)))
            continue;
        // Made now for an object no script has touched yet.
        MonoObject* wrapper = GetManagedWrapper(object);
        if (wrapper == nullptr)
            continue;
        // The class ID search knows only engine classes, so a behaviour is matched here by its
        // wrapper's managed class.
        if (dynamic_pptr_cast<MonoBehaviour>(object) != nullptr && !DerivesFrom(mono_object_get_class(wrapper), klass))
            continue;
        found.push_back(wrapper);
    }
    // Sized after filtering, so skipped objects leave no null slots: five IDs with two skipped
    // give length 3.
    MonoArray* array = NewManagedArray(klass, found.size());
    for (size_t i = 0; i < found.size(); i++)
        mono_array_setref(array, i, found[i]);
    return array;
}
