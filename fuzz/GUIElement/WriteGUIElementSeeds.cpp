// Writes the GUI element fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/GUIElement/GUIElementFuzzSeeds.h"

int main(int argc, char** argv) { return argc == 2 ? WriteFuzzSeeds(argv[1], MakeGUIElementSeeds()) : 2; }
