// Image pixels into PNG files: the rows are written from the image's last data row (the top of the
// picture) to its first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ImageReference;

// Appends a PNG of the image to out: RGB24 and RGB565 images as RGB, every other format as RGB
// with alpha; 8 bits, not interlaced, zlib level 1. False when nothing could be encoded.
bool EncodeToPNG(const ImageReference& image, std::vector<uint8_t>& out);
// EncodeToPNG, then the bytes written to the path.
bool EncodeToPNGFile(const ImageReference& image, const std::string& path);
