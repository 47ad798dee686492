// ForwardRenderLoop: draws one list of a camera with the forward passes: a base pass with the main
// directional light, spherical-harmonics ambient and up to four vertex lights, additive passes for
// the further per-pixel lights; shaders without a forward subshader fall back on their vertex-lit
// passes.
#pragma once

#include "Runtime/Camera/RenderLoops/RenderLoopPasses.h"

class ForwardRenderLoop
{
public:
    ForwardRenderLoop();
    // Prepares and draws the list with the opaque or the transparent order.
    void Run(RenderLoop& loop, const dynamic_array<RenderObjectData>& objects, bool opaque);

    const dynamic_array<RenderPassData>& GetPasses() const { return m_Scratch.passes; }

private:
    void Prepare(const RenderLoop& loop, const dynamic_array<RenderObjectData>& objects);
    void Draw(RenderLoop& loop, const dynamic_array<RenderObjectData>& objects);

    RenderLoopScratch m_Scratch;
};
