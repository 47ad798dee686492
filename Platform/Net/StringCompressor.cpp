// The networking kit's string coding: a 16-bit byte count, a packing flag, then the bytes.
#include "Platform/Net/StringCompressor.h"

#include "Platform/Net/BitStream.h"

#include <cstdint>
#include <cstring>

namespace
{
const int kMaxLimit = 65536;

// The length of the longest prefix of text[0, length) that ends on a whole UTF-8 character: a cut
// never keeps the lead byte of a sequence without all of its continuation bytes.
size_t CutAtCharacter(const char* text, size_t length, size_t fullLength)
{
    if (length == fullLength)
        return length;
    size_t cut = length;
    // Step back over continuation bytes (10xxxxxx) to the start of the character the cut splits.
    while (cut > 0 && (static_cast<std::uint8_t>(text[cut]) & 0xC0) == 0x80)
        --cut;
    // Stray continuation bytes with no lead byte are kept as they are rather than dropping the text.
    return cut == 0 && (static_cast<std::uint8_t>(text[0]) & 0xC0) == 0x80 ? length : cut;
}
} // namespace

bool StringCompressor::EncodeString(const char* text, int maxCharsToWrite, BitStream& output, int languageID)
{
    if (languageID != kDefaultLanguage)
        return false;
    if (maxCharsToWrite > kMaxLimit)
        maxCharsToWrite = kMaxLimit;
    const size_t limit = maxCharsToWrite > 0 ? static_cast<size_t>(maxCharsToWrite - 1) : 0;
    const size_t fullLength = text != nullptr ? strnlen(text, limit + 1) : 0;
    const size_t length = CutAtCharacter(text, fullLength > limit ? limit : fullLength, fullLength);

    bool sevenBits = true;
    for (size_t i = 0; i < length && sevenBits; ++i)
        sevenBits = static_cast<std::uint8_t>(text[i]) < 0x80;
    output.Write(static_cast<std::uint16_t>(length));
    output.Write(sevenBits);
    if (!sevenBits)
    {
        output.Write(text, length);
        return true;
    }
    for (size_t i = 0; i < length; ++i)
    {
        const std::uint8_t byte = static_cast<std::uint8_t>(text[i]);
        output.WriteBits(&byte, 7);
    }
    return true;
}

bool StringCompressor::DecodeString(std::string& output, int maxCharsToRead, BitStream& input, int languageID)
{
    output.clear();
    std::uint16_t length = 0;
    bool sevenBits = false;
    if (languageID != kDefaultLanguage || !input.Read(length) || length >= maxCharsToRead || !input.Read(sevenBits))
        return false;
    const size_t bitsPerByte = sevenBits ? 7 : 8;
    if (input.GetNumberOfUnreadBits() < length * bitsPerByte)
        return false;
    output.resize(length);
    for (size_t i = 0; i < length; ++i)
    {
        std::uint8_t byte = 0;
        input.ReadBits(&byte, bitsPerByte);
        output[i] = static_cast<char>(byte);
    }
    const size_t end = output.find('\0');
    if (end != std::string::npos)
        output.resize(end);
    return true;
}
