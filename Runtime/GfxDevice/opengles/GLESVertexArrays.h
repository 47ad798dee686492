// The client vertex arrays of the OpenGL ES 1.x buffers: one set-up shared by the static and the
// dynamic buffer, filtered through a remembered set of enabled arrays so that only changes reach GL.
#pragma once

#include <cstdint>

struct VertexInputs;

// Enables the inputs' arrays (and disables the others) against `enabled`, the set of arrays known to
// be on, which it updates; each array reads its source channel at channelPointers[channel] (an
// address, or an offset into the bound GL buffer) with the given stride.
void SetupGLESVertexArrays(const VertexInputs& inputs, const void* const* channelPointers, int stride,
                           uint32_t& enabled);
// The remembered set of the arrays enabled outside any vertex-array object (bit i for input i).
uint32_t& GetGLESEnabledArrays();
// The device's array reset: disables every client array, unbinds any vertex-array object and
// remembers that nothing is enabled.
void ResetGLESVertexArrays();
