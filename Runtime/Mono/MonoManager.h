// MonoManager: the global game manager that loads the script assemblies, maps engine class IDs to
// their managed wrapper classes and caches the managed classes and methods the engine calls.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoTypes.h"

#include <set>
#include <string>
#include <vector>

class MonoManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(MonoManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(MonoManager)
public:
    MonoManager(BaseAllocator* allocator, ObjectCreationMode mode);
    ~MonoManager() override;

    // Loads the assemblies of the available-assembly mask (once per run).
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    MonoClass* ClassIDToManagedClass(int classID) const { return m_ClassIDToClass[classID]; }
    MonoClass* FindClass(const char* className, const char* nameSpace) const;
    MonoClass* GetEngineClass(const char* name, bool optional = false) const;
    MonoMethod* GetEngineMethod(const char* className, const char* methodName) const;
    MonoMethod* FindEngineMethod(const char* className, const char* methodName) const;
    int GetAssemblyIndex(MonoImage* image) const;
    int GetAssemblyIndexFromAssemblyName(const std::string& name) const;
    MonoClass* FindScriptClass(const char* className, const char* nameSpace, const char* assemblyName) const;
    // "Managed/" + entry index of m_AssemblyNames.
    std::string GetAssemblyPath(int index) const;
    MonoImage* GetAssemblyImage(int index) const;
    MonoImage* GetEngineImage() const { return GetAssemblyImage(0); }

    // One bit per assembly name: bit 0 always, bit 1 never, later bits when the file exists.
    std::vector<bool> GetAvailableAssemblyMask() const;
    void LoadAllAssemblies(const std::vector<bool>& mask);
    void RebuildClassIDToScriptingClass(MonoImage* engineImage);
    void CacheCommonClasses();
    const MonoCommonClasses& GetCommonClasses() const { return GetMonoCommonClasses(); }

    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(const std::vector<std::string>& names) { m_AssemblyNames = names; }
    const std::set<int>& GetScripts() const { return m_Scripts; }
    void AddScript(int instanceID) { m_Scripts.insert(instanceID); }
    void RemoveScript(int instanceID) { m_Scripts.erase(instanceID); }

private:
    void LoadAssembly(const std::vector<bool>& mask);

    std::vector<MonoImage*> m_AssemblyImages;
    std::vector<std::string> m_AssemblyNames;
    std::vector<MonoClass*> m_ClassIDToClass;
    std::vector<MonoVTable*> m_ClassIDToVTable;
    std::set<int> m_Scripts;
};

MonoManager& GetMonoManager();
MonoManager* GetMonoManagerPtr();

// A new managed object of the wrapper class of the class ID (no constructor runs); null when the
// class ID has no managed class.
MonoObject* NewManagedObjectForClassID(int classID);
// A new object of the class in the current domain (no constructor runs); null for a null class.
MonoObject* NewManagedObjectOfClass(MonoClass* klass);
// The managed class of the class ID in the current manager's table; null without a manager.
MonoClass* ClassIDToManagedClassOfCurrentManager(int classID);
// Whether an assembly name from data is a plain file name (no folders, no "..").
bool IsSafeAssemblyFileName(const std::string& name);
// The engine class ID of a managed class: the first class of its chain in the TalmarEngine
// namespace whose name is a registered engine class ("ScriptableObject" counts as
// "MonoBehaviour"); -1 when none.
int GetEngineClassIDOfManagedClass(MonoClass* klass);
