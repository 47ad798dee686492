// PersistentManager: file references, on-demand and threaded loading, integration and writing.
#include "Runtime/Serialize/PersistentManager.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/SceneLinkCheck.h"
#include "Runtime/Serialize/PerObjectLayout.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MainThread.h"
#include "Runtime/Utilities/ObjectBlockAllocator.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>

namespace
{
PersistentManager* gPersistentManager = nullptr;

// The stored tree of an object of a class with per-object layouts begins with the class's own
// fields (those of an object that has not learnt its layout yet); the rest is checked by the
// object's read (MatchesStoredLayout).
bool BeginsWithLayout(const TypeTree& stored, const TypeTree& own)
{
    if (stored.m_Name != own.m_Name || stored.m_Type != own.m_Type || stored.m_Version != own.m_Version ||
        stored.m_IsArray != own.m_IsArray || stored.m_Children.size() < own.m_Children.size())
        return false;
    for (size_t i = 0; i < own.m_Children.size(); i++)
        if (!IsStreamedLayoutEqual(stored.m_Children[i], own.m_Children[i]))
            return false;
    return true;
}
} // namespace

enum
{
    kLayoutUnchecked = -1,
    kLayoutDiffers = 0,
    kLayoutMatches = 1,
};

struct PersistentManager::OpenFile
{
    SerializedFile file;
    // The file's external table as references use it: a path that would leave the data folder
    // is empty, so that references through it are null.
    std::vector<std::string> externals;
    ResourceImage streamedImage;
    std::vector<UInt8> streamedImageBytes;
    // By type entry: whether the stored layout equals the current one (kLayoutUnchecked until seen).
    std::vector<SInt8> typeTreeMatches;
    std::map<UInt32, bool> layoutDiffersReported; // type entries whose objects skipped their fields
};

// A whole-file read. The objects it makes come from one block, sized when the first of them is made
// for the file's objects from there on. The block lives on with the objects (each is destroyed on
// its own, through the block) and goes with the last of them.
class PersistentManager::ReadBatch
{
public:
    ReadBatch(int fileIndex, OpenFile* file, const std::vector<SerializedObjectInfo>& objects)
        : fileIndex(fileIndex), file(file), m_Objects(objects)
    {
    }
    ~ReadBatch()
    {
        if (m_Allocator != nullptr)
            m_Allocator->Release();
    }
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

    const int fileIndex;
    OpenFile* file; // open throughout the read while the manager's lock is held

    // The read has reached the object at `position` of the file's table.
    void SetPosition(size_t position) { m_Position = position; }

    BaseAllocator* GetAllocator()
    {
        if (m_Allocator == nullptr)
        {
            size_t capacity = 0;
            int lastClassID = CLASS_Undefined;
            size_t lastSize = 0;
            for (size_t i = m_Position; i < m_Objects.size(); i++)
            {
                if (m_Objects[i].classID != lastClassID)
                {
                    lastClassID = m_Objects[i].classID;
                    const Object::RTTI* rtti = Object::FindRTTI(lastClassID);
                    lastSize = rtti != nullptr && !rtti->isAbstract && rtti->size > 0 ? ObjectBlockSlotSize((size_t)rtti->size) : 0;
                }
                capacity += lastSize;
            }
            m_Allocator = ObjectBlockAllocator::Create(capacity);
        }
        return m_Allocator;
    }

private:
    const std::vector<SerializedObjectInfo>& m_Objects;
    size_t m_Position = 0;
    ObjectBlockAllocator* m_Allocator = nullptr;
};

// Conversion between instance IDs and the file-local pairs of one file.
class FileMapper : public FileIdentifierMapper
{
public:
    FileMapper(PersistentManager& manager, int fileIndex, const std::vector<std::string>* externals,
               SerializedFileWriter* writer)
        : m_Manager(manager), m_FileIndex(fileIndex), m_Externals(externals), m_Writer(writer)
    {
    }
    void InstanceIDToLocalIdentifier(SInt32 instanceID, SInt32& fileID, SInt32& pathID) override
    {
        fileID = 0;
        pathID = 0;
        SerializedObjectIdentifier id;
        if (instanceID == 0 || !m_Manager.InstanceIDToSerializedObjectIdentifier(instanceID, id))
            return; // an object that belongs to no file is written as a null reference
        pathID = id.localIdentifierInFile;
        if (id.serializedFileIndex != m_FileIndex && m_Writer != nullptr)
            fileID = m_Writer->AddExternal(m_Manager.GetPathName(id.serializedFileIndex));
    }
    SInt32 LocalIdentifierToInstanceID(SInt32 fileID, SInt32 pathID) override
    {
        if (pathID == 0)
            return 0;
        if (fileID == 0)
            return m_Manager.LocalIdentifierToInstanceID(m_FileIndex, pathID);
        if (m_Externals == nullptr || fileID < 0 || (size_t)fileID > m_Externals->size() ||
            (*m_Externals)[(size_t)fileID - 1].empty())
            return 0; // a file ID outside the external table, or a refused path, is a null reference
        int index = m_Manager.InsertPathName((*m_Externals)[(size_t)fileID - 1]);
        return m_Manager.LocalIdentifierToInstanceID(index, pathID);
    }

private:
    PersistentManager& m_Manager;
    int m_FileIndex;
    const std::vector<std::string>* m_Externals;
    SerializedFileWriter* m_Writer;
};

