// Writes the sound fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Sound/SoundFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeSoundSeeds()) : 2; }
