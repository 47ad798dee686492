// Making, reading and unloading asset bundles: from memory on the loading thread, from a download,
// asset loads in the background, and unloading.
#pragma once

#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"
#include "Runtime/Misc/PreloadManager.h"

#include <cstdint>
#include <string>
#include <vector>

class AssetBundle;
class WWW;

// Loads a bundle from a streamed bundle held in memory: decompressed on the loading thread, its files
// opened on the main thread. One reference is held by the caller; the operation is queued.
class AssetBundleCreateRequest : public PreloadManagerOperation
{
public:
    static AssetBundleCreateRequest* Create(const std::uint8_t* data, int size);
    void Perform() override;
    void IntegrateMainThread() override;
    // The loaded bundle (read through the persistent manager when not in memory), null until there is one.
    AssetBundle* GetAssetBundle();
    const std::string& GetError() const { return m_Error; }

private:
    AssetBundleCreateRequest() = default;
    std::vector<std::uint8_t> m_Data;
    std::vector<std::string> m_OpenedFiles;
    std::string m_Error;
    int m_AssetBundleInstanceID = 0;
    std::vector<StreamedBundleInputFile> m_Files;
};

// Loads one asset of a bundle with its preload range on the loading thread.
class AssetBundleLoadAssetOperation : public PreloadManagerOperation
{
public:
    void Perform() override;
    void IntegrateMainThread() override;
    const std::vector<int>& GetInstanceIDs() const { return m_InstanceIDs; }

private:
    friend AssetBundleLoadAssetOperation* LoadAssetBundleAssetAsync(AssetBundle& bundle, const std::string& name);
    AssetBundleLoadAssetOperation() = default;
    std::vector<int> m_InstanceIDs;
};

// For the named entry (the main asset when the name is empty): a finished operation (progress 1) when
// the entry is missing, the asset is in memory or its preload range is empty; otherwise an operation
// holding the preload range's instance IDs, queued with the preload manager. One reference is the caller's.
AssetBundleLoadAssetOperation* LoadAssetBundleAssetAsync(AssetBundle& bundle, const std::string& name);

// Under the preload manager's lock: closes the bundle's files (with the flag also destroying every
// object loaded from them) and destroys the bundle. Files already gone: "Resource file has already
// been unloaded." (the bundle is still destroyed).
void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllLoadedObjects);

// Null until the download finished; for a cached request the bundle it loaded from the cache, else
// the bundle read from the downloaded stream.
AssetBundle* GetAssetBundleOfWWW(WWW& www);
