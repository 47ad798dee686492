// Registration of the camera group: the internal calls of Camera and Light.
#pragma once

#include <cstddef>

struct InternalCallEntry;

// The group's tables in declaration order (Camera's 68 calls, Light's 31).
const InternalCallEntry* GetCameraInternalCalls(size_t& count);
const InternalCallEntry* GetLightInternalCalls(size_t& count);

// Adds the group's internal calls (once).
void RegisterCameraInternalCalls();
