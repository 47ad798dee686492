// IntShader: the runtime form of a Lumenform shader: its subshaders (fallback ones appended), the
// subshader each render path uses, the render queue, default property values, fallback and
// dependencies.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Lumenform
{
class PropertySheet;
class SubShader;

enum
{
    kRenderCategoryCount = 4, // vertex-lit, vertex-lit lightmapped, forward, pre-pass
    kDefaultRenderQueue = 2000,
};

class IntShader
{
public:
    IntShader();
    ~IntShader();
    IntShader(const IntShader&) = delete;
    IntShader& operator=(const IntShader&) = delete;

    // Appends copies of the fallback shader's subshaders, or reports that it is missing.
    void ResolveFallback();
    // Looks the dependencies up, drops the subshaders that cannot run and computes the channels.
    void ResolveDependenciesAndValidate();
    // Picks the subshader of every render category under the LOD limit, and the queue.
    void ChooseSubShaders();
    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const { return maximumLOD; }
    // The tag's value ID in the first subshader that has it (only subshader 0 with firstOnly), or -1.
    int GetTag(int tag, bool firstOnly) const;
    // The shader name of the first dependency of that name, or null.
    const std::string* GetDependency(const std::string& name) const;
    // A copy of the default properties, owned by the caller.
    std::unique_ptr<PropertySheet> CreatePropertySheet() const;

    std::vector<std::unique_ptr<SubShader>> subShaders;
    int activeSubShader[kRenderCategoryCount] = {-1, -1, -1, -1};
    int queue = kDefaultRenderQueue;
    int maximumLOD = -1;
    bool ignoreProjector = false;
    std::unique_ptr<PropertySheet> properties;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;
    std::vector<int> usedShaders;
};

// Reads a "QUEUE" tag value ("Geometry", "Transparent+1", ...); false when it names no queue.
bool ParseRenderQueue(const std::string& value, int& outQueue);

// Finds a shader by name (parsing it on demand) for fallbacks, dependencies and UsePass: the
// shader's runtime form and its instance ID, or null and 0. Filled by the shader asset code.
typedef IntShader* (*IntShaderLookup)(const std::string& name, int& outInstanceID);
void SetIntShaderLookup(IntShaderLookup lookup);
IntShader* FindIntShaderByName(const std::string& name, int& outInstanceID);
} // namespace Lumenform
