// BuiltinResourceManager: name and class lookup of the built-in resources.
#include "Runtime/Misc/BuiltinResourceManager.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/PersistentManager.h"

// Finds built-in resources by name and class through a registry that is filled on the first
// lookup. InitializeResources loads the whole resource file and records each object's name, class
// and local identifier. GetResource turns a matching identifier back into an instance ID and has
// the object found or loaded. Entries hold identifiers, not pointers.
const char* kDefaultResourcesPathName = "library/talmar default resources";

BuiltinResourceManager& GetBuiltinResourceManager()
{
    static BuiltinResourceManager manager;
    return manager;
}

void BuiltinResourceManager::RegisterResource(const std::string& name, int classID, int localIdentifierInFile)
{
    // A multimap keeps resources of different classes under one name; equal names stay in the
    // order of registration.
    m_Resources.insert({name, {classID, localIdentifierInFile}});
}

void BuiltinResourceManager::Clear()
{
    m_Resources.clear();
    m_Initialized = false;
}

bool BuiltinResourceManager::InitializeResources()
{
    if (m_Initialized)
        return true;
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
        return false;
    std::vector<SInt32> ids;
    if (!manager->LoadFileCompletely(m_PathName, &ids))
        return false;
    // Set once the file has loaded, so a missing manager or a failed load is tried again on the
    // next call.
    m_Initialized = true;
    for (SInt32 id : ids)
    {
        Object* object = Object::IDToPointer(id);
        SerializedObjectIdentifier where;
        if (object != nullptr && manager->InstanceIDToSerializedObjectIdentifier(id, where))
            RegisterResource(object->GetName(), object->GetClassID(), where.localIdentifierInFile);
    }
    return true;
}

Object* BuiltinResourceManager::GetResource(int classID, const std::string& name)
{
    // The result is ignored on purpose: entries added through RegisterResource can still be found
    // when the file cannot be read.
    if (!m_Initialized)
        InitializeResources();
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
        return nullptr;
    auto range = m_Resources.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        if (!Object::IsClassIDDerivedFrom(it->second.first, classID))
            continue;
        SInt32 id = manager->LocalIdentifierToInstanceID(m_PathName, it->second.second);
        // An entry that fails to load does not end the search; the next one with the same name
        // gets its turn.
        if (Object* object = FindOrLoadObjectAnyThread(id))
            return object;
    }
    return nullptr;
}
