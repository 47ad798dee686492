// TerrainIndexGenerator: the 16 triangle strips of a 17 x 17-vertex terrain patch, one for every
// combination of edges stitched to a neighbour drawn one level coarser; built once, shared by
// every patch mesh of every terrain.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <memory>

// Neighbour-mask bits: a set bit is a full edge, a clear bit an edge that uses its even vertices
// only. Vertex (i, j) of a patch is number 17 * i + j, i along x and j along z.
enum TerrainEdgeBits
{
    kTerrainEdgeMinusX = 1, // i = 0
    kTerrainEdgePlusX = 2,  // i = 16
    kTerrainEdgePlusZ = 4,  // j = 16
    kTerrainEdgeMinusZ = 8, // j = 0
};

class TerrainIndexGenerator
{
public:
    // The strip of the mask's low four bits, built on first request; it stays valid and unchanged
    // for the life of the program.
    static const UInt16* GetIndexStrip(int mask, unsigned int& count);
    // The triangle list of the mask (three vertex numbers a triangle, one winding); count receives
    // the number of indices.
    static std::unique_ptr<UInt32[]> BuildTriangleList(int mask, unsigned int& count);
};
