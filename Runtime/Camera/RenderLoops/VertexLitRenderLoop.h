// VertexLitRenderLoop: draws one list of a camera with the fixed-function lights only (the shaders'
// vertex-lit subshaders, lightmapped or not); objects that repeat the previous draw state skip
// their set-up altogether.
#pragma once

#include "Runtime/Camera/RenderLoops/RenderLoopPasses.h"

class VertexLitRenderLoop
{
public:
    VertexLitRenderLoop();
    // Prepares and draws the list with the opaque or the transparent order.
    void Run(RenderLoop& loop, const dynamic_array<RenderObjectData>& objects, bool opaque);

    const dynamic_array<RenderPassData>& GetPasses() const { return m_Scratch.passes; }

private:
    void Prepare(const dynamic_array<RenderObjectData>& objects);
    void Draw(RenderLoop& loop, const dynamic_array<RenderObjectData>& objects);

    RenderLoopScratch m_Scratch;
};
