// AssetBundle: serialized table of contents and the lookups over it.
#include "Runtime/Misc/AssetBundle.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/Word.h"

#include <set>

// Serializes a bundle's preload table, named entries and main asset, and answers lookups over
// them. Each entry pairs an asset with a range of the preload table, which LoadPreloadRange walks.
// Type lookups test the asset itself first, then the components of a GameObject. Separately, a
// mutex-guarded map keeps a list of files per bundle instance ID.
IMPLEMENT_CLASS(AssetBundle)
IMPLEMENT_OBJECT_SERIALIZE(AssetBundle)

template <class TransferFunction> void AssetBundle::AssetInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(preloadIndex);
    TRANSFER(preloadSize);
    TRANSFER(asset);
}

template <class TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_PreloadTable);
    TRANSFER(m_Container);
    TRANSFER(m_MainAsset);
}

AssetBundle::Range AssetBundle::GetEntriesForName(const std::string& name) const
{
    // Only the query is lowered, so a key containing capitals would not be found. Several entries
    // may share a name, hence a range.
    return m_Container.equal_range(ToLower(name));
}

bool AssetBundle::Contains(const std::string& name) const
{
    Range range = GetEntriesForName(name);
    return range.first != range.second;
}

void AssetBundle::LoadPreloadRange(const AssetInfo& info)
{
    // Indices come from the file: keep them inside the table.
    long long begin = std::max(0, info.preloadIndex);
    // Summed in 64 bits so a large index plus size cannot overflow. With 10 table entries, index 8
    // and size 5 visit 8 and 9; index -2 and size 5 visit 0 to 2. A negative size visits none.
    long long end = std::min<long long>((long long)m_PreloadTable.size(), (long long)info.preloadIndex + std::max(0, info.preloadSize));
    for (long long i = begin; i < end; ++i)
    {
        Object* loaded = m_PreloadTable[(size_t)i];
        (void)loaded;
    }
}

Object* AssetBundle::GetMainAsset()
{
    LoadPreloadRange(m_MainAsset);
    return m_MainAsset.asset;
}

namespace
{
Object* FirstMatchingComponent(Object& object, const AssetTypeMatcher& type)
{
    Talmar::GameObject* go = dynamic_pptr_cast<Talmar::GameObject>(&object);
    if (go == nullptr)
        return nullptr;
    // Components are tested in index order, so the first match wins.
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        Object& component = go->GetComponentAtIndex(i);
        if (type.Matches(component))
            return &component;
    }
    return nullptr;
}
} // namespace

void AssetBundle::LoadAllOfType(const AssetTypeMatcher& type, std::vector<Object*>* out)
{
    // Instance IDs already delivered, so an object listed under two names is added once.
    std::set<int> seen;
    for (const auto& entry : m_Container)
    {
        // Runs for every entry, before its type is known, unlike LoadByNameAndType.
        LoadPreloadRange(entry.second);
        Object* asset = entry.second.asset;
        if (asset == nullptr)
            continue;
        Object* match = type.Matches(*asset) ? asset : FirstMatchingComponent(*asset, type);
        if (match != nullptr && seen.insert(match->GetInstanceID()).second && out != nullptr)
            out->push_back(match);
    }
}

Object* AssetBundle::LoadByNameAndType(const std::string& name, const AssetTypeMatcher& type)
{
    Range range = GetEntriesForName(name);
    for (AssetMap::const_iterator it = range.first; it != range.second; ++it)
    {
        Object* asset = it->second.asset;
        if (asset == nullptr)
            continue;
        Object* match = type.Matches(*asset) ? asset : FirstMatchingComponent(*asset, type);
        if (match != nullptr)
        {
            // Reached only on a match, so entries of the wrong type do not have their range
            // walked.
            LoadPreloadRange(it->second);
            return match;
        }
    }
    return nullptr;
}

namespace
{
Mutex& BundleFilesMutex()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static Mutex mutex;
    return mutex;
}
std::map<int, std::vector<std::string>>& BundleFiles()
{
    static std::map<int, std::vector<std::string>> files;
    return files;
}
} // namespace

void RegisterAssetBundleFiles(int bundleInstanceID, const std::vector<std::string>& files)
{
    if (bundleInstanceID == 0)
        return;
    Mutex::AutoLock lock(BundleFilesMutex());
    // Replaces any earlier list for the same ID.
    BundleFiles()[bundleInstanceID] = files;
}

std::vector<std::string> GetAssetBundleFiles(int bundleInstanceID)
{
    Mutex::AutoLock lock(BundleFilesMutex());
    auto it = BundleFiles().find(bundleInstanceID);
    // Returns a copy made under the lock, so callers may use it freely afterwards; an unknown ID
    // gives an empty list and adds no entry.
    return it != BundleFiles().end() ? it->second : std::vector<std::string>();
}

void ForgetAssetBundleFiles(int bundleInstanceID)
{
    Mutex::AutoLock lock(BundleFilesMutex());
    BundleFiles().erase(bundleInstanceID);
}
