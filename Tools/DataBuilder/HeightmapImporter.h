// The data builder's "heightmap" importer: a square grid of 16-bit heights (a raw little-endian
// .r16 file or a 16-bit grey PNG) becomes a TerrainData's heightmap through the engine's own
// heightmap operations.
#pragma once

#include "Tools/DataBuilder/Importers.h"

#include <cstdint>
#include <functional>

namespace DataBuilder
{
// Reads n x n samples (n = 16 x 2^L + 1, L = 1 ... 8), row y of the file holding samples (0 ... n - 1,
// y), into normalized heights (value / 65535) at index y * n + x. False with a message naming the
// file otherwise.
// Decides from a PNG's size whether its pixels are read; false with the reason otherwise.
typedef std::function<bool(int width, int height, std::string& reason)> GreyPngSizeCheck;
// The samples of a grey PNG of that bit depth (8 or 16), row by row; false with the reason (which
// follows the file's name in a message).
bool DecodeGreyPng(const std::string& bytes, int bitDepth, const GreyPngSizeCheck& accept,
                   std::vector<uint16_t>& samples, int& width, int& height, std::string& reason);
bool ReadHeightmapFile(const std::string& path, std::vector<float>& heights, int& resolution, std::string& error);
bool ImportHeightmap(const ImportContext& context, Json& fields, std::string& error);
// Registers the "heightmap" importer (class TerrainData, setting "size").
void RegisterHeightmapImporter();
} // namespace DataBuilder
