// How the image module describes its images to the imaging layer (module-internal).
#pragma once

#include "Platform/Imaging/Surface.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class ImageReference;

// The imaging layer's pixel format of a texture format; an empty format for every format the
// module does not convert (Alpha16 and the compressed ones).
Imaging::PixelFormat GetImagingPixelFormat(TextureFormat format);
// The reference as a surface (its own size, rowBytes, format and data).
Imaging::Surface DescribeImageSurface(const ImageReference& image);
