// Classes whose stored form is not the form a description gives: the builder turns described
// fields into what the engine's reader takes (and finishes the object after the read), and the
// dumper turns stored fields back into the described form. Animation clips are one: a clip marked
// m_Compressed is described with plain rotation curves, which the engine compresses when it writes.
#pragma once

#include "Tools/DataBuilder/ValueCodec.h"

#include <string>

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
};

// The stored form of a class, or null when its description is its stored form.
const StoredForm* FindStoredForm(const std::string& className);
} // namespace DataBuilder
