// Writes the texture fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Texture/TextureFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeTextureSeeds()) : 2; }
