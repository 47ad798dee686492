// PerTriangleStripBuilder: the stand-in strip builder. Each triangle is a strip of its own, and the
// strips are joined into one by the builder's rule (JoinStrips).
#pragma once

#include "Runtime/Graphics/StripBuilder.h"

class PerTriangleStripBuilder : public StripBuilder
{
public:
    bool Init(int triangleCount, const uint32_t* indices) override;
    bool Compute() override;
    int GetStripCount() const override { return static_cast<int>(m_Lengths.size()); }
    const std::vector<uint32_t>& GetStripLengths() const override { return m_Lengths; }
    const std::vector<uint32_t>& GetStripIndices() const override { return m_Indices; }

private:
    std::vector<uint32_t> m_Triangles;
    std::vector<uint32_t> m_Lengths;
    std::vector<uint32_t> m_Indices;
};

// Joins strips (lengths, indices one after the other) into one: before each strip after the first the
// previous strip's last index and the next one's first are appended, which makes only degenerate
// triangles; when the length is then odd, the next strip's first index is dropped when the strip begins
// with two equal indices and appended once more otherwise, so its first triangle keeps its winding.
std::vector<uint32_t> JoinStrips(const std::vector<uint32_t>& lengths, const std::vector<uint32_t>& indices);
