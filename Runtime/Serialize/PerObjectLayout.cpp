// PerObjectLayout: the registry of classes with per-object layouts and the stored-layout check.
#include "Runtime/Serialize/PerObjectLayout.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"

#include <map>

namespace
{
// Filled while classes initialise (before any object is read), read-only afterwards.
std::map<int, ObjectLayoutIdentityFunction>& Registry()
{
    // Built on the first call, so a registration made during static initialisation finds the map
    // ready.
    static std::map<int, ObjectLayoutIdentityFunction> registry;
    return registry;
}
} // namespace

void RegisterPerObjectLayoutClass(int classID, ObjectLayoutIdentityFunction identity)
{
    Registry()[classID] = identity;
}

bool HasPerObjectLayout(int classID) { return Registry().count(classID) != 0; }

std::string GetObjectLayoutIdentity(Object& object)
{
    auto it = Registry().find(object.GetClassID());
    // A class registered with a null function still counts as per-object but gives an empty name.
    return it != Registry().end() && it->second != nullptr ? it->second(object) : std::string();
}

bool MatchesStoredLayout(Object& object, BinaryReadTransfer& transfer)
{
    const TypeTree* stored = transfer.GetStoredTypeTree();
    if (stored == nullptr || transfer.HasError())
        return true;
    TypeTree current;
    // Only the file flag is passed on, so a threaded read builds its tree with the same flags as a
    // main-thread one.
    BuildTypeTreeOf(object, current, transfer.GetFlags() & kReadWriteFromSerializedFile);
    if (IsStreamedLayoutEqual(*stored, current))
        return true;
    // ReadObjectLocked rejects an object with bytes left over, so the unread fields have to be
    // consumed here.
    transfer.SkipStoredFields();
    return false;
}
