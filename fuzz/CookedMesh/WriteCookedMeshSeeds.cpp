// Writes the cooked-mesh fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/CookedMesh/CookedMeshFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeCookedMeshSeeds()) : 2; }
