// ResourceManager: the global manager of the assets loadable by path at run time, as a multimap
// from lower-case path to asset reference.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <map>
#include <string>
#include <utility>

class ResourceManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ResourceManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(ResourceManager)
public:
    typedef std::multimap<std::string, PPtr<Object>> Container;
    typedef std::pair<Container::const_iterator, Container::const_iterator> range;

    ResourceManager(BaseAllocator* allocator, ObjectCreationMode mode) : GlobalGameManager(allocator, mode) {}

    // The entries whose key equals the lower-cased path, in key order.
    range GetEntriesForPath(const std::string& path) const;
    range GetAllEntries() const { return range(m_Container.begin(), m_Container.end()); }
    // Adds an entry under the lower-cased path (the data builder's step).
    void AddResource(const std::string& path, Object* object);

    Container m_Container;
};

ResourceManager& GetResourceManager();
ResourceManager* GetResourceManagerPtr();
