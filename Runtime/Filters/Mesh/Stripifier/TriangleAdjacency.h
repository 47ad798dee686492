// TriangleAdjacency: for every triangle of a list, the neighbour across each of its three edges.
// Edge 0 is (a, b), edge 1 (a, c), edge 2 (b, c). A link holds the neighbour's index in its low 30
// bits and the shared edge's number within the neighbour in its top 2 bits; kNoNeighbour means a
// border edge.
#pragma once

#include <cstdint>
#include <vector>

struct AdjacentTriangle
{
    uint32_t v[3];
    uint32_t link[3];
};

class TriangleAdjacency
{
public:
    static constexpr uint32_t kNoNeighbour = 0xFFFFFFFFu;

    // From the 16-bit list when given, else the 32-bit one. False when an edge has three or more
    // triangles (the mesh cannot be described by the table) or a shared edge cannot be found again.
    bool Init(const uint16_t* faces16, const uint32_t* faces32, int triangleCount);

    const std::vector<AdjacentTriangle>& GetFaces() const { return m_Faces; }
    // The edge of the triangle joining the two vertices (in either order), or -1.
    int FindEdge(uint32_t triangle, uint32_t v0, uint32_t v1) const;
    // The vertex of the triangle that is on neither given vertex.
    uint32_t OppositeVertex(uint32_t triangle, uint32_t v0, uint32_t v1) const;
    // How many of the triangle's links name a neighbour.
    int GetConnectivity(uint32_t triangle) const;

private:
    std::vector<AdjacentTriangle> m_Faces;
};
