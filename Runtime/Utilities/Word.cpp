// String helpers.
#include "Runtime/Utilities/Word.h"

// Maps ASCII case, compares and tests strings, and converts text between UTF-8 and UTF-16. The
// one-character ToLower and ToUpper hold the case rule; the in-place loops, the copying forms,
// StrICmp and the case-insensitive prefix tests build on them, so they agree on which letters are
// equal whatever the locale. BeginsWith and EndsWith compare bytes exactly. The converters empty
// their output first and again when they meet illegal input, so a false result comes with no
// partial text.
char ToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void ToLowerInplace(std::string& input)
{
    for (char& c : input)
        c = ToLower(c);
}

void ToUpperInplace(std::string& input)
{
    for (char& c : input)
        c = ToUpper(c);
}

std::string ToLower(const std::string& input)
{
    std::string s = input;
    ToLowerInplace(s);
    return s;
}

std::string ToUpper(const std::string& input)
{
    std::string s = input;
    ToUpperInplace(s);
    return s;
}

// Neither pointer may be null. Bytes are compared after lowering, so "Z" sorts after "_" (122 - 95
// = 27), where strcmp puts it before.
int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // The unsigned casts make bytes from 0x80 up sort above ASCII even where char is signed.
        unsigned char ca = static_cast<unsigned char>(ToLower(*a));
        unsigned char cb = static_cast<unsigned char>(ToLower(*b));
        // Testing one side for zero is enough: if only one string has ended, the bytes already
        // differ. "ab" against "abc" gives 0 - 99 = -99.
        if (ca != cb || ca == 0)
            return static_cast<int>(ca) - static_cast<int>(cb);
    }
}

int StrICmp(const std::string& a, const std::string& b)
{
    // Going through c_str means the comparison ends at the first zero byte, even if a string holds
    // more after it.
    return StrICmp(a.c_str(), b.c_str());
}

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size test has to come first: with a longer suffix the subtraction would wrap and compare
    // would throw std::out_of_range.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool BeginsWithCaseInsensitive(const std::string& text, const std::string& prefix)
{
    // Keeps text[i] in range in the loop below. An empty prefix matches any text.
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (ToLower(text[i]) != ToLower(prefix[i]))
            return false;
    return true;
}

bool BeginsWithPathCaseInsensitive(const std::string& path, const std::string& prefix)
{
    if (!BeginsWithCaseInsensitive(path, prefix))
        return false;
    // The size test comes before the index, so path[prefix.size()] is a real character. A prefix
    // that itself ends in "/" needs a second "/" here unless it covers the whole path.
    return prefix.empty() || prefix.size() == path.size() || path[prefix.size()] == '/';
}

bool ConvertUTF8ToUTF16(const char* utf8, size_t length, std::vector<std::uint16_t>& utf16)
{
    utf16.clear();
    // An upper bound: one to three bytes give one unit and four bytes give two, so the appends
    // below do not reallocate.
    utf16.reserve(length);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8);
    size_t i = 0;
    while (i < length)
    {
        unsigned char lead = s[i];
        std::uint32_t cp;
        size_t extra;
        if (lead < 0x80)
        {
            utf16.push_back(lead);
            ++i;
            continue;
        }
        else if (lead >= 0xC2 && lead <= 0xDF)
        {
            // The mask keeps the payload bits of the lead; each continuation byte then adds six.
            // C3 A9 gives 3, then (3 << 6) | 0x29 = U+00E9.
            cp = lead & 0x1F;
            extra = 1;
        }
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            cp = lead & 0x0F;
            extra = 2;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            cp = lead & 0x07;
            extra = 3;
        }
        else
        {
            // Stray continuation byte, overlong two-byte lead (C0, C1) or a lead beyond U+10FFFF.
            utf16.clear();
            return false;
        }

        size_t available = length - i - 1;
        // Looks only at the bytes that are present, so E2 28 at the end fails as illegal while E2
        // 82 at the end counts as cut off.
        size_t check = extra < available ? extra : available;
        for (size_t k = 1; k <= check; ++k)
        {
            unsigned char c = s[i + k];
            if ((c & 0xC0) != 0x80)
            {
                utf16.clear();
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // The second byte also bounds the range: no overlong three- or four-byte forms, no encoded
        // surrogates, nothing above U+10FFFF. Checked on what is present, so a cut-off illegal start is
        // still illegal.
        if (check >= 1)
        {
            // For example, E0 80 would encode a value below 0x800, ED A0 starts at U+D800, F0 80
            // stays below U+10000 and F4 90 starts at U+110000.
            unsigned char second = s[i + 1];
            bool bad = (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
                       (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F);
            if (bad)
            {
                utf16.clear();
                return false;
            }
        }
        if (check < extra)
            return true; // cut off at the end: stop before the incomplete sequence

        if (cp >= 0x10000)
        {
            // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            utf16.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            utf16.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        }
        else
        {
            utf16.push_back(static_cast<std::uint16_t>(cp));
        }
        i += extra + 1;
    }
    return true;
}

bool ConvertUTF8ToUTF16(const std::string& utf8, std::vector<std::uint16_t>& utf16)
{
    // Passes the size, so zero bytes inside the string are converted like other characters.
    return ConvertUTF8ToUTF16(utf8.data(), utf8.size(), utf16);
}

bool ConvertUTF16ToUTF8(const std::uint16_t* utf16, size_t length, std::string& utf8)
{
    utf8.clear();
    // Only a starting size: a unit can take up to three bytes, so the string may still grow.
    utf8.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        std::uint32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDFFF)
        {
            // A high surrogate must be followed by a low one; a low one met first fails the first
            // test. The length test guards the read of the next unit.
            const bool pairs = cp <= 0xDBFF && i + 1 < length && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
            if (!pairs)
            {
                utf8.clear();
                return false;
            }
            // The ++i consumes the low half, and the loop's own step then passes it. D83D DE00
            // gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        }
        if (cp < 0x80)
            utf8 += static_cast<char>(cp);
        else if (cp < 0x800)
        {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else if (cp < 0x10000)
        {
            // U+20AC, for example, splits into 2, 2 and 0x2C and is written as E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            utf8 += static_cast<char>(0xF0 | (cp >> 18));
            utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return true;
}
