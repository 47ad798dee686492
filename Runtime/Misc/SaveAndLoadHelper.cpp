// Loading of global managers and levels, scene clean-up and the engine shutdown.
#include "Runtime/Misc/SaveAndLoadHelper.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <vector>

namespace
{
// Fills the manager context from a data file, makes loaded levels part of the scene, and tears
// both down again. The context is the state these functions share: the global managers are loaded
// into it by index, and a level load then updates it from the list of objects already read.
// LoadLevelFromFile sets the managers first, integrates the objects next, and unloads unused
// assets and applies quality last. DestroyWorld removes the non-persistent scene with its level
// managers, while CleanupEngine takes down every game object and manager.
const int kSettingsManagers[] = {0, 1, 11, 6, 13};

bool IsSettingsManager(int index)
{
    for (int i : kSettingsManagers)
        if (i == index)
            return true;
    return false;
}

std::vector<void (*)()>& CleanupCallbacks()
{
    // Built on first use, so a callback can be added even while other files' static objects are
    // still being constructed.
    static std::vector<void (*)()> callbacks;
    return callbacks;
}

// The object stored for a context index in the file (loaded when needed), or null.
Object* LoadGlobalManagerObject(const std::string& fileName, int index)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
        return nullptr;
    SInt32 id = manager->LocalIdentifierToInstanceID(fileName, GlobalManagerLocalIdentifier(index));
    // An object already in memory is returned as it is. When PlayerLoadGlobalManagers runs after
    // LoadGlobalSettingsManagers on the same file, it therefore gets the same settings managers
    // instead of reading them twice.
    if (Object* loaded = Object::IDToPointer(id))
        return loaded;
    if (!manager->IsObjectAvailable(id))
        return nullptr;
    return manager->LoadObject(id);
}

GameManager* CreateDefaultManager(int classID)
{
    // An unknown or abstract class yields null. The callers pass that on to SetManagerInContext,
    // so the slot simply stays empty.
    const Object::RTTI* rtti = Object::FindRTTI(classID);
    if (rtti == nullptr || rtti->isAbstract)
        return nullptr;
    Object* object = Object::Produce(classID);
    if (object == nullptr)
        return nullptr;
    ResetAndAwake(*object);
    return static_cast<GameManager*>(object);
}

void ApplyQualitySettings()
{
    // The index -1 means there is no previous level to compare with, and false leaves out the
    // expensive changes, so this call does not rebuild the framebuffer.
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings(-1, false);
}

void DestroyGameObjectWithComponents(Talmar::GameObject& go)
{
    // Instance IDs are kept instead of pointers: a component that is destroyed during
    // deactivation, or together with an earlier component, then looks up as null below and is
    // skipped.
    std::vector<int> components;
    for (int i = 0; i < go.GetComponentCount(); i++)
        if (Talmar::Component* component = go.GetComponentPtrAtIndex(i))
            components.push_back(component->GetInstanceID());
    go.SetIsDestroying(true);
    if (go.IsActive())
        go.Deactivate(kWillDestroyGameObjectDeactivate);
    for (int id : components)
        if (Object* component = Object::IDToPointer(id))
        {
            // The component leaves the list before it is destroyed, so the game object does not
            // keep a pointer to a dead component.
            go.RemoveComponentFromList(static_cast<Talmar::Component*>(component));
            DestroyObject(component);
        }
    DestroyObject(&go);
}

bool IsSceneObject(Object& object)
{
    return object.IsDerivedFrom(CLASS_GameObject) || object.IsDerivedFrom(CLASS_Component) ||
           object.IsDerivedFrom(CLASS_LevelGameManager);
}

void IntegrateLevelObjects(const std::string& levelPathName, const std::vector<int>& loadedObjects)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
        return;
    manager->IntegrateAllThreadedObjects();
    // The level's scene objects leave the file: the scene owns them now, and the next level's
    // clean-up destroys them. Assets keep their file and can be unloaded and read again.
    int levelFile = manager->FindPathName(levelPathName);
    for (int id : loadedObjects)
    {
        Object* object = Object::IDToPointer(id);
        // The file index must match as well as the class. A game object or component read from
        // another file, as a prefab would be, stays tied to that file and remains persistent.
        SerializedObjectIdentifier where;
        if (object == nullptr || !IsSceneObject(*object) || !manager->InstanceIDToSerializedObjectIdentifier(id, where) ||
            where.serializedFileIndex != levelFile)
            continue;
        manager->MakeObjectUnpersistent(id);
        object->SetPersistent(false);
    }
}
} // namespace

std::string LoadGlobalSettingsManagers(const std::string& fileName)
{
    // Follows the order of the list, so 11 is loaded before 6. The first failure ends the loop,
    // and managers set before it stay in the context.
    for (int index : kSettingsManagers)
    {
        Object* object = LoadGlobalManagerObject(fileName, index);
        if (object == nullptr || !object->IsDerivedFrom(ManagerContext::GetManagerClassID(index)))
            return FormatString("Could not preload global game manager #%i", index);
        SetManagerInContext(index, static_cast<GameManager*>(object));
    }
    return std::string();
}

