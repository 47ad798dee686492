// Object: instance IDs and their map, the class registry, the derived-from matrix and the factory.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/MessageHandler.h"

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/Allocator.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/dynamic_bitset.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>

// Keeps a map from instance ID to live object and a registry of classes with their base links and
// factories. Produce looks a class up, runs its factory and enters the result in the map;
// DestroyObject takes the object out again and frees it. RegisterAllClasses fills the registry
// from the collected callbacks and turns the base links into a bit matrix, so that a derived-from
// question is normally one bit test. Access to the map is guarded by one recursive lock, which a
// thread may hold across a whole batch of objects. The class tables have no lock, so registration
// must not overlap with look-ups on other threads.
int Object::ms_MaxClassID = 0;

namespace
{
// Function-local statics so that registration from other static initialisers finds them built.
Mutex& ObjectCreationMutex()
{
    static Mutex mutex;
    return mutex;
}
// The instance-ID map's nodes come from a pool of their own: a load registers thousands of objects
// at once, and each registration (and each destruction) would otherwise go to the heap. The map is
// only changed under the creation lock, so the pool needs no lock of its own; its blocks come from
// an allocator of its own, so that the default allocator counts the objects, not the map. Bucket
// arrays go to the heap as before.
template <class T> class InstanceIDNodeAllocator
{
public:
    typedef T value_type;

    InstanceIDNodeAllocator() noexcept = default;
    // The map rebinds the allocator to its own node and bucket types through this conversion.
    // Nothing is copied because the allocator has no state of its own.
    template <class U> InstanceIDNodeAllocator(const InstanceIDNodeAllocator<U>&) noexcept {}

    T* allocate(size_t n)
    {
        if (!UsesPool(n))
            return std::allocator<T>().allocate(n);
        void* p = Pool().Allocate();
        if (p == nullptr)
            throw std::bad_alloc(); // the standard containers need it; engine code never sees it
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        // The test must be the same as in allocate, or a block would go back to a heap it did not
        // come from.
        if (UsesPool(n))
            Pool().Deallocate(p);
        else
            std::allocator<T>().deallocate(p, n);
    }

    // All state is in the static pool of each T, so any instance may free what another one
    // allocated.
    template <class U> bool operator==(const InstanceIDNodeAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const InstanceIDNodeAllocator<U>&) const noexcept { return false; }

private:
    // Only single elements go to the pool, whose blocks have the fixed size sizeof(T). Types
    // aligned more strictly than a pointer go to the standard allocator, even one at a time.
    static bool UsesPool(size_t n) { return n == 1 && alignof(T) <= sizeof(void*); }
    static MemoryPool& Pool()
    {
        // Never destroyed: the map (a static too) may free its nodes during static destruction.
        alignas(TalmarDefaultAllocator) static unsigned char heapStorage[sizeof(TalmarDefaultAllocator)];
        alignas(MemoryPool) static unsigned char poolStorage[sizeof(MemoryPool)];
        static MemoryPool* pool = ::new (poolStorage)
            MemoryPool(false, "InstanceIDMap", sizeof(T), 65536, ::new (heapStorage) TalmarDefaultAllocator("InstanceIDMap"));
        return *pool;
    }
};
typedef std::unordered_map<int, Object*, std::hash<int>, std::equal_to<int>,
                           InstanceIDNodeAllocator<std::pair<const int, Object*>>>
    InstanceIDToObjectMap;

InstanceIDToObjectMap& InstanceIDMap()
{
    static InstanceIDToObjectMap map;
    return map;
}
// The ID handed out last. AllocateInstanceID steps it down by 2 before use, so the first objects
// get -2, -4, -6.
int gLowestInstanceID = 0;
// Changed under the creation lock; read without it.
std::atomic<size_t> gInstanceIDReleases{0};

// Ordered by class ID, so the last entry holds the largest registered ID.
std::map<int, Object::RTTI>& ClassRegistry()
{
    static std::map<int, Object::RTTI> registry;
    return registry;
}
// The registered classes of the IDs below kIndexedClassIDs (all of the engine's), by ID, so that a
// look-up (one or two for every object a file makes) is an index instead of a walk of the registry.
// An entry is set once its class is registered and never changes; registry entries never move.
constexpr int kIndexedClassIDs = 1024;
const Object::RTTI* gClassesByID[kIndexedClassIDs] = {};
dynamic_bitset gDerivedFromMatrix;
int gMatrixSide = 0; // the side the matrix was built with; 0 while it is not built

struct ClassCallbacks
{
    int classID;
    Object::RegisterClassCallback* registerClass;
    Object::RegisterClassCallback* initializeClass;
    Object::RegisterClassCallback* cleanupClass;
};
std::vector<ClassCallbacks>& ClassCallbackList()
{
    static std::vector<ClassCallbacks> list;
    return list;
}
bool gClassesInitialized = false;

LoadObjectHook gLoadObjectHook = nullptr;
ObjectDestroyedHook gPersistentObjectDestroyedHook = nullptr;
ScriptingObjectHooks gScriptingHooks;

// Row = derived class, column = base class. Walking the chain from the class itself sets its own
// bit too, so a class counts as derived from itself. With side 10, class 3 deriving from 1 and 1
// from 0 sets bits 33, 31 and 30. The product is formed in size_t so that a large side cannot
// overflow int.
void BuildDerivedFromMatrix(int side)
{
    gDerivedFromMatrix.Init(static_cast<size_t>(side) * static_cast<size_t>(side));
    for (auto& entry : ClassRegistry())
    {
        int derived = entry.first;
        if (derived < 0 || derived >= side)
            continue;
        for (const Object::RTTI* r = &entry.second; r != nullptr; r = r->base)
            if (r->classID >= 0 && r->classID < side)
                gDerivedFromMatrix.Set(static_cast<size_t>(derived) * side + r->classID);
    }
    gMatrixSide = side;
}

// The result is -1 for an empty registry, where stepping back from end() would be undefined; the
// callers add 1, which then gives a side of 0.
int LargestRegisteredClassID()
{
    return ClassRegistry().empty() ? -1 : (--ClassRegistry().end())->first;
}
} // namespace

