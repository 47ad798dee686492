// MeshStripBuilder: the mesh subsystem's triangle-strip builder. It links every triangle to its
// neighbours, grows strips greedily from the least connected triangles (trying all three edges of the
// start and keeping the longest), keeps each triangle's winding, and joins all strips into one with
// degenerate triangles. The strip utilities make it through the strip-builder seam.
#pragma once

#include "Runtime/Filters/Mesh/Stripifier/TriangleAdjacency.h"
#include "Runtime/Graphics/StripBuilder.h"

class MeshStripBuilder : public StripBuilder
{
public:
    // False when an edge is shared by three or more triangles.
    bool Init(int triangleCount, const uint32_t* indices) override;
    bool Init(const uint16_t* faces16, const uint32_t* faces32, int triangleCount);
    // False when Init did not succeed.
    bool Compute() override;
    int GetStripCount() const override { return (int)m_Lengths.size(); }
    const std::vector<uint32_t>& GetStripLengths() const override { return m_Lengths; }
    const std::vector<uint32_t>& GetStripIndices() const override { return m_Indices; }

private:
    // Tracks a strip from triangle t over the edge (oldest, middle) into strip[0..] and triangles[0..],
    // tagging what it crosses; answers the strip's vertex count.
    int TrackStrip(uint32_t t, uint32_t oldest, uint32_t middle, uint32_t* strip, uint32_t* triangles,
                   std::vector<uint8_t>& tags) const;
    // The longest strip through the start triangle, appended to the strips; answers its triangles.
    int ComputeBestStrip(uint32_t start);

    TriangleAdjacency m_Adjacency;
    std::vector<uint8_t> m_Tags;
    std::vector<uint32_t> m_StripLengths;
    std::vector<uint32_t> m_StripIndices;
    std::vector<uint32_t> m_Lengths;
    std::vector<uint32_t> m_Indices;
    bool m_Initialised = false;
};

// Makes the builder the strip utilities use (installed by the mesh class).
std::unique_ptr<StripBuilder> CreateMeshStripBuilder();
