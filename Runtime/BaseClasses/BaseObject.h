// Object: the root of every engine class, with instance IDs, the instance-ID map, the class registry
// and its derived-from matrix, and the factory through which every engine object is made.
#pragma once

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <cstdint>
#include <string>
#include <vector>

class BaseAllocator;

// Bits of the mode passed to AwakeAfterLoad.
enum AwakeFromLoadMode
{
    kDefaultAwakeFromLoad = 0,                     // plain re-awake (for instance after animated values were written)
    kDidLoadFromDisk = 1,                          // read from a file
    kDidLoadThreaded = 2,                          // read on the loading thread; PrepareOnLoadingThread already ran
    kInstantiateOrCreateFromCodeAwakeFromLoad = 4, // made at run time by code or script
    kActivateAwakeFromLoad = 8,                    // its game object was activated
};

// Hide-flag values (bits 1 to 4 of the flag word).
enum HideFlags
{
    kHideInHierarchy = 1,
    kHideInspector = 2,
    kDontSave = 4, // the scene clean-up leaves such objects alone
    kNotEditable = 8,
    kHideAndDontSave = 13,
};

// A managed object as native code sees it (opaque; the scripting host knows its layout).
typedef void* ScriptingObjectPtr;

class Object
{
public:
    typedef Object* FactoryFunction(BaseAllocator* allocator, ObjectCreationMode mode);
    typedef void RegisterClassCallback();

    // One record of the class registry.
    struct RTTI
    {
        RTTI* base = nullptr; // null for Object
        FactoryFunction* factory = nullptr;
        std::string className;
        int classID = CLASS_Undefined;
        int baseClassID = CLASS_Undefined;
        int size = 0;
        bool isAbstract = false;
    };

