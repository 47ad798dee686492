// The packed combiner words of a texture stage on the OpenGL ES 1.x device: which words the texture
// environment can express, and their application to the active unit's combiners, filtered through
// the unit's caches of the words last applied.
#pragma once

#include <cstdint>

enum
{
    kCombinerInterpolateBit = 1u << 15,
    // With the interpolation bit: the three-argument multiply-add and multiply-subtract forms.
    kCombinerThreeArgumentBits = (1u << 13) | (1u << 14),
};

// False for the forms texture-environment combiners cannot express.
bool IsCombinerWordSupportedGLES(uint32_t colorWord);

// Programs the active unit's texture environment for the two words; a word equal to its cache
// sends nothing. A colour word of the DOT3 RGBA operation supplies alpha too: the alpha word is then
// marked applied without a call.
void ApplyCombinerWordsGLES(uint32_t& colorCache, uint32_t& alphaCache, uint32_t colorWord, uint32_t alphaWord);
