// Writes the seed corpus of the serialized-file fuzzer with the engine's own writer.
#include "fuzz/SerializedFile/SerializedFileFuzzClasses.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    return WriteSerializedFileSeeds(argv[1]) ? 0 : 1;
}
