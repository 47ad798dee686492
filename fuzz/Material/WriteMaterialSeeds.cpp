// Writes the material fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Material/MaterialFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeMaterialSeeds()) : 2; }
