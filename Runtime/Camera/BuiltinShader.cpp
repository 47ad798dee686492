// GetBuiltinShader: lookup of the built-in shaders in the default resources.
#include "Runtime/Camera/BuiltinShader.h"

#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Shader.h"

// Finds shaders by trying one source and then falling back to the default resources, with null as
// the answer when both lookups fail.
Shader* GetBuiltinShader(const std::string& fileName)
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    if (Shader* shader = resources.GetResource<Shader>(fileName))
        return shader;
    // With no dot, rfind gives npos and substr keeps the whole name.
    const size_t dot = fileName.rfind('.');
    return resources.GetResource<Shader>("Hidden/" + fileName.substr(0, dot));
}

Shader* FindShaderOrBuiltin(const std::string& name)
{
    if (Shader* shader = Shader::Find(name))
        return shader;
    return GetBuiltinResourceManager().GetResource<Shader>(name);
}
