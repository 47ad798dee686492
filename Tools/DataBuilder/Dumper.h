// The dumper: a serialized file back into the data description, from its stored type trees.
#pragma once

#include "Tools/DataBuilder/Description.h"

#include <string>

namespace DataBuilder
{
// Describes the serialized file at `path`. `pathName` is the file's name as the engine addresses
// it (the description's "file"); empty takes the file name. References into other files name
// their objects by id when that file lies in the same folder, else by path ID.
bool DumpFile(const std::string& path, const std::string& pathName, Json& out, BuildError& error);

// The text form the dumper writes: two-space indentation, one trailing newline.
std::string DescriptionToText(const Json& description);
} // namespace DataBuilder
