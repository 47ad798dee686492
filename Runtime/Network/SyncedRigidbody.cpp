// The installed access to the rigidbody behind an observed component.
#include "Runtime/Network/SyncedRigidbody.h"

namespace
{
SyncedRigidbodyAccess gAccess = nullptr;
} // namespace

void SetSyncedRigidbodyAccess(SyncedRigidbodyAccess access)
{
    gAccess = access;
}

SyncedRigidbodyAccess GetSyncedRigidbodyAccess()
{
    return gAccess;
}
