// Test support for passes with programs: a GLSL-kind program the OpenGL ES 2.0 recording device
// accepts through the program factory ("!!GLES" texts; a text containing "unsupported" builds a
// program that reports itself unsupported, one containing "normal" binds the normal channel), and
// a fixture that installs the factory and keeps the capability record of each test apart.
#pragma once

#include "Tests/External/lumenform/Library/LumenformTestSupport.h"

#include "External/lumenform/Library/ProgramList.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class LumenformProgramTest : public LumenformTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new list (one reference, the caller's) of the program texts with their keyword masks, made
    // the way a pass makes it: texts the device cannot run add nothing.
    static Lumenform::ProgramList* MakeList(const std::vector<std::pair<std::string, uint32_t>>& variants);

    // Capabilities as the OpenGL ES 1.x and 2.0 probes leave the blend flags.
    static void UseES1BlendCaps();
    static void UseES2BlendCaps();

private:
    GraphicsCaps m_SavedCaps;
};
