// MonoManager: assembly loading with the available-assembly mask, the class-ID tables and the
// common-class cache.
#include "Runtime/Mono/MonoManager.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/ManagedBehaviourPass.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptGUIDispatch.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

#include <algorithm>

// GCC 12 reports a false dangling pointer inside std::set when a set is transferred (clang has no
// such warning).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif

// Loads the program's managed assemblies and maintains the lookup tables that connect native class
// IDs to managed classes. Once the assembly names have been transferred, AwakeAfterLoad works out
// which assemblies are available and LoadAllAssemblies loads them, then rebuilds the class-ID
// tables, the common-class cache and the behaviour passes. An assembly's position in
// m_AssemblyNames is its index everywhere, and m_AssemblyImages holds null at the same index when
// it is not loaded. Index 0 is the engine assembly, without which the tables and caches are
// emptied. The free functions reach the current tables through two file-level pointers that the
// constructor sets and the destructor clears.
IMPLEMENT_CLASS(MonoManager)
IMPLEMENT_OBJECT_SERIALIZE(MonoManager)

namespace
{
// The class-ID tables, published for NewManagedObjectForClassID.
std::vector<MonoClass*>* gClassIDToClass = nullptr;
// Both pointers refer to members of the manager that last rebuilt its tables and own nothing, so
// they must be reset before that manager is gone.
std::vector<MonoVTable*>* gClassIDToVTable = nullptr;

// Climbs the native class hierarchy until a level has a managed class of the same name. A native
// class without a managed counterpart thus gets the class of its nearest ancestor that has one.
MonoClass* FindManagedClassForClassID(MonoImage* engineImage, MonoClass* objectClass, int classID)
{
    for (int id = classID;; id = Object::GetSuperClassID(id))
    {
        const std::string& name = Object::GetClassNameOfID(id);
        MonoClass* klass = name.empty() ? nullptr : mono_class_from_name(engineImage, "TalmarEngine", name.c_str());
        // A class that merely shares the name but does not derive from the managed Object is
        // passed over, and the climb goes on.
        if (klass != nullptr && (klass == objectClass || mono_class_is_subclass_of(klass, objectClass, 0)))
            return klass;
        // Tested after the lookup, so the root class itself still gets its chance before the
        // search gives up.
        if (id == CLASS_Object || id == CLASS_Undefined)
            return nullptr;
    }
}
} // namespace

MonoManager::MonoManager(BaseAllocator* allocator, ObjectCreationMode mode) : GlobalGameManager(allocator, mode)
{
    SetManagerPtrInContext(ManagerContext::kMonoManager, this);
    ClearCommonClasses();
    // Without an image this still sizes and publishes the tables, so lookups by class ID find null
    // entries before any assembly is loaded.
    RebuildClassIDToScriptingClass(nullptr);
    // The list is published by address. Images loaded later go into the same vector and need no
    // second call.
    SetScriptImageList(&m_AssemblyImages);
}

MonoManager::~MonoManager()
{
    // A manager created later may have published its own tables. In that case this one must leave
    // the shared state alone.
    if (gClassIDToClass == &m_ClassIDToClass)
    {
        RemoveManagedBehaviourPasses();
        gClassIDToClass = nullptr;
        gClassIDToVTable = nullptr;
        SetScriptImageList(nullptr);
        SetEngineImage(nullptr);
        ClearCommonClasses();
    }
    if (GetManagerPtrFromContext(ManagerContext::kMonoManager) == this)
        SetManagerPtrInContext(ManagerContext::kMonoManager, nullptr);
}

template <class TransferFunction> void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // In memory the scripts are plain instance IDs, while the transfer needs object references, so
    // this set converts between the two forms.
    std::set<PPtr<MonoScript>> scripts;
    // Remapping takes part in both conversions: the references are built here, may be changed by
    // the transfer, and are then copied back below.
    if (transfer.IsWriting() || transfer.IsRemapPPtrTransfer())
        for (int id : m_Scripts)
            scripts.insert(PPtr<MonoScript>::FromInstanceID(id));
    transfer.Transfer(scripts, "m_Scripts");
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
    {
        // Cleared first, so that reading replaces the old IDs and does not merge with them.
        m_Scripts.clear();
        for (const PPtr<MonoScript>& script : scripts)
            m_Scripts.insert(script.GetInstanceID());
    }
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

void MonoManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    LoadAllAssemblies(GetAvailableAssemblyMask());
}

// Accepts a bare file name only. "Game.dll" passes, while "../Game.dll", "sub/Game.dll" and an
// empty name fail; two dots in a row are refused anywhere in the name.
bool IsSafeAssemblyFileName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The result is relative to the application folder, which callers put in front to open the file.
// The index must lie within m_AssemblyNames, as it is not checked here.
std::string MonoManager::GetAssemblyPath(int index) const
{
    return AppendPathName("Managed", m_AssemblyNames[(size_t)index]);
}

MonoImage* MonoManager::GetAssemblyImage(int index) const
{
    // The image list can be shorter than the name list, because it grows only as far as the last
    // index that was tried.
    if (index < 0 || (size_t)index >= m_AssemblyImages.size())
        return nullptr;
    return m_AssemblyImages[(size_t)index];
}

std::vector<bool> MonoManager::GetAvailableAssemblyMask() const
{
    std::vector<bool> mask(m_AssemblyNames.size(), false);
    for (size_t i = 0; i < mask.size(); i++)
    {
        // Index 0 is always requested, so a missing engine assembly shows up as a failed load.
        // Index 1 is never requested, and later ones only if their file exists. Four names with
        // the last file missing give true, false, true, false.
        if (i == 0)
            mask[i] = true;
        else if (i >= 2)
            mask[i] = IsSafeAssemblyFileName(m_AssemblyNames[i]) &&
                      IsFileCreated(PathToAbsolutePath(AppendPathName(GetApplicationFolder(), GetAssemblyPath((int)i))));
    }
    return mask;
}

// Loads each requested assembly into the slot of its index. A failure leaves that slot null and
// the loop goes on with the next one.
void MonoManager::LoadAssembly(const std::vector<bool>& mask)
{
    for (size_t i = 0; i < m_AssemblyNames.size() && i < mask.size(); i++)
    {
        if (!mask[i])
            continue;
        // Skipped indices get null slots so that positions keep matching the names: a mask of
        // true, false, true grows the list to 1 and then to 3, with slot 1 null.
        if (m_AssemblyImages.size() < i + 1)
            m_AssemblyImages.resize(i + 1, nullptr);
        m_AssemblyImages[i] = nullptr;
        if (!IsSafeAssemblyFileName(m_AssemblyNames[i]))
            continue; // a name with folders would reach outside Data/Managed
        std::string relative = GetAssemblyPath((int)i);
        std::string absolute = PathToAbsolutePath(AppendPathName(GetApplicationFolder(), relative));
        std::string bytes;
        // Nothing is logged here; LoadAllAssemblies reports requested slots that are still null.
        if (!ReadStringFromFile(&bytes, absolute))
            continue;
        // The 1 passed to the open call makes Mono copy the data, so the buffer may go away at the
        // end of this iteration.
        MonoImageOpenStatus status = MONO_IMAGE_OK;
        // Named after its file, so the runtime finds the symbols beside it (line numbers in traces).
        MonoImage* image = mono_image_open_from_data_with_name(bytes.data(), (uint32_t)bytes.size(), 1, &status, 0,
                                                               absolute.c_str());
        if (image == nullptr || status != MONO_IMAGE_OK)
        {
            PrintConsole("Failed loading assembly %s\n", relative.c_str());
            continue;
        }
        // The symbol file's name is the full assembly name plus a suffix, as in "Game.dll.mdb". If
        // it is missing or empty, the assembly is loaded without it.
        std::string symbols;
        if (ReadStringFromFile(&symbols, absolute + ".mdb") && !symbols.empty())
            mono_debug_open_image_from_memory(image, (const mono_byte*)symbols.data(), (int)symbols.size());
        MonoAssembly* assembly = mono_assembly_load_from_full(image, absolute.c_str(), &status, 0);
        mono_image_close(image); // the assembly holds its own reference
        if (assembly == nullptr || status != MONO_IMAGE_OK)
        {
            PrintConsole("Failed loading assembly '%s'\n", relative.c_str());
            continue;
        }
        // The slot is set only after both the image and the assembly have loaded, so a non-null
        // entry means a complete load.
        m_AssemblyImages[i] = mono_assembly_get_image(assembly);
    }
}

