// Choosing the vertex inputs of a draw from a channel binding.
#include "Runtime/GfxDevice/VertexInputs.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

#include <algorithm>
#include <cstring>

namespace
{
// Indexed by ShaderChannel. The first value agrees with the channel sizes in bytes: 3, 2 and 4
// values of four bytes make 12, 8 and 16, while the colour packs its 4 into four bytes.
const VertexChannelFormat kChannelFormats[kShaderChannelCount] = {
    {3, false}, {3, false}, {4, true}, {2, false}, {2, false}, {4, false},
};

// The binding target that feeds each input.
int TargetOfInput(int input)
{
    switch (input)
    {
    case kVertexInputVertex:
        return kVertexCompVertex;
    case kVertexInputColor:
        return kVertexCompColor;
    case kVertexInputNormal:
        return kVertexCompNormal;
    default:
        // Texture inputs and their targets run in parallel: the input of unit 3 reads target 5 + 3
        // = 8.
        return kVertexCompTexCoord0 + (input - kVertexInputTexCoord0);
    }
}

// The inputs a missing source takes away, whatever the binding feeds them from.
uint32_t InputsDroppedByMissingSources(uint32_t missingSources)
{
    // The mapping follows the natural wiring and has no entry for the tangent, so a missing
    // tangent drops nothing.
    uint32_t dropped = 0;
    if (missingSources & (1u << kShaderChannelVertex))
        dropped |= 1u << kVertexInputVertex;
    if (missingSources & (1u << kShaderChannelColor))
        dropped |= 1u << kVertexInputColor;
    if (missingSources & (1u << kShaderChannelNormal))
        dropped |= 1u << kVertexInputNormal;
    if (missingSources & (1u << kShaderChannelTexCoord0))
        dropped |= 1u << kVertexInputTexCoord0;
    if (missingSources & (1u << kShaderChannelTexCoord1))
        dropped |= 1u << (kVertexInputTexCoord0 + 1);
    return dropped;
}
} // namespace

VertexChannelFormat GetVertexChannelFormat(int channel)
{
    return channel >= 0 && channel < kShaderChannelCount ? kChannelFormats[channel] : VertexChannelFormat{0, false};
}

// Works in two passes: the first takes over the bindings whose source is really there, the second
// lets texture-coordinate generation claim texture inputs. Inputs that end up without a source
// stay at -1 with their mask bit clear.
VertexInputs PlanVertexInputs(const ShaderChannelBinding& channels, uint32_t availableChannels,
                              uint32_t missingSources)
{
    VertexInputs inputs;
    std::memset(inputs.source, -1, sizeof(inputs.source));
    const int texUnits = std::clamp(GetGraphicsCaps().maxTexUnits, 0, 8);
    // Two texture inputs are considered even when the device has fewer units; with more than two
    // units, the whole input range is.
    const int inputCount = texUnits > 2 ? kVertexInputCount : kVertexInputTexCoord0 + 2;
    const uint32_t dropped = InputsDroppedByMissingSources(missingSources);
    const uint32_t targets = channels.GetTargetMask();
    for (int input = 0; input < inputCount; input++)
    {
        const int target = TargetOfInput(input);
        if (!(targets & (1u << target)) || (dropped & (1u << input)))
            continue;
        const int source = channels.GetSourceForTarget(target);
        // The range tests come first because shifting by a negative or too large source would be
        // undefined.
        if (source < 0 || source >= kShaderChannelCount || !(availableChannels & (1u << source)))
            continue;
        inputs.source[input] = static_cast<int8_t>(source);
        inputs.mask |= 1u << input;
    }

    const GfxDevice* device = GetGfxDevicePtr();
    // Without a device there is no generation state to ask, so the plain bindings are the result.
    if (!device)
        return inputs;
    const uint32_t sources = channels.GetSourceMask() & availableChannels;
    const bool feedPositions = device->IsPositionRequiredForTexGen() && (sources & (1u << kShaderChannelVertex));
    const bool feedNormals = device->IsNormalRequiredForTexGen() && (sources & (1u << kShaderChannelNormal));
    // Runs after the first pass on purpose, since it overwrites the source chosen there: a unit
    // that generates from positions gets the vertex channel instead of its texture coordinates.
    // When neither kind is needed, the loop ends at once.
    for (int unit = 0; unit < texUnits && (feedPositions || feedNormals); unit++)
    {
        int source = -1;
        // Positions win when a unit asks for both, as one input can read only one channel.
        if (feedPositions && device->IsPositionRequiredForTexGenUnit(unit))
            source = kShaderChannelVertex;
        else if (feedNormals && device->IsNormalRequiredForTexGenUnit(unit))
            source = kShaderChannelNormal;
        // A unit that generates nothing keeps what the first pass gave it.
        if (source < 0)
            continue;
        inputs.source[kVertexInputTexCoord0 + unit] = static_cast<int8_t>(source);
        inputs.mask |= 1u << (kVertexInputTexCoord0 + unit);
    }
    return inputs;
}
