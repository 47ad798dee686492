// CGProgram: a text asset of compiled program text.
#include "Runtime/Shaders/CGProgram.h"

IMPLEMENT_CLASS(CGProgram)
