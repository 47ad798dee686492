// The conversion of parsed subshaders, passes and programs into their runtime forms, and the rule by
// which a Program block keeps only the subprograms meant for the current renderer.
#pragma once

#include <vector>

class ShaderErrors;

namespace Lumenform
{
class Pass;
class ProgramList;
class SubShader;
class ParserGrabPass;
class ParserPass;
struct ParserProgram;
struct ParserSubShader;
struct ParserSubProgram;

// True when a subprogram of that name is meant for another renderer than this kind; a null name is
// meant for every renderer.
bool IsSubProgramForOtherRenderer(int rendererKind, const char* name);

// A new subshader, or null when one of its UsePass references found no pass (the whole subshader
// is dropped). Shaders a UsePass pulled in are appended to usedShaders.
SubShader* BuildSubShader(const ParserSubShader& parsed, std::vector<int>& usedShaders, ShaderErrors& errors);
// A normal pass with one reference (the caller's).
Pass* BuildPass(const ParserPass& parsed, ShaderErrors& errors);
Pass* BuildGrabPass(const ParserGrabPass& parsed);
// A new list with one reference (the caller's).
ProgramList* BuildProgramList(const ParserProgram& parsed, ShaderErrors& errors);
} // namespace Lumenform
