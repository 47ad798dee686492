// PersistentManager: maps file references to instance IDs, opens serialized files, loads objects
// on demand (main thread) or on the loading thread with integration on the main thread, and writes
// objects to files. PathNamePersistentManager is the player's form (files named by path names).
#pragma once

#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/IntHashMap.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Object;
class BinaryReadTransfer;

struct SerializedObjectIdentifier
{
    int serializedFileIndex = -1;
    SInt32 localIdentifierInFile = 0;
};

class PersistentManager
{
public:
    // Becomes the global persistent manager and installs the loading hooks of PPtr.
    PersistentManager(int options, int cacheCount);
    // Closes every serialized file; the global manager is then none.
    virtual ~PersistentManager();
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // ---- Path names and files. ----
    // The index of a path name, added when new.
    int InsertPathName(const std::string& pathName);
    // The index, or -1.
    int FindPathName(const std::string& pathName) const;
    std::string GetPathName(int serializedFileIndex) const;
    // Every later access to pathName reads filePath instead.
    void SetPathRemap(const std::string& pathName, const std::string& filePath);
    // The file path a path name is read from (remapped, then made absolute).
    std::string RemapToAbsolutePath(const std::string& pathName) const;
    // Serves a path name from bytes held in memory (a stream opened from a bundle). Refused, with a
    // message, while a file of that name is open (from a bundle or from disk).
    bool LoadExternalStream(const std::string& pathName, std::vector<UInt8>&& bytes);
    bool IsExternalStreamLoaded(const std::string& pathName) const;
    // Closes the file (its bytes and resource image); objects already read stay. For a stream its
    // instance IDs are forgotten too: references to its objects resolve to null, never to a data
    // file of the same name.
    void UnloadStream(const std::string& pathName);
    // Closes every file.
    void UnloadAllStreams();
    bool IsFileOpen(const std::string& pathName) const;

    // ---- Identifiers. ----
    // The instance ID of an object in a file (assigned on first use; positive).
    SInt32 LocalIdentifierToInstanceID(int serializedFileIndex, SInt32 localIdentifierInFile);
    SInt32 LocalIdentifierToInstanceID(const std::string& pathName, SInt32 localIdentifierInFile);
    // Where an instance ID lives; false for an object that belongs to no file.
    bool InstanceIDToSerializedObjectIdentifier(SInt32 instanceID, SerializedObjectIdentifier& out) const;
    // Conversions as seen from file `fromFileIndex` (file ID 0: that file, k: its external k).
    SInt32 LocalIdentifierToInstanceID(int fromFileIndex, SInt32 fileID, SInt32 pathID);
    // False (and (0, 0)) when the object belongs to no file, or to a file that is neither
    // `fromFileIndex` nor among its externals. Writing a file adds externals as needed instead.
    bool InstanceIDToLocalIdentifier(int fromFileIndex, SInt32 instanceID, SInt32& fileID, SInt32& pathID);
    // Marks a live object as stored in pathName under the given path ID (next free one when 0).
    // Answers the path ID, 0 when that path ID already belongs to another object.
    SInt32 MakeObjectPersistent(SInt32 instanceID, const std::string& pathName, SInt32 localIdentifierInFile = 0);
    void MakeObjectUnpersistent(SInt32 instanceID);

    // ---- Loading. ----
    // Objects just read whose scene links are broken (a component listed twice, fathers in a
    // cycle, ...) are refused with a message before anything awakes; references to them are null.
    // Main thread: the object, read from its file when not loaded (CheckConsistency, then
    // AwakeAfterLoad with kDidLoadFromDisk). Null when it cannot be read.
    Object* LoadObject(SInt32 instanceID);
    // Loading thread: reads the object, runs PrepareOnLoadingThread and queues it for integration
    // (where it gets AwakeAfterLoad with kDidLoadFromDisk | kDidLoadThreaded). Called on the main
    // thread (a queue run there), the object is read and queued the same way but awoken without
    // the threaded bit.
    Object* LoadObjectThreaded(SInt32 instanceID);
    // Every object of the file not yet loaded; instance IDs of all its loaded objects in path-ID order.
    // Main thread form: all are read first, then each gets CheckConsistency and AwakeAfterLoad.
    bool LoadFileCompletely(const std::string& pathName, std::vector<SInt32>* instanceIDs = nullptr);
    // Loading-thread form: reads and prepares; the objects are queued for integration.
    bool LoadFileCompletelyThreaded(const std::string& pathName, std::vector<SInt32>* instanceIDs = nullptr);
    // Main thread: CheckConsistency and AwakeAfterLoad(kDidLoadFromDisk | kDidLoadThreaded) of every
    // queued object (of only those listed when `only` is given; the others stay queued).
    void IntegrateThreadedObjects(const std::vector<SInt32>* only = nullptr);
    void IntegrateAllThreadedObjects() { IntegrateThreadedObjects(nullptr); }
    bool HasThreadedObjectsToIntegrate() const;
    bool IsQueuedForIntegration(SInt32 instanceID) const;
    // (instance ID, class ID) of every object stored in the file, in path-ID order; false when
    // the file cannot be opened. Nothing is loaded.
    bool GetObjectsOfFile(const std::string& pathName, std::vector<std::pair<SInt32, int>>& out);
    // Reads a loaded object again from its file into the same object and awakes it again.
    bool ReloadFromDisk(Object* object);
    // The object can be read: its file opens and holds it.
    bool IsObjectAvailable(SInt32 instanceID);