PersistentManager& GetPersistentManager() { return *gPersistentManager; }
PersistentManager* GetPersistentManagerPtr() { return gPersistentManager; }

PersistentManager::PersistentManager(int options, int cacheCount) : m_Options(options), m_CacheCount(cacheCount)
{
    gPersistentManager = this;
    SetPPtrLoadObjectHook(&PersistentManager::LoadHook);
}

PersistentManager::~PersistentManager()
{
    UnloadAllStreams();
    if (gPersistentManager == this)
    {
        gPersistentManager = nullptr;
        SetPPtrLoadObjectHook(nullptr);
    }
}

Object* PersistentManager::LoadHook(int instanceID)
{
    if (gPersistentManager == nullptr)
        return nullptr;
    if (CurrentThreadIsMainThread())
        return gPersistentManager->LoadObject(instanceID);
    return gPersistentManager->LoadObjectThreaded(instanceID);
}

int PersistentManager::InsertPathName(const std::string& pathName)
{
    Mutex::AutoLock lock(m_Mutex);
    auto it = m_PathNameToIndex.find(pathName);
    if (it != m_PathNameToIndex.end())
        return it->second;
    int index = (int)m_PathNames.size();
    m_PathNames.push_back(pathName);
    m_PathNameToIndex[pathName] = index;
    m_Files.emplace_back();
    m_LocalToInstanceID.emplace_back();
    m_HighestLocalIdentifier.push_back(0);
    return index;
}

int PersistentManager::FindPathName(const std::string& pathName) const
{
    Mutex::AutoLock lock(m_Mutex);
    auto it = m_PathNameToIndex.find(pathName);
    return it != m_PathNameToIndex.end() ? it->second : -1;
}

std::string PersistentManager::GetPathName(int serializedFileIndex) const
{
    Mutex::AutoLock lock(m_Mutex);
    if (serializedFileIndex < 0 || (size_t)serializedFileIndex >= m_PathNames.size())
        return std::string();
    return m_PathNames[(size_t)serializedFileIndex];
}

void PersistentManager::SetPathRemap(const std::string& pathName, const std::string& filePath)
{
    Mutex::AutoLock lock(m_Mutex);
    if (filePath.empty())
        m_PathRemap.erase(pathName);
    else
        m_PathRemap[pathName] = filePath;
}

std::string PersistentManager::RemapToAbsolutePath(const std::string& pathName) const
{
    Mutex::AutoLock lock(m_Mutex);
    auto it = m_PathRemap.find(pathName);
    return PathToAbsolutePath(it != m_PathRemap.end() ? it->second : pathName);
}

bool PersistentManager::LoadExternalStream(const std::string& pathName, std::vector<UInt8>&& bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathName(pathName);
    if (m_ExternalStreams.count(pathName) != 0 || m_Files[(size_t)index] != nullptr)
    {
        // Replacing an open file would hand its objects' instance IDs to the new file's objects.
        ErrorString("The file '" + pathName + "' cannot be loaded from a bundle: a file of that name is already open");
        return false;
    }
    m_UnloadedStreams.erase(pathName);
    m_ExternalStreams[pathName] = std::move(bytes);
    return GetOpenFile(index) != nullptr;
}

bool PersistentManager::IsExternalStreamLoaded(const std::string& pathName) const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_ExternalStreams.count(pathName) != 0;
}

void PersistentManager::UnloadStream(const std::string& pathName)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = FindPathName(pathName);
    if (index >= 0)
        m_Files[(size_t)index].reset();
    if (m_ExternalStreams.erase(pathName) == 0 || index < 0)
        return;
    // Stale references to the stream's objects resolve to nothing from now on: its instance IDs
    // are forgotten (objects still in memory keep theirs but leave the file), and the path name is
    // not read from the data folder instead. A bundle of the same name loaded later gets new IDs.
    m_UnloadedStreams.insert(pathName);
    for (const auto& entry : m_LocalToInstanceID[(size_t)index])
    {
        m_InstanceIDToIdentifier.erase(entry.second);
        m_RefusedInstanceIDs.erase(entry.second);
    }
    m_LocalToInstanceID[(size_t)index].clear();
}

void PersistentManager::UnloadAllStreams()
{
    Mutex::AutoLock lock(m_Mutex);
    for (auto& file : m_Files)
        file.reset();
    m_ExternalStreams.clear();
}

bool PersistentManager::IsFileOpen(const std::string& pathName) const
{
    Mutex::AutoLock lock(m_Mutex);
    int index = FindPathName(pathName);
    return index >= 0 && m_Files[(size_t)index] != nullptr;
}

