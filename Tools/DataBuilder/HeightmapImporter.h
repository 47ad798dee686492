// The data builder's "heightmap" importer: a square grid of 16-bit heights (a raw little-endian
// .r16 file or a 16-bit grey PNG) becomes a TerrainData's heightmap through the engine's own
// heightmap operations.
#pragma once

#include "Tools/DataBuilder/Importers.h"

namespace DataBuilder
{
// Reads n x n samples (n = 16 x 2^L + 1, L = 1 ... 8), row y of the file holding samples (0 ... n - 1,
// y), into normalized heights (value / 65535) at index y * n + x. False with a message naming the
// file otherwise.
bool ReadHeightmapFile(const std::string& path, std::vector<float>& heights, int& resolution, std::string& error);
bool ImportHeightmap(const ImportContext& context, Json& fields, std::string& error);
// Registers the "heightmap" importer (class TerrainData, setting "size").
void RegisterHeightmapImporter();
} // namespace DataBuilder
