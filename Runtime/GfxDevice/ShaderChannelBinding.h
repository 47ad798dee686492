// ShaderChannelBinding: which source vertex channel of a mesh feeds which vertex input of a pass (its
// GL input targets), with the masks the vertex buffers and the batcher read.
#pragma once

#include <cstdint>

// Source vertex channels, in interleaving order.
enum ShaderChannel
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal,
    kShaderChannelColor,
    kShaderChannelTexCoord0,
    kShaderChannelTexCoord1,
    kShaderChannelTangent,
    kShaderChannelCount
};

// Vertex input targets of a pass.
enum VertexComponent
{
    kVertexCompNone = 0,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    kVertexCompTexCoord = 4, // the texture-coordinate input of no particular unit
    kVertexCompTexCoord0 = 5, // .. kVertexCompTexCoord0 + 7
    kVertexCompAttrib0 = 13,  // .. kVertexCompAttrib0 + 15
    kVertexCompCount = 29
};

// The source channel named (case-insensitively) "VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1" or
// "TANGENT"; kShaderChannelNone for any other name.
int ShaderChannelFromName(const char* name);

class ShaderChannelBinding
{
public:
    // Every target unbound.
    ShaderChannelBinding();

    // Feeds the target (below kVertexCompCount) from the source channel; a source of
    // kShaderChannelNone leaves the slot unset.
    void Bind(int source, int target);
    // Binds every target that the other binding binds, from the same source.
    void BindAll(const ShaderChannelBinding& other);
    void Unbind(int target);

    // The source channel of a target, -1 when unbound.
    int GetSourceForTarget(int target) const { return m_Sources[target]; }
    // Bit t for every bound target.
    uint32_t GetTargetMask() const { return m_TargetMask; }
    // Bit i for every source channel bound to some target.
    uint32_t GetSourceMask() const { return m_SourceMask; }
    // True while every bound target holds the source that belongs to it (vertex to the vertex input,
    // normal to normal, colour to colour, the first two texture coordinates to units 0 and 1): the
    // source mask alone then describes the whole binding.
    bool IsDirectlyWired() const { return m_DirectlyWired; }

private:
    void RecomputeDirectlyWired();

    int8_t m_Sources[kVertexCompCount];
    uint32_t m_TargetMask = 0;
    uint32_t m_SourceMask = 0;
    bool m_DirectlyWired = true;
};
