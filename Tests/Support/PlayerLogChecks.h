// Test helper: checks of a player run's log.
#pragma once

#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

// The log entries of a run that report an exception or an error: a GL error (a draw to a framebuffer
// that is not there, among others), an exception with its stack, an engine or script error, a
// shell's note that a part is not built. An entry is a logged message with its stack lines, up to the
// line naming its source ("(Filename: …)"); console lines without a source join the entry after them.
// The extension list the graphics device prints ("GL_…", which names GL_KHR_no_error) is no report.
// An exception's name anywhere ("TalmarException: …"); an error or failure as a word of its own, so
// that a status named NoError is no report.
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

inline std::vector<std::string> ErrorEntries(const ProgramRun& run)
{
    std::vector<std::string> found;
    std::string entry;
    bool reported = false;
    for (const std::string& line : run.lines)
    {
        if (line.rfind("GL_", 0) != 0)
            reported = reported || LineReports(line);
        entry += entry.empty() ? line : "\n" + line;
        if (line.find("(Filename:") == std::string::npos)
            continue;
        if (reported)
            found.push_back(entry);
        entry.clear();
        reported = false;
    }
    if (reported)
        found.push_back(entry);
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
