// The data builder's "detail" importer: a terrain data's heightmap as the "heightmap" importer makes
// it, and one 8-bit grey PNG per detail prototype whose pixels become that prototype's counts in the
// detail patches, through the engine's own SetDetailResolution and SetLayer.
#pragma once

#include "Tools/DataBuilder/Importers.h"

namespace DataBuilder
{
// Settings: "size" (as the heightmap importer), "details" (required: the PNG files, one per
// prototype, resolved like "path"), "resolutionPerPatch" (cells of a patch a side, 8 ... 1000,
// default 8). Every picture is n x n pixels, n a multiple of resolutionPerPatch; pixel (x, y) of
// the file's row y is cell (x, y)'s count. Fills m_Name, m_Heightmap and the detail database's
// m_Patches, m_PatchCount and m_PatchSamples. False with a message naming the file otherwise.
bool ImportDetail(const ImportContext& context, Json& fields, std::string& error);
void RegisterDetailImporter();
} // namespace DataBuilder
