// Writes the joint fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Joint/JointFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeJointSeeds()) : 2; }
