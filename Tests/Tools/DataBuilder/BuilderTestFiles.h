// Files of the data builder's tests: whole-file reads and writes, and a fresh scratch folder per
// test under the build folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace BuilderTestFiles
{
inline std::string Env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// <build>/Testing/<group>/<name>, emptied.
inline std::filesystem::path FreshScratchDir(const std::string& group, const std::string& name)
{
    std::filesystem::path dir =
        std::filesystem::path(Env("TALMAR_BINARY_DIR", TALMAR_TEST_BINARY_DIR)) / "Testing" / group / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace BuilderTestFiles
