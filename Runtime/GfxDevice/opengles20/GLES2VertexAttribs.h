// The vertex attributes of the OpenGL ES 2.0 buffers (0 position, 1 colour, 2 normal, 3-10 texture
// coordinates 0-7): one set-up shared by the static and the dynamic buffer, filtered through a
// remembered set of enabled attribute arrays so that only changes reach GL.
#pragma once

#include <cstdint>

struct VertexInputs;

// Enables the inputs' attribute arrays (and disables the others) against `enabled`, the set known to
// be on, which it updates; each attribute reads its source channel at channelPointers[channel] (an
// offset into the bound GL buffer, or an address) with the given stride; colours are normalised.
void SetupGLES2VertexAttribs(const VertexInputs& inputs, const void* const* channelPointers, int stride,
                             uint32_t& enabled);
// The remembered set of attribute arrays enabled outside any vertex-array object (bit i attribute i).
uint32_t& GetGLES2EnabledAttribs();
// The device's attribute reset: unbinds any vertex-array object, disables every attribute array the
// buffers use and remembers that none is enabled.
void ResetGLES2VertexAttribs();