// ---------------------------------------------------------------------------------------------
Object::Object(BaseAllocator* allocator, ObjectCreationMode mode)
    : m_Allocator(allocator != nullptr ? allocator : &GetDefaultAllocator())
{
    (void)mode;
}

Object::~Object() = default;

// Clears the four hide-flag bits (1 to 4) and keeps bit 0, so a persistent object stays persistent
// through a reload.
void Object::ClearBeforeReload() { m_Bits = static_cast<uint16_t>(m_Bits & ~(0xFu << 1)); }

void Object::SetHideFlags(int flags)
{
    // Only the low four bits of flags are kept; higher ones are dropped instead of spilling into
    // the neighbouring bits. Flags 5 on a persistent object gives (5 << 1) | 1 = 11 in the low
    // five bits.
    m_Bits = static_cast<uint16_t>((m_Bits & ~(0xFu << 1)) | ((static_cast<unsigned>(flags) & 0xFu) << 1));
}

void Object::SetPersistent(bool persistent)
{
    if (persistent)
        m_Bits |= 1u;
    else
        m_Bits = static_cast<uint16_t>(m_Bits & ~1u);
}

void Object::VirtualRedirectTransfer(TypeTreeTransfer&) {}
void Object::VirtualRedirectTransfer(BinaryWriteTransfer&) {}
void Object::VirtualRedirectTransfer(BinaryReadTransfer&) {}
void Object::VirtualRedirectTransfer(PPtrRemapTransfer&) {}

// Swaps the script wrapper together with its strong handle. The old handle is released before the
// fields are cleared, since the hook needs both values. Passing the current wrapper changes
// nothing, so no second handle is made for it; passing null only releases, which is how
// DestroyObject uses it. Without a create hook the wrapper is stored with handle 0.
void Object::SetCachedScriptingObject(ScriptingObjectPtr wrapper)
{
    if (m_CachedScriptingObject != nullptr && m_CachedScriptingObject != wrapper)
    {
        if (gScriptingHooks.releaseWrapper != nullptr)
            gScriptingHooks.releaseWrapper(m_CachedScriptingObject, m_ScriptingObjectHandle);
        m_CachedScriptingObject = nullptr;
        m_ScriptingObjectHandle = 0;
    }
    if (wrapper != nullptr && m_CachedScriptingObject == nullptr)
    {
        m_ScriptingObjectHandle = gScriptingHooks.createStrongHandle != nullptr ? gScriptingHooks.createStrongHandle(wrapper) : 0;
        m_CachedScriptingObject = wrapper;
    }
}

