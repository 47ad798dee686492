// The runtime shader: fallback and dependency resolution, subshader choice and queues.
#include "External/lumenform/Library/IntShader.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdlib>
#include <cstring>
#include "Runtime/Utilities/Word.h"

namespace Lumenform
{
namespace
{
// Null until SetIntShaderLookup installs a function; until then FindIntShaderByName answers null
// and 0 for every name.
IntShaderLookup gLookup = nullptr;
} // namespace

void SetIntShaderLookup(IntShaderLookup lookup)
{
    gLookup = lookup;
}

// Pointer and ID are separate answers: ResolveFallback tests each on its own, and
// ResolveDependenciesAndValidate uses the ID alone. The ID is cleared first, so a caller reads 0
// even when no lookup is installed.
IntShader* FindIntShaderByName(const std::string& name, int& outInstanceID)
{
    outInstanceID = 0;
    if (!gLookup)
        return nullptr;
    // A nested parse must not change the name the messages of this shader use.
    const std::string saved = GetCurrentShaderName();
    IntShader* shader = gLookup(name, outInstanceID);
    SetCurrentShaderName(saved);
    return shader;
}

IntShader::IntShader() = default;
IntShader::~IntShader() = default;

// The copies go behind the shader's own subshaders. ChooseSubShaders takes the lowest index that
// fits, so a fallback subshader is reached for a category when none of the shader's own fits it.
// An empty name does nothing and reports nothing.
void IntShader::ResolveFallback()
{
    if (fallbackName.empty())
        return;
    int instanceID = 0;
    IntShader* fallback = FindIntShaderByName(fallbackName, instanceID);
    if (fallback)
        for (const std::unique_ptr<SubShader>& sub : fallback->subShaders)
            subShaders.push_back(std::make_unique<SubShader>(*sub));
    else
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                     fallbackName.c_str());
    if (instanceID != 0)
        usedShaders.push_back(instanceID);
}

void IntShader::ResolveDependenciesAndValidate()
{
    // Just the ID of a dependency goes into usedShaders; the name pairs stay where they are for
    // GetDependency.
    for (const auto& [dependency, shaderName] : dependencies)
    {
        int instanceID = 0;
        FindIntShaderByName(shaderName, instanceID);
        if (instanceID != 0)
            usedShaders.push_back(instanceID);
        else
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n", GetCurrentShaderName().c_str(),
                         dependency.c_str(), shaderName.c_str());
    }
    // Going backwards keeps the indices still to be visited valid: erasing 1 out of 0, 1, 2 moves
    // the old 2 to 1, which has been checked already. Channels are computed afterwards, for the
    // survivors alone.
    for (size_t i = subShaders.size(); i-- > 0;)
        if (!subShaders[i]->ValidatePasses(properties.get()))
            subShaders.erase(subShaders.begin() + static_cast<std::ptrdiff_t>(i));
    for (const std::unique_ptr<SubShader>& sub : subShaders)
        sub->ComputeChannels(properties.get());
}

// Matches the upper-cased value by prefix, then reads the rest as a signed offset: "Transparent+1"
// leaves "+1" and gives 3001, "Geometry-10" gives 1990. outQueue is written only on success, so a
// caller's default survives a false result.
bool ParseRenderQueue(const std::string& value, int& outQueue)
{
    static const struct
    {
        const char* name;
        int queue;
    } kQueues[] = {{"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000},
                   {"OVERLAY", 4000}};
    const std::string upper = ToUpper(value);
    for (const auto& entry : kQueues)
    {
        const size_t length = std::strlen(entry.name);
        if (upper.compare(0, length, entry.name) != 0)
            continue;
        if (upper.size() == length)
        {
            outQueue = entry.queue;
            return true;
        }
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long offset = std::strtol(rest, &end, 10);
        // A sign alone names no queue.
        if (end != rest)
        {
            outQueue = entry.queue + static_cast<int>(offset);
            return true;
        }
    }
    return false;
}

void IntShader::ChooseSubShaders()
{
    for (const std::unique_ptr<SubShader>& sub : subShaders)
        sub->ComputeRenderPathMask();
    // -1 means the shader has no limit of its own, so the global one applies.
    const int limit = maximumLOD == -1 ? GetGlobalMaximumLOD() : maximumLOD;
    for (int k = 0; k < kRenderCategoryCount; ++k)
    {
        activeSubShader[k] = -1;
        for (size_t i = 0; i < subShaders.size(); ++i)
            if (subShaders[i]->lod <= limit && (subShaders[i]->renderPathMask & (1 << k)))
            {
                activeSubShader[k] = static_cast<int>(i);
                break;
            }
        // A category gives up its choice when an earlier category holds a subshader of lower
        // index: with 0 chosen for category 0 and 1 for category 2, category 2 goes back to -1.
        // Category 1 is exempt, yet its own choice still counts against later categories.
        if (k == 1 || activeSubShader[k] < 0)
            continue;
        for (int m = 0; m < k; ++m)
            if (activeSubShader[m] >= 0 && activeSubShader[m] < activeSubShader[k])
            {
                activeSubShader[k] = -1;
                break;
            }
    }

    queue = kDefaultRenderQueue;
    ignoreProjector = false;
    if (subShaders.empty())
        return;
    // Queue and projector flag come from subshader 0, whichever subshaders the categories chose.
    // Without subshaders the defaults set above stay.
    const SubShader& first = *subShaders[0];
    auto queueTag = first.tags.find(TagNameToID("QUEUE"));
    if (queueTag != first.tags.end())
    {
        const std::string value = TagIDToName(queueTag->second);
        int parsed = kDefaultRenderQueue;
        if (ParseRenderQueue(value, parsed))
            queue = parsed;
        else
            ErrorString("Undefined Queue: '" + value + "'");
    }
    auto projector = first.tags.find(TagNameToID("IGNOREPROJECTOR"));
    ignoreProjector = projector != first.tags.end() && projector->second == TagNameToID("true");
}

void IntShader::SetMaximumLOD(int lod)
{
    if (lod == maximumLOD)
        return;
    // The member is stored first because ChooseSubShaders reads the limit from it.
    maximumLOD = lod;
    ChooseSubShaders();
}

int IntShader::GetTag(int tag, bool firstOnly) const
{
    for (size_t i = 0; i < subShaders.size(); ++i)
    {
        auto it = subShaders[i]->tags.find(tag);
        if (it != subShaders[i]->tags.end())
            return it->second;
        if (firstOnly)
            break;
    }
    return -1;
}

// The result points into dependencies, so it is valid only while that vector is unchanged.
const std::string* IntShader::GetDependency(const std::string& name) const
{
    for (const auto& [dependency, shaderName] : dependencies)
        if (dependency == name)
            return &shaderName;
    return nullptr;
}

// The result is not null even without default properties; the caller then gets an empty sheet.
std::unique_ptr<PropertySheet> IntShader::CreatePropertySheet() const
{
    return properties ? std::make_unique<PropertySheet>(*properties) : std::make_unique<PropertySheet>();
}
} // namespace Lumenform
