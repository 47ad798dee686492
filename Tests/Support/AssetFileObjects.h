// Test helper: turns objects made in code into objects of an asset file, as if read from it (a
// program without files gets a persistent manager first), and awakes them as loaded: game objects
// made so are prefabs.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/PersistentManager.h"

#include <memory>
#include <vector>

inline void MakeObjectsOfAssetFile(const std::vector<Object*>& objects, const char* file)
{
    static std::unique_ptr<PathNamePersistentManager> files;
    if (GetPersistentManagerPtr() == nullptr)
        files = std::make_unique<PathNamePersistentManager>(0, 2);
    for (Object* object : objects)
        GetPersistentManager().MakeObjectPersistent(object->GetInstanceID(), file);
    for (Object* object : objects)
        object->AwakeAfterLoad(kDidLoadFromDisk);
}
