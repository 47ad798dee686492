// PatchGLSLShaderForFog: rewrites a GLSL vertex and fragment text pair so that the fragment colour
// is blended towards a fog colour by a fog factor the vertex stage computes.
#pragma once

#include <string>

// Fog mode 1 linear, 2 exponential, 3 exponential squared. The vertex text declares
// "_talmar_FogParams", the fragment text "_talmar_FogColor"; both carry the varying "_talmar_FogVar".
// False (and the texts in an undefined state) when the vertex text writes no gl_Position, the
// fragment text writes no colour, or the mode is not 1-3.
bool PatchGLSLShaderForFog(std::string& vertexText, std::string& fragmentText, int fogMode);
