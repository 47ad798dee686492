// Whole-object helpers over the transfer kinds: copying one object's serialized state into
// another, and writing or reading an object to or from a plain byte buffer.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <vector>

class Object;

// Writes source into a buffer and reads it into target (same class), then runs the target's
// CheckConsistency and AwakeAfterLoad (mode 0). False (with an error) when the classes differ.
bool CopySerializedObject(Object& source, Object& target);

// The object's fields as an in-memory stream (references as instance IDs).
void WriteObjectToVector(Object& object, std::vector<UInt8>& out, int flags = 0);
// Reads such a stream into the object; false when the stream does not fit it.
bool ReadObjectFromVector(Object& object, const std::vector<UInt8>& data, int flags = 0);
