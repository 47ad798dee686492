// Path-name helpers. Paths use "/" as the separator throughout the engine.
#pragma once

#include <string>

// Joins two paths with exactly one "/" between them (slashes at the seam are merged). An empty part
// gives the other part unchanged.
std::string AppendPathName(const std::string& pathName, const std::string& append);
// The text before the last "/" (empty when there is no "/").
std::string DeleteLastPathNameComponent(const std::string& pathName);
// The text after the last "/" (the whole path when there is no "/").
std::string GetLastPathNameComponent(const std::string& pathName);
// The text after the last "." when that dot comes after the last "/", else the empty string.
std::string GetPathNameExtension(const std::string& pathName);
// The path without its extension and its dot (unchanged when it has none).
std::string DeletePathNameExtension(const std::string& pathName);
// The path with "." and the extension appended (unchanged when the extension is empty).
std::string AppendPathNameExtension(const std::string& pathName, const std::string& extension);
// A relative path of plain components: not empty, no leading "/", no empty, "." or ".." component,
// no backslash or NUL. Such a path stays inside the folder it is joined to.
bool IsPlainRelativePathName(const std::string& pathName);
