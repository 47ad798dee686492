// Writes the light fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Light/LightFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeLightSeeds()) : 2; }
