// String helpers: ASCII case conversion and comparison, prefix tests, UTF-8 <-> UTF-16 conversion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Only the ASCII letters A-Z / a-z change case; every other byte (UTF-8 included) is kept.
char ToLower(char c);
char ToUpper(char c);
std::string ToLower(const std::string& input);
std::string ToUpper(const std::string& input);
void ToLowerInplace(std::string& input);
void ToUpperInplace(std::string& input);

// Negative, zero or positive like strcmp, comparing ASCII letters without regard to case.
int StrICmp(const char* a, const char* b);
int StrICmp(const std::string& a, const std::string& b);

bool BeginsWith(const std::string& text, const std::string& prefix);
bool EndsWith(const std::string& text, const std::string& suffix);
bool BeginsWithCaseInsensitive(const std::string& text, const std::string& prefix);

// True when the prefix is not longer than the path, matches its beginning case-insensitively (ASCII),
// and either is empty, covers the whole path, or is followed in the path by "/". So "Assets/Foo" begins
// "assets/foo/bar" and "assets/foo" but not "assets/foobar".
bool BeginsWithPathCaseInsensitive(const std::string& path, const std::string& prefix);

// Converts UTF-8 to UTF-16 code units (code points above U+FFFF become surrogate pairs). Lenient: a
// sequence cut off at the end of the input ends the output before it (still a success); an illegal
// sequence (stray continuation byte, bad lead byte, overlong form, encoded surrogate, value above
// U+10FFFF) gives an empty output and false.
bool ConvertUTF8ToUTF16(const char* utf8, size_t length, std::vector<std::uint16_t>& utf16);
bool ConvertUTF8ToUTF16(const std::string& utf8, std::vector<std::uint16_t>& utf16);
// Converts UTF-16 code units to UTF-8, every unit kept (a zero unit is a zero byte). An unpaired
// surrogate gives an empty output and false.
bool ConvertUTF16ToUTF8(const std::uint16_t* utf16, size_t length, std::string& utf8);
