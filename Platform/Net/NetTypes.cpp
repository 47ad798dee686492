// The kit's GUID as decimal text.
#include "Platform/Net/NetTypes.h"

#include <cerrno>
#include <cstdlib>
#include <string>

// Turns a GUID's 64-bit value into decimal text and back; systemIndex takes no part.
std::string NetGUID::ToString() const
{
    return std::to_string(g);
}

bool NetGUID::FromString(const char* text)
{
    // strtoull would skip leading spaces and accept a sign, so the first character must be a
    // digit.
    if (text == nullptr || *text < '0' || *text > '9')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    g = value;
    return true;
}
