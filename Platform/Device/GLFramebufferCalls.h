// Framebuffer-object entry points of the current OpenGL ES context: core in OpenGL ES 2.0, the OES
// extension in 1.1 (the same names with "OES" appended; the enums are the same numbers in both).
#pragma once

#include "Platform/Device/GLContext.h"

#include <GLES2/gl2.h>

#include <string>

struct GLFramebufferCalls
{
    void (*genFramebuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
    void (*bindFramebuffer)(GLenum, GLuint) = nullptr;
    void (*genRenderbuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
    void (*bindRenderbuffer)(GLenum, GLuint) = nullptr;
    void (*renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;
    void (*framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
    void (*framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
    GLenum (*checkFramebufferStatus)(GLenum) = nullptr;

    // Looks every entry point up (the OES names when `oes`); true when all of them were found.
    bool LoadFramebufferCalls(bool oes)
    {
        Get(genFramebuffers, "glGenFramebuffers", oes);
        Get(deleteFramebuffers, "glDeleteFramebuffers", oes);
        Get(bindFramebuffer, "glBindFramebuffer", oes);
        Get(genRenderbuffers, "glGenRenderbuffers", oes);
        Get(deleteRenderbuffers, "glDeleteRenderbuffers", oes);
        Get(bindRenderbuffer, "glBindRenderbuffer", oes);
        Get(renderbufferStorage, "glRenderbufferStorage", oes);
        Get(framebufferRenderbuffer, "glFramebufferRenderbuffer", oes);
        Get(framebufferTexture2D, "glFramebufferTexture2D", oes);
        Get(checkFramebufferStatus, "glCheckFramebufferStatus", oes);
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
               bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && framebufferTexture2D &&
               checkFramebufferStatus;
    }

    template <class T> static void Get(T& slot, const char* coreName, bool oes)
    {
        const std::string name = oes ? std::string(coreName) + "OES" : std::string(coreName);
        slot = reinterpret_cast<T>(GetGLProcAddress(name.c_str()));
    }
};
