// BuiltinResourceManager: the engine's built-in resources (fonts, shaders, skins, textures), found
// by class and file name in the "talmar default resources" file and loaded on demand.
#pragma once

#include <map>
#include <string>
#include <utility>

class Object;

extern const char* kDefaultResourcesPathName; // "library/talmar default resources"

class BuiltinResourceManager
{
public:
    // Registers one resource: its name, class and path ID in the resource file.
    void RegisterResource(const std::string& name, int classID, int localIdentifierInFile);
    // Fills the registry from the resource file once: every object of the file is registered under
    // its name (GetName) and class. Later calls do nothing. False when the file cannot be read.
    bool InitializeResources();
    // The resource of that class (or a class derived from it) with that name, loaded on demand;
    // null when there is none.
    Object* GetResource(int classID, const std::string& name);
    template <class T> T* GetResource(const std::string& name)
    {
        return static_cast<T*>(GetResource(T::GetClassIDStatic(), name));
    }
    void SetResourcePathName(const std::string& pathName) { m_PathName = pathName; }
    // Empties the registry (engine clean-up; tests).
    void Clear();

private:
    std::string m_PathName = kDefaultResourcesPathName;
    std::multimap<std::string, std::pair<int, int>> m_Resources; // name -> (class ID, path ID)
    bool m_Initialized = false;
};

BuiltinResourceManager& GetBuiltinResourceManager();