    Object(BaseAllocator* allocator, ObjectCreationMode mode);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // ---- Virtual operations, in slot order. ----
    // Engine objects are destroyed through DestroyObject (never by plain deletion).
    virtual ~Object();
    // After an object was read, copied, created or activated; mode is a set of AwakeFromLoadMode bits.
    virtual void AwakeAfterLoad(AwakeFromLoadMode mode) { (void)mode; }
    // On the loading thread, right after the object was read, before AwakeAfterLoad.
    virtual void PrepareOnLoadingThread() {}
    // After reading: repair and clamp fields.
    virtual void CheckConsistency() {}
    // Sets the serialized fields to their defaults.
    virtual void Reset() {}
    virtual void ResetFromContext() {}
    // The name as a C string owned by the object ("" for a plain Object).
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* name) { (void)name; }
    // Clears the four hide-flag bits and nothing else.
    virtual void ClearBeforeReload();
    virtual bool IsExcludedFromAssetGarbageScan() { return false; }
    virtual int GetClassID() const { return CLASS_Object; }
    // Stores the low four bits of flags as the hide flags.
    virtual void SetHideFlags(int flags);
    virtual int GetMemoryFootprint() const { return 0; }
    // A spare query and three spare hooks keep their places among the operations: no class
    // overrides them and nothing calls them (false, nothing).
    virtual bool SpareQuery() { return false; }
    virtual bool IsScriptInstance() const { return false; }
    // The per-kind transfer entries; DECLARE_OBJECT_SERIALIZE overrides all four.
    virtual void VirtualRedirectTransfer(TypeTreeTransfer& transfer);
    virtual void SpareHook1(void* argument) { (void)argument; }
    virtual void SpareHook2(void* argument) { (void)argument; }
    virtual void VirtualRedirectTransfer(BinaryWriteTransfer& transfer);
    virtual void SpareHook3(void* argument) { (void)argument; }
    virtual void VirtualRedirectTransfer(BinaryReadTransfer& transfer);
    virtual void VirtualRedirectTransfer(PPtrRemapTransfer& transfer);

    // Object has no serialized fields of its own; derived transfers call Super::Transfer first.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { (void)transfer; }

    // ---- Identity and flags. ----
    int GetInstanceID() const { return m_InstanceID; }
    const std::string& GetClassName() const { return GetClassNameOfID(GetClassID()); }
    bool IsDerivedFrom(int classID) const { return IsClassIDDerivedFrom(GetClassID(), classID); }
    static bool IsDerivedFrom(const Object* object, int classID) { return object != nullptr && object->IsDerivedFrom(classID); }
    template <class T> bool IsDerivedFrom() const { return IsDerivedFrom(T::GetClassIDStatic()); }

    bool IsPersistent() const { return (m_Bits & 1u) != 0; }
    void SetPersistent(bool persistent);
    int GetHideFlags() const { return (m_Bits >> 1) & 0xF; }
    bool TestHideFlag(int flag) const { return (GetHideFlags() & flag) != 0; }
    // Bits 5 to 12 of the flag word: a short-lived mark, cleared at construction; nobody may rely
    // on it across calls.
    int GetTemporaryFlags() const { return (m_Bits >> 5) & 0xFF; }
    void SetTemporaryFlags(int flags) { m_Bits = (uint16_t)((m_Bits & ~(0xFFu << 5)) | ((unsigned)(flags & 0xFF) << 5)); }
    uint16_t GetFlagWord() const { return m_Bits; }

    BaseAllocator* GetAllocator() const { return m_Allocator; }

    // ---- Managed wrapper. ----
    ScriptingObjectPtr GetCachedScriptingObject() const { return m_CachedScriptingObject; }
    uint32_t GetCachedScriptingObjectHandle() const { return m_ScriptingObjectHandle; }
    // Attaches a managed wrapper, held by a strong GC handle; null detaches the old one (its cached
    // native pointer is cleared and the handle freed), so the wrapper then resolves to no object.
    void SetCachedScriptingObject(ScriptingObjectPtr wrapper);

    // ---- Instance IDs and the instance-ID map. ----
    // Gives a freshly constructed object the next run-time instance ID (negative, even, counting
    // down by 2) under the object-creation lock and enters it into the map. Answers the object.
    static Object* AllocateInstanceID(Object* object);
    // Enters an object that already carries an instance ID (objects read from files) into the map.
    // False (and an error) when another live object holds that ID.
    static bool RegisterInstanceID(Object* object);
    // The live object registered under the instance ID, or null; never loads.
    static Object* IDToPointer(int instanceID);
    static Object* FindLoadedObject(int instanceID) { return IDToPointer(instanceID); }
    // Instance IDs (or objects) of every loaded object derived from the class (class 0: all objects),
    // ordered by instance ID when sorted. Answers the count; the out list may be null.
    static int FindAllDerivedObjects(int classID, std::vector<int>* out, bool sorted = false);
    static int FindObjectsOfType(int classID, std::vector<Object*>* out, bool sorted = false);
    template <class T> static int FindObjectsOfType(std::vector<T*>* out, bool sorted = false);
    static int GetLoadedObjectCount();
    // Room in the instance-ID map for `count` more objects (before a file's objects are read).
    static void ReserveInstanceIDs(size_t count);
    // Counts the times an instance ID stopped naming its object (the object destroyed, or the ID
    // handed to another object). While the count stays the same, every object looked up before
    // is still the one its instance ID names, so a caller holding many can skip looking them up again.
    static size_t GetInstanceIDReleaseCount();

    // ---- Factory. ----
    // A new object of the class from the allocator (the default allocator when null). With
    // instanceID 0 it gets a run-time ID; otherwise it is registered under the given ID. Null for an
    // unknown or abstract class (with an error for an unknown one).
    static Object* Produce(int classID, int instanceID = 0, BaseAllocator* allocator = nullptr,
                           ObjectCreationMode mode = kCreateObjectDefault);

    // ---- Class registry. ----
    // Adds a class; nothing happens when the class ID is already registered (answers false then).
    // The base must be registered first (the REGISTER macros take care of that).
    static bool RegisterClass(int classID, int baseClassID, const std::string& name, int size,
                              FactoryFunction* factory, bool isAbstract);
    static bool AddClassToRegistry(int classID, int baseClassID, const std::string& name, int size,
                                   FactoryFunction* factory, bool isAbstract)
    {
        return RegisterClass(classID, baseClassID, name, size, factory, isAbstract);
    }
    static const RTTI* FindRTTI(int classID);
    // One bit of the derived-from matrix (false for IDs outside it or before RegisterAllClasses).
    static bool IsClassIDDerivedFrom(int derivedClassID, int baseClassID);
    // Appends the ID of every registered class derived from the base (base 0: all classes).
    static void FindDerivedClassIDs(int baseClassID, std::vector<int>& out, bool onlyNonAbstract);
    // The class name, an empty name when unknown.
    static const std::string& GetClassNameOfID(int classID);
    // The class registered under exactly this name, or -1.
    static int FindClassIDByName(const std::string& name);
    static int FindClassIDByName(const char* name) { return FindClassIDByName(std::string(name ? name : "")); }
    // The base class ID; 0 for Object itself, -1 for an unregistered class.
    static int GetSuperClassID(int classID);

    // The size of the derived-from matrix's side. When set before RegisterAllClasses, it must exceed
    // the largest registered class ID; otherwise RegisterAllClasses sets it to the largest ID + 1.
    static int ms_MaxClassID;

    // Object's own registration (the root of the registry).
    static void RegisterClass();
    static int GetClassIDStatic() { return CLASS_Object; }
    static const char* GetClassStringStatic() { return "Object"; }
    static constexpr int kClassID = CLASS_Object;

protected:
    // Used by the persistent manager when it gives a loaded object its ID before registering it.
    void SetInstanceIDBeforeRegistering(int instanceID) { m_InstanceID = instanceID; }

