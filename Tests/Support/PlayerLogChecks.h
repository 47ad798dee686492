// Test helper: checks of a player run's log.
#pragma once

#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The log entries of a run that report an exception or an error: every entry the player logged as an
// error, an assert or an exception (its error log, ProgramRun::errorLines), and on the console a GL
// error (a draw to a framebuffer that is not there, among others), an exception with its stack, an
// error worded as such, a shell's note that a part is not built. An entry is a logged message with
// its stack lines, up to the line naming its source ("(Filename: …)"); console lines without a source
// join the entry after them. The extension list the graphics device prints ("GL_…", which names
// GL_KHR_no_error) is no report. An exception's name anywhere ("TalmarException: …"); an error or
// failure as a word of its own, so that a status named NoError is no report.
inline bool LineReports(const std::string& line)
{
    if (line.find("xception") != std::string::npos || line.find("not built") != std::string::npos)
        return true;
    for (const char* word : {"error", "Error", "ERROR", "failed", "Failed", "FAILED"})
        for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1))
            if (at == 0 || !std::isalpha(static_cast<unsigned char>(line[at - 1])))
                return true;
    return false;
}

// The lines split into entries, each up to and with its line naming its source; lines after the last
// such line make an entry of their own. Each entry comes with whether `reports` holds for a line of it.
template <typename Reports>
std::vector<std::pair<std::string, bool>> LogEntries(const std::vector<std::string>& lines, Reports reports)
{
    std::vector<std::pair<std::string, bool>> entries;
    std::string entry;
    bool reported = false;
    for (const std::string& line : lines)
    {
        reported = reported || reports(line);
        entry += entry.empty() ? line : "\n" + line;
        if (line.find("(Filename:") == std::string::npos)
            continue;
        entries.emplace_back(entry, reported);
        entry.clear();
        reported = false;
    }
    if (!entry.empty())
        entries.emplace_back(entry, reported);
    return entries;
}

inline std::vector<std::string> ErrorEntries(const ProgramRun& run)
{
    std::vector<std::string> found;
    auto worded = [](const std::string& line) { return line.rfind("GL_", 0) != 0 && LineReports(line); };
    for (const auto& entry : LogEntries(run.lines, worded))
        if (entry.second)
            found.push_back(entry.first);
    // The error log's entries that the console's words did not already give.
    for (const auto& entry : LogEntries(run.errorLines, [](const std::string&) { return true; }))
    {
        bool known = false;
        for (const std::string& reported : found)
            known = known || reported.find(entry.first) != std::string::npos;
        if (!known)
            found.push_back(entry.first);
    }
    return found;
}

// No entry of the run reports an exception or an error, but for entries holding one of the expected
// texts (errors the run provokes on purpose).
inline void ExpectNoErrorLines(const ProgramRun& run, std::initializer_list<const char*> expected = {})
{
    for (const std::string& entry : ErrorEntries(run))
    {
        bool allowed = false;
        for (const char* text : expected)
            allowed = allowed || entry.find(text) != std::string::npos;
        EXPECT_TRUE(allowed) << "a logged exception or error:\n" << entry << "\n--- the whole log:\n" << run.output;
    }
}
