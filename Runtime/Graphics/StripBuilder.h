// StripBuilder: the triangle-strip builder of the mesh subsystem, as the strip utilities use it: made
// per call, initialised with a triangle list, computed, and read as strips that it has always joined
// into one. The mesh subsystem, which sits above this one, installs its builder; until then a stand-in
// makes one strip per triangle and joins them the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class StripBuilder
{
public:
    virtual ~StripBuilder() = default;

    // False when the builder cannot make its adjacency data from the list (three indices a triangle).
    virtual bool Init(int triangleCount, const uint32_t* indices) = 0;
    // False on failure.
    virtual bool Compute() = 0;
    // The strips, one after the other in the indices.
    virtual int GetStripCount() const = 0;
    virtual const std::vector<uint32_t>& GetStripLengths() const = 0;
    virtual const std::vector<uint32_t>& GetStripIndices() const = 0;
};

typedef std::unique_ptr<StripBuilder> (*StripBuilderFactory)();
// Null returns to the stand-in.
void SetStripBuilderFactory(StripBuilderFactory factory);
std::unique_ptr<StripBuilder> CreateStripBuilder();
