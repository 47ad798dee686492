// The stack of inherited state blocks.
#include "External/lumenform/Library/ParserStateStack.h"

namespace Lumenform
{
// Keeps nested parser state as separately owned heap blocks, the last being the one in use.
// Opening a block copies the top; closing it either drops the copy or first hands selected fields
// one level down.
void ParserStateStack::Reset()
{
    m_Blocks.clear();
    m_Blocks.push_back(std::make_unique<ParserState>());
    InitRootState(*m_Blocks.back());
}

void ParserStateStack::PushCopy()
{
    if (m_Blocks.empty())
    {
        Reset();
        return;
    }
    // Tags and channels are held by value, so the copy shares nothing with its source.
    m_Blocks.push_back(std::make_unique<ParserState>(*m_Blocks.back()));
}

void ParserStateStack::Pop()
{
    if (!m_Blocks.empty())
        m_Blocks.pop_back();
}

void ParserStateStack::PopMaterial()
{
    if (m_Blocks.size() < 2)
        return;
    const ParserState& material = *m_Blocks.back();
    ParserState& below = *m_Blocks[m_Blocks.size() - 2];
    below.shininess = material.shininess;
    below.diffuse = material.diffuse;
    below.ambient = material.ambient;
    below.specular = material.specular;
    below.emission = material.emission;
    // Popped last, because `material` refers into the top block until its fields are copied.
    m_Blocks.pop_back();
}

void ParserStateStack::PopFog()
{
    if (m_Blocks.size() < 2)
        return;
    const ParserState& fog = *m_Blocks.back();
    ParserState& below = *m_Blocks[m_Blocks.size() - 2];
    below.fogStart = fog.fogStart;
    below.fogEnd = fog.fogEnd;
    below.fogDensity = fog.fogDensity;
    below.fogColor = fog.fogColor;
    below.fogMode = fog.fogMode;
    m_Blocks.pop_back();
}
} // namespace Lumenform
