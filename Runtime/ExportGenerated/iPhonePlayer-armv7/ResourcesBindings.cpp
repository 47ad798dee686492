// Internal calls of TalmarEngine.Resources: assets by path from the resource manager's container,
// built-in resources, every loaded object of a type, and unloading assets nothing uses.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ResourcesBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptLookup.h"
#include "Runtime/Utilities/Word.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

// Turns script requests for assets into lookups in the resource manager's container or the
// built-in resources, then filters what is found by managed class. A script component is
// represented by its own managed instance and any other object by its wrapper; the type tests and
// most results go through this choice. For a game object the search also looks at its components,
// so a script can ask for a prefab by a component's type. The helpers outside the namespace are
// shared with other bindings, while the Resources functions are reached through the table at the
// end.
MonoObject* ManagedObjectOf(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (object->IsDerivedFrom(CLASS_MonoBehaviour))
        return static_cast<MonoBehaviour*>(object)->GetInstance();
    return GetManagedWrapper(object);
}

// mono_object_isinst accepts subclasses and implemented interfaces as well as the class itself. A
// null class, or an object with no managed side, never matches.
bool IsObjectOfManagedClass(Object& object, MonoClass* klass)
{
    MonoObject* managed = ManagedObjectOf(&object);
    return managed != nullptr && klass != nullptr && mono_object_isinst(managed, klass) != nullptr;
}

// Answers the first match in the game object's component order, and null for anything that is not
// a game object.
MonoObject* FirstComponentOfManagedClass(Object& object, MonoClass* klass)
{
    if (!object.IsDerivedFrom(CLASS_GameObject))
        return nullptr;
    Talmar::GameObject& go = static_cast<Talmar::GameObject&>(object);
    for (int i = 0; i < go.GetComponentCount(); i++)
    {
        Talmar::Component* component = go.GetComponentPtrAtIndex(i);
        if (component != nullptr && IsObjectOfManagedClass(*component, klass))
            return ManagedObjectOf(component);
    }
    return nullptr;
}

AssetTypeMatcher MatcherForManagedClass(MonoClass* klass)
{
    AssetTypeMatcher matcher;
    // The class is captured by value, so the matcher can be kept and used after this function has
    // returned.
    matcher.matches = [klass](Object& object) { return IsObjectOfManagedClass(object, klass); };
    return matcher;
}

// Takes over the caller's reference to the operation: it ends up either in the returned wrapper or
// released, so the caller must not release it again.
MonoObject* WrapOperationInManagedClass(AsyncOperation* operation, MonoClass* klass)
{
    if (operation == nullptr)
        return nullptr;
    // mono_object_new only allocates and does not run a constructor, so the handle has to be
    // filled in by hand below.
    MonoObject* wrapper = klass != nullptr ? mono_object_new(mono_domain_get(), klass) : nullptr;
    if (wrapper == nullptr)
    {
        // With no wrapper to hold the operation, nobody could release it later, so it is dropped
        // here.
        operation->Release();
        return nullptr;
    }
    // The word right after the runtime's object header, where every operation handle keeps it.
    *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(wrapper) + sizeof(MonoObject)) = operation;
    return wrapper;
}

