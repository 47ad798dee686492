// Writes the seed descriptions into a folder (the libFuzzer corpus).
#include "fuzz/Description/DescriptionFuzzSeeds.h"

int main(int argc, char** argv)
{
    return argc == 2 ? WriteFuzzSeeds(argv[1], MakeDescriptionSeeds()) : 2;
}
