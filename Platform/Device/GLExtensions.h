// Whether the OpenGL ES driver advertises an extension. The probes of the capability record and the
// screen framebuffer ask it.
#pragma once

// True when the current context's extension string holds the name as a whole word. The string is read
// from the driver once and reused; when the shell's context goes away it is read again from the next.
// False for a null or empty name, a name holding a space, or a driver without an extension string.
bool HasGLExtension(const char* name);
// The same test on a given extension string (null allowed).
bool HasGLExtensionInString(const char* extensions, const char* name);
// Forgets the string read (the shell calls this when it destroys its context).
void ForgetGLExtensionString();