void MonoManager::LoadAllAssemblies(const std::vector<bool>& mask)
{
    // The list keeps its size even when the engine assembly fails to load, so a failed first
    // attempt also blocks a second one.
    if (!m_AssemblyImages.empty())
    {
        // The root domain cannot unload assemblies; a second load would leave scripts and caches
        // pointing at the classes of the first one. Keep the first load.
        ReportLogEntry("Reload Assembly may not be called multiple times in the player", 0, __FILE__, __LINE__, kError,
                       GetInstanceID());
        return;
    }

    // No object may be read while wrappers are dropped: the queue is run to its end here, and the
    // loading thread reads nothing without a queued operation. (Stopping the preload manager would
    // end its thread for good, leaving later background loads to wait for ever.)
    if (PreloadManager* preload = GetPreloadManagerPtr())
        preload->WaitForAllOperations();

    RemoveManagedBehaviourPasses();
    std::vector<int> behaviourIDs;
    // Working from IDs means each object is looked up at its turn, and an ID that no longer leads
    // to a MonoBehaviour is skipped.
    Object::FindAllDerivedObjects(CLASS_MonoBehaviour, &behaviourIDs, true);
    for (int id : behaviourIDs)
        if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(Object::IDToPointer(id)))
            behaviour->ReleaseManagedInstance();

    // Drop every managed wrapper: they belong to the classes about to be replaced.
    std::vector<Object*> objects;
    Object::FindObjectsOfType(CLASS_Object, &objects, true);
    for (Object* o : objects)
        if (o->GetCachedScriptingObject() != nullptr)
            o->SetCachedScriptingObject(nullptr);

    LoadAssembly(mask);

    // Checks the outcome against the mask, including indices the image list never grew to reach.
    for (size_t i = 0; i < mask.size() && i < m_AssemblyNames.size(); i++)
    {
        if (mask[i] && (i >= m_AssemblyImages.size() || m_AssemblyImages[i] == nullptr))
            ReportLogEntryString("Loading script assembly \"" + GetAssemblyPath((int)i) + "\" failed!", 0, __FILE__,
                                 __LINE__, kAssetImportError | kLog, 0, GetInstanceID());
    }

    // Collects up to the oldest generation, so that wrappers released above can be reclaimed if
    // nothing else refers to them.
    mono_gc_collect(mono_gc_max_generation());

    if (!m_AssemblyImages.empty() && m_AssemblyImages[0] != nullptr)
    {
        // The order matters: CacheCommonClasses reads the engine image and the class-ID table, and
        // CreateScriptGUIWindowIDList needs the cached idList class.
        SetEngineImage(m_AssemblyImages[0]);
        RebuildClassIDToScriptingClass(m_AssemblyImages[0]);
        CacheCommonClasses();
        InstallManagedBehaviourPasses(m_AssemblyImages[0]);
        CreateScriptGUIWindowIDList();
        // No behaviour or script object is expected at this point. Finding one is logged, but the
        // load stands.
        std::vector<int> ids;
        if (Object::FindAllDerivedObjects(CLASS_MonoBehaviour, &ids) != 0)
            ErrorString("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0");
        if (Object::FindAllDerivedObjects(CLASS_MonoScript, &ids) != 0)
            ErrorString("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0");
    }
    else
    {
        // Without the engine image the other assemblies are given up too, so class searches
        // through this list find nothing.
        std::fill(m_AssemblyImages.begin(), m_AssemblyImages.end(), nullptr);
        ReleaseScriptGUIWindowIDList();
        SetEngineImage(nullptr);
        RebuildClassIDToScriptingClass(nullptr);
        ClearCommonClasses();
    }
}

