// Writes the visibility stream fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/PVSData/PVSDataFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakePVSDataSeeds()) : 2; }
