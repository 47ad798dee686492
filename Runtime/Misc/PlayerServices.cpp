// The one table of subsystem entry points used by the player.
#include "Runtime/Misc/PlayerServices.h"

static PlayerServices gPlayerServices;

PlayerServices& GetPlayerServices()
{
    return gPlayerServices;
}

void ResetPlayerServices()
{
    gPlayerServices = PlayerServices();
}