void SetScriptingObjectHooks(const ScriptingObjectHooks& hooks) { gScriptingHooks = hooks; }

// ---------------------------------------------------------------------------------------------
namespace
{
// How many holds of the creation lock the current thread has taken through LockObjectCreation (an
// ObjectCreationLock, as a file's read takes for all its objects). While it has one, locking the
// (recursive) lock again for each access to the map would change nothing, and is left out.
thread_local int tCreationLockHolds = 0;

class MapLock
{
public:
    // The decision is stored so that the destructor unlocks exactly when the constructor locked.
    MapLock() : m_Locks(tCreationLockHolds == 0)
    {
        if (m_Locks)
            ObjectCreationMutex().Lock();
    }
    ~MapLock()
    {
        if (m_Locks)
            ObjectCreationMutex().Unlock();
    }
    MapLock(const MapLock&) = delete;
    MapLock& operator=(const MapLock&) = delete;

private:
    const bool m_Locks;
};
} // namespace

// Each call needs its UnlockObjectCreation on the same thread, because both the mutex and the
// count belong to the thread. Holds nest: after two locks and one unlock the count is 1, and
// MapLock still relies on the outer hold.
void LockObjectCreation()
{
    ObjectCreationMutex().Lock();
    tCreationLockHolds++;
}
void UnlockObjectCreation()
{
    tCreationLockHolds--;
    ObjectCreationMutex().Unlock();
}

Object* Object::AllocateInstanceID(Object* object)
{
    if (object == nullptr)
        return nullptr;
    MapLock lock;
    gLowestInstanceID -= 2;
    object->m_InstanceID = gLowestInstanceID;
    // An entry already under this ID is overwritten, for instance one registered from loading with
    // a negative ID. The old object can then no longer be found by its ID, so this counts as a
    // release just as a destruction does.
    if (!InstanceIDMap().insert_or_assign(gLowestInstanceID, object).second)
        gInstanceIDReleases.fetch_add(1, std::memory_order_release);
    return object;
}

// The object must already carry its ID; 0 means none and is refused. Registering the same object
// twice succeeds, while an ID held by another object is an error and leaves that object's entry
// untouched, because emplace does not overwrite.
bool Object::RegisterInstanceID(Object* object)
{
    if (object == nullptr || object->m_InstanceID == 0)
        return false;
    MapLock lock;
    auto result = InstanceIDMap().emplace(object->m_InstanceID, object);
    if (!result.second && result.first->second != object)
    {
        ErrorString(FormatString("Instance ID %d is already used by another object", object->m_InstanceID));
        return false;
    }
    return true;
}

bool ObjectRegisterInstanceIDFromLoading(Object* object, int instanceID)
{
    if (object == nullptr)
        return false;
    // The ID is written before the attempt and stays on the object if it fails, so the caller has
    // to clear it, as Produce does.
    object->m_InstanceID = instanceID;
    return Object::RegisterInstanceID(object);
}

Object* Object::IDToPointer(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // The lock covers the look-up only. It does not keep the object alive once the pointer is
    // returned.
    MapLock lock;
    auto it = InstanceIDMap().find(instanceID);
    return it != InstanceIDMap().end() ? it->second : nullptr;
}

int Object::GetLoadedObjectCount()
{
    MapLock lock;
    return static_cast<int>(InstanceIDMap().size());
}

void Object::ReserveInstanceIDs(size_t count)
{
    MapLock lock;
    // The count comes on top of the objects already there: with 5000 loaded and 2000 to come, room
    // is made for 7000, so the batch does not rehash the map on the way.
    InstanceIDMap().reserve(InstanceIDMap().size() + count);
}

// The count goes up after an entry is removed or replaced, with release order, and is read here
// with acquire order. A caller that sees the same value twice can take it that no removal was
// published in between.
size_t Object::GetInstanceIDReleaseCount() { return gInstanceIDReleases.load(std::memory_order_acquire); }

