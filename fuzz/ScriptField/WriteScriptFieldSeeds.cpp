// Writes the seed corpus of the script-field fuzzer with the engine's own writer.
#include "fuzz/ScriptField/ScriptFieldFuzzHost.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    ExitScriptFieldFuzzHost(WriteScriptFieldSeeds(argv[1]) ? 0 : 1);
}
