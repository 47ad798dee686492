// ScriptMapper: the global manager that finds the project's shaders by name.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <map>
#include <string>

class Shader;

class ScriptMapper : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ScriptMapper, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(ScriptMapper)
public:
    ScriptMapper(BaseAllocator* allocator, ObjectCreationMode mode) : GlobalGameManager(allocator, mode) {}

    // The shader registered under the name; when there is none, retried once with the current name
    // of a built-in shader that was renamed (see AddRenamedBuiltinShader). Null when none.
    Object* FindShaderObject(const std::string& name);
    // The same as a Shader (callers include the shader's header).
    template <class S = Shader> S* FindShader(const std::string& name) { return static_cast<S*>(FindShaderObject(name)); }

    void AddShader(const std::string& name, Object* shader);
    // Drops the shader's entries (a shader that is not persistent calls this when destroyed).
    void RemoveShader(int shaderInstanceID);
    bool HasShader(const std::string& name) const { return m_Shaders.count(name) != 0; }

    // Old built-in shader name -> its current name, used by FindShader's one retry.
    static void AddRenamedBuiltinShader(const std::string& oldName, const std::string& newName);

    std::map<std::string, PPtr<Object>> m_Shaders; // shader name -> shader
};

ScriptMapper& GetScriptMapper();
ScriptMapper* GetScriptMapperPtr();
