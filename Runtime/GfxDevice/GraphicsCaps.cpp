// The graphics capability record with its load-time defaults.
#include "Runtime/GfxDevice/GraphicsCaps.h"

GraphicsCaps::GraphicsCaps()
{
    // Formats 0-12 (the uncompressed ones and DXT) are assumed until a probe says otherwise; only the
    // default render-texture format is.
    for (int i = 0; i <= 12; i++)
        supportsTextureFormat[i] = true;
    supportsRenderTextureFormat[7] = true;
}

GraphicsCaps& GetGraphicsCaps()
{
    static GraphicsCaps caps;
    return caps;
}
