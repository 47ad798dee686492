// GetBuiltinShader: the engine's built-in shaders by file name, from the default resources.
#pragma once

#include <string>

class Shader;

// The built-in shader stored for the file name ("Internal-Flare.shader"): the resource of that name,
// else the one that declares itself "Hidden/<file name without extension>"; null when neither exists.
Shader* GetBuiltinShader(const std::string& fileName);
// A shader by its declared name: the script mapper's, else the default resources'; null when none.
Shader* FindShaderOrBuiltin(const std::string& name);
