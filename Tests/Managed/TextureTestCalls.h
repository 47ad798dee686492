// Internal calls of the managed test host for the texture tests (TalmarTests.TextureNative).
#pragma once

void AddTextureTestInternalCalls();
