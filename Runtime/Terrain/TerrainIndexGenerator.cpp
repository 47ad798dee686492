// TerrainIndexGenerator: stitched edges, corners and interior quads of a patch, turned into one
// strip per neighbour mask.
#include "Runtime/Terrain/TerrainIndexGenerator.h"

#include "Runtime/Graphics/TriangleStrips.h"
#include "Runtime/Utilities/LogAssert.h"

#include <vector>

namespace
{
const int kMaxTriangles = 578;

UInt32 V(int i, int j)
{
    return (UInt32)(17 * i + j);
}

struct Emitter
{
    UInt32* out;
    unsigned int count = 0;
    void Tri(UInt32 a, UInt32 b, UInt32 c)
    {
        out[count++] = a;
        out[count++] = b;
        out[count++] = c;
    }
    // A triangle turned to the regular quad's winding (clockwise with i across and j up).
    void TriWound(UInt32 a, UInt32 b, UInt32 c)
    {
        const int ai = (int)a / 17, aj = (int)a % 17, bi = (int)b / 17, bj = (int)b % 17;
        const int ci = (int)c / 17, cj = (int)c % 17;
        const int cross = (bi - ai) * (cj - aj) - (bj - aj) * (ci - ai);
        if (cross > 0)
            Tri(a, c, b);
        else
            Tri(a, b, c);
    }
};

struct StripEntry
{
    unsigned int count = 0;
    std::unique_ptr<UInt16[]> indices;
};

StripEntry gStrips[16];

void StitchedEdges(Emitter& e, int mask)
{
    for (int k = 2; k <= 12; k += 2)
        if ((mask & kTerrainEdgeMinusX) == 0)
        {
            e.Tri(V(1, k), V(0, k), V(1, k + 1));
            e.Tri(V(0, k), V(0, k + 2), V(1, k + 1));
            e.Tri(V(0, k + 2), V(1, k + 2), V(1, k + 1));
        }
    for (int k = 2; k <= 12; k += 2)
        if ((mask & kTerrainEdgePlusX) == 0)
        {
            e.Tri(V(15, k), V(15, k + 1), V(16, k));
            e.Tri(V(16, k), V(15, k + 1), V(16, k + 2));
            e.Tri(V(16, k + 2), V(15, k + 1), V(15, k + 2));
        }
    for (int k = 2; k <= 12; k += 2)
        if ((mask & kTerrainEdgePlusZ) == 0)
        {
            e.Tri(V(k, 16), V(k + 1, 15), V(k, 15));
            e.Tri(V(k + 1, 15), V(k, 16), V(k + 2, 16));
            e.Tri(V(k + 2, 16), V(k + 2, 15), V(k + 1, 15));
        }
    for (int k = 2; k <= 12; k += 2)
        if ((mask & kTerrainEdgeMinusZ) == 0)
        {
            e.Tri(V(k, 0), V(k, 1), V(k + 1, 1));
            e.Tri(V(k + 1, 1), V(k + 2, 0), V(k, 0));
            e.Tri(V(k + 2, 0), V(k + 1, 1), V(k + 2, 1));
        }
}

// One corner's 2 x 2 block: the corner vertex (ci, cj), the block's far vertex along i and j (di, dj
// are +1 or -1, pointing into the patch). The boundary of the region that touches the border is
// walked from the i-edge side to the j-edge side and fanned around the centre; the middle vertex of
// a stitched edge is left out.
void Corner(Emitter& e, int ci, int cj, int di, int dj, bool iEdgeStitched, bool jEdgeStitched)
{
    if (!iEdgeStitched && !jEdgeStitched)
        return;
    const UInt32 centre = V(ci + di, cj + dj);
    // The region's outer boundary as a path of vertices. The i-edge is the edge i = ci (running along
    // j), the j-edge the edge j = cj (running along i).
    std::vector<UInt32> path;
    if (iEdgeStitched && jEdgeStitched)
    {
        // The L shape: up the i-edge, round the corner, along the j-edge.
        path = {V(ci + di, cj + 2 * dj), V(ci, cj + 2 * dj), V(ci, cj), V(ci + 2 * di, cj), V(ci + 2 * di, cj + dj)};
    }
    else if (iEdgeStitched)
    {
        // The two quads along the i-edge (i = ci .. ci + di, j = cj .. cj + 2dj).
        path = {V(ci + di, cj + 2 * dj), V(ci, cj + 2 * dj), V(ci, cj), V(ci + di, cj)};
    }
    else
    {
        // The two quads along the j-edge (j = cj .. cj + dj, i = ci .. ci + 2di).
        path = {V(ci, cj + dj), V(ci, cj), V(ci + 2 * di, cj), V(ci + 2 * di, cj + dj)};
    }
    for (size_t k = 0; k + 1 < path.size(); ++k)
        e.TriWound(centre, path[k], path[k + 1]);
}
} // namespace

std::unique_ptr<UInt32[]> TerrainIndexGenerator::BuildTriangleList(int mask, unsigned int& count)
{
    std::unique_ptr<UInt32[]> list(new UInt32[kMaxTriangles * 3]);
    Emitter e{list.get()};
    StitchedEdges(e, mask);
    const bool mx = (mask & kTerrainEdgeMinusX) == 0, px = (mask & kTerrainEdgePlusX) == 0;
    const bool pz = (mask & kTerrainEdgePlusZ) == 0, mz = (mask & kTerrainEdgeMinusZ) == 0;
    Corner(e, 0, 16, 1, -1, mx, pz);
    Corner(e, 16, 16, -1, -1, px, pz);
    Corner(e, 0, 0, 1, 1, mx, mz);
    Corner(e, 16, 0, -1, 1, px, mz);
    const int i0 = mx ? 1 : 0, i1 = px ? 15 : 16, j0 = mz ? 1 : 0, j1 = pz ? 15 : 16;
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i)
        {
            e.Tri(V(i, j), V(i, j + 1), V(i + 1, j + 1));
            e.Tri(V(i, j), V(i + 1, j + 1), V(i + 1, j));
        }
    count = e.count;
    return list;
}

const UInt16* TerrainIndexGenerator::GetIndexStrip(int mask, unsigned int& count)
{
    StripEntry& entry = gStrips[mask & 15];
    if (entry.indices == nullptr)
    {
        unsigned int listCount = 0;
        std::unique_ptr<UInt32[]> list = BuildTriangleList(mask & 15, listCount);
        std::vector<UInt32> strip;
        if (Stripify(list.get(), (int)listCount, strip) != 1)
            ErrorString(FormatString("The terrain patch triangles of mask %d did not form one strip", mask & 15));
        entry.indices.reset(new UInt16[strip.size() + 1]);
        for (size_t k = 0; k < strip.size(); ++k)
            entry.indices[k] = (UInt16)strip[k];
        entry.count = (unsigned int)strip.size();
    }
    count = entry.count;
    return entry.indices.get();
}
