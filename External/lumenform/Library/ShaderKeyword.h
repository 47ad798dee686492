// ShaderKeyword: the registry that gives each shader keyword name its bit index, and the global set
// of enabled keywords that picks program variants.
#pragma once

#include <cstdint>
#include <string>

// The enabled keywords: bit i for keyword index i. Render loops and scripts set it.
extern uint32_t gShaderKeywords;

class ShaderKeyword
{
public:
    enum
    {
        kMaxRegisteredKeywords = 31, // indices 0-30; every later name shares index 31
    };

    // The index of the name (case-sensitive); a new name gets the next index while fewer than 31 are
    // registered, else 31 without being registered. The built-in light and shadow keywords come first.
    static int Create(const std::string& name);
    // Forgets every registered name and clears gShaderKeywords; the next Create registers the built-in
    // ones again.
    static void Cleanup();
};
