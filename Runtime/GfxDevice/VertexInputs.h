// VertexInputs: the vertex inputs one draw enables and the source channel each reads, worked out once
// from a pass's channel binding for both OpenGL ES devices (client arrays on 1.x, attributes on 2.0).
#pragma once

#include <cstdint>

class ShaderChannelBinding;

// The inputs in the order both devices number them: on OpenGL ES 2.0 the number is the attribute.
enum VertexInput
{
    kVertexInputVertex = 0,
    kVertexInputColor = 1,
    kVertexInputNormal = 2,
    kVertexInputTexCoord0 = 3, // .. kVertexInputTexCoord0 + 7
    kVertexInputCount = 11
};

struct VertexInputs
{
    int8_t source[kVertexInputCount]; // the source channel of each enabled input, -1 for the others
    uint32_t mask = 0;                // bit i for every enabled input i
};

// Components of one vertex of a source channel as GL reads them: 3 floats (position, normal), 4 unsigned
// bytes (colour), 2 floats (both texture coordinates), 4 floats (tangent).
struct VertexChannelFormat
{
    int components;
    bool bytes;
};
VertexChannelFormat GetVertexChannelFormat(int channel);

// The inputs of a draw: the binding's targets, less those of the missing sources (position drops the
// vertex input, colour the colour input, normal the normal input, the first and second texture
// coordinates texture inputs 0 and 1) and less every input whose source the buffer does not hold
// (`availableChannels`), so no input ever reads a channel that is not there; texture inputs 2-7 only
// when the device has more than two texture units. Then, while the global device generates texture
// coordinates from positions or normals and the binding has that source, each unit that needs them
// reads the position or normal channel.
VertexInputs PlanVertexInputs(const ShaderChannelBinding& channels, uint32_t availableChannels,
                              uint32_t missingSources);