namespace
{
// Container keys are lower-case; only ASCII letters are folded, like the keys themselves.
std::string LowerPath(MonoString* path)
{
    // A null path becomes the empty string, which Resources_LoadAll treats as the folder that
    // holds everything.
    return ToLower(path != nullptr ? ManagedStringToStdString(path) : std::string());
}

// The asset itself when it is of the class, else (for a game object) its first component of it.
MonoObject* MatchOfAsset(Object& asset, MonoClass* klass)
{
    // The asset itself is tried before its components, so asking for the game object class gives
    // the game object.
    if (IsObjectOfManagedClass(asset, klass))
        return ManagedObjectOf(&asset);
    return FirstComponentOfManagedClass(asset, klass);
}

MonoObject* Resources_Load(MonoString* path, MonoObject* type)
{
    // Unlike a path that finds nothing, which simply gives null, a missing type is a caller's
    // error and raises.
    MonoClass* klass = ManagedClassOfType(type);
    if (klass == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    ResourceManager* resources = GetResourceManagerPtr();
    if (resources == nullptr)
        return nullptr;
    // One path can have several entries, such as two assets of different types under the same
    // name, so each is tried until one fits the class.
    ResourceManager::range entries = resources->GetEntriesForPath(LowerPath(path));
    for (auto it = entries.first; it != entries.second; ++it)
    {
        Object* asset = it->second; // loads the asset when it is not in memory
        // An entry whose asset cannot be loaded is passed over, and the search goes on to the next
        // one.
        if (asset == nullptr)
            continue;
        if (MonoObject* found = MatchOfAsset(*asset, klass))
            return found;
    }
    return nullptr;
}

// The key names the folder (or the asset) itself, or something inside it: a case-insensitive
// prefix that ends the key or is followed by '/'. The empty folder holds everything.
bool KeyIsInFolder(const std::string& key, const std::string& folder)
{
    if (folder.empty())
        return true;
    // The length test comes first, so the prefix comparison always has enough characters to work
    // on.
    if (key.size() < folder.size() || StrICmp(key.substr(0, folder.size()), folder) != 0)
        return false;
    // The prefix must end at a path boundary: folder "ui" accepts "ui" and "ui/button", but not
    // "uix/button", where key[2] is 'x'.
    return key.size() == folder.size() || key[folder.size()] == '/';
}

MonoArray* Resources_LoadAll(MonoString* path, MonoObject* type)
{
    MonoClass* klass = ManagedClassOfType(type);
    if (klass == nullptr)
    {
        RaiseNullReferenceException();
        return nullptr;
    }
    std::vector<Object*> found;
    std::string folder = LowerPath(path);
    if (ResourceManager* resources = GetResourceManagerPtr())
    {
        for (const auto& entry : resources->m_Container)
        {
            // The name is tested before the asset is touched, because reading the entry below
            // loads it; only assets inside the folder are brought into memory.
            if (!KeyIsInFolder(entry.first, folder))
                continue;
            Object* asset = entry.second;
            if (asset == nullptr)
                continue;
            if (IsObjectOfManagedClass(*asset, klass))
                found.push_back(asset);
            // Not an else: a class that fits both the game object and a component, such as their
            // common base, adds both to the result.
            if (asset->IsDerivedFrom(CLASS_GameObject))
            {
                Talmar::GameObject& go = static_cast<Talmar::GameObject&>(*asset);
                for (int i = 0; i < go.GetComponentCount(); i++)
                {
                    Talmar::Component* component = go.GetComponentPtrAtIndex(i);
                    if (component != nullptr && IsObjectOfManagedClass(*component, klass))
                    {
                        found.push_back(component);
                        // At most one component per game object is added, the same first match
                        // that Resources_Load would give.
                        break;
                    }
                }
            }
        }
    }
    // The array's element type is the engineObject class whatever type was asked for, so the
    // managed side has to convert the elements itself.
    return ObjectVectorToManagedArray(found, GetMonoCommonClasses().engineObject);
}

// Asset paths exist only where assets are authored, never in a player.
MonoObject* Resources_LoadAssetAtPath(MonoString*, MonoObject*) { return nullptr; }

// Answers null for a missing or unsuitable type, where Resources_Load raises.
MonoObject* Resources_GetBuiltinResource(MonoObject* type, MonoString* path)
{
    MonoClass* klass = ManagedClassOfType(type);
    if (klass == nullptr)
        return nullptr;
    int classID = GetEngineClassIDOfManagedClass(klass);
    // The built-in resources are looked up by engine class ID, so a managed class without one,
    // given as -1, cannot name any.
    if (classID == -1)
        return nullptr;
    // The path goes in with its case unchanged; the lower-casing applies only to the container's
    // keys.
    Object* resource = GetBuiltinResourceManager().GetResource(classID, ManagedStringToStdString(path));
    MonoObject* wrapper = ManagedObjectOf(resource);
    // Only the class chain counts here, not the interfaces the wrapper implements.
    if (wrapper == nullptr || !mono_class_is_subclass_of(mono_object_get_class(wrapper), klass, 0))
        return nullptr;
    return wrapper;
}

MonoArray* Resources_FindObjectsOfTypeAll(MonoObject* type)
{
    return FindAllObjectsOfType(ManagedClassOfType(type), kFindAnything);
}

// Returns a handle to the operation for the script to hold; if no wrapper can be made, the
// operation is released and the script gets null.
MonoObject* Resources_UnloadUnusedAssets()
{
    return WrapOperationInManagedClass(UnloadUnusedAssetsOperation::Create(), GetMonoCommonClasses().asyncOperation);
}

// Each name must match the managed declaration exactly, and the cast hides a wrong signature from
// the compiler.
const InternalCallEntry kResourcesBindings[] = {
    {"TalmarEngine.Resources::Load", (const void*)&Resources_Load},
    {"TalmarEngine.Resources::LoadAll", (const void*)&Resources_LoadAll},
    {"TalmarEngine.Resources::LoadAssetAtPath", (const void*)&Resources_LoadAssetAtPath},
    {"TalmarEngine.Resources::GetBuiltinResource", (const void*)&Resources_GetBuiltinResource},
    {"TalmarEngine.Resources::FindObjectsOfTypeAll", (const void*)&Resources_FindObjectsOfTypeAll},
    {"TalmarEngine.Resources::UnloadUnusedAssets", (const void*)&Resources_UnloadUnusedAssets},
};
} // namespace

void RegisterResourcesInternalCalls()
{
    AddInternalCalls(kResourcesBindings);
}
