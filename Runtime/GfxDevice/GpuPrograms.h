// Which program texts the device can run, and the cache that shares one program per distinct text.
// The kind of a program is read from the first characters of its text.
#pragma once

#include <memory>
#include <string>

class GpuProgram;
class ShaderErrors;

// Whether the current device can run the program text.
bool IsGpuProgramSupported(const char* source);
// The shared program for the text (its reference count raised), made on first request; null when the
// text cannot be run here. Problems go to the error list (line -1) or, for a few, to the console.
GpuProgram* CreateGpuProgram(const std::string& source, ShaderErrors& errors);
// Drops one reference; the last one removes the program from the cache and deletes it.
void ReleaseGpuProgram(GpuProgram* program);

// Makes the program of an "!!GLES" text from the text after the prefix (the OpenGL ES 2.0 device's
// GLSL programs); without a factory such texts give no program.
typedef std::unique_ptr<GpuProgram> (*GLESGpuProgramFactory)(const std::string& source, ShaderErrors& errors);
void SetGLESGpuProgramFactory(GLESGpuProgramFactory factory);

struct GpuProgramCacheCounters
{
    int hits = 0;     // lookups that found a live program
    int newTexts = 0; // texts seen for the first time
};
const GpuProgramCacheCounters& GetGpuProgramCacheCounters();