// Appends the IDs to out without clearing it, and only counts when out is null. Unsorted results
// come in the map's arbitrary order. Sorted ones ascend, so of the IDs made here the newest come
// first: -4, -2, then 100.
int Object::FindAllDerivedObjects(int classID, std::vector<int>* out, bool sorted)
{
    std::vector<int> found;
    {
        MapLock lock;
        for (const auto& entry : InstanceIDMap())
            if (classID == CLASS_Object || entry.second->IsDerivedFrom(classID))
                found.push_back(entry.first);
    }
    if (sorted)
        std::sort(found.begin(), found.end());
    int count = static_cast<int>(found.size());
    if (out != nullptr)
        out->insert(out->end(), found.begin(), found.end());
    return count;
}

int Object::FindObjectsOfType(int classID, std::vector<Object*>* out, bool sorted)
{
    // The ID is copied next to the pointer under the lock, so sorting after the lock is released
    // does not have to read the objects.
    std::vector<std::pair<int, Object*>> found;
    {
        MapLock lock;
        for (const auto& entry : InstanceIDMap())
            if (classID == CLASS_Object || entry.second->IsDerivedFrom(classID))
                found.emplace_back(entry.first, entry.second);
    }
    if (sorted)
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (out != nullptr)
        for (const auto& f : found)
            out->push_back(f.second);
    return static_cast<int>(found.size());
}

// Returns a registered object, or null if the class is unknown, abstract or has no factory, if the
// factory fails, or if the ID is taken. An instanceID of 0 asks for a fresh negative ID. Reset and
// AwakeAfterLoad are not called here; ResetAndAwake does that for objects that start from
// defaults.
Object* Object::Produce(int classID, int instanceID, BaseAllocator* allocator, ObjectCreationMode mode)
{
    const RTTI* rtti = FindRTTI(classID);
    if (rtti == nullptr)
    {
        ErrorString(FormatString("Could not produce class with ID %d: the class is not registered", classID));
        return nullptr;
    }
    if (rtti->isAbstract || rtti->factory == nullptr)
        return nullptr;
    Object* object = rtti->factory(allocator != nullptr ? allocator : &GetDefaultAllocator(), mode);
    if (object == nullptr)
        return nullptr;
    if (instanceID == 0)
        AllocateInstanceID(object);
    else if (!ObjectRegisterInstanceIDFromLoading(object, instanceID))
    {
        // The ID belongs to another object, so it is taken off this one before destruction.
        // DestroyObject then finds no entry to remove.
        object->m_InstanceID = 0;
        DestroyObject(object);
        return nullptr;
    }
    return object;
}

// The awake call comes last so that it works on the values both resets have left.
void ResetAndAwake(Object& object)
{
    object.Reset();
    object.ResetFromContext();
    object.AwakeAfterLoad(kDefaultAwakeFromLoad);
}

void DestroyObject(Object* object)
{
    if (object == nullptr)
        return;
    // The hook runs first, while the object is still complete and can still be found by its ID.
    if (object->IsPersistent() && gPersistentObjectDestroyedHook != nullptr)
        gPersistentObjectDestroyedHook(object);
    object->SetCachedScriptingObject(nullptr);
    {
        MapLock lock;
        auto it = InstanceIDMap().find(object->m_InstanceID);
        // The pointer is compared as well as the ID, since the entry may belong to another object
        // that replaced this one or had the ID first. Removal comes before the destructor so that
        // a look-up cannot return a half-destroyed object.
        if (it != InstanceIDMap().end() && it->second == object)
        {
            InstanceIDMap().erase(it);
            gInstanceIDReleases.fetch_add(1, std::memory_order_release);
        }
    }
    // The allocator is read before the destructor ends the life of the member that holds it. The
    // cast also has to come first, as it needs the live object's type: it yields the start of the
    // most derived object, which is the address that was allocated even if the Object part lies
    // further in.
    BaseAllocator* allocator = object->m_Allocator;
    void* memory = dynamic_cast<void*>(object);
    object->~Object();
    allocator->Deallocate(memory);
}