    // ---- Writing. ----
    // Writes every loaded object marked persistent in pathName (see MakeObjectPersistent) to the
    // bytes of a serialized file. False when there is none.
    bool WriteFileToMemory(const std::string& pathName, std::vector<UInt8>& out);
    // The same, stored at RemapToAbsolutePath(pathName).
    bool WriteFile(const std::string& pathName);

    int GetOptions() const { return m_Options; }
    int GetCacheCount() const { return m_CacheCount; }

private:
    struct OpenFile;
    OpenFile* GetOpenFile(int serializedFileIndex);
    // A whole-file read: the file, and the block its objects are made from.
    class ReadBatch;
    // `known`: the object's entry of its file's table when the caller walks that table (no search);
    // `batch`: the whole-file read `known` belongs to (null: the object is made on the heap).
    Object* ReadObject(SInt32 instanceID, bool threaded, bool* outNewlyRead, const SerializedObjectInfo* known = nullptr,
                       ReadBatch* batch = nullptr);
    // ReadObject and LocalIdentifierToInstanceID for a caller that holds the lock (a whole-file
    // read takes it once for many objects).
    Object* ReadObjectLocked(SInt32 instanceID, bool threaded, bool* outNewlyRead,
                             const SerializedObjectInfo* known = nullptr, ReadBatch* batch = nullptr);
    SInt32 LocalIdentifierToInstanceIDLocked(int serializedFileIndex, SInt32 localIdentifierInFile);
    // Whether the object's stored layout fits the class (for per-object layouts: its class part);
    // `fresh` when the object was just made and has not read anything.
    bool CheckTypeTree(OpenFile& file, Object& object, const SerializedObjectInfo& info, bool fresh);
    void ReportSkippedFields(OpenFile& file, const SerializedObjectInfo& info);
    void TransferFromFile(OpenFile& file, const SerializedObjectInfo& info, Object& object,
                          BinaryReadTransfer& transfer);
    void AwakeLoadedObject(Object& object, int mode);
    // Destroys, with a message naming file and path ID, the objects just read whose scene links are
    // broken (see FindBrokenSceneLinks); they stay refused, so references to them are null.
    void RefuseBrokenSceneLinks(const std::vector<SInt32>& readIDs);
    // "<path ID>" for an object of the given file, else "<path ID> of '<file>'".
    std::string DescribeObject(SInt32 instanceID, int fromFileIndex) const;
    static Object* LoadHook(int instanceID);
    // Enters a path ID into a file's table (the lock held).
    void InsertLocalIdentifier(int serializedFileIndex, SInt32 localIdentifierInFile, SInt32 instanceID);
    // The rest of InsertLocalIdentifier once the file's table holds the entry.
    void EnterInstanceID(int serializedFileIndex, SInt32 localIdentifierInFile, SInt32 instanceID);
    // Room in the identifier tables for a file of `count` objects (the lock held).
    void ReserveIdentifiers(int serializedFileIndex, size_t count);

    mutable Mutex m_Mutex;
    mutable Mutex m_IntegrationMutex;
    int m_Options;
    int m_CacheCount;
    std::vector<std::string> m_PathNames;
    std::unordered_map<std::string, int> m_PathNameToIndex;
    std::map<std::string, std::string> m_PathRemap;
    std::map<std::string, std::vector<UInt8>> m_ExternalStreams;
    std::set<std::string> m_UnloadedStreams; // streams unloaded and not loaded again
    std::vector<std::unique_ptr<OpenFile>> m_Files; // by serialized file index
    IntHashMap<SerializedObjectIdentifier> m_InstanceIDToIdentifier;
    std::unordered_set<SInt32> m_RefusedInstanceIDs; // read once and refused: never read again
    std::vector<IntHashMap<SInt32>> m_LocalToInstanceID; // by file index
    // By file index: the highest path ID of the file's table, so that a new persistent object's
    // path ID needs no scan; -1 when the highest was removed and must be found again.
    std::vector<SInt32> m_HighestLocalIdentifier;
    std::map<int, std::unique_ptr<TypeTree>> m_CurrentTypeTrees;          // by class ID
    std::vector<std::pair<SInt32, int>> m_ThreadedObjectsToIntegrate; // instance ID, awake mode
    // Objects read on the loading thread and not yet awoken: queued, or about to be (their
    // preparation on the loading thread still running). Guarded by m_IntegrationMutex.
    std::unordered_set<SInt32> m_AwaitingIntegration;
    SInt32 m_NextInstanceID = 2;
};

class PathNamePersistentManager : public PersistentManager
{
public:
    PathNamePersistentManager(int options, int cacheCount) : PersistentManager(options, cacheCount) {}
};

PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();
