// Writes the script RPC fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/NetRpc/NetRpcFuzzSeeds.h"

int main(int argc, char** argv)
{
    return argc == 2 ? WriteFuzzSeeds(argv[1], MakeNetRpcSeeds()) : 2;
}
