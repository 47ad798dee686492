// The networking kit's string coding: a text's bytes with their count, packed seven bits a byte
// when every byte is ASCII (docs/network-coding.md).
#pragma once

#include <string>

class BitStream;

class StringCompressor
{
public:
    // The only coding table there is.
    enum { kDefaultLanguage = 0 };

    // Writes the text's bytes up to its first zero byte, at most maxCharsToWrite - 1 of them (the
    // count leaves room for a terminator, as the reader's buffer must), cut back to the last whole
    // UTF-8 character within that limit. maxCharsToWrite is at most 65536. False, and nothing
    // written, for a language without a table.
    static bool EncodeString(const char* text, int maxCharsToWrite, BitStream& output, int languageID = kDefaultLanguage);
    // Reads one coded text into output. False, with output empty, when the stream ends early, when
    // the text has maxCharsToRead bytes or more, or for a language without a table; the read offset
    // then stays after what was read of the text. A zero byte ends the text.
    static bool DecodeString(std::string& output, int maxCharsToRead, BitStream& input, int languageID = kDefaultLanguage);
};
