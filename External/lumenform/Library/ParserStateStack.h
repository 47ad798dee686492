// ParserStateStack: the stack of inherited state blocks the grammar works on. Category, SubShader and
// Pass each push a deep copy of the top block and pop it at their closing brace, so settings flow
// downwards and never sideways; Material and Fog blocks work on a temporary copy whose own fields are
// copied into the enclosing block when they close.
#pragma once

#include "External/lumenform/Library/ParserTree.h"

#include <memory>
#include <vector>

namespace Lumenform
{
class ParserStateStack
{
public:
    // Empties the stack and pushes a root block (InitRootState).
    void Reset();
    // Pushes a copy of the top block (tags included).
    void PushCopy();
    // Pops and deletes the top block; the root block too when it is the only one left.
    void Pop();
    // Pops a Material block: shininess, diffuse, ambient, specular and emission go to the block below.
    void PopMaterial();
    // Pops a Fog block: start, end, density, colour and mode go to the block below.
    void PopFog();
    // Pops every block above the root, then the root.
    void Clear() { m_Blocks.clear(); }

    // The block being written; the stack must not be empty.
    ParserState& Top() { return *m_Blocks.back(); }
    size_t Depth() const { return m_Blocks.size(); }

private:
    std::vector<std::unique_ptr<ParserState>> m_Blocks;
};
} // namespace Lumenform
