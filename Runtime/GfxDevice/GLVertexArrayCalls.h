// Vertex-array-object entry points of the current OpenGL ES context (the OES extension in both 1.1 and
// 2.0), looked up by name so that neither device links a library for them.
#pragma once

#include "Platform/Device/GLFramebufferCalls.h"

struct GLVertexArrayCalls
{
    void (*genVertexArrays)(GLsizei, GLuint*) = nullptr;
    void (*bindVertexArray)(GLuint) = nullptr;
    void (*deleteVertexArrays)(GLsizei, const GLuint*) = nullptr;

    // True when all three were found.
    bool LoadVertexArrayCalls()
    {
        GLFramebufferCalls::Get(genVertexArrays, "glGenVertexArraysOES", false);
        GLFramebufferCalls::Get(bindVertexArray, "glBindVertexArrayOES", false);
        GLFramebufferCalls::Get(deleteVertexArrays, "glDeleteVertexArraysOES", false);
        return genVertexArrays && bindVertexArray && deleteVertexArrays;
    }
};
