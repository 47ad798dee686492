// Writes the dispatch fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/NetDispatch/NetDispatchFuzzSeeds.h"

int main(int argc, char** argv)
{
    return argc == 2 ? WriteFuzzSeeds(argv[1], MakeNetDispatchSeeds()) : 2;
}
