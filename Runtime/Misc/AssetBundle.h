// AssetBundle (class 142): the table of contents of a bundle's serialized files: the preload table,
// the container from lower-case names to assets, and the main asset.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Which assets a load asks for. With `matches` set (script types) it decides alone; otherwise an
// object matches when its class derives from classID.
struct AssetTypeMatcher
{
    int classID = CLASS_Object;
    std::function<bool(Object&)> matches;

    AssetTypeMatcher() = default;
    explicit AssetTypeMatcher(int id) : classID(id) {}
    bool Matches(Object& object) const { return matches ? matches(object) : object.IsDerivedFrom(classID); }
};

class AssetBundle : public NamedObject
{
    REGISTER_DERIVED_CLASS(AssetBundle, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AssetBundle)
public:
    AssetBundle(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}

    struct AssetInfo
    {
        DECLARE_SERIALIZE(AssetInfo)
        int preloadIndex = 0;
        int preloadSize = 0;
        PPtr<Object> asset;
    };
    typedef std::multimap<std::string, AssetInfo> AssetMap;
    typedef std::pair<AssetMap::const_iterator, AssetMap::const_iterator> Range;

    std::vector<PPtr<Object>> m_PreloadTable;
    AssetMap m_Container;
    AssetInfo m_MainAsset;

    // The entries stored under the lower-cased name.
    Range GetEntriesForName(const std::string& name) const;
    bool Contains(const std::string& name) const;
    // Loads every preload-table entry of the asset's range (a range reaching outside the table is cut
    // at its end).
    void LoadPreloadRange(const AssetInfo& info);
    // The main asset, after its preload range.
    Object* GetMainAsset();
    // Every matching asset and, for game objects, every matching first component, each once, each
    // after its preload range is loaded.
    void LoadAllOfType(const AssetTypeMatcher& type, std::vector<Object*>* out);
    // For the entries of the name in order: the asset when it matches, else for a game object its first
    // matching component; the match's preload range is loaded first. Null when none.
    Object* LoadByNameAndType(const std::string& name, const AssetTypeMatcher& type);
};

// Registers the serialized files a bundle was opened from, so that unloading closes them.
void RegisterAssetBundleFiles(int bundleInstanceID, const std::vector<std::string>& files);
// The registered files (empty when none are); Forget drops the record.
std::vector<std::string> GetAssetBundleFiles(int bundleInstanceID);
void ForgetAssetBundleFiles(int bundleInstanceID);
