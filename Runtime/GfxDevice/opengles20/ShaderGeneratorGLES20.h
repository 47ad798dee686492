// The GLSL texts that emulate a fixed-function state on OpenGL ES 2.0: lighting with up to four
// lights, colour material, fog, texture stages with their combiners, texture-coordinate generation
// and the alpha test.
#pragma once

#include <cstdint>
#include <string>

struct FixedFunctionStateGLES20;

std::string GenerateVertexShaderGLES20(const FixedFunctionStateGLES20& state);
std::string GenerateFragmentShaderGLES20(const FixedFunctionStateGLES20& state);

// The statement of one combiner word of unit `unit` for the channel "rgba", "rgb" or "a" (empty for
// the alpha channel of the dot3 operations, which write all four channels themselves).
std::string GenerateCombinerStatementGLES20(int unit, uint32_t combiner, const char* channel);
