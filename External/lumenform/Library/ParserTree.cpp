// The parse tree's value helpers and the root state block.
#include "External/lumenform/Library/ParserTree.h"

#include "Runtime/GfxDevice/FastPropertyName.h"

namespace Lumenform
{
// Builds literal and property-backed vectors, starts channel tables as unbound and fills the root
// state that nested blocks are copied from.
VectorVal VectorVal::Literal(float x, float y, float z, float w)
{
    VectorVal v;
    const float values[4] = {x, y, z, w};
    for (int i = 0; i < 4; ++i)
        v.components[i].value = values[i];
    return v;
}

VectorVal VectorVal::WholeProperty(int property)
{
    VectorVal v;
    v.wholeProperty = property;
    return v;
}

ParserChannels::ParserChannels()
{
    for (int& source : sources)
        source = -1;
}

void ParserChannels::Bind(int source, int target)
{
    if (target < 0 || target >= kTargetCount)
        return;
    sources[target] = source;
    targetMask |= 1u << target;
    // A source outside 0-31 is still recorded for its target but sets no mask bit, as the shift
    // would be undefined. Bind(2, 3) stores sources[3] = 2, targetMask bit 8 and sourceMask bit 4.
    if (source >= 0 && source < 32)
        sourceMask |= 1u << source;
}

void InitRootState(ParserState& state)
{
    // Assigning a fresh state first drops earlier tags, name and bindings.
    state = ParserState();
    const VectorVal black = VectorVal::Literal(0.0F, 0.0F, 0.0F, 1.0F);
    state.color = state.diffuse = state.ambient = state.specular = state.emission = black;
    state.fogStart.property = FastPropertyName("talmar_FogStart").index;
    state.fogEnd.property = FastPropertyName("talmar_FogEnd").index;
    state.fogDensity.property = FastPropertyName("talmar_FogDensity").index;
    state.fogColor = VectorVal::WholeProperty(FastPropertyName("talmar_FogColor").index);
}
} // namespace Lumenform
