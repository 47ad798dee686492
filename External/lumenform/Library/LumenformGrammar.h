// The Lumenform grammar: a recursive-descent parser over the scanner's tokens that builds the parse
// tree in the parser context while it reads. The first syntax error ends the parse.
#pragma once

#include <cstddef>

namespace Lumenform
{
struct ParserContext;

// Parses the text into context.tree, reporting into context.errors; false on a syntax error or when
// the text nests deeper than the parser's stack allows ("memory exhausted").
bool RunGrammar(ParserContext& context, const char* text, size_t length);

// Whether a BindChannels pair may feed the target from the source channel (-1: an unknown name).
bool ValidateChannelBinding(int source, int target);
} // namespace Lumenform
