// Writes the animation component fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/AnimationComponent/AnimationComponentFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeAnimationComponentSeeds()) : 2; }
