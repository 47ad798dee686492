// PackTextures: copies several textures side by side into one atlas texture and answers where each
// one landed, in the atlas's normalised coordinates.
#pragma once

#include "Runtime/Math/Rect.h"

class Texture2D;

// Packs the non-null textures (a texture given twice shares one rectangle) into the atlas, which
// becomes an ARGB32 texture of power-of-two sides no larger than maximumSize (clamped to the
// device's maximum texture size), padding pixels apart. Writes one rectangle per input (an empty
// one for a null input). With upload the atlas gets its mip levels and is uploaded;
// makeNoLongerReadable drops its pixels then. False, and the atlas unchanged, when the textures do
// not fit or a texture's pixels cannot be read.
bool PackTextures(Texture2D& atlas, int maximumSize, int count, Texture2D* const* textures, Rectf* outRects,
                  int padding, bool upload, bool makeNoLongerReadable);
