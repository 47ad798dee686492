// Channel bindings and the channel-name lookup.
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

#include <cctype>
#include <cstring>
#include <string>

namespace
{
// The source that belongs to each target, -1 for targets that have none.
int DefaultSourceForTarget(int target)
{
    switch (target)
    {
    case kVertexCompVertex:
        return kShaderChannelVertex;
    case kVertexCompColor:
        return kShaderChannelColor;
    case kVertexCompNormal:
        return kShaderChannelNormal;
    case kVertexCompTexCoord0:
        return kShaderChannelTexCoord0;
    case kVertexCompTexCoord0 + 1:
        return kShaderChannelTexCoord1;
    // The tangent channel, the unit-less texture coordinate, units 2 to 7 and the generic
    // attributes have no natural source.
    default:
        return -1;
    }
}
} // namespace

int ShaderChannelFromName(const char* name)
{
    if (!name)
        return kShaderChannelNone;
    std::string upper(name);
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char may hold.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The order must follow the ShaderChannel enum, as the index found is returned as the channel:
    // "texcoord1" matches entry 4. "TEXCOORD0" matches nothing.
    static const char* const kNames[kShaderChannelCount] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1",
                                                            "TANGENT"};
    for (int i = 0; i < kShaderChannelCount; i++)
        if (upper == kNames[i])
            return i;
    return kShaderChannelNone;
}

ShaderChannelBinding::ShaderChannelBinding()
{
    // Filling with bytes of 0xFF gives -1 in each slot only because the slots are one byte wide; a
    // wider unbound value would need another way.
    std::memset(m_Sources, -1, sizeof(m_Sources));
}

void ShaderChannelBinding::Bind(int source, int target)
{
    if (target < 0 || target >= kVertexCompCount)
        return;
    m_Sources[target] = static_cast<int8_t>(source < 0 ? -1 : source);
    if (source < 0)
        return;
    m_TargetMask |= 1u << target;
    // The test keeps the shift within the 32 bits of the mask.
    if (source < 32)
        m_SourceMask |= 1u << source;
    RecomputeDirectlyWired();
}

void ShaderChannelBinding::BindAll(const ShaderChannelBinding& other)
{
    for (int target = 0; target < kVertexCompCount; target++)
        if (other.m_TargetMask & (1u << target))
            Bind(other.m_Sources[target], target);
}

void ShaderChannelBinding::Unbind(int target)
{
    if (target < 0 || target >= kVertexCompCount)
        return;
    m_Sources[target] = -1;
    m_TargetMask &= ~(1u << target);
    RecomputeDirectlyWired();
}

void ShaderChannelBinding::RecomputeDirectlyWired()
{
    m_DirectlyWired = true;
    // One mismatch is enough to clear the flag. Since a source of 0 or more never equals -1,
    // binding a target without a natural source, such as a generic attribute, always clears it.
    for (int target = 0; target < kVertexCompCount; target++)
        if ((m_TargetMask & (1u << target)) && m_Sources[target] != DefaultSourceForTarget(target))
            m_DirectlyWired = false;
}
