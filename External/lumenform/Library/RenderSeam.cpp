// The rendering state the Lumenform runtime reads.
#include "External/lumenform/Library/RenderSeam.h"

namespace Lumenform
{
namespace
{
int gSceneFogMode = 0;
const RenderedCamera* gRenderedCamera = nullptr;
} // namespace

int GetSceneFogMode()
{
    return gSceneFogMode;
}

void SetSceneFogMode(int mode)
{
    gSceneFogMode = mode;
}

const RenderedCamera* GetRenderedCamera()
{
    return gRenderedCamera;
}

void SetRenderedCamera(const RenderedCamera* camera)
{
    gRenderedCamera = camera;
}
} // namespace Lumenform
