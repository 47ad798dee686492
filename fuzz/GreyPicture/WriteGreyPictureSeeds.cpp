// Writes the grey-picture seeds into a folder (the libFuzzer corpus).
#include "fuzz/GreyPicture/GreyPictureFuzzSeeds.h"

int main(int argc, char** argv)
{
    return argc == 2 ? WriteFuzzSeeds(argv[1], MakeGreyPictureSeeds()) : 2;
}
