// TextureStage: one SetTexture stage of a pass as the devices read it: the texture and matrix
// properties, the packed colour and alpha combiner words and the optional constant colour.
#pragma once

#include "External/lumenform/Library/ParserTree.h"

#include <cstdint>

namespace Lumenform
{
struct TextureStage
{
    int textureProperty = -1;
    int matrixProperty = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    VectorVal constantColor; // the runtime form (literal or property)
    bool hasConstantColor = false;
};
} // namespace Lumenform
