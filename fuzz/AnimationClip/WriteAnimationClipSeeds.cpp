// Writes the animation clip fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/AnimationClip/AnimationClipFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeAnimationClipSeeds()) : 2; }
