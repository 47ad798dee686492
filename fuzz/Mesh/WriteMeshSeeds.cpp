// Writes the mesh fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Mesh/MeshFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeMeshSeeds()) : 2; }
