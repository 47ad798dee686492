// The graphics device's route to the shell's present.
#include "Platform/Device/PlatformPresent.h"

static void (*gPresent)() = nullptr;

void SetPlatformPresentFunction(void (*present)())
{
    gPresent = present;
}

void PlatformPresentFrame()
{
    if (gPresent)
        gPresent();
}
