// Renderable: what the render loops draw for every camera when they reach the queue it was
// registered under in the render manager (halos, projectors). The camera is the render manager's
// current one.
#pragma once

class Renderable
{
public:
    virtual ~Renderable() = default;
    virtual void RenderRenderable() = 0;
};
