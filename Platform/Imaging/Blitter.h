// The imaging layer's operations on surfaces: blit with format conversion and scaling, vertical
// flip in place, and clearing selected channels to a colour.
#pragma once

#include "Platform/Imaging/Surface.h"

namespace Imaging
{
// Converts (and, by mode, scales) source into destination. Each channel moves from its source mask
// to its destination mask by shifting: narrowing drops low bits, widening fills zeros. A colour
// channel the source lacks becomes 0; an alpha channel it lacks becomes opaque (all bits set).
// Nothing happens when either surface is empty (no size, no data, an empty format, or a pitch
// shorter than a row). A floating-point surface on either side can only be copied into the same
// format unscaled; any other blit of it logs "Float blitting is not supported in the standalone
// player" and copies nothing.
void Blit(const Surface& destination, const Surface& source, BlitMode mode);

// Exchanges row i with row height - 1 - i.
void FlipVertical(const Surface& surface);

// Sets the channels selected by channelMask (bit 0: red, green and blue; bit 1: alpha) of every
// pixel to the colour 0xAARRGGBB, narrowed to each channel's width; the other bits keep their values.
// A floating-point surface logs "Clearing float images not supported in player" and is unchanged.
void Clear(const Surface& surface, uint32_t colorARGB, int channelMask);
} // namespace Imaging