// ---------------------------------------------------------------------------------------------
bool Object::RegisterClass(int classID, int baseClassID, const std::string& name, int size, FactoryFunction* factory,
                           bool isAbstract)
{
    // Every check comes before the entry is created, so a refused class leaves nothing behind.
    // False is also returned for a harmless repeat under the same name, so it does not by itself
    // mean an error.
    auto& registry = ClassRegistry();
    auto taken = registry.find(classID);
    if (taken != registry.end())
    {
        // A class registers again harmlessly; another class with its ID would never be made.
        if (taken->second.className != name)
            ErrorString(FormatString("Class %s cannot be registered with ID %d: class %s has it", name.c_str(),
                                     classID, taken->second.className.c_str()));
        return false;
    }
    RTTI* base = nullptr;
    if (baseClassID != CLASS_Undefined)
    {
        auto it = registry.find(baseClassID);
        if (it == registry.end())
        {
            ErrorString(FormatString("Class %s (%d) cannot be registered before its base class %d", name.c_str(), classID,
                                     baseClassID));
            return false;
        }
        // Keeping a raw pointer works because std::map nodes stay where they are when more classes
        // are added.
        base = &it->second;
    }
    RTTI& rtti = registry[classID];
    rtti.base = base;
    rtti.factory = factory;
    rtti.className = name;
    rtti.classID = classID;
    rtti.baseClassID = baseClassID;
    rtti.size = size;
    rtti.isAbstract = isAbstract;
    if (classID >= 0 && classID < kIndexedClassIDs)
        gClassesByID[classID] = &rtti;
    GetMessageHandler().MarkDirty();
    // A class registered after the matrix was built joins it at once.
    if (gMatrixSide != 0)
    {
        // The side must exceed the largest ID: with a side of 100, registering class 120 raises it
        // to 121. All rows are then rebuilt, because a new side moves every bit.
        if (classID >= Object::ms_MaxClassID)
            Object::ms_MaxClassID = classID + 1;
        BuildDerivedFromMatrix(Object::ms_MaxClassID);
    }
    return true;
}

void Object::RegisterClass()
{
    RegisterClass(CLASS_Object, CLASS_Undefined, "Object", static_cast<int>(sizeof(Object)), nullptr, true);
}

bool ObjectRegisterClassFromMacro(int classID, int baseClassID, const char* name, int size,
                                  Object* (*factory)(BaseAllocator*, ObjectCreationMode), bool isAbstract)
{
    return Object::RegisterClass(classID, baseClassID, name, size, factory, isAbstract);
}

bool ObjectIsClassRegistered(int classID)
{
    return ClassRegistry().find(classID) != ClassRegistry().end();
}

const Object::RTTI* Object::FindRTTI(int classID)
{
    // For these IDs the array alone decides: a null entry means not registered, and the map is not
    // asked. Negative IDs and those from 1024 up go to the map.
    if (classID >= 0 && classID < kIndexedClassIDs)
        return gClassesByID[classID];
    auto it = ClassRegistry().find(classID);
    return it != ClassRegistry().end() ? &it->second : nullptr;
}

bool Object::IsClassIDDerivedFrom(int derivedClassID, int baseClassID)
{
    // The unsigned casts turn negative IDs into huge values, so one comparison rejects both ends
    // of the range.
    if (gMatrixSide != 0 && static_cast<unsigned>(derivedClassID) < static_cast<unsigned>(gMatrixSide) &&
        static_cast<unsigned>(baseClassID) < static_cast<unsigned>(gMatrixSide))
        return gDerivedFromMatrix.Test(static_cast<size_t>(derivedClassID) * gMatrixSide + baseClassID);
    // Before the matrix exists (or for IDs outside it): walk the registry.
    for (const RTTI* r = FindRTTI(derivedClassID); r != nullptr; r = r->base)
        if (r->classID == baseClassID)
            return true;
    return false;
}

// Appends in ascending class ID order and includes baseClassID itself when it is registered, since
// a class counts as derived from itself.
void Object::FindDerivedClassIDs(int baseClassID, std::vector<int>& out, bool onlyNonAbstract)
{
    for (const auto& entry : ClassRegistry())
    {
        if (onlyNonAbstract && entry.second.isAbstract)
            continue;
        if (baseClassID == CLASS_Object || IsClassIDDerivedFrom(entry.first, baseClassID))
            out.push_back(entry.first);
    }
}

const std::string& Object::GetClassNameOfID(int classID)
{
    // Static, so that the returned reference stays valid after the call for an unknown ID too.
    static const std::string empty;
    const RTTI* rtti = FindRTTI(classID);
    return rtti != nullptr ? rtti->className : empty;
}

// A linear search of the registry. Names are not checked for uniqueness across IDs, so if two
// classes share one, the lowest ID is returned.
int Object::FindClassIDByName(const std::string& name)
{
    for (const auto& entry : ClassRegistry())
        if (entry.second.className == name)
            return entry.first;
    return -1;
}