PersistentManager::OpenFile* PersistentManager::GetOpenFile(int serializedFileIndex)
{
    Mutex::AutoLock lock(m_Mutex);
    if (serializedFileIndex < 0 || (size_t)serializedFileIndex >= m_Files.size())
        return nullptr;
    std::unique_ptr<OpenFile>& slot = m_Files[(size_t)serializedFileIndex];
    if (slot != nullptr)
        return slot.get();
    const std::string pathName = m_PathNames[(size_t)serializedFileIndex];
    // The name of an unloaded bundle's file never falls back to a data file of that name.
    if (m_UnloadedStreams.count(pathName) != 0)
        return nullptr;
    auto file = std::make_unique<OpenFile>();
    auto stream = m_ExternalStreams.find(pathName);
    if (stream != m_ExternalStreams.end())
    {
        // The open file takes the stream's bytes; the entry stays as the mark of a streamed file.
        if (!file->file.ReadFromMemory(std::move(stream->second), pathName))
            return nullptr;
    }
    else
    {
        std::string path = RemapToAbsolutePath(pathName);
        if (!file->file.ReadFromFile(path, pathName))
            return nullptr;
        // A companion "<file>.resS" holds the streamed resource image.
        std::string imagePath = path + ".resS";
        std::string imageBytes;
        if (IsFileCreated(imagePath) && ReadStringFromFile(&imageBytes, imagePath))
        {
            file->streamedImageBytes.assign(imageBytes.begin(), imageBytes.end());
            file->streamedImage.m_Path = imagePath;
            file->streamedImage.m_Data = file->streamedImageBytes.data();
            file->streamedImage.m_Size = file->streamedImageBytes.size();
        }
    }
    file->typeTreeMatches.assign(file->file.GetTypes().size(), kLayoutUnchecked);
    file->externals = file->file.GetExternals();
    for (std::string& external : file->externals)
    {
        // References name other files of the data folder (or of the same bundle) by relative path
        // names; anything else would read a file outside the game's own set.
        if (IsPlainRelativePathName(external))
            continue;
        ErrorString("The file '" + pathName + "' refers to the file '" + external +
                    "', which lies outside the data folder; references to it are null");
        external.clear();
    }
    slot = std::move(file);
    return slot.get();
}

SInt32 PersistentManager::LocalIdentifierToInstanceID(int serializedFileIndex, SInt32 localIdentifierInFile)
{
    if (localIdentifierInFile == 0)
        return 0;
    Mutex::AutoLock lock(m_Mutex);
    return LocalIdentifierToInstanceIDLocked(serializedFileIndex, localIdentifierInFile);
}

SInt32 PersistentManager::LocalIdentifierToInstanceIDLocked(int serializedFileIndex, SInt32 localIdentifierInFile)
{
    if (localIdentifierInFile == 0 || serializedFileIndex < 0 ||
        (size_t)serializedFileIndex >= m_LocalToInstanceID.size())
        return 0;
    // One probe of the file's table finds the path ID or makes its entry.
    auto entry = m_LocalToInstanceID[(size_t)serializedFileIndex].insert(localIdentifierInFile, 0);
    if (!entry.second)
        return entry.first->second;
    SInt32 instanceID = m_NextInstanceID;
    m_NextInstanceID += 2;
    entry.first->second = instanceID;
    EnterInstanceID(serializedFileIndex, localIdentifierInFile, instanceID);
    return instanceID;
}

void PersistentManager::InsertLocalIdentifier(int serializedFileIndex, SInt32 localIdentifierInFile, SInt32 instanceID)
{
    m_LocalToInstanceID[(size_t)serializedFileIndex][localIdentifierInFile] = instanceID;
    EnterInstanceID(serializedFileIndex, localIdentifierInFile, instanceID);
}

void PersistentManager::EnterInstanceID(int serializedFileIndex, SInt32 localIdentifierInFile, SInt32 instanceID)
{
    m_InstanceIDToIdentifier[instanceID] = {serializedFileIndex, localIdentifierInFile};
    SInt32& highest = m_HighestLocalIdentifier[(size_t)serializedFileIndex];
    if (highest >= 0)
        highest = std::max(highest, localIdentifierInFile);
}

void PersistentManager::ReserveIdentifiers(int serializedFileIndex, size_t count)
{
    // The file's objects already known need no more room: a file opened again grows nothing.
    auto& table = m_LocalToInstanceID[(size_t)serializedFileIndex];
    if (count <= table.size())
        return;
    const size_t missing = count - table.size();
    table.reserve(count);
    m_InstanceIDToIdentifier.reserve(m_InstanceIDToIdentifier.size() + missing);
    Object::ReserveInstanceIDs(missing);
}

SInt32 PersistentManager::LocalIdentifierToInstanceID(const std::string& pathName, SInt32 localIdentifierInFile)
{
    return LocalIdentifierToInstanceID(InsertPathName(pathName), localIdentifierInFile);
}

SInt32 PersistentManager::LocalIdentifierToInstanceID(int fromFileIndex, SInt32 fileID, SInt32 pathID)
{
    Mutex::AutoLock lock(m_Mutex); // the file's external table stays valid while it is used
    const std::vector<std::string>* externals = nullptr;
    if (fileID != 0)
    {
        OpenFile* file = GetOpenFile(fromFileIndex);
        externals = file != nullptr ? &file->externals : nullptr;
    }
    FileMapper mapper(*this, fromFileIndex, externals, nullptr);
    return mapper.LocalIdentifierToInstanceID(fileID, pathID);
}

