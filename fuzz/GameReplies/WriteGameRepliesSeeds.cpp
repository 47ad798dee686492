// Writes the game-replies seeds into a folder (a corpus for later runs and for crash inputs).
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/GameReplies/GameRepliesFuzzSeeds.h"

int main(int argc, char** argv)
{
    return argc == 2 ? WriteFuzzSeeds(argv[1], MakeGameRepliesSeeds()) : 2;
}
