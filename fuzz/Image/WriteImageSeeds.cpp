// Writes the image fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/Image/ImageFuzzSeeds.h"

int main(int argc, char** argv)
{
    return argc == 2 ? WriteFuzzSeeds(argv[1], MakeImageSeeds()) : 2;
}
