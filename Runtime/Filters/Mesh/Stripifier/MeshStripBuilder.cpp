// MeshStripBuilder: tracking strips across the adjacency links, choosing the best of three, keeping
// the start triangle's winding, and joining the strips.
#include "Runtime/Filters/Mesh/Stripifier/MeshStripBuilder.h"

#include "Runtime/Filters/Mesh/Stripifier/RadixSorter.h"
#include "Runtime/Graphics/PerTriangleStripBuilder.h"

#include <algorithm>

namespace
{
// Turns a triangle list into one joined strip. Init builds the adjacency table; Compute, which
// fails without a successful Init, then walks the triangles from least to most connected and grows
// a strip from each untagged one. m_Tags carries the state between strips: a tagged triangle
// already lies in a kept strip, so no later strip crosses it.
const uint32_t kUnset = 0xFFFFFFFFu;
}

std::unique_ptr<StripBuilder> CreateMeshStripBuilder()
{
    return std::make_unique<MeshStripBuilder>();
}

bool MeshStripBuilder::Init(int triangleCount, const uint32_t* indices)
{
    return Init(nullptr, indices, triangleCount);
}

bool MeshStripBuilder::Init(const uint16_t* faces16, const uint32_t* faces32, int triangleCount)
{
    m_Initialised = m_Adjacency.Init(faces16, faces32, triangleCount);
    return m_Initialised;
}

// Slides a window of two vertices from triangle to triangle, leaving over the edge (middle,
// newest). The tag of t itself is not tested, which lets the backward pass begin again at the
// start triangle the forward pass has tagged.
int MeshStripBuilder::TrackStrip(uint32_t t, uint32_t oldest, uint32_t middle, uint32_t* strip, uint32_t* triangles,
                                 std::vector<uint8_t>& tags) const
{
    strip[0] = oldest;
    strip[1] = middle;
    int length = 2;
    int triangleCount = 0;
    for (;;)
    {
        const uint32_t newest = m_Adjacency.OppositeVertex(t, oldest, middle);
        strip[length++] = newest;
        triangles[triangleCount++] = t;
        tags[t] = 1;
        const int edge = m_Adjacency.FindEdge(t, middle, newest);
        if (edge < 0)
            break;
        const uint32_t link = m_Adjacency.GetFaces()[t].link[edge];
        // The border value must be caught before the mask, which would turn it into the triangle
        // index 0x3FFFFFFF.
        if (link == TriangleAdjacency::kNoNeighbour)
            break;
        const uint32_t next = link & 0x3FFFFFFFu;
        if (tags[next] != 0)
            break;
        t = next;
        oldest = middle;
        middle = newest;
    }
    return length;
}

int MeshStripBuilder::ComputeBestStrip(uint32_t start)
{
    const size_t triangleCount = m_Adjacency.GetFaces().size();
    const AdjacentTriangle& face = m_Adjacency.GetFaces()[start];
    const uint32_t a = face.v[0], b = face.v[1], c = face.v[2];
    const uint32_t edges[3][2] = {{a, b}, {c, a}, {b, c}};

    std::vector<uint32_t> strips[3], triangles[3];
    int lengths[3] = {}, forward[3] = {};
    for (int k = 0; k < 3; ++k)
    {
        strips[k].assign(triangleCount + 5, kUnset);
        triangles[k].assign(triangleCount + 2, kUnset);
        // An attempt marks its own copy, so a losing one leaves no trace, while its two passes
        // share the copy and cannot cross a triangle twice.
        std::vector<uint8_t> tags = m_Tags;
        const int l = TrackStrip(start, edges[k][0], edges[k][1], strips[k].data(), triangles[k].data(), tags);
        std::reverse(strips[k].begin(), strips[k].begin() + l);
        std::reverse(triangles[k].begin(), triangles[k].begin() + (l - 2));
        // Backwards from the start triangle over the edge the forward pass entered by.
        const int back = TrackStrip(start, strips[k][(size_t)l - 3], strips[k][(size_t)l - 2],
                                    strips[k].data() + (l - 3), triangles[k].data() + (l - 3), tags);
        forward[k] = l;
        // The start triangle's three vertices are in both passes but count once: 5 vertices
        // forward and 4 back give 5 - 3 + 4 = 6, or 4 triangles.
        lengths[k] = l - 3 + back;
    }
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (lengths[k] > lengths[best])
            best = k;

    std::vector<uint32_t> strip(strips[best].begin(), strips[best].begin() + lengths[best]);
    for (int i = 0; i < lengths[best] - 2; ++i)
        m_Tags[triangles[best][(size_t)i]] = 1;

    // Keep the start triangle's winding under the usual alternation (odd triangles reversed).
    const int n = (int)strip.size();
    // After the reversal the start triangle sits at position forward - 3 with its winding flipped.
    // That is right only at an odd position, so an odd forward length needs correcting.
    if (forward[best] % 2 == 1)
    {
        if (n == 3 || n == 4)
            std::swap(strip[1], strip[2]);
        else
        {
            // Reversing restores the winding and moves the start triangle to position n - forward.
            // With n = 6 and forward = 5 that is position 1, so the first vertex is doubled to
            // push it to 2.
            std::reverse(strip.begin(), strip.end());
            if ((n - forward[best]) % 2 == 1)
                strip.insert(strip.begin(), strip.front());
        }
    }
    m_StripIndices.insert(m_StripIndices.end(), strip.begin(), strip.end());
    m_StripLengths.push_back((uint32_t)strip.size());
    return lengths[best] - 2;
}

bool MeshStripBuilder::Compute()
{
    m_Lengths.clear();
    m_Indices.clear();
    m_StripLengths.clear();
    m_StripIndices.clear();
    if (!m_Initialised)
        return false;
    const size_t count = m_Adjacency.GetFaces().size();
    m_Tags.assign(count, 0);
    if (count == 0)
        return true;

    // Least connected first; equal connectivity keeps the triangle order.
    std::vector<uint32_t> connectivity(count);
    for (size_t t = 0; t < count; ++t)
        connectivity[t] = (uint32_t)m_Adjacency.GetConnectivity((uint32_t)t);
    RadixSorter sorter;
    // The ranks live inside sorter, so it has to outlast the loop below.
    const uint32_t* order = sorter.Sort(connectivity.data(), (int)count, true).GetRanks();

    size_t done = 0;
    for (size_t cursor = 0; cursor < count && done < count; ++cursor)
    {
        const uint32_t t = order[cursor];
        if (m_Tags[t] != 0)
            continue;
        done += (size_t)ComputeBestStrip(t);
    }

    m_Indices = JoinStrips(m_StripLengths, m_StripIndices);
    m_Lengths.assign(1, (uint32_t)m_Indices.size());
    return true;
}
