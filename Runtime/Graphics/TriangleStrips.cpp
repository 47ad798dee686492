// The triangle-strip utilities.
#include "Runtime/Graphics/TriangleStrips.h"

#include "Runtime/Graphics/StripBuilder.h"

namespace
{
// Converts between triangle strips and triangle lists. Counting and unrolling slide a three-index
// window along the strip and skip windows with a repeated index; each is one template that the
// 16-bit and 32-bit overloads share. In the other direction, Stripify leaves the work to a
// StripBuilder and accepts its result only if it is a single strip.
template <class Index> int CountRealTriangles(const Index* strip, int indexCount)
{
    int triangles = 0;
    for (int i = 0; i + 2 < indexCount; i++)
    {
        const Index a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a != b && b != c && a != c)
            triangles++;
    }
    return triangles;
}

template <class Index> void AppendStripTriangles(const Index* strip, int indexCount, std::vector<uint32_t>& out)
{
    if (indexCount <= 0)
        return;
    out.reserve(out.size() + static_cast<size_t>(indexCount) * 3);
    for (int i = 0; i + 2 < indexCount; i++)
    {
        const uint32_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        if (a == b || b == c || a == c)
            continue;
        // Parity comes from the position in the strip, so skipped triangles count too. Strip 0 1 2
        // 3 gives (0, 1, 2) and then (2, 1, 3).
        if (i % 2 == 0)
            out.insert(out.end(), {a, b, c});
        else
            out.insert(out.end(), {b, a, c});
    }
}
} // namespace

int CountTrianglesInStrip(const uint16_t* strip, int indexCount)
{
    return CountRealTriangles(strip, indexCount);
}

int CountTrianglesInStrip(const uint32_t* strip, int indexCount)
{
    return CountRealTriangles(strip, indexCount);
}

void Destripify(const uint16_t* strip, int indexCount, std::vector<uint32_t>& out)
{
    AppendStripTriangles(strip, indexCount, out);
}

void Destripify(const uint32_t* strip, int indexCount, std::vector<uint32_t>& out)
{
    AppendStripTriangles(strip, indexCount, out);
}

int Stripify(const uint32_t* indices, int indexCount, std::vector<uint32_t>& out)
{
    const int triangleCount = indexCount > 0 ? indexCount / 3 : 0;
    const std::unique_ptr<StripBuilder> builder = CreateStripBuilder();
    // Short-circuiting runs Compute only after Init succeeded, and reads the strip count only
    // after Compute did.
    if (!builder || !builder->Init(triangleCount, indices) || !builder->Compute() || builder->GetStripCount() != 1)
        return 0;
    const std::vector<uint32_t>& strip = builder->GetStripIndices();
    std::vector<uint32_t>(strip.begin(), strip.end()).swap(out);
    return 1;
}
