// Asset bundles from memory, from downloads and from the cache; background asset loads; unloading.
#include "Runtime/Misc/AssetBundleUtility.h"

#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <mutex>

// ---- AssetBundleCreateRequest ----

AssetBundleCreateRequest* AssetBundleCreateRequest::Create(const std::uint8_t* data, int size)
{
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest(); // owned by its reference count
    // The bytes are copied, so the caller may free its buffer as soon as Create returns. Null data
    // or a size of zero or less leaves m_Data empty, and the request is queued all the same.
    if (data != nullptr && size > 0)
        request->m_Data.assign(data, data + size);
    GetPreloadManager().AddToQueue(request);
    return request;
}

// Unpacks into memory and opens nothing: m_Files carries the extracted files to
// IntegrateMainThread, and a failure travels there as text in m_Error.
void AssetBundleCreateRequest::Perform()
{
    std::string error;
    if (!ExtractStreamedBundle(m_Data.data(), m_Data.size(), m_Files, &error))
        m_Error = error;
    m_Data.clear();
    // clear() alone keeps the capacity; without this request to shrink, the packed bytes could
    // stay allocated beside the extracted files.
    m_Data.shrink_to_fit();
    // The last tenth is left for the main-thread step.
    m_Progress.store(0.9f, std::memory_order_relaxed);
}

void AssetBundleCreateRequest::IntegrateMainThread()
{
    // Skipped when Perform failed, so that its error is the one reported below.
    if (m_Error.empty())
    {
        std::string error;
        // The files are moved in, not copied. On success the opened names are recorded under the
        // bundle's instance ID, which is how UnloadAssetBundle later finds what to close.
        if (OpenBundleFilesWithPersistentManager(std::move(m_Files), m_OpenedFiles, m_AssetBundleInstanceID, error))
            RegisterAssetBundleFiles(m_AssetBundleInstanceID, m_OpenedFiles);
        else
            m_Error = error;
    }
    m_Files.clear();
    if (!m_Error.empty())
        ErrorString("The asset bundle could not be loaded: " + m_Error);
    m_Progress.store(1.0f, std::memory_order_relaxed);
}

AssetBundle* AssetBundleCreateRequest::GetAssetBundle()
{
    // The ID stays 0 until IntegrateMainThread has opened the files.
    if (m_AssetBundleInstanceID == 0)
        return nullptr;
    return PPtr<AssetBundle>::FromInstanceID(m_AssetBundleInstanceID).Deref();
}

// ---- Asset loads in the background ----

void AssetBundleLoadAssetOperation::Perform()
{
    PersistentManager* manager = GetPersistentManagerPtr();
    for (size_t i = 0; manager != nullptr && i < m_InstanceIDs.size(); ++i)
    {
        manager->LoadObjectThreaded(m_InstanceIDs[i]);
        // Progress is spread evenly over the IDs up to 0.9: with four IDs it stands at 2 / 4 * 0.9
        // = 0.45 after the second.
        m_Progress.store((float)(i + 1) / (float)m_InstanceIDs.size() * 0.9f, std::memory_order_relaxed);
    }
}

void AssetBundleLoadAssetOperation::IntegrateMainThread()
{
    // Hands over the same ID list that Perform loaded, so the two steps must not see it change in
    // between.
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->IntegrateThreadedObjects(&m_InstanceIDs);
    m_Progress.store(1.0f, std::memory_order_relaxed);
}

