// A fresh folder under the build tree for one test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Creates a uniquely named folder and deletes it with its contents on destruction; if creation
// failed, the path is empty and nothing is deleted.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        const char* base = std::getenv("TALMAR_BINARY_DIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/settings-test-XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // buffer.
        m_Path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ignored);
    }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};
