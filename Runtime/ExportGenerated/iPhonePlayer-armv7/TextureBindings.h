// Registration of the texture group: the internal calls of Texture, Texture2D, Cubemap and
// RenderTexture.
#pragma once

// Adds the group's internal calls (once).
void RegisterTextureInternalCalls();
