// TriangleAdjacency: the links found by sorting the edges, so equal edges follow each other.
#include "Runtime/Filters/Mesh/Stripifier/TriangleAdjacency.h"

#include "Runtime/Filters/Mesh/Stripifier/RadixSorter.h"

#include <algorithm>

namespace
{
// Finds neighbouring triangles by giving each edge a key that ignores direction and sorting the
// keys, so that a shared edge shows up as a run of two. Init fills the table, using FindEdge to
// learn which slot of each triangle to link, and the queries read the result. The pairs here fix
// the edge numbers used for the link slots and for the links' top bits.
const int kEdgeCorners[3][2] = {{0, 1}, {0, 2}, {1, 2}};
}

bool TriangleAdjacency::Init(const uint16_t* faces16, const uint32_t* faces32, int triangleCount)
{
    m_Faces.clear();
    if (triangleCount < 0 || (triangleCount > 0 && faces16 == nullptr && faces32 == nullptr))
        return false;
    const size_t count = (size_t)triangleCount;
    m_Faces.resize(count);
    std::vector<uint32_t> smaller(count * 3), larger(count * 3), owner(count * 3);
    for (size_t t = 0; t < count; ++t)
    {
        AdjacentTriangle& face = m_Faces[t];
        for (int k = 0; k < 3; ++k)
        {
            face.v[k] = faces16 != nullptr ? faces16[t * 3 + (size_t)k] : faces32[t * 3 + (size_t)k];
            face.link[k] = kNoNeighbour;
        }
        for (int e = 0; e < 3; ++e)
        {
            const uint32_t a = face.v[kEdgeCorners[e][0]], b = face.v[kEdgeCorners[e][1]];
            // Neighbours may list a shared edge in opposite directions; ordering its ends makes
            // both entries equal.
            smaller[t * 3 + (size_t)e] = std::min(a, b);
            larger[t * 3 + (size_t)e] = std::max(a, b);
            owner[t * 3 + (size_t)e] = (uint32_t)t;
        }
    }

    // By triangle, then smaller vertex, then larger vertex: equal edges end up side by side, in
    // triangle order.
    const int edges = (int)(count * 3);
    RadixSorter sorter;
    // The last call weighs most, so the larger vertex decides first: edges (1, 2), (0, 3), (0, 2)
    // come out as (0, 2), (1, 2), (0, 3).
    const uint32_t* ranks = sorter.Sort(owner.data(), edges, false)
                                .Sort(smaller.data(), edges, false)
                                .Sort(larger.data(), edges, false)
                                .GetRanks();

    for (size_t i = 0; i < count * 3;)
    {
        const uint32_t first = ranks[i];
        size_t run = 1;
        while (i + run < count * 3 && smaller[ranks[i + run]] == smaller[first] && larger[ranks[i + run]] == larger[first])
            ++run;
        // A triangle with a repeated corner, such as (a, b, b), yields the edge (a, b) twice, so a
        // single neighbour there already makes a run of three. Failure empties the table rather
        // than leaving it half linked.
        if (run > 2)
        {
            m_Faces.clear();
            return false;
        }
        if (run == 2)
        {
            const uint32_t t0 = owner[first], t1 = owner[ranks[i + 1]];
            const int e0 = FindEdge(t0, smaller[first], larger[first]);
            const int e1 = FindEdge(t1, smaller[first], larger[first]);
            if (e0 < 0 || e1 < 0)
            {
                m_Faces.clear();
                return false;
            }
            // Neighbour 5 across its edge 2 is stored as 0x80000005. Edge numbers stop at 2, so
            // with indices below 2^30 no link can equal kNoNeighbour.
            m_Faces[t0].link[e0] = t1 | ((uint32_t)e1 << 30);
            m_Faces[t1].link[e1] = t0 | ((uint32_t)e0 << 30);
        }
        i += run;
    }
    return true;
}

// Edges are tried in slot order, so when two edges of a degenerate triangle match, the lower
// number wins.
int TriangleAdjacency::FindEdge(uint32_t triangle, uint32_t v0, uint32_t v1) const
{
    const AdjacentTriangle& face = m_Faces[triangle];
    for (int e = 0; e < 3; ++e)
    {
        const uint32_t a = face.v[kEdgeCorners[e][0]], b = face.v[kEdgeCorners[e][1]];
        if ((a == v0 && b == v1) || (a == v1 && b == v0))
            return e;
    }
    return -1;
}

uint32_t TriangleAdjacency::OppositeVertex(uint32_t triangle, uint32_t v0, uint32_t v1) const
{
    const AdjacentTriangle& face = m_Faces[triangle];
    for (uint32_t v : face.v)
        if (v != v0 && v != v1)
            return v;
    // A degenerate triangle has no third corner: its last one stands in.
    return face.v[2];
}

int TriangleAdjacency::GetConnectivity(uint32_t triangle) const
{
    int links = 0;
    for (uint32_t link : m_Faces[triangle].link)
        links += link != kNoNeighbour ? 1 : 0;
    return links;
}
