// GLCallCounter: a process-wide count of the GL calls the OpenGL ES devices make, so that tests and
// benchmarks can see what the state caches let through. Each device call site wraps its GL call in
// GLES_CALL; the count costs one increment.
#pragma once

#include <cstdint>

inline uint64_t& GLCallCounterStorage()
{
    static uint64_t count = 0;
    return count;
}

// Calls made since the process started (or since the last reset).
inline uint64_t GetGLCallCount()
{
    return GLCallCounterStorage();
}

inline void ResetGLCallCount()
{
    GLCallCounterStorage() = 0;
}

// Counts the call and makes it; the expression's value is the call's.
#define GLES_CALL(call) (++GLCallCounterStorage(), call)
