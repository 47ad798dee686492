// Whole-file reads of the builder's inputs: descriptions, import sources, files to dump or bundle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder
{
// The most bytes one input may hold: the longest string or byte array a serialized field stores.
constexpr uint64_t kMaxSourceFileSize = 0x7FFFFFFF;

// Reads the regular file at path whole. A folder, a device, a pipe or a socket (which reads as
// nothing, or for ever) is refused, and so is a file above kMaxSourceFileSize. False with a message
// that calls the file `what` ("the source file") and names its path.
bool ReadSourceFile(const std::string& path, const std::string& what, std::string& out, std::string& error);

// Whether an import source lies inside the folder tree of its description, or inside one of the
// extra folder trees the build was given. Both sides are resolved through symbolic links first, so
// a link leading out of the tree is outside; "../" that climbs out is too. False with one line naming
// the description and the path.
bool IsImportSourceAllowed(const std::string& descriptionPath, const std::vector<std::string>& extraRoots,
                           const std::string& path, std::string& error);
} // namespace DataBuilder
