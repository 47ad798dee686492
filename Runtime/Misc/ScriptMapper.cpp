// ScriptMapper: shaders by name, with the renamed built-in shaders.
#include "Runtime/Misc/ScriptMapper.h"

#include "Runtime/Serialize/TransferFunctions.h"

// Resolves shader names to shader objects, including former names of built-in shaders. The name
// map is serialized with the manager, while the rename table is a single static map shared by the
// whole process and not saved. Lookups try the name map first, so a shader registered under an old
// built-in name wins over the rename.
IMPLEMENT_CLASS(ScriptMapper)
IMPLEMENT_OBJECT_SERIALIZE(ScriptMapper)

namespace
{
std::map<std::string, std::string>& RenamedBuiltinShaders()
{
    static std::map<std::string, std::string> renamed;
    return renamed;
}
} // namespace

template <class TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Shaders);
}

void ScriptMapper::AddRenamedBuiltinShader(const std::string& oldName, const std::string& newName)
{
    RenamedBuiltinShaders()[oldName] = newName;
}

Object* ScriptMapper::FindShaderObject(const std::string& name)
{
    auto it = m_Shaders.find(name);
    if (it == m_Shaders.end())
    {
        auto renamed = RenamedBuiltinShaders().find(name);
        if (renamed == RenamedBuiltinShaders().end())
            return nullptr;
        // Only one step is followed: with A renamed to B and B to C, a search for A fails unless B
        // itself is registered.
        it = m_Shaders.find(renamed->second);
        if (it == m_Shaders.end())
            return nullptr;
    }
    Object* shader = it->second;
    return Object::IsDerivedFrom(shader, CLASS_Shader) ? shader : nullptr;
}

void ScriptMapper::AddShader(const std::string& name, Object* shader) { m_Shaders[name] = PPtr<Object>(shader); }

void ScriptMapper::RemoveShader(int shaderInstanceID)
{
    // The whole map is scanned because one shader can be registered under several names.
    for (auto it = m_Shaders.begin(); it != m_Shaders.end();)
    {
        if (it->second.GetInstanceID() == shaderInstanceID)
            it = m_Shaders.erase(it);
        else
            ++it;
    }
}

ScriptMapper& GetScriptMapper() { return *GetScriptMapperPtr(); }
ScriptMapper* GetScriptMapperPtr()
{
    return static_cast<ScriptMapper*>(GetManagerPtrFromContext(ManagerContext::kScriptMapper));
}
