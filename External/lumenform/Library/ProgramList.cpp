// Program variants of a pass and their selection by keywords.
#include "External/lumenform/Library/ProgramList.h"

#include "External/lumenform/Library/PropertyLookup.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

#include <bit>

namespace Lumenform
{
// Keeps the program variants of one slot and picks one for the enabled keywords. Add sorts out
// unsupported programs and stores the rest in two parallel vectors, so index i must mean the same
// variant in the program and mask lists. Prepare scans the stored variants, so it has to run after
// they are added. Select scores the masks against gShaderKeywords and remembers the winner until
// the keywords change or a variant is added.
ProgramList::Handle::~Handle()
{
    ReleaseGpuProgram(m_Program);
}

ProgramList::ProgramList(int capacity)
{
    // Clamped because a negative int would turn into a huge unsigned size and make reserve throw.
    m_Programs.reserve(capacity > 0 ? capacity : 0);
    m_KeywordMasks.reserve(capacity > 0 ? capacity : 0);
}

ProgramList::~ProgramList() = default;

ProgramList* ProgramList::Create(int capacity)
{
    return std::make_unique<ProgramList>(capacity).release();
}

void ProgramList::Release()
{
    // The temporary owner deletes the list at once, so no member may be touched after this
    // statement.
    if (--m_RefCount == 0)
        std::unique_ptr<ProgramList> last(this);
}

void ProgramList::Add(std::unique_ptr<Handle> handle, uint32_t keywordMask)
{
    if (!handle)
        return;
    // Set before the support test, so a rejected program still counts as meant for this device.
    // One such program makes IsUsable false however many variants were stored.
    m_HasPrograms = true;
    if (handle->GetProgram() && handle->GetProgram()->IsSupported())
    {
        m_Programs.push_back(std::move(handle));
        m_KeywordMasks.push_back(keywordMask);
        // The new variant may score higher for the keywords already cached.
        m_CachedIndex = -1;
    }
    else
        m_HasUnsupportedProgram = true;
}

void ProgramList::Prepare(ShaderChannelBinding& passChannels)
{
    // Worked out once, on the first call; each keyword number serves as a bit position in the
    // 32-bit mask.
    static const uint32_t shadowMask = (1u << ShaderKeyword::Create("SHADOWS_DEPTH")) |
                                       (1u << ShaderKeyword::Create("SHADOWS_CUBE")) |
                                       (1u << ShaderKeyword::Create("SHADOWS_SCREEN"));
    m_UsesShadowKeywords = false;
    for (size_t i = 0; i < m_Programs.size(); ++i)
    {
        if (m_KeywordMasks[i] & shadowMask)
            m_UsesShadowKeywords = true;
        // Every variant contributes, since the one drawn can change with the keywords while the
        // pass keeps a single merged binding.
        if (const ShaderChannelBinding* channels = m_Programs[i]->GetProgram()->GetChannelBinding())
            passChannels.BindAll(*channels);
    }
}

void ProgramList::MergeTextureChannels(ShaderChannelBinding& passChannels, const PropertySheet* sheet) const
{
    for (const std::unique_ptr<Handle>& handle : m_Programs)
    {
        const ProgramParameters* params = handle->GetProgram()->GetParameters();
        if (!params)
            continue;
        const auto& textures = params->GetTextureParams();
        for (size_t i = 0; i < textures.size() && i < 8; ++i)
        {
            FastPropertyName name;
            name.index = textures[i].nameID;
            int dimension = -1, texGen = -1;
            // When no environment is found texGen stays -1, which takes the default case and binds
            // the mesh's first texture coordinates to unit i.
            LookupTexEnvInfo(sheet, name, dimension, texGen);
            const int target = kVertexCompTexCoord0 + static_cast<int>(i);
            switch (texGen)
            {
            case kTexGenSphereMap:
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
                passChannels.Bind(kShaderChannelNormal, kVertexCompNormal);
                break;
            case kTexGenObject:
                break;
            default:
                passChannels.Bind(kShaderChannelTexCoord0, target);
                break;
            }
        }
    }
}

GpuProgram* ProgramList::Select()
{
    const uint32_t current = gShaderKeywords;
    if (m_CachedIndex >= 0 && m_CachedKeywords == current)
        return m_Programs[m_CachedIndex]->GetProgram();
    int best = -1;
    int bestScore = 0;
    for (size_t i = 0; i < m_Programs.size(); ++i)
    {
        const uint32_t mask = m_KeywordMasks[i];
        // With keywords 0111 enabled, mask 0011 scores 2, mask 0000 scores 0 and mask 1111 scores
        // 3 - 16 = -13. A variant needing a disabled keyword therefore loses to a plain one.
        const int score = std::popcount(current & mask) - 16 * std::popcount(mask & ~current);
        // The first variant is taken whatever its score, so a list whose scores are all negative
        // still yields a program. The strict comparison keeps the earlier of equals.
        if (best < 0 || score > bestScore)
        {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    m_CachedKeywords = current;
    m_CachedIndex = best;
    return best >= 0 ? m_Programs[best]->GetProgram() : nullptr;
}
} // namespace Lumenform
