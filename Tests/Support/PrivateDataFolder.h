// Test helper: every program a test program starts keeps its preferences and documents in a data
// folder of the test program's own (XDG_DATA_HOME, removed when the program ends), unless a run sets
// XDG_DATA_HOME itself. A player run must not read what the developer's own play left in the
// machine's folder (owned upgrades, credits, a stored name), nor leave anything there for another
// test. Include it in one source file of a test program: the environment registers itself.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
class PrivateDataFolder : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_Folder = std::filesystem::temp_directory_path() / ("talmar-test-data-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
        setenv("XDG_DATA_HOME", m_Folder.c_str(), 1);
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

private:
    std::filesystem::path m_Folder;
};

::testing::Environment* const g_PrivateDataFolder = ::testing::AddGlobalTestEnvironment(new PrivateDataFolder);
} // namespace
