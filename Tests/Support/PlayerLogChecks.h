// Test helper: checks of a player run's log.
#pragma once

#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

// No GL error (a draw to a framebuffer that is not there, among others), and no logged message (a
// line the engine's log wrote, naming its source) is an exception, an error or a shell's note.
inline void ExpectNoErrorLines(const ProgramRun& run)
{
    for (const std::string& line : run.lines)
    {
        EXPECT_EQ(line.find("OpenGLES error"), std::string::npos) << line << "\n" << run.output;
        if (line.find("(Filename:") == std::string::npos)
            continue;
        EXPECT_EQ(line.find("Exception"), std::string::npos) << line << "\n" << run.output;
        EXPECT_EQ(line.find("not built"), std::string::npos) << line << "\n" << run.output;
        EXPECT_EQ(line.find("error"), std::string::npos) << line << "\n" << run.output;
    }
}