bool PersistentManager::InstanceIDToLocalIdentifier(int fromFileIndex, SInt32 instanceID, SInt32& fileID, SInt32& pathID)
{
    fileID = 0;
    pathID = 0;
    SerializedObjectIdentifier id;
    if (!InstanceIDToSerializedObjectIdentifier(instanceID, id))
        return false;
    if (id.serializedFileIndex == fromFileIndex)
    {
        pathID = id.localIdentifierInFile;
        return true;
    }
    Mutex::AutoLock lock(m_Mutex);
    OpenFile* file = GetOpenFile(fromFileIndex);
    if (file == nullptr)
        return false;
    const std::vector<std::string>& externals = file->externals;
    const std::string target = GetPathName(id.serializedFileIndex);
    for (size_t i = 0; i < externals.size(); i++)
    {
        if (externals[i] == target)
        {
            fileID = (SInt32)i + 1;
            pathID = id.localIdentifierInFile;
            return true;
        }
    }
    return false;
}

bool PersistentManager::InstanceIDToSerializedObjectIdentifier(SInt32 instanceID, SerializedObjectIdentifier& out) const
{
    Mutex::AutoLock lock(m_Mutex);
    auto it = m_InstanceIDToIdentifier.find(instanceID);
    if (it == m_InstanceIDToIdentifier.end())
        return false;
    out = it->second;
    return true;
}

SInt32 PersistentManager::MakeObjectPersistent(SInt32 instanceID, const std::string& pathName, SInt32 localIdentifierInFile)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = InsertPathName(pathName);
    auto& table = m_LocalToInstanceID[(size_t)index];
    if (localIdentifierInFile == 0)
    {
        SInt32& highest = m_HighestLocalIdentifier[(size_t)index];
        if (highest < 0)
        {
            highest = 0;
            for (const auto& entry : table)
                highest = std::max(highest, entry.first);
        }
        localIdentifierInFile = highest + 1;
    }
    auto existing = table.find(localIdentifierInFile);
    if (existing != table.end() && existing->second != instanceID)
        return 0;
    MakeObjectUnpersistent(instanceID);
    InsertLocalIdentifier(index, localIdentifierInFile, instanceID);
    if (Object* object = Object::IDToPointer(instanceID))
        object->SetPersistent(true);
    return localIdentifierInFile;
}

void PersistentManager::MakeObjectUnpersistent(SInt32 instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    auto it = m_InstanceIDToIdentifier.find(instanceID);
    if (it == m_InstanceIDToIdentifier.end())
        return;
    const SerializedObjectIdentifier id = it->second;
    m_LocalToInstanceID[(size_t)id.serializedFileIndex].erase(id.localIdentifierInFile);
    m_InstanceIDToIdentifier.erase(it);
    if (m_HighestLocalIdentifier[(size_t)id.serializedFileIndex] == id.localIdentifierInFile)
        m_HighestLocalIdentifier[(size_t)id.serializedFileIndex] = -1;
}

bool PersistentManager::CheckTypeTree(OpenFile& file, Object& object, const SerializedObjectInfo& info, bool fresh)
{
    // The entry exists: the file's objects name only entries of its own type table.
    const SInt8 known = file.typeTreeMatches[info.typeIndex];
    if (known != kLayoutUnchecked)
        return known == kLayoutMatches;
    int classID = object.GetClassID();
    const bool perObject = HasPerObjectLayout(classID);
    std::unique_ptr<TypeTree>& current = m_CurrentTypeTrees[classID];
    if (current == nullptr)
    {
        // For per-object layouts: the class's own fields, as an object shows them before it knows
        // its layout.
        Object* own = &object;
        if (perObject && !fresh)
            own = Object::Produce(classID, 0, nullptr,
                                  CurrentThreadIsMainThread() ? kCreateObjectDefault : kCreateObjectFromNonMainThread);
        if (own == nullptr)
            return false;
        current = std::make_unique<TypeTree>();
        BuildTypeTreeOf(*own, *current, kReadWriteFromSerializedFile);
        if (own != &object)
            DestroyObject(own);
    }
    const TypeTree& stored = file.file.GetTypeOfObject(info).tree;
    bool matches = perObject ? BeginsWithLayout(stored, *current) : IsStreamedLayoutEqual(stored, *current);
    if (!matches)
        ErrorString("The serialized layout of class '" + object.GetClassName() + "' in file '" + file.file.GetName() +
                    "' differs from the class's current layout; its objects are not loaded");
    file.typeTreeMatches[info.typeIndex] = matches ? kLayoutMatches : kLayoutDiffers;
    return matches;
}

void PersistentManager::ReportSkippedFields(OpenFile& file, const SerializedObjectInfo& info)
{
    if (file.layoutDiffersReported[info.typeIndex])
        return;
    file.layoutDiffersReported[info.typeIndex] = true;
    const std::string& identity = file.file.GetTypeOfObject(info).scriptIdentity;
    ErrorString("The serialized layout of script '" + (identity.empty() ? std::string("(none)") : identity) +
                "' in file '" + file.file.GetName() +
                "' differs from the script's current layout; its objects are loaded with the script's defaults");
}

