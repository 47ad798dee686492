// Writes the network codec fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/NetCodec/NetCodecFuzzSeeds.h"

int main(int argc, char** argv)
{
    return argc == 2 ? WriteFuzzSeeds(argv[1], MakeNetCodecSeeds()) : 2;
}