void MonoManager::RebuildClassIDToScriptingClass(MonoImage* engineImage)
{
    std::vector<int> ids;
    Object::FindDerivedClassIDs(CLASS_Object, ids, false);
    int largest = 0;
    for (int id : ids)
        largest = std::max(largest, id);
    // The tables are indexed directly by class ID, so the highest ID sets their size: a highest ID
    // of 200 gives 201 entries, and unused IDs stay null.
    m_ClassIDToClass.assign((size_t)largest + 1, nullptr);
    m_ClassIDToVTable.assign((size_t)largest + 1, nullptr);
    // Published before the early returns below, so readers always get tables of the right size
    // even when they hold only nulls.
    gClassIDToClass = &m_ClassIDToClass;
    gClassIDToVTable = &m_ClassIDToVTable;
    if (engineImage == nullptr)
        return;
    MonoClass* objectClass = mono_class_from_name(engineImage, "TalmarEngine", "Object");
    if (objectClass == nullptr)
        return;
    for (int id : ids)
    {
        MonoClass* klass = FindManagedClassForClassID(engineImage, objectClass, id);
        m_ClassIDToClass[(size_t)id] = klass;
        // Resolving the vtable in advance lets NewManagedObjectForClassID allocate without looking
        // up the class again.
        m_ClassIDToVTable[(size_t)id] = klass ? mono_class_vtable(mono_get_root_domain(), klass) : nullptr;
    }
}

void MonoManager::CacheCommonClasses()
{
    // The table may be too short to hold this ID, since its size follows the native classes that
    // are registered.
    MonoClass* behaviour = (size_t)CLASS_MonoBehaviour < m_ClassIDToClass.size() ? m_ClassIDToClass[CLASS_MonoBehaviour] : nullptr;
    // Without the native behaviour class registered (tools, tests) the managed class is taken by name.
    if (behaviour == nullptr && GetEngineImage() != nullptr)
        behaviour = mono_class_from_name(GetEngineImage(), "TalmarEngine", "MonoBehaviour");
    FillCommonClasses(GetEngineImage(), behaviour, GetApplicationFolder());
}

// Searches the images in index order, so a class in the engine assembly wins over one of the same
// name and namespace in a later assembly.
MonoClass* MonoManager::FindClass(const char* className, const char* nameSpace) const
{
    for (MonoImage* image : m_AssemblyImages)
        if (image != nullptr)
            if (MonoClass* klass = mono_class_from_name(image, nameSpace, className))
                return klass;
    return nullptr;
}

MonoClass* MonoManager::GetEngineClass(const char* name, bool optional) const
{
    return GetEngineClassInImage(GetEngineImage(), name, optional);
}

MonoMethod* MonoManager::GetEngineMethod(const char* className, const char* methodName) const
{
    return GetEngineMethodInImages(className, methodName);
}

MonoMethod* MonoManager::FindEngineMethod(const char* className, const char* methodName) const
{
    return FindEngineMethodInImages(className, methodName);
}

// Expects a loaded image: empty slots hold null and would compare equal to a null argument.
int MonoManager::GetAssemblyIndex(MonoImage* image) const
{
    for (size_t i = 0; i < m_AssemblyImages.size(); i++)
        if (m_AssemblyImages[i] == image)
            return (int)i;
    return -1;
}

// Compares the whole name exactly, including case. The index is returned whether or not that
// assembly was loaded.
int MonoManager::GetAssemblyIndexFromAssemblyName(const std::string& name) const
{
    for (size_t i = 0; i < m_AssemblyNames.size(); i++)
        if (m_AssemblyNames[i] == name)
            return (int)i;
    return -1;
}

MonoClass* MonoManager::FindScriptClass(const char* className, const char* nameSpace, const char* assemblyName) const
{
    MonoImage* image = nullptr;
    int index = GetAssemblyIndexFromAssemblyName(assemblyName ? assemblyName : "");
    if (index != -1)
    {
        // A listed assembly that did not load gives null here, and the search ends without asking
        // Mono.
        image = GetAssemblyImage(index);
    }
    else
    {
        // A name outside the list can still belong to an assembly the runtime already has. The
        // call only finds loaded assemblies and loads nothing.
        MonoAssemblyName* name = mono_assembly_name_new(assemblyName ? assemblyName : "");
        if (name == nullptr)
            return nullptr;
        MonoAssembly* assembly = mono_assembly_loaded(name);
        // Mono's function frees only the strings inside the name record; the record itself needs
        // the second call.
        mono_assembly_name_free(name);
        mono_free(name);
        if (assembly != nullptr)
            image = mono_assembly_get_image(assembly);
    }
    if (image == nullptr)
        return nullptr;
    // A null namespace is treated as empty, which to Mono means the global namespace.
    return mono_class_from_name(image, nameSpace ? nameSpace : "", className ? className : "");
}