// Reads the object's stored bytes: with the file's resource images and, for classes whose layout
// depends on the object, the stored tree the read compares the object's layout with.
void PersistentManager::TransferFromFile(OpenFile& file, const SerializedObjectInfo& info, Object& object,
                                         BinaryReadTransfer& transfer)
{
    // Arrays are looked for in the image only when the file holds one: a writer without an image
    // output (the data builder's) stores every array in place, and files written here always hold
    // one.
    if (file.file.GetResourceImage().m_Size > 0)
        transfer.SetActiveResourceImage(&file.file.GetResourceImage());
    if (file.streamedImage.m_Data != nullptr)
        transfer.SetStreamedResourceImage(&file.streamedImage);
    if (HasPerObjectLayout(info.classID))
        transfer.SetStoredTypeTree(&file.file.GetTypeOfObject(info).tree);
    object.VirtualRedirectTransfer(transfer);
    if (transfer.DidSkipStoredFields())
        ReportSkippedFields(file, info);
}

Object* PersistentManager::ReadObject(SInt32 instanceID, bool threaded, bool* outNewlyRead, const SerializedObjectInfo* known,
                                      ReadBatch* batch)
{
    *outNewlyRead = false;
    if (instanceID == 0)
        return nullptr;
    Mutex::AutoLock lock(m_Mutex);
    return ReadObjectLocked(instanceID, threaded, outNewlyRead, known, batch);
}

