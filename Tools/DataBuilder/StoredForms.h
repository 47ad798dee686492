// Classes whose stored form is not the form a description gives: the builder turns described
// fields into what the engine's reader takes (and finishes the object after the read), and the
// dumper turns stored fields back into the described form. Animation clips are one: a clip marked
// m_Compressed is described with plain rotation curves, which the engine compresses when it writes.
// Compressed meshes are the other way round: their packed record is stored as described, since
// unpacking it and packing it again would not give the same bytes.
#pragma once

#include "Tools/DataBuilder/ValueCodec.h"

#include <string>
#include <vector>

class Object;

namespace DataBuilder
{
struct StoredForm
{
    std::string className;
    // The final described fields -> the fields the engine's reader is given. False with an error.
    bool (*toReadable)(Json& fields, CodecError& error) = nullptr;
    // Finishes the object once the engine read it, from the described fields.
    void (*afterRead)(Object& object, const Json& describedFields) = nullptr;
    // The fields decoded from a stored object (with its type tree) -> the described form.
    bool (*toDescription)(const FieldType& root, Json& fields, CodecError& error) = nullptr;
    // The fields stored as the final described fields give them instead of as the engine writes
    // them (none: the object is stored as the engine writes it). False with an error when a kept
    // value is one the engine's reader refuses. Kept fields hold no references.
    bool (*keptFields)(const FieldType& root, const Json& fields, std::vector<std::string>& kept,
                       CodecError& error) = nullptr;
};

// The stored form of a class, or null when its description is its stored form.
const StoredForm* FindStoredForm(const std::string& className);
} // namespace DataBuilder