MonoManager& GetMonoManager()
{
    // Dereferenced without a test, so a manager must be registered. Code that may run without one
    // uses GetMonoManagerPtr.
    return *static_cast<MonoManager*>(GetManagerFromContext(ManagerContext::kMonoManager));
}

MonoManager* GetMonoManagerPtr()
{
    return static_cast<MonoManager*>(GetManagerPtrFromContext(ManagerContext::kMonoManager));
}

// Returns null for an ID out of range, without a managed class, or when no table is published. The
// object is only allocated: its managed constructor has not run.
MonoObject* NewManagedObjectForClassID(int classID)
{
    if (gClassIDToVTable == nullptr || classID < 0 || (size_t)classID >= gClassIDToVTable->size())
        return nullptr;
    MonoVTable* vtable = (*gClassIDToVTable)[(size_t)classID];
    return vtable ? mono_object_new_specific(vtable) : nullptr;
}

// Allocates in the current domain, also without running the constructor.
MonoObject* NewManagedObjectOfClass(MonoClass* klass)
{
    return klass ? mono_object_new(mono_domain_get(), klass) : nullptr;
}

MonoClass* ClassIDToManagedClassOfCurrentManager(int classID)
{
    MonoManager* manager = GetMonoManagerPtr();
    // The constructor both registers the manager and publishes its table, so the table's size is
    // read only once a manager is known to exist.
    if (manager == nullptr || classID < 0 || (size_t)classID >= gClassIDToClass->size())
        return nullptr;
    return manager->ClassIDToManagedClass(classID);
}

// Walks from the class towards its base classes until an engine class matches a native one. A
// script class Player deriving from MonoBehaviour is skipped for its namespace, and its parent
// then gives the MonoBehaviour ID.
int GetEngineClassIDOfManagedClass(MonoClass* klass)
{
    for (MonoClass* k = klass; k != nullptr; k = mono_class_get_parent(k))
    {
        if (std::string(mono_class_get_namespace(k)) != "TalmarEngine")
            continue;
        std::string name = mono_class_get_name(k);
        // ScriptableObject is mapped to the native MonoBehaviour class, so classes derived from it
        // get that ID as well.
        if (name == "ScriptableObject")
            name = "MonoBehaviour";
        int id = Object::FindClassIDByName(name);
        // An engine class without a native counterpart does not end the walk; its parent is tried
        // next.
        if (id != CLASS_Undefined && id != -1)
            return id;
    }
    return -1;
}

// ---- The in-game windows' control-ID list ----

namespace
{
ScriptGUIWindowIDList gScriptGUIWindowIDList;
}

void SetScriptGUIWindowIDList(const ScriptGUIWindowIDList& list)
{
    gScriptGUIWindowIDList = list;
}

// Does nothing unless both handle callbacks are set. Storing 0 after the free keeps a second call
// from freeing the same handle again.
void ReleaseScriptGUIWindowIDList()
{
    const ScriptGUIWindowIDList& list = gScriptGUIWindowIDList;
    if (list.getHandle == nullptr || list.setHandle == nullptr)
        return;
    if (unsigned old = list.getHandle())
    {
        mono_gchandle_free(old);
        list.setHandle(0);
    }
}

void CreateScriptGUIWindowIDList()
{
    const ScriptGUIWindowIDList& list = gScriptGUIWindowIDList;
    MonoClass* klass = GetMonoCommonClasses().idList;
    if (list.nativeList == nullptr || list.setHandle == nullptr || klass == nullptr)
        return;
    // The old handle has to be freed first, because storing the new one overwrites the only value
    // it could be freed by.
    ReleaseScriptGUIWindowIDList();
    list.setHandle(NewManagedObjectWithNativeCtor(list.nativeList, klass));
}