private:
    friend void DestroyObject(Object* object);
    friend bool ObjectRegisterInstanceIDFromLoading(Object* object, int instanceID);

    BaseAllocator* m_Allocator;
    int m_InstanceID = 0;
    uint16_t m_Bits = 0; // bit 0 persistent, bits 1-4 hide flags, bits 5-12 temporary mark
    uint32_t m_ScriptingObjectHandle = 0;
    ScriptingObjectPtr m_CachedScriptingObject = nullptr;
};

template <class T> int Object::FindObjectsOfType(std::vector<T*>* out, bool sorted)
{
    std::vector<Object*> objects;
    int count = FindObjectsOfType(T::GetClassIDStatic(), &objects, sorted);
    if (out != nullptr)
        for (Object* o : objects)
            out->push_back(static_cast<T*>(o));
    return count;
}

// ---- Registration lists. ----
// Records the callbacks of one class; a second record of the same class ID logs
// "ClassID: %d is already registered. ClassID's have to be unique" and is ignored.
bool RegisterClassCallbacks(int classID, Object::RegisterClassCallback* registerClass,
                            Object::RegisterClassCallback* initializeClass = nullptr,
                            Object::RegisterClassCallback* cleanupClass = nullptr);
bool HasClassCallbacks(int classID);
// The generated class-registration list (built from the IMPLEMENT_CLASS lines of the sources).
void RegisterAllClassCallbacks();
// Runs every recorded registration callback, then sizes and fills the derived-from matrix.
void RegisterAllClasses();
// Every initialise callback once at engine start; every clean-up callback at shutdown.
void RunClassInitializers();
void RunClassCleanups();

// ---- The object-creation lock (recursive; guards the instance-ID map). ----
void LockObjectCreation();
void UnlockObjectCreation();
// Holds the object-creation lock for a scope (a batch of creations takes it once).
class ObjectCreationLock
{
public:
    ObjectCreationLock() { LockObjectCreation(); }
    ~ObjectCreationLock() { UnlockObjectCreation(); }
    ObjectCreationLock(const ObjectCreationLock&) = delete;
    ObjectCreationLock& operator=(const ObjectCreationLock&) = delete;
};

// ---- Making and destroying objects. ----
// Constructs an object of class T and gives it a run-time instance ID (no Reset, no awake).
template <class T> T* NewObject(BaseAllocator* allocator = nullptr, ObjectCreationMode mode = kCreateObjectDefault)
{
    return static_cast<T*>(Object::Produce(T::GetClassIDStatic(), 0, allocator, mode));
}
// An object made in code: NewObject, Reset, then AwakeAfterLoad with the mode (4 by default).
template <class T> T* CreateObjectFromCode(AwakeFromLoadMode mode = kInstantiateOrCreateFromCodeAwakeFromLoad)
{
    T* object = NewObject<T>();
    if (object != nullptr)
    {
        object->Reset();
        object->AwakeAfterLoad(mode);
    }
    return object;
}
// Reset, ResetFromContext, then AwakeAfterLoad with mode 0.
void ResetAndAwake(Object& object);

// Final destruction of an engine object: the persistent manager forgets it when it is persistent,
// the managed wrapper is detached, the object leaves the instance-ID map, its destructor runs and its
// memory goes back to its allocator. Null is ignored.
void DestroyObject(Object* object);

// ---- Loading on demand (installed by the persistent manager). ----
typedef Object* (*LoadObjectHook)(int instanceID);
typedef void (*ObjectDestroyedHook)(Object* object);
// Loads the persistent object with a positive instance ID; called by PPtr::Deref for IDs not in the map.
void SetPPtrLoadObjectHook(LoadObjectHook hook);
// Told about a persistent object just before DestroyObject removes it.
void SetPersistentObjectDestroyedHook(ObjectDestroyedHook hook);
// The object loaded by the persistent manager; null for IDs of 0 or below or without a hook.
Object* LoadObjectByInstanceID(int instanceID);
// The live object, else loaded through the persistent manager (usable from the loading thread).
Object* FindOrLoadObjectAnyThread(int instanceID);
// Registers a loaded object under its file-given instance ID (for the persistent manager).
bool ObjectRegisterInstanceIDFromLoading(Object* object, int instanceID);

// ---- Managed-wrapper hooks (installed by the scripting host). ----
struct ScriptingObjectHooks
{
    // Takes a pinned strong GC handle on the wrapper.
    uint32_t (*createStrongHandle)(ScriptingObjectPtr wrapper) = nullptr;
    // Writes null into the wrapper's cached native pointer and frees the handle.
    void (*releaseWrapper)(ScriptingObjectPtr wrapper, uint32_t handle) = nullptr;
};
void SetScriptingObjectHooks(const ScriptingObjectHooks& hooks);

// Checked cast: the object when it is of class T (or derived), else null.
template <class T> T* dynamic_pptr_cast(Object* object)
{
    return (object != nullptr && object->IsDerivedFrom(T::GetClassIDStatic())) ? static_cast<T*>(object) : nullptr;
}
