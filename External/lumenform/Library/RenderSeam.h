// What the Lumenform runtime needs to know of the frame being rendered, filled in by the rendering
// code: the scene's fog mode and the camera being drawn.
#pragma once

#include "Runtime/Math/Matrix4x4.h"

namespace Lumenform
{
// The camera the render loop is drawing, as the grab passes need it.
struct RenderedCamera
{
    Matrix4x4f projection;
    float screenViewport[4] = {0, 0, 0, 0};  // x, y, width, height in pixels
    float renderRectangle[4] = {0, 0, 0, 0}; // the rectangle the camera renders into
};

// The scene's fog mode (1 linear, 2 exp, 3 exp2), 0 while scene fog is off; 0 until set.
int GetSceneFogMode();
void SetSceneFogMode(int mode);

// The camera being rendered, null outside a camera's render loop. The pointer is not owned.
const RenderedCamera* GetRenderedCamera();
void SetRenderedCamera(const RenderedCamera* camera);
} // namespace Lumenform