Object* PersistentManager::ReadObjectLocked(SInt32 instanceID, bool threaded, bool* outNewlyRead,
                                            const SerializedObjectInfo* known, ReadBatch* batch)
{
    *outNewlyRead = false;
    if (instanceID == 0)
        return nullptr;
    if (Object* loaded = Object::IDToPointer(instanceID))
        return loaded;
    if (!m_RefusedInstanceIDs.empty() && m_RefusedInstanceIDs.count(instanceID) != 0)
        return nullptr;
    SerializedObjectIdentifier id;
    if (known != nullptr && batch != nullptr)
        id = {batch->fileIndex, known->localIdentifierInFile}; // the caller walks this file's table
    else if (!InstanceIDToSerializedObjectIdentifier(instanceID, id))
        return nullptr;
    OpenFile* file = batch != nullptr ? batch->file : GetOpenFile(id.serializedFileIndex);
    if (file == nullptr)
        return nullptr;
    const SerializedObjectInfo* info = known != nullptr ? known : file->file.FindObject(id.localIdentifierInFile);
    if (info == nullptr)
        return nullptr;
    const Object::RTTI* rtti = Object::FindRTTI(info->classID);
    if (rtti == nullptr || rtti->isAbstract)
    {
        ErrorString(FormatString("The file '%s' holds object %d of class %d, which cannot be made",
                                 file->file.GetName().c_str(), (int)info->localIdentifierInFile, (int)info->classID));
        return nullptr;
    }
    Object* object = Object::Produce(info->classID, instanceID, batch != nullptr ? batch->GetAllocator() : nullptr,
                                     threaded ? kCreateObjectFromNonMainThread : kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    object->SetPersistent(true);
    if (!CheckTypeTree(*file, *object, *info, true))
    {
        DestroyObject(object);
        return nullptr;
    }
    const UInt8* data = file->file.GetObjectData(*info);
    int flags = kReadWriteFromSerializedFile | (threaded ? kThreadedSerialization : 0);
    FileMapper mapper(*this, id.serializedFileIndex, &file->externals, nullptr);
    BinaryReadTransfer transfer(data, data + info->byteSize, flags, &mapper);
    TransferFromFile(*file, *info, *object, transfer);
    if (transfer.HasError() || transfer.GetRemaining() != 0)
    {
        ErrorString(FormatString("The file '%s' is corrupted: object %d (%s) could not be read: %s",
                                 file->file.GetName().c_str(), (int)info->localIdentifierInFile,
                                 object->GetClassName().c_str(),
                                 transfer.HasError() ? transfer.GetErrorMessage().c_str() : "bytes left over"));
        object->SetPersistent(false);
        DestroyObject(object);
        return nullptr;
    }
    *outNewlyRead = true;
    return object;
}

void PersistentManager::AwakeLoadedObject(Object& object, int mode)
{
    object.CheckConsistency();
    object.AwakeAfterLoad((AwakeFromLoadMode)mode);
}

std::string PersistentManager::DescribeObject(SInt32 instanceID, int fromFileIndex) const
{
    SerializedObjectIdentifier where;
    if (!InstanceIDToSerializedObjectIdentifier(instanceID, where))
        return FormatString("(instance %d)", (int)instanceID);
    if (where.serializedFileIndex == fromFileIndex)
        return FormatString("%d", (int)where.localIdentifierInFile);
    return FormatString("%d of '%s'", (int)where.localIdentifierInFile, GetPathName(where.serializedFileIndex).c_str());
}

void PersistentManager::RefuseBrokenSceneLinks(const std::vector<SInt32>& readIDs)
{
    // Main thread: the objects were read and not awoken, so nothing holds their pointers yet.
    for (const RefusedSceneObject& refused : FindBrokenSceneLinks(readIDs))
    {
        Object* object = Object::IDToPointer(refused.instanceID);
        SerializedObjectIdentifier where;
        if (object == nullptr || !InstanceIDToSerializedObjectIdentifier(refused.instanceID, where))
            continue;
        const std::string reason =
            FormatString(refused.reason.c_str(), DescribeObject(refused.otherInstanceID, where.serializedFileIndex).c_str());
        ErrorString(FormatString("The file '%s' holds object %d (%s), which is not loaded: %s",
                                 GetPathName(where.serializedFileIndex).c_str(), (int)where.localIdentifierInFile,
                                 object->GetClassName().c_str(), reason.c_str()));
        {
            Mutex::AutoLock lock(m_Mutex);
            m_RefusedInstanceIDs.insert(refused.instanceID);
        }
        object->SetPersistent(false);
        DestroyObject(object);
    }
    // A child or component the file does not hold (or one just refused) would stay a null entry of
    // its list for good: the entry goes, so that walks of the lists never meet it.
    auto isMissing = [this](int id) {
        if (id == 0)
            return true;
        if (Object::IDToPointer(id) != nullptr)
            return false;
        {
            Mutex::AutoLock lock(m_Mutex);
            if (m_RefusedInstanceIDs.count(id) != 0)
                return true;
        }
        return !IsObjectAvailable(id);
    };
    for (const DroppedSceneLink& link : DropMissingSceneLinks(readIDs, isMissing))
    {
        Object* object = Object::IDToPointer(link.instanceID);
        SerializedObjectIdentifier where;
        if (object == nullptr || !InstanceIDToSerializedObjectIdentifier(link.instanceID, where))
            continue;
        const std::string other = link.otherInstanceID == 0
                                      ? std::string("(a null reference)")
                                      : DescribeObject(link.otherInstanceID, where.serializedFileIndex);
        ErrorString(FormatString("The file '%s' holds object %d (%s), whose %s %s is not in the file: the entry "
                                 "is dropped",
                                 GetPathName(where.serializedFileIndex).c_str(), (int)where.localIdentifierInFile,
                                 object->GetClassName().c_str(), link.kind, other.c_str()));
    }
}

Object* PersistentManager::LoadObject(SInt32 instanceID)
{
    bool newlyRead = false;
    Object* object = ReadObject(instanceID, false, &newlyRead);
    if (newlyRead)
    {
        RefuseBrokenSceneLinks({instanceID});
        object = Object::IDToPointer(instanceID);
        if (object != nullptr)
            AwakeLoadedObject(*object, kDidLoadFromDisk);
    }
    return object;
}

Object* PersistentManager::LoadObjectThreaded(SInt32 instanceID)
{
    bool newlyRead = false;
    Object* object = nullptr;
    {
        // The object counts as awaiting integration from the moment it is registered, so that
        // the asset collection on the main thread never takes it for an unreferenced one.
        Mutex::AutoLock lock(m_Mutex);
        ObjectCreationLock creation;
        object = ReadObject(instanceID, true, &newlyRead);
        if (newlyRead)
        {
            Mutex::AutoLock integration(m_IntegrationMutex);
            m_AwaitingIntegration.insert(instanceID);
        }
    }
    if (newlyRead)
    {
        object->PrepareOnLoadingThread();
        int mode = kDidLoadFromDisk | (CurrentThreadIsMainThread() ? 0 : kDidLoadThreaded);
        Mutex::AutoLock lock(m_IntegrationMutex);
        m_ThreadedObjectsToIntegrate.push_back({instanceID, mode});
    }
    return object;
}

bool PersistentManager::LoadFileCompletely(const std::string& pathName, std::vector<SInt32>* instanceIDs)
{
    int index = InsertPathName(pathName);
    // The objects with the pointers the read gave them: while no instance ID has been released
    // since the read began, they are still what their IDs name, and need no look-up to be found.
    std::vector<std::pair<SInt32, Object*>> newlyRead;
    std::vector<SInt32> newlyReadSceneObjects; // those that can hold hierarchy links, in the same order
    std::vector<std::pair<SInt32, Object*>> loaded;
    const size_t releases = Object::GetInstanceIDReleaseCount();
    auto stillLoaded = [releases](const std::pair<SInt32, Object*>& read) {
        return Object::GetInstanceIDReleaseCount() == releases ? read.second : Object::IDToPointer(read.first);
    };
    {
        Mutex::AutoLock lock(m_Mutex);
        OpenFile* file = GetOpenFile(index);
        if (file == nullptr)
            return false;
        std::vector<SerializedObjectInfo> objects = file->file.GetObjects();
        ReserveIdentifiers(index, objects.size());
        newlyRead.reserve(objects.size());
        loaded.reserve(objects.size());
        // The whole file is read under one hold of the creation lock (each object's registration
        // then needs no lock of its own); the persistent manager's lock is held throughout anyway.
        ObjectCreationLock creation;
        ReadBatch block(index, file, objects);
        // Whether the class of the objects just read holds scene links (files keep a class's
        // objects side by side more often than not).
        int linksClassID = CLASS_Undefined;
        bool classHoldsLinks = false;
        for (size_t i = 0; i < objects.size(); i++)
        {
            const SerializedObjectInfo& info = objects[i];
            SInt32 id = LocalIdentifierToInstanceIDLocked(index, info.localIdentifierInFile);
            bool isNew = false;
            block.SetPosition(i);
            Object* object = ReadObjectLocked(id, false, &isNew, &info, &block);
            if (isNew)
            {
                newlyRead.push_back({id, object});
                if (info.classID != linksClassID)
                {
                    linksClassID = info.classID;
                    classHoldsLinks = ClassHoldsSceneLinks(info.classID);
                }
                if (classHoldsLinks)
                    newlyReadSceneObjects.push_back(id);
            }
            if (object != nullptr)
                loaded.push_back({id, object});
        }
    }
    // Only game objects and components hold the links checked: the file's table names each
    // object's class, so the rest is left out without a look-up of its own.
    RefuseBrokenSceneLinks(newlyReadSceneObjects);
    for (const auto& read : newlyRead)
        if (Object* object = stillLoaded(read))
            AwakeLoadedObject(*object, kDidLoadFromDisk);
    if (instanceIDs != nullptr)
        for (const auto& read : loaded)
            if (stillLoaded(read) != nullptr)
                instanceIDs->push_back(read.first);
    return true;
}

bool PersistentManager::LoadFileCompletelyThreaded(const std::string& pathName, std::vector<SInt32>* instanceIDs)
{
    int index = InsertPathName(pathName);
    std::vector<SerializedObjectInfo> objects;
    OpenFile* opened = nullptr;
    {
        Mutex::AutoLock lock(m_Mutex);
        opened = GetOpenFile(index);
        if (opened == nullptr)
            return false;
        objects = opened->file.GetObjects();
        ReserveIdentifiers(index, objects.size());
    }
    // The objects are read in runs: each run takes the locks once, and the main thread can load
    // on demand between runs. Each object is prepared outside the locks and then queued.
    const size_t kRun = 64;
    const int mode = kDidLoadFromDisk | (CurrentThreadIsMainThread() ? 0 : kDidLoadThreaded);
    ReadBatch block(index, opened, objects);
    std::vector<std::pair<SInt32, Object*>> read;
    std::vector<std::pair<SInt32, int>> queued;
    read.reserve(kRun);
    queued.reserve(kRun);
    for (size_t start = 0; start < objects.size(); start += kRun)
    {
        const size_t end = std::min(objects.size(), start + kRun);
        read.clear();
        {
            Mutex::AutoLock lock(m_Mutex);
            ObjectCreationLock creation;
            // Between runs the file may have been closed (or written and opened again, with a
            // table of its own): the objects are then looked up as on demand.
            block.file = GetOpenFile(index);
            const bool sameTable = block.file == opened;
            for (size_t i = start; i < end; i++)
            {
                SInt32 id = LocalIdentifierToInstanceIDLocked(index, objects[i].localIdentifierInFile);
                bool isNew = false;
                block.SetPosition(i);
                Object* object = sameTable ? ReadObjectLocked(id, true, &isNew, &objects[i], &block)
                                           : ReadObjectLocked(id, true, &isNew);
                if (object != nullptr && instanceIDs != nullptr)
                    instanceIDs->push_back(id);
                if (isNew)
                    read.push_back({id, object});
            }
            Mutex::AutoLock integration(m_IntegrationMutex);
            for (const auto& entry : read)
                m_AwaitingIntegration.insert(entry.first);
        }
        queued.clear();
        for (const auto& entry : read)
        {
            entry.second->PrepareOnLoadingThread();
            queued.push_back({entry.first, mode});
        }
        Mutex::AutoLock lock(m_IntegrationMutex);
        m_ThreadedObjectsToIntegrate.insert(m_ThreadedObjectsToIntegrate.end(), queued.begin(), queued.end());
    }
    return true;
}

bool PersistentManager::HasThreadedObjectsToIntegrate() const
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return !m_ThreadedObjectsToIntegrate.empty();
}

