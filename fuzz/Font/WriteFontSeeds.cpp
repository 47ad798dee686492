// Writes the font fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Font/FontFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeFontSeeds()) : 2; }