int Object::GetSuperClassID(int classID)
{
    const RTTI* rtti = FindRTTI(classID);
    if (rtti == nullptr)
        return -1;
    // A class without a base, Object itself included, reports CLASS_Object, so a loop climbing to
    // the top must stop there and not wait for -1.
    return rtti->base != nullptr ? rtti->base->classID : CLASS_Object;
}

// ---------------------------------------------------------------------------------------------
bool RegisterClassCallbacks(int classID, Object::RegisterClassCallback* registerClass,
                            Object::RegisterClassCallback* initializeClass, Object::RegisterClassCallback* cleanupClass)
{
    // A second entry for an ID would run its callbacks twice, so it is refused and the first one
    // stays. The list keeps the order of registration, which the passes below follow.
    for (const ClassCallbacks& c : ClassCallbackList())
    {
        if (c.classID == classID)
        {
            ErrorString(FormatString("ClassID: %d is already registered. ClassID's have to be unique", classID));
            return false;
        }
    }
    ClassCallbackList().push_back({classID, registerClass, initializeClass, cleanupClass});
    return true;
}

bool HasClassCallbacks(int classID)
{
    for (const ClassCallbacks& c : ClassCallbackList())
        if (c.classID == classID)
            return true;
    return false;
}

void RegisterAllClasses()
{
    // Object goes first because RegisterClass refuses a class whose base is not yet known. For the
    // same reason each base must be registered by the time its derived class is.
    Object::RegisterClass();
    for (const ClassCallbacks& c : ClassCallbackList())
        if (c.registerClass != nullptr)
            c.registerClass();

    int largest = LargestRegisteredClassID();
    // A value set beforehand is kept if it is large enough, which leaves spare rows. If it is 100
    // and the largest ID is 120, the error is reported and it becomes 121.
    if (Object::ms_MaxClassID != 0)
    {
        if (Object::ms_MaxClassID < largest + 1)
        {
            ErrorString("ms_MaxClassID < (--gRTTI.end ())->first + 1");
            // Grow the matrix so that every registered class still has its row.
            Object::ms_MaxClassID = largest + 1;
        }
    }
    else
        Object::ms_MaxClassID = largest + 1;
    BuildDerivedFromMatrix(Object::ms_MaxClassID);
}

void RunClassInitializers()
{
    if (gClassesInitialized)
        return;
    // Set before the callbacks run, so an initializer that gets back here returns at once instead
    // of starting the pass again.
    gClassesInitialized = true;
    for (const ClassCallbacks& c : ClassCallbackList())
        if (c.initializeClass != nullptr)
            c.initializeClass();
}

void RunClassCleanups()
{
    auto& list = ClassCallbackList();
    // Runs in reverse order of registration, so a class is cleaned up before those registered
    // ahead of it. Clearing the flag afterwards lets the initializers run again.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->cleanupClass != nullptr)
            it->cleanupClass();
    gClassesInitialized = false;
}

// ---------------------------------------------------------------------------------------------
void SetPPtrLoadObjectHook(LoadObjectHook hook) { gLoadObjectHook = hook; }
void SetPersistentObjectDestroyedHook(ObjectDestroyedHook hook) { gPersistentObjectDestroyedHook = hook; }

Object* LoadObjectByInstanceID(int instanceID)
{
    // Only positive IDs can be loaded. The negative ones given out by AllocateInstanceID exist in
    // memory alone, so there is nothing to ask the hook for.
    if (instanceID <= 0)
        return nullptr;
    if (Object* loaded = Object::IDToPointer(instanceID))
        return loaded;
    return gLoadObjectHook != nullptr ? gLoadObjectHook(instanceID) : nullptr;
}

Object* FindOrLoadObjectAnyThread(int instanceID)
{
    // The map is asked before the sign is checked, so a live object with ID -4 is found here,
    // while a destroyed one falls through and gives null. A positive ID not in the map goes on to
    // the load hook.
    if (Object* loaded = Object::IDToPointer(instanceID))
        return loaded;
    return LoadObjectByInstanceID(instanceID);
}

Object* PPtrDerefInstanceID(int instanceID) { return FindOrLoadObjectAnyThread(instanceID); }
