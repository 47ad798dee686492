// Writes the particle fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Particles/ParticlesFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeParticlesSeeds()) : 2; }
