// Frame operations shared by both OpenGL ES devices (the calls are the same in 1.x and 2.0).
#pragma once

#include <cstdint>

void GLESFinish();
bool GLESReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba);
void GLESClear(uint32_t clearFlags, const float color[4], float depth, int stencil);
