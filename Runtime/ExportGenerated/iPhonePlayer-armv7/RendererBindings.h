// Registration of the Renderer group: the internal calls of Renderer, Projector, LensFlare, Skybox and
// OcclusionArea.
#pragma once

#include <cstddef>

struct InternalCallEntry;

// The group's tables in declaration order (Renderer's 28 calls, Projector's 16, LensFlare's 6,
// Skybox's 2, OcclusionArea's 4).
const InternalCallEntry* GetRendererInternalCalls(size_t& count);
const InternalCallEntry* GetProjectorInternalCalls(size_t& count);
const InternalCallEntry* GetLensFlareInternalCalls(size_t& count);
const InternalCallEntry* GetSkyboxInternalCalls(size_t& count);
const InternalCallEntry* GetOcclusionAreaInternalCalls(size_t& count);

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterRendererInternalCalls();
