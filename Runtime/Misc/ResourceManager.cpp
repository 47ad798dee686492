// ResourceManager: lookup of run-time loadable assets by lower-case path.
#include "Runtime/Misc/ResourceManager.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/Word.h"

IMPLEMENT_CLASS(ResourceManager)
IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)

template <class TransferFunction> void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Container);
    if (transfer.IsReading())
    {
        // Keys are compared lower-case; a file written with other keys is brought into that form.
        Container lowered;
        for (auto& entry : m_Container)
            lowered.insert({ToLower(entry.first), entry.second});
        m_Container.swap(lowered);
    }
}

ResourceManager::range ResourceManager::GetEntriesForPath(const std::string& path) const
{
    return m_Container.equal_range(ToLower(path));
}

void ResourceManager::AddResource(const std::string& path, Object* object)
{
    m_Container.insert({ToLower(path), PPtr<Object>(object)});
}

ResourceManager& GetResourceManager() { return *GetResourceManagerPtr(); }
ResourceManager* GetResourceManagerPtr()
{
    return static_cast<ResourceManager*>(GetManagerPtrFromContext(ManagerContext::kResourceManager));
}
