// Test and benchmark helper: installs the game's tags and layers by reading the TagManager of a
// game bundle's mainData, as the player does when it loads the bundle.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <memory>
#include <string>

// True when the file's TagManager was read (its tags then resolve by name).
inline bool LoadGameBundleTags(const std::string& mainDataPath)
{
    static std::unique_ptr<PersistentManager> files;
    if (GetPersistentManagerPtr() == nullptr)
        files = std::make_unique<PathNamePersistentManager>(0, 2);
    GetPersistentManager().SetPathRemap("mainData", mainDataPath);
    const SInt32 id = GetPersistentManager().LocalIdentifierToInstanceID("mainData", ManagerContext::kTagManager + 1);
    Object* loaded = GetPersistentManager().LoadObject(id);
    return loaded != nullptr && loaded->IsDerivedFrom(CLASS_TagManager);
}