void PersistentManager::IntegrateThreadedObjects(const std::vector<SInt32>* only)
{
    std::vector<std::pair<SInt32, int>> toIntegrate;
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        if (only == nullptr)
            toIntegrate.swap(m_ThreadedObjectsToIntegrate);
        else
        {
            const std::unordered_set<SInt32> wanted(only->begin(), only->end());
            std::vector<std::pair<SInt32, int>> rest;
            for (const auto& entry : m_ThreadedObjectsToIntegrate)
                (wanted.count(entry.first) != 0 ? toIntegrate : rest).push_back(entry);
            m_ThreadedObjectsToIntegrate.swap(rest);
        }
    }
    std::vector<SInt32> ids;
    for (const auto& entry : toIntegrate)
        ids.push_back(entry.first);
    {
        Mutex::AutoLock lock(m_IntegrationMutex);
        for (SInt32 id : ids)
            m_AwaitingIntegration.erase(id);
    }
    RefuseBrokenSceneLinks(ids);
    for (const auto& entry : toIntegrate)
        if (Object* object = Object::IDToPointer(entry.first)) // it may have been destroyed meanwhile
            AwakeLoadedObject(*object, entry.second);
}

bool PersistentManager::IsQueuedForIntegration(SInt32 instanceID) const
{
    Mutex::AutoLock lock(m_IntegrationMutex);
    return m_AwaitingIntegration.count(instanceID) != 0;
}

