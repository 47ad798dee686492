// The OpenGL ES 1.x device's translation of the engine's numbers into GL values: compare functions,
// blend factors (-1 where the fixed-function GL has no such factor), stencil operations, fog modes,
// texture wrap and mip filtering, texture targets, vertex channels and the combiner tables.
#pragma once

#include <cstdint>

// Each answers -1 for a value outside its table.
int CompareFunctionToGLES(int function);
int SourceBlendFactorToGLES(int factor);
int DestinationBlendFactorToGLES(int factor);
int StencilOpToGLES(int op);
int FogModeToGLES(int mode);
int TextureWrapToGLES(int wrap);
int MipFilterToGLES(int filter);
// GL_TEXTURE_2D for the flat dimension, -1 for every other.
int TextureDimensionToGLES(int dimension);
// Components and GL type of a vertex channel as the fixed-function arrays read it.
int VertexChannelComponentsGLES(int channel);
int VertexChannelTypeGLES(int channel);
// The bit of a channel binding's target mask that feeds texture unit `unit` (0-7).
uint32_t TextureInputBitGLES(int unit);

// The tables of the combiner words (index = the word's field; -1 outside the table).
int CombinerSourceGLES(int source);
int CombinerOperandGLES(int operand);
int CombinerOperationGLES(int operation);
