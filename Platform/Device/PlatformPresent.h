// PlatformPresentFrame: how the graphics device reaches the shell's present.
#pragma once

// The shell registers its present (PresentGLFrame); until then presenting does nothing.
void SetPlatformPresentFunction(void (*present)());
void PlatformPresentFrame();
