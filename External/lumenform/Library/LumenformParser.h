// The Lumenform parser's entry points: shader text to parse tree to runtime shader, the parser's
// process-wide context (state-block stack, renderer kind, current shader name) and the error list.
#pragma once

#include "External/lumenform/Library/ParserStateStack.h"

#include <cstddef>
#include <memory>
#include <string>

class ShaderErrors;

namespace Lumenform
{
class IntShader;
struct ParserShader;

// What the grammar works with during one parse; reset by every parse.
struct ParserContext
{
    ParserShader* tree = nullptr;
    ShaderErrors* errors = nullptr;
    ParserStateStack states;
    std::unique_ptr<ParserProgram> pendingPrograms[3];
    bool skipSubProgram = false;
    int rendererKind = 0;
};
ParserContext& GetParserContext();

// The last shader name parsed; it stays set after the parse, for the shader and its messages.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// Parses the text and builds its runtime shader: null on errors or when no subshader can run; the
// tree (or null) goes to outTree and belongs to the caller.
IntShader* ParseShader(const char* text, size_t length, std::unique_ptr<ParserShader>& outTree,
                       ShaderErrors& errors);
// The tree of the text, or null when the grammar failed.
std::unique_ptr<ParserShader> ParseSource(const char* text, size_t length, int rendererKind, ShaderErrors& errors);
// What ParseShader does with a tree: null when the list holds errors, or when no subshader can run
// (with a warning unless the shader says Fallback Off).
std::unique_ptr<IntShader> BuildRunnableShader(const ParserShader& tree, ShaderErrors& errors);
// The runtime shader of a tree; never null.
std::unique_ptr<IntShader> BuildIntShader(const ParserShader& tree, ShaderErrors& errors);
} // namespace Lumenform
