// Writes the shader fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Shader/ShaderFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeShaderSeeds()) : 2; }
