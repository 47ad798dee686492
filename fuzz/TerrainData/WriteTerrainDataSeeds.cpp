// Writes the terrain data fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/TerrainData/TerrainDataFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeTerrainDataSeeds()) : 2; }
