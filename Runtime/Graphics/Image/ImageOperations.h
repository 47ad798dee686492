// Operations on whole images: mip chains, sub-rectangles, vertical flip, border padding, clearing,
// and block copies of compressed data.
#pragma once

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Math/Color.h"

// Builds the mip chain of data in place: level 0 of width x height x depth pixels is there, each
// further level (sides halved, never below 1) is made by a bilinear blit of the one before it and
// stored right behind it. data holds CalculateMipMapsSize bytes.
void CreateMipMap(uint8_t* data, int width, int height, int depth, int bytesPerPixel, TextureFormat format);

// The part of source inside the rectangle, clipped to the source (a negative x or y moves the
// rectangle's origin to 0 without shortening it); same rowBytes and format. No data when the part is
// empty or the source has none.
ImageReference ClipImage(const ImageReference& source, int x, int y, int width, int height);

// Exchanges the rows top to bottom.
void FlipImageY(const ImageReference& image);

// For an image whose used part is the first usedWidth pixels of rows 0 .. usedHeight - 1: repeats
// the last used pixel of each row to the right edge and the last used row down to the bottom edge.
// Nothing happens when the used part is empty or larger than the image.
void PadImageBorder(const ImageReference& image, int usedWidth, int usedHeight);

// Sets the colour channels (mask bit 0) and/or the alpha channel (mask bit 1) of every pixel.
void ClearImage(const ImageReference& image, const ColorRGBA32& color, int channelMask);

// Widens DXT1 blocks (rows of (width + 3) / 4 blocks) into DXT5 blocks with opaque alpha, into the
// top-left corner of a DXT5 image destinationWidth pixels wide and at least as high as the source.
// Blocks that would lie past the destination's right edge are left out.
void ConvertDXT1ToDXT5Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth);

// Copies the blocks of a compressed source of sourceWidth x sourceHeight into the top-left corner
// of a destination of the same format; with clearRest, zeroes every destination block the source
// does not cover. Source blocks outside the destination are left out. For the formats stored in
// rows of blocks (DXT, ETC1, ATC, 13-20); others are not copied.
void CopyCompressedImageBlocks(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                               uint8_t* destination, int destinationWidth, int destinationHeight, bool clearRest);