std::string PlayerLoadGlobalManagers(const std::string& fileName)
{
    for (int index = 0; index < ManagerContext::kGlobalManagerCount; index++)
    {
        int classID = ManagerContext::GetManagerClassID(index);
        if (classID == CLASS_Undefined)
            continue;
        Object* object = LoadGlobalManagerObject(fileName, index);
        if (object != nullptr && object->IsDerivedFrom(classID))
        {
            SetManagerInContext(index, static_cast<GameManager*>(object));
            continue;
        }
        // An object that gets this far has the wrong class, which is an error for any slot. A
        // missing manager 6 is an error too, since it is in the settings list, while a missing
        // manager 5, if that slot has a class, falls through to the default below.
        if (object != nullptr || IsSettingsManager(index))
            return FormatString("Could not load global game manager #%i\n", index);
        if (GetManagerPtrFromContext(index) == nullptr)
            SetManagerInContext(index, CreateDefaultManager(classID));
    }
    // Must follow the loop, because the quality settings are looked up through the context that
    // the loop fills.
    ApplyQualitySettings();
    return std::string();
}

void UpdateManagerContextFromLoaded(const std::vector<int>& loadedObjects, int firstSlot, int lastSlot)
{
    std::vector<Object*> objects;
    for (int id : loadedObjects)
        if (Object* object = Object::IDToPointer(id))
            if (object->IsDerivedFrom(CLASS_GameManager))
                objects.push_back(object);
    if (firstSlot < 0)
        firstSlot = 0;
    if (lastSlot >= ManagerContext::kManagerCount)
        lastSlot = ManagerContext::kManagerCount - 1;
    for (int index = firstSlot; index <= lastSlot; index++)
    {
        int classID = ManagerContext::GetManagerClassID(index);
        if (classID == CLASS_Undefined)
            continue;
        GameManager* found = nullptr;
        int count = 0;
        for (Object* object : objects)
        {
            if (!object->IsDerivedFrom(classID))
                continue;
            // The first match in the order of loadedObjects wins. Later ones only raise the count
            // and are not destroyed here.
            if (count++ == 0)
                found = static_cast<GameManager*>(object);
        }
        if (count > 1)
            ErrorString("Multiple managers are loaded of type: " + Object::GetClassNameOfID(classID));
        // A loaded manager takes the slot even when it is occupied, and the manager it displaces
        // is not destroyed here. A default is made only for an empty slot, so existing managers
        // survive a level that brings none of its own.
        if (found != nullptr)
            SetManagerInContext(index, found);
        else if (GetManagerPtrFromContext(index) == nullptr)
            SetManagerInContext(index, CreateDefaultManager(classID));
    }
}

void LoadLevelFromFile(const std::string& levelPathName, const std::vector<int>& loadedObjects)
{
    // The level's own managers take their slots before its objects awake: a light of the first
    // level would otherwise join the default render settings made before the load, which the
    // level's render settings then replace, and light nothing.
    UpdateManagerContextFromLoaded(loadedObjects);
    IntegrateLevelObjects(levelPathName, loadedObjects);
    // Runs after integration, when the new level's objects are in place, so that unused is judged
    // with them present.
    GarbageCollectSharedAssets();
    ApplyQualitySettings();
}

void LoadLevelAdditiveFromFile(const std::string& levelPathName, const std::vector<int>& loadedObjects)
{
    IntegrateLevelObjects(levelPathName, loadedObjects);
    // The texture system may not have installed this hook, in which case no lightmaps are
    // appended.
    if (auto append = GetPlayerServices().textures.appendLoadedLevelLightmaps)
        append(loadedObjects);
}

void DestroyWorld()
{
    // Game objects go first, while the level managers their components may use still exist.
    DestroyAllNonPersistentGameObjects();
    for (int index = ManagerContext::kLevelGameManagerStart; index < ManagerContext::kManagerCount; index++)
        if (GameManager* manager = GetManagerPtrFromContext(index))
            DestroyObject(manager);
    // The loop leaves the addresses of destroyed managers in their slots. Clearing them keeps
    // later lookups from reaching those objects.
    ClearLevelManagersInContext();
    if (GameManager* physics = GetManagerPtrFromContext(ManagerContext::kPhysicsManager))
        physics->OnEmptyScene();
}

void AddCleanupEngineCallback(void (*callback)())
{
    if (callback != nullptr)
        CleanupCallbacks().push_back(callback);
}

void CleanupEngine()
{
    // The loading thread stops first, so it cannot bring in new objects while the existing ones
    // are being destroyed.
    StopPreloadManager();
    std::vector<int> ids;
    Object::FindAllDerivedObjects(CLASS_GameObject, &ids, true);
    for (int id : ids)
        if (Object* object = Object::IDToPointer(id))
            DestroyGameObjectWithComponents(*static_cast<Talmar::GameObject*>(object));
    // Runs backwards, so the level managers in the upper slots go before the global managers below
    // them.
    for (int index = ManagerContext::kManagerCount - 1; index >= 0; index--)
    {
        if (GameManager* manager = GetManagerPtrFromContext(index))
        {
            // The slot is emptied before the destruction, so code that runs during it finds null
            // and not a half-destroyed manager.
            SetManagerInContext(index, nullptr);
            DestroyObject(manager);
        }
    }
    // Callbacks run after all managers are gone and must not rely on them. They must not add
    // further callbacks either, since growing the vector would invalidate this iteration.
    for (void (*callback)() : CleanupCallbacks())
        callback();
}
