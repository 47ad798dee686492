// The installed access to the animation behind an observed component.
#include "Runtime/Network/SyncedAnimation.h"

namespace
{
SyncedAnimationAccess gAccess = nullptr;
} // namespace

void SetSyncedAnimationAccess(SyncedAnimationAccess access)
{
    gAccess = access;
}

SyncedAnimationAccess GetSyncedAnimationAccess()
{
    return gAccess;
}
