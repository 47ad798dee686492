// Runs the shader fuzz entry over the built-in seeds, the sample's shaders, damaged copies of each
// and the files named on the command line, for builds without libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/Shader/ShaderFuzzSeeds.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeShaderSeeds()}, argc, argv);
}
