// Writes the streamed-bundle seeds into a folder (the libFuzzer corpus).
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/WebStream/WebStreamFuzzSeeds.h"

int main(int argc, char** argv)
{
    return argc == 2 ? WriteFuzzSeeds(argv[1], MakeWebStreamSeeds()) : 2;
}
