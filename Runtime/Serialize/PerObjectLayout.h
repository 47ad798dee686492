// Classes whose stored layout depends on the object, not only on its class: a script behaviour's
// fields are those of its script. Such a class registers how to name an object's layout; files
// store one type tree per named layout, and the reader compares each object's stored tree with
// the one the object gives once it knows its layout.
#pragma once

#include <string>

class Object;
class BinaryReadTransfer;

// The name of an object's layout (for a behaviour: its script's class and assembly); empty when
// the object has only its class's own fields.
typedef std::string (*ObjectLayoutIdentityFunction)(Object& object);

// Registered once, at class initialisation.
void RegisterPerObjectLayoutClass(int classID, ObjectLayoutIdentityFunction identity);
bool HasPerObjectLayout(int classID);
// The layout name of an object; empty for the objects of other classes.
std::string GetObjectLayoutIdentity(Object& object);

// Called by the read of such a class where the object has learnt its layout (a behaviour after
// binding its script), before the fields that depend on it. True when those fields are to be read:
// the read is not from a file, or the file's tree for the object equals the object's current one.
// Otherwise every byte left is skipped (the transfer's DidSkipStoredFields) and the answer is
// false: the fields keep the values they have.
template <class TransferFunction> bool MatchesStoredLayout(Object&, TransferFunction&)
{
    return true;
}
bool MatchesStoredLayout(Object& object, BinaryReadTransfer& transfer);
