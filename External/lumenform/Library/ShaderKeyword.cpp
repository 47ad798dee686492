// The shader keyword registry.
#include "External/lumenform/Library/ShaderKeyword.h"

#include <map>
#include <memory>

// Turns keyword names into small indices that serve as bit positions in this mask. The registry is
// built on first use with the 16 built-in names at 0 to 15, so the first new name gets 16. Cleanup
// drops registry and mask together, and indices obtained before it must not be used afterwards.
uint32_t gShaderKeywords = 0;

namespace
{
std::unique_ptr<std::map<std::string, int>> gKeywordRegistry;

std::map<std::string, int>& GetRegistry()
{
    if (!gKeywordRegistry)
    {
        static const char* const kBuiltinKeywords[] = {
            "SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE", "SHADOWS_OFF",
            "SHADOWS_DEPTH", "SHADOWS_SCREEN", "SHADOWS_CUBE", "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES",
            "SHADOWS_NATIVE", "LIGHTMAP_OFF", "LIGHTMAP_ON", "VERTEXLIGHT_ON", "SOFTPARTICLES_ON",
        };
        gKeywordRegistry = std::make_unique<std::map<std::string, int>>();
        int index = 0;
        for (const char* name : kBuiltinKeywords)
            (*gKeywordRegistry)[name] = index++;
    }
    return *gKeywordRegistry;
}
} // namespace

int ShaderKeyword::Create(const std::string& name)
{
    std::map<std::string, int>& registry = GetRegistry();
    auto it = registry.find(name);
    if (it != registry.end())
        return it->second;
    // The size is the next free index because names are never removed singly; it is read before
    // the insertion below enlarges the map.
    const int count = static_cast<int>(registry.size());
    if (count >= kMaxRegisteredKeywords)
        return kMaxRegisteredKeywords;
    registry[name] = count;
    return count;
}

void ShaderKeyword::Cleanup()
{
    gKeywordRegistry.reset();
    gShaderKeywords = 0; // its bits named indices of the old registry
}
