// Whether the game world runs.
#include "Runtime/BaseClasses/IsPlaying.h"

namespace
{
bool gIsWorldPlaying = false;
}

bool IsWorldPlaying()
{
    return gIsWorldPlaying;
}

void SetIsWorldPlaying(bool playing)
{
    gIsWorldPlaying = playing;
}
