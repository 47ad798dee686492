// PackTextures: shelf packing of textures into a power-of-two atlas.
#include "Runtime/Graphics/PackTextures.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Packs textures onto shelves, horizontal rows filled from left to right, and reports where each
// one landed. PackTextures gives each distinct input a Placement, sorts a copy of them tallest
// first, and ChooseAtlasSize reruns PlaceOnShelves on growing sizes until all fit. Only then are
// the source pixels read, the atlas reinitialised, the textures blitted and the rectangles
// derived. The placements vector must stay in input order because placementOfInput indexes it,
// while the final positions exist only in sorted; the input field links the two.
struct Placement
{
    int input;  // the first input of this texture
    int width;
    int height;
    int x = 0;
    int y = 0;
};

// Rows of the placements, tallest first, left to right; false when they do not fit.
bool PlaceOnShelves(std::vector<Placement>& placements, int atlasWidth, int atlasHeight, int padding)
{
    int x = 0, y = 0, shelfHeight = 0;
    for (Placement& p : placements)
    {
        if (p.width > atlasWidth || p.height > atlasHeight)
            return false;
        // In an atlas 64 wide with padding 2, a texture 40 wide moves x to 42; one 30 wide would
        // then end at 72, so it opens a new shelf.
        if (x + p.width > atlasWidth)
        {
            y += shelfHeight + padding;
            x = 0;
            shelfHeight = 0;
        }
        if (y + p.height > atlasHeight)
            return false;
        // A failed attempt leaves some positions behind; the next attempt starts from the first
        // placement and overwrites them.
        p.x = x;
        p.y = y;
        x += p.width + padding;
        shelfHeight = std::max(shelfHeight, p.height);
    }
    return true;
}

// The smallest power-of-two atlas (growing its sides in turn) that holds every placement.
bool ChooseAtlasSize(std::vector<Placement>& placements, int maximumSize, int padding, int& width, int& height)
{
    width = 1;
    height = 1;
    while (!PlaceOnShelves(placements, width, height, padding))
    {
        if (width >= maximumSize && height >= maximumSize)
            return false;
        // The sides go 1 x 1, 2 x 1, 2 x 2, 4 x 2, 4 x 4, so the width is either equal to the
        // height or twice it.
        if (width <= height && width < maximumSize)
            width *= 2;
        else
            height *= 2;
    }
    return true;
}
} // namespace

bool PackTextures(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects,
                  int padding, bool upload, bool makeNoLongerReadable)
{
    maximumSize = std::max(1, std::min(maximumSize, GetGraphicsCaps().maxTextureSize));
    padding = std::max(0, padding);
    std::vector<Placement> placements;
    std::vector<int> placementOfInput((size_t)std::max(count, 0), -1);
    for (int i = 0; i < count; i++)
    {
        Texture2D* texture = textures[i];
        if (texture == nullptr)
            continue;
        // For the inputs A, B, A the third finds A at index 0 and takes placement 0, so it adds no
        // placement and is blitted once.
        for (int j = 0; j < i && placementOfInput[i] < 0; j++)
            if (textures[j] == texture)
                placementOfInput[i] = placementOfInput[j];
        if (placementOfInput[i] >= 0)
            continue;
        placementOfInput[i] = (int)placements.size();
        placements.push_back(Placement{i, texture->GetDataWidth(), texture->GetDataHeight()});
    }
    std::vector<size_t> order(placements.size());
    for (size_t i = 0; i < order.size(); i++)
        order[i] = i;
    // The shelf's first texture sets its height, so sorting by height wastes less space below the
    // shorter ones. A stable sort keeps equal heights in input order, which makes the layout
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return placements[a].height > placements[b].height; });
    std::vector<Placement> sorted;
    for (size_t index : order)
        sorted.push_back(placements[index]);

    // Without any placement the first attempt succeeds, and the atlas becomes 1 x 1.
    int width = 1, height = 1;
    if (!ChooseAtlasSize(sorted, maximumSize, padding, width, height))
    {
        ReportLogEntryString(FormatString("The textures do not fit into an atlas of %d x %d", maximumSize, maximumSize), 0,
                             __FILE__, __LINE__, kError, atlas.GetInstanceID());
        return false;
    }

    // Every texture's pixels as RGBA32 first, so nothing changes when one cannot be read.
    std::vector<std::vector<ColorRGBA32>> pixels(sorted.size());
    for (size_t i = 0; i < sorted.size(); i++)
    {
        pixels[i].resize((size_t)sorted[i].width * (size_t)sorted[i].height);
        if (!pixels[i].empty() && !textures[sorted[i].input]->GetPixels32(0, pixels[i].data()))
            return false;
    }

    if (!atlas.InitTexture(width, height, kTexFormatARGB32, atlas.HasMipMap() ? kTextureInitMipMap : 0, 1))
        return false;
    ImageReference target;
    if (!atlas.GetImageReference(&target, 0, 0))
        return false;
    // Padding and unused areas are not covered by any blit, so they are zeroed here.
    for (int row = 0; row < height; row++)
        std::memset(target.GetRowPtr(row), 0, (size_t)width * 4);
    for (size_t i = 0; i < sorted.size(); i++)
    {
        const Placement& p = sorted[i];
        if (p.width <= 0 || p.height <= 0)
            continue;
        const ImageReference source(p.width, p.height, p.width * 4, kTexFormatRGBA32, pixels[i].data());
        // A window into the atlas: it starts p.y rows down and p.x * 4 bytes in, and keeps the
        // atlas's row stride so that each blitted row lands below the last.
        const ImageReference destination(p.width, p.height, target.GetRowBytes(), kTexFormatARGB32,
                                         target.GetRowPtr(p.y) + (size_t)p.x * 4);
        destination.BlitImage(source);
    }

    for (int i = 0; i < count; i++)
    {
        outRects[i] = Rectf();
        if (placementOfInput[i] < 0)
            continue;
        // A 32 x 16 texture at (64, 0) in a 128 x 64 atlas gets (0.5, 0, 0.25, 0.25). Duplicates
        // reach the same placement and so the same rectangle.
        const int input = placements[(size_t)placementOfInput[i]].input;
        for (const Placement& p : sorted)
            if (p.input == input)
                outRects[i] = Rectf((float)p.x / width, (float)p.y / height, (float)p.width / width,
                                    (float)p.height / height);
    }
    // Without upload the result stays in the atlas's memory, and makeNoLongerReadable has no
    // effect.
    if (upload)
        atlas.Apply(true, makeNoLongerReadable);
    return true;
}