bool PersistentManager::GetObjectsOfFile(const std::string& pathName, std::vector<std::pair<SInt32, int>>& out)
{
    int index = InsertPathName(pathName);
    Mutex::AutoLock lock(m_Mutex);
    OpenFile* file = GetOpenFile(index);
    if (file == nullptr)
        return false;
    ReserveIdentifiers(index, file->file.GetObjects().size());
    for (const SerializedObjectInfo& info : file->file.GetObjects())
        out.push_back({LocalIdentifierToInstanceIDLocked(index, info.localIdentifierInFile), info.classID});
    return true;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    if (object == nullptr)
        return false;
    SerializedObjectIdentifier id;
    if (!InstanceIDToSerializedObjectIdentifier(object->GetInstanceID(), id))
    {
        ErrorStringObject("ReloadFromDisk: the object '" + std::string(object->GetName()) + "' is not stored on disk",
                          object);
        return false;
    }
    {
        Mutex::AutoLock lock(m_Mutex);
        OpenFile* file = GetOpenFile(id.serializedFileIndex);
        const SerializedObjectInfo* info = file != nullptr ? file->file.FindObject(id.localIdentifierInFile) : nullptr;
        if (info == nullptr || info->classID != object->GetClassID() || !CheckTypeTree(*file, *object, *info, false))
        {
            ErrorStringObject("ReloadFromDisk: the object could not be read from '" + GetPathName(id.serializedFileIndex) +
                                  "'",
                              object);
            return false;
        }
        const UInt8* data = file->file.GetObjectData(*info);
        FileMapper mapper(*this, id.serializedFileIndex, &file->externals, nullptr);
        BinaryReadTransfer transfer(data, data + info->byteSize, kReadWriteFromSerializedFile, &mapper);
        TransferFromFile(*file, *info, *object, transfer);
        if (transfer.HasError())
        {
            ErrorStringObject("ReloadFromDisk: the file '" + file->file.GetName() + "' is corrupted: " +
                                  transfer.GetErrorMessage(),
                              object);
            return false;
        }
    }
    AwakeLoadedObject(*object, kDidLoadFromDisk);
    return true;
}

bool PersistentManager::IsObjectAvailable(SInt32 instanceID)
{
    SerializedObjectIdentifier id;
    if (!InstanceIDToSerializedObjectIdentifier(instanceID, id))
        return false;
    Mutex::AutoLock lock(m_Mutex);
    OpenFile* file = GetOpenFile(id.serializedFileIndex);
    return file != nullptr && file->file.FindObject(id.localIdentifierInFile) != nullptr;
}

bool PersistentManager::WriteFileToMemory(const std::string& pathName, std::vector<UInt8>& out)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = FindPathName(pathName);
    if (index < 0)
        return false;
    std::map<SInt32, Object*> objects;
    for (const auto& entry : m_LocalToInstanceID[(size_t)index])
        if (Object* object = Object::IDToPointer(entry.second))
            objects[entry.first] = object;
    if (objects.empty())
        return false;
    SerializedFileWriter writer;
    FileMapper mapper(*this, index, nullptr, &writer);
    std::map<int, bool> typeWritten;
    for (const auto& entry : objects)
    {
        Object& object = *entry.second;
        int typeIndex = -1;
        if (HasPerObjectLayout(object.GetClassID()))
        {
            // One entry per layout: the object's own tree under the name of its layout.
            TypeTree tree;
            BuildTypeTreeOf(object, tree, kReadWriteFromSerializedFile);
            const std::string identity = GetObjectLayoutIdentity(object);
            typeIndex = writer.AddType(object.GetClassID(), tree, identity);
            if (typeIndex < 0)
            {
                ErrorString("Writing '" + pathName + "': two objects of the layout '" + identity +
                            "' give different type trees (object " + std::to_string(entry.first) +
                            "); the file is not written");
                return false;
            }
        }
        else if (!typeWritten[object.GetClassID()])
        {
            TypeTree tree;
            BuildTypeTreeOf(object, tree, kReadWriteFromSerializedFile);
            writer.AddType(object.GetClassID(), tree);
            typeWritten[object.GetClassID()] = true;
        }
        std::vector<UInt8> data;
        {
            BinaryWriteTransfer transfer(data, kReadWriteFromSerializedFile, &mapper);
            transfer.SetResourceImageOutput(&writer.GetResourceImage());
            object.VirtualRedirectTransfer(transfer);
        }
        writer.AddObject(entry.first, object.GetClassID(), data, typeIndex);
    }
    // The reader takes arrays from the image only in a file that holds one; arrays written to an
    // image that stayed empty (all of them empty) must be read from it too.
    if (writer.GetResourceImage().empty())
        writer.GetResourceImage().resize(16);
    writer.Finish(out);
    return true;
}

bool PersistentManager::WriteFile(const std::string& pathName)
{
    std::vector<UInt8> bytes;
    if (!WriteFileToMemory(pathName, bytes))
    {
        ErrorString("Nothing to write for '" + pathName + "'");
        return false;
    }
    std::string path = RemapToAbsolutePath(pathName);
    std::string folder = DeleteLastPathNameComponent(path);
    if (!folder.empty())
        CreateDirectoryRecursive(folder);
    if (!WriteBytesToFile(bytes.data(), bytes.size(), path))
        return false;
    // The file on disk changed: the next read opens it again.
    Mutex::AutoLock lock(m_Mutex);
    int index = FindPathName(pathName);
    if (index >= 0 && m_ExternalStreams.count(pathName) == 0)
        m_Files[(size_t)index].reset();
    return true;
}
