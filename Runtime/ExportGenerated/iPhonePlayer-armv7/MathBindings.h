// Registration of the math group's internal calls (Mathf, Bounds, Matrix4x4, Quaternion, Vector3).
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterMathInternalCalls();