AssetBundleLoadAssetOperation* LoadAssetBundleAssetAsync(AssetBundle& bundle, const std::string& name)
{
    AssetBundleLoadAssetOperation* operation = new AssetBundleLoadAssetOperation(); // owned by its reference count
    const AssetBundle::AssetInfo* info = nullptr;
    if (name.empty())
        info = &bundle.m_MainAsset;
    else
    {
        AssetBundle::Range range = bundle.GetEntriesForName(name);
        // When several entries share the name, the first one is taken, whatever its type.
        if (range.first != range.second)
            info = &range.first->second;
    }
    // A missing entry, an asset already in memory and an empty preload range all leave the ID list
    // empty, which leads to the finished operation below.
    if (info != nullptr && Object::IDToPointer(info->asset.GetInstanceID()) == nullptr && info->preloadSize > 0)
    {
        long long begin = std::max(0, info->preloadIndex);
        // Computed in 64 bits so that index plus size cannot overflow an int. With a table of 10,
        // index 8 and size 5 give entries 8 and 9; index -2 and size 5 give 0 to 2. An index past
        // the table makes begin exceed end, and nothing is added.
        long long end = std::min<long long>((long long)bundle.m_PreloadTable.size(), (long long)info->preloadIndex + info->preloadSize);
        for (long long i = begin; i < end; ++i)
            operation->m_InstanceIDs.push_back(bundle.m_PreloadTable[(size_t)i].GetInstanceID());
    }
    // With nothing to load, the operation is finished here and never queued.
    if (operation->m_InstanceIDs.empty())
    {
        operation->m_Progress.store(1.0f, std::memory_order_relaxed);
        operation->SetFinished();
        return operation;
    }
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

// ---- Unloading ----

void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllLoadedObjects)
{
    if (bundle == nullptr)
        return;
    // Declared outside the if so that the lock is held until the function returns; without a
    // preload manager it stays empty and locks nothing.
    std::unique_lock<std::recursive_mutex> lock;
    if (PreloadManager* preload = GetPreloadManagerPtr())
        lock = std::unique_lock<std::recursive_mutex>(preload->GetLock());
    PersistentManager* manager = GetPersistentManagerPtr();
    // Read now because the ID is still needed to look up and forget the file record.
    int bundleID = bundle->GetInstanceID();
    std::vector<std::string> files = GetAssetBundleFiles(bundleID);
    if (files.empty() && manager != nullptr)
    {
        // A bundle nobody registered: at least its own file.
        SerializedObjectIdentifier where;
        if (manager->InstanceIDToSerializedObjectIdentifier(bundleID, where))
            files.push_back(manager->GetPathName(where.serializedFileIndex));
    }
    bool anyOpen = false;
    // One open file is enough to go on. Without a persistent manager this stays false, so the
    // branch that closes the files can use manager unchecked.
    for (const std::string& file : files)
        anyOpen = anyOpen || (manager != nullptr && manager->IsExternalStreamLoaded(file));
    if (!anyOpen)
        ErrorString("Resource file has already been unloaded.");
    else
    {
        if (unloadAllLoadedObjects)
        {
            std::vector<Object*> objects;
            Object::FindObjectsOfType(CLASS_Object, &objects);
            // Instance IDs are collected first and destroyed afterwards, since a pointer from the
            // list could dangle once an earlier destruction has taken its object along. The bundle
            // itself is left out because it is destroyed at the end.
            std::vector<int> doomed;
            for (Object* object : objects)
            {
                SerializedObjectIdentifier where;
                if (object != bundle && manager->InstanceIDToSerializedObjectIdentifier(object->GetInstanceID(), where) &&
                    std::find(files.begin(), files.end(), manager->GetPathName(where.serializedFileIndex)) != files.end())
                    doomed.push_back(object->GetInstanceID());
            }
            for (int id : doomed)
                if (Object* object = Object::IDToPointer(id)) // destroying one may destroy others (components)
                    DestroyObject(object);
        }
        for (const std::string& file : files)
            manager->UnloadStream(file);
    }
    ForgetAssetBundleFiles(bundleID);
    DestroyObject(bundle);
}

// ---- Bundles of downloads ----

AssetBundle* GetAssetBundleOfWWW(WWW& www)
{
    if (!www.IsDone())
        return nullptr;
    int id = 0;
    std::vector<std::string> files;
    TalmarWebStream* stream = www.GetWebStream();
    // A cached request that did not load from the cache falls through to the stream branch, like a
    // plain download.
    if (www.GetType() == kWWWTypeCached && static_cast<WWWCached&>(www).IsLoadedFromCache())
    {
        WWWCached& cached = static_cast<WWWCached&>(www);
        id = cached.GetCachedAssetBundleInstanceID();
        files = cached.GetCachedFileNames();
    }
    else if (stream != nullptr)
    {
        // An incomplete stream gets one more update here; if that does not finish it, the caller
        // receives null and can ask again later.
        if (!stream->IsComplete() && !stream->UpdateMainThread())
            return nullptr;
        id = stream->GetAssetBundleInstanceID();
        files = stream->GetOpenedFileNames();
    }
    if (id == 0)
        return nullptr;
    // Registered on the first successful call; later calls for the same bundle find the record and
    // leave it alone.
    if (GetAssetBundleFiles(id).empty())
        RegisterAssetBundleFiles(id, files);
    return PPtr<AssetBundle>::FromInstanceID(id).Deref();
}
