// Registration of the math group's internal calls (Mathf, Bounds, Matrix4x4, Quaternion, Vector3).
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// MathBindings.cpp registers them as well, before main.
void RegisterMathInternalCalls();
