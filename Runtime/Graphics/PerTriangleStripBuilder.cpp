// The stand-in strip builder and the joining rule.
#include "Runtime/Graphics/PerTriangleStripBuilder.h"

// Turns a triangle list into a single strip without searching for shared edges. Init copies the
// indices, and Compute treats each three as a strip of its own and has JoinStrips link them with
// degenerate triangles. Init must succeed before Compute; no triangles give no strip at all.
bool PerTriangleStripBuilder::Init(int triangleCount, const uint32_t* indices)
{
    if (triangleCount < 0 || (triangleCount > 0 && !indices))
        return false;
    m_Triangles.assign(indices, indices + static_cast<size_t>(triangleCount) * 3);
    m_Lengths.clear();
    m_Indices.clear();
    return true;
}

bool PerTriangleStripBuilder::Compute()
{
    m_Lengths.clear();
    m_Indices.clear();
    if (m_Triangles.empty())
        return true;
    const std::vector<uint32_t> perTriangle(m_Triangles.size() / 3, 3u);
    m_Indices = JoinStrips(perTriangle, m_Triangles);
    m_Lengths.push_back(static_cast<uint32_t>(m_Indices.size()));
    return true;
}

std::vector<uint32_t> JoinStrips(const std::vector<uint32_t>& lengths, const std::vector<uint32_t>& indices)
{
    std::vector<uint32_t> joined;
    size_t start = 0;
    for (size_t s = 0; s < lengths.size(); s++)
    {
        const size_t length = lengths[s];
        // An empty strip or one that runs past the indices ends the joining; the strips before it
        // are still returned.
        if (length == 0 || start + length > indices.size())
            break;
        const uint32_t* strip = indices.data() + start;
        size_t from = 0;
        if (!joined.empty())
        {
            joined.push_back(joined.back());
            joined.push_back(strip[0]);
            // Joining 0 1 2 and 3 4 5 gives 0 1 2 2 3, five indices, so another 3 is added and the
            // triangle 3 4 5 starts at even position 6.
            if (joined.size() % 2 == 1)
            {
                if (length >= 2 && strip[0] == strip[1])
                    from = 1;
                else
                    joined.push_back(strip[0]);
            }
        }
        joined.insert(joined.end(), strip + from, strip + length);
        start += length;
    }
    return joined;
}
