// The Lumenform scanner: keyword tables per mode, numbers, strings, comments and directives.
#include "External/lumenform/Library/LumenformScanner.h"

#include "Runtime/GfxDevice/ShaderErrors.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <unordered_map>

namespace Lumenform
{
namespace
{
// One bit per scanner mode, so a single table row can list several modes. KeywordTables::Add tests
// the bits and files the word under each mode that is set.
enum ModeBits
{
    kInI = 1 << kModeInitial,
    kInCmp = 1 << kModeCompare,
    kInMask = 1 << kModeColorMask,
    kInTex = 1 << kModeTexture,
    kInFog = 1 << kModeFog,
    kInColMat = 1 << kModeColorMaterial,
    kInTexGen = 1 << kModeTexGen,
    kInChan = 1 << kModeChannel,
    // The structure and state keywords and the blend factors.
    kInStructure = kInI | kInTexGen | kInChan,
    // The texture-related keywords of INITIAL that TEXTURE shares.
    kInTexRelated = kInI | kInTex,
};

// One keyword row. When kind is kTokKeyword the keyword field tells the words apart; for the other
// kinds it is kKwNone and value carries the meaning, such as a compare function or a blend factor.
struct KeywordEntry
{
    const char* name;
    int modes;
    TokenKind kind;
    Keyword keyword;
    int value;
};

// A word may have several rows as long as their modes don't overlap. "Off" is kTokFalse in the
// structure, compare and mask modes but fog mode 0 inside a Fog block; "One" is blend factor 1 in
// INITIAL but a keyword of its own in TEXTURE. If two rows shared a mode, the later one would
// replace the earlier.
const KeywordEntry kKeywords[] = {
    // Structure and state.
    {"Shader", kInStructure, kTokKeyword, kKwShader, 0},
    {"Properties", kInStructure, kTokKeyword, kKwProperties, 0},
    {"Range", kInStructure, kTokKeyword, kKwRange, 0},
    {"Color", kInI | kInTexGen, kTokKeyword, kKwColor, 0},
    {"SubShader", kInStructure, kTokKeyword, kKwSubShader, 0},
    {"Category", kInStructure, kTokKeyword, kKwCategory, 0},
    {"Fallback", kInStructure, kTokKeyword, kKwFallback, 0},
    {"Dependency", kInStructure, kTokKeyword, kKwDependency, 0},
    {"Pass", kInStructure, kTokKeyword, kKwPass, 0},
    {"UsePass", kInStructure, kTokKeyword, kKwUsePass, 0},
    {"GrabPass", kInStructure, kTokKeyword, kKwGrabPass, 0},
    {"Tags", kInStructure, kTokKeyword, kKwTags, 0},
    {"LOD", kInStructure, kTokKeyword, kKwLOD, 0},
    {"Name", kInStructure, kTokKeyword, kKwName, 0},
    {"Bind", kInStructure | kInTex, kTokKeyword, kKwBind, 0},
    {"BindChannels", kInStructure, kTokKeyword, kKwBindChannels, 0},
    {"On", kInStructure, kTokTrue, kKwNone, 1},
    {"True", kInStructure, kTokTrue, kKwNone, 1},
    {"Off", kInStructure | kInCmp | kInMask, kTokFalse, kKwNone, 0},
    {"False", kInStructure | kInCmp | kInMask, kTokFalse, kKwNone, 0},
    {"ZTest", kInStructure, kTokKeyword, kKwZTest, 0},
    {"ZWrite", kInStructure, kTokKeyword, kKwZWrite, 0},
    {"AlphaTest", kInStructure, kTokKeyword, kKwAlphaTest, 0},
    {"AlphaToMask", kInStructure, kTokKeyword, kKwAlphaToMask, 0},
    {"ColorMask", kInStructure, kTokKeyword, kKwColorMask, 0},
    {"Cull", kInStructure, kTokKeyword, kKwCull, 0},
    {"Front", kInStructure, kTokCullMode, kKwNone, 1},
    {"Back", kInStructure, kTokCullMode, kKwNone, 2},
    {"Blend", kInStructure, kTokKeyword, kKwBlend, 0},
    {"Offset", kInStructure, kTokKeyword, kKwOffset, 0},
    {"SeparateSpecular", kInStructure, kTokKeyword, kKwSeparateSpecular, 0},
    {"Lighting", kInStructure, kTokKeyword, kKwLighting, 0},
    {"Material", kInStructure, kTokKeyword, kKwMaterial, 0},
    {"Ambient", kInStructure, kTokKeyword, kKwAmbient, 0},
    {"Diffuse", kInStructure, kTokKeyword, kKwDiffuse, 0},
    {"Specular", kInStructure, kTokKeyword, kKwSpecular, 0},
    {"Emission", kInStructure, kTokKeyword, kKwEmission, 0},
    {"Shininess", kInStructure, kTokKeyword, kKwShininess, 0},
    {"ColorMaterial", kInStructure, kTokKeyword, kKwColorMaterial, 0},
    {"Fog", kInStructure, kTokKeyword, kKwFog, 0},
    {"Program", kInStructure, kTokKeyword, kKwProgram, 0},
    {"SubProgram", kInStructure, kTokKeyword, kKwSubProgram, 0},
    // Blend factors; the constant-colour ones map to One and Zero.
    {"Zero", kInStructure, kTokBlendFactor, kKwNone, 0},
    {"One", kInStructure, kTokBlendFactor, kKwNone, 1},
    {"DstColor", kInStructure, kTokBlendFactor, kKwNone, 2},
    {"SrcColor", kInStructure, kTokBlendFactor, kKwNone, 3},
    {"OneMinusDstColor", kInStructure, kTokBlendFactor, kKwNone, 4},
    {"SrcAlpha", kInStructure, kTokBlendFactor, kKwNone, 5},
    {"OneMinusSrcColor", kInStructure, kTokBlendFactor, kKwNone, 6},
    {"DstAlpha", kInStructure, kTokBlendFactor, kKwNone, 7},
    {"OneMinusDstAlpha", kInStructure, kTokBlendFactor, kKwNone, 8},
    {"SrcAlphaSaturate", kInStructure, kTokBlendFactor, kKwNone, 9},
    {"OneMinusSrcAlpha", kInStructure, kTokBlendFactor, kKwNone, 10},
    {"ConstantColor", kInStructure, kTokBlendFactor, kKwNone, 1},
    {"ConstantAlpha", kInStructure, kTokBlendFactor, kKwNone, 1},
    {"OneMinusConstantColor", kInStructure, kTokBlendFactor, kKwNone, 0},
    {"OneMinusConstantAlpha", kInStructure, kTokBlendFactor, kKwNone, 0},
    // Texture dimensions and the texture-related keywords INITIAL and TEXTURE share.
    {"2D", kInTexRelated, kTokTexDimension, kKwNone, 2},
    {"Rect", kInTexRelated, kTokTexDimension, kKwNone, 2},
    {"3D", kInTexRelated, kTokTexDimension, kKwNone, 3},
    {"Cube", kInTexRelated, kTokTexDimension, kKwNone, 4},
    {"Any", kInTexRelated, kTokTexDimension, kKwNone, 5},
    {"SetTexture", kInTexRelated, kTokKeyword, kKwSetTexture, 0},
    {"Float", kInTexRelated, kTokKeyword, kKwFloat, 0},
    {"Vector", kInTexRelated, kTokKeyword, kKwVector, 0},
    {"Matrix", kInTexRelated, kTokKeyword, kKwMatrix, 0},
    {"Keywords", kInTexRelated, kTokKeyword, kKwKeywords, 0},
    {"ConstBuffer", kInTexRelated, kTokKeyword, kKwConstBuffer, 0},
    {"BindCB", kInTexRelated, kTokKeyword, kKwBindCB, 0},
    // Compare functions; "True" means LEqual here.
    {"Never", kInCmp, kTokCompareFunc, kKwNone, 1},
    {"Less", kInCmp, kTokCompareFunc, kKwNone, 2},
    {"Equal", kInCmp, kTokCompareFunc, kKwNone, 3},
    {"LEqual", kInCmp, kTokCompareFunc, kKwNone, 4},
    {"Greater", kInCmp, kTokCompareFunc, kKwNone, 5},
    {"NotEqual", kInCmp, kTokCompareFunc, kKwNone, 6},
    {"GEqual", kInCmp, kTokCompareFunc, kKwNone, 7},
    {"Always", kInCmp, kTokCompareFunc, kKwNone, 8},
    {"True", kInCmp, kTokCompareFunc, kKwNone, 4},
    // Texture stages.
    {"ConstantColor", kInTex, kTokKeyword, kKwConstantColor, 0},
    {"Combine", kInTex, kTokKeyword, kKwCombine, 0},
    {"Previous", kInTex, kTokCombinerSource, kKwNone, 0},
    {"Texture", kInTex, kTokCombinerSource, kKwNone, 1},
    {"Constant", kInTex, kTokCombinerSource, kKwNone, 2},
    {"Primary", kInTex, kTokCombinerSource, kKwNone, 3},
    {"One", kInTex, kTokKeyword, kKwOne, 0},
    {"Quad", kInTex, kTokKeyword, kKwQuad, 0},
    {"Double", kInTex, kTokKeyword, kKwDouble, 0},
    {"Lerp", kInTex, kTokKeyword, kKwLerp, 0},
    {"Dot3", kInTex, kTokKeyword, kKwDot3, 0},
    {"Dot3rgba", kInTex, kTokKeyword, kKwDot3rgba, 0},
    {"LightmapMode", kInTex, kTokKeyword, kKwLightmapMode, 0},
    {"TexGen", kInTex, kTokKeyword, kKwTexGen, 0},
    // Fog blocks.
    {"Color", kInFog, kTokKeyword, kKwColor, 0},
    {"Mode", kInFog, kTokKeyword, kKwMode, 0},
    {"Density", kInFog, kTokKeyword, kKwDensity, 0},
    {"Range", kInFog, kTokKeyword, kKwRange, 0},
    {"Off", kInFog, kTokFogMode, kKwNone, 0},
    {"Linear", kInFog, kTokFogMode, kKwNone, 1},
    {"Exp", kInFog, kTokFogMode, kKwNone, 2},
    {"Exp2", kInFog, kTokFogMode, kKwNone, 3},
    {"Global", kInFog, kTokFogMode, kKwNone, -1},
    // Texture generation modes.
    {"SphereMap", kInTexGen, kTokTexGenMode, kKwNone, 1},
    {"ObjectLinear", kInTexGen, kTokTexGenMode, kKwNone, 2},
    {"EyeLinear", kInTexGen, kTokTexGenMode, kKwNone, 3},
    {"CubeReflect", kInTexGen, kTokTexGenMode, kKwNone, 4},
    {"CubeNormal", kInTexGen, kTokTexGenMode, kKwNone, 5},
    // Channel targets.
    {"Vertex", kInChan, kTokChannelTarget, kKwNone, 1},
    {"Color", kInChan, kTokChannelTarget, kKwNone, 2},
    {"Color0", kInChan, kTokChannelTarget, kKwNone, 2},
    {"Normal", kInChan, kTokChannelTarget, kKwNone, 3},
    {"Texcoord", kInChan, kTokChannelTarget, kKwNone, 4},
    // Colour-material modes.
    {"Emission", kInColMat, kTokColorMaterialMode, kKwNone, 1},
    {"AmbientAndDiffuse", kInColMat, kTokColorMaterialMode, kKwNone, 2},
};

// Sizes an array indexed by mode, so kModeChannel has to stay the highest mode value.
const int kModeCount = kModeChannel + 1;

struct KeywordTables
{
    // Per mode: lower-case name -> token.
    std::unordered_map<std::string, Token> byMode[kModeCount];
    size_t longest = 0;

    // Stores the name in lower case; Next lowers each word before its lookup, which makes keywords
    // case-insensitive. The stored token has no text, since Next fills that in on its own copy
    // with the spelling from the source.
    void Add(const std::string& name, int modes, TokenKind kind, Keyword keyword, int value)
    {
        Token token;
        token.kind = kind;
        token.keyword = keyword;
        token.value = value;
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (int mode = 0; mode < kModeCount; ++mode)
            if (modes & (1 << mode))
                byMode[mode][lower] = token;
        longest = std::max(longest, lower.size());
    }

    KeywordTables()
    {
        for (const KeywordEntry& entry : kKeywords)
            Add(entry.name, entry.modes, entry.kind, entry.keyword, entry.value);
        // Numbered channels continue after the plain "Texcoord", which is 4: Texcoord0 to
        // Texcoord7 become 5 to 12, and ATTR0 to ATTR15 become 13 to 28. Changing either count or
        // base must keep the two ranges apart.
        for (int unit = 0; unit < 8; ++unit)
            Add("Texcoord" + std::to_string(unit), kInChan, kTokChannelTarget, kKwNone, 5 + unit);
        for (int attribute = 0; attribute < 16; ++attribute)
            Add("ATTR" + std::to_string(attribute), kInChan, kTokChannelTarget, kKwNone, 13 + attribute);
    }
};

const KeywordTables& GetKeywordTables()
{
    // Built once, on first use, and constant from then on, so all scanners read the same tables.
    static const KeywordTables tables;
    return tables;
}

// '#' counts as a letter so that a directive such as "#LINE" is measured as one word. A '#' word
// that is no directive comes out as an ordinary identifier.
bool IsIdentifierStart(char c)
{
    // The cast matters: std::isalpha is undefined for negative values, which bytes above 127 have
    // where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '#';
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Takes the text by length because it points into the middle of the source, where no terminator
// follows the word. Lengths must match, so a prefix is not a match.
bool EqualsIgnoringCase(const char* text, size_t length, const char* word)
{
    const size_t wordLength = std::strlen(word);
    if (length != wordLength)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

// Returns -1 for a character that can't be part of a mask. '0' is valid but adds no bit, so
// callers must test for >= 0 and not for a nonzero result.
int ColorMaskBit(char c)
{
    switch (c)
    {
    case 'R': case 'r': return 8;
    case 'G': case 'g': return 4;
    case 'B': case 'b': return 2;
    case 'A': case 'a': return 1;
    case '0': return 0;
    default: return -1;
    }
}
} // namespace

// Reads an optional sign, digits and a fraction, and stops at the first character that doesn't
// fit; there is no exponent. "-1.25" builds 1, then adds 2 * 0.1 and 5 * 0.01, and is negated
// last. Empty input gives 0. The decimal point is '.' in any locale, unlike with strtod.
float ParseNumber(const char* text, size_t length)
{
    size_t i = 0;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    double value = 0.0;
    for (; i < length && IsDigit(text[i]); ++i)
        value = value * 10.0 + (text[i] - '0');
    if (i < length && text[i] == '.')
    {
        double weight = 0.1;
        for (++i; i < length && IsDigit(text[i]); ++i)
        {
            value += (text[i] - '0') * weight;
            weight *= 0.1;
        }
    }
    return static_cast<float>(negative ? -value : value);
}

// A null text gets length 0, so the first Next returns the end token without reading the pointer.
Scanner::Scanner(const char* text, size_t length, ShaderErrors& errors)
    : m_Text(text), m_Length(text ? length : 0), m_Errors(errors)
{
}

// Reports an error at the current line and ends the stream: every later Next returns an end token,
// so nothing after the failure is scanned.
void Scanner::Fail(const char* message)
{
    m_Errors.AddError(std::string("Parse error: ") + message, m_Line, false);
    m_Ended = true;
}

size_t Scanner::IdentifierLength() const
{
    if (!IsIdentifierStart(Peek()))
        return 0;
    size_t length = 1;
    while (m_Pos + length < m_Length && IsIdentifierChar(m_Text[m_Pos + length]))
        ++length;
    return length;
}

// Measures a number at the current position without moving. Digits may be followed by '.' and more
// digits, so "1." has length 2; without leading digits a digit must follow the point, so ".5" has
// length 2 and a lone "-" or "." gives 0. A leading '+' is not part of a number here.
size_t Scanner::NumberLength() const
{
    size_t i = 0;
    if (Peek() == '-')
        ++i;
    size_t digits = 0;
    while (IsDigit(Peek(i)))
        ++i, ++digits;
    if (digits > 0)
    {
        if (Peek(i) == '.')
        {
            ++i;
            while (IsDigit(Peek(i)))
                ++i;
        }
        return i;
    }
    if (Peek(i) != '.' || !IsDigit(Peek(i + 1)))
        return 0;
    ++i;
    while (IsDigit(Peek(i)))
        ++i;
    return i;
}

// Length of the run of mask characters here; it may end inside a word. For "Red" it is 1, which
// Next then weighs against the identifier length of 3.
size_t Scanner::ColorMaskLength() const
{
    size_t length = 0;
    while (m_Pos + length < m_Length && ColorMaskBit(m_Text[m_Pos + length]) >= 0)
        ++length;
    return length;
}

bool Scanner::SkipBlockComment()
{
    m_Pos += 2;
    int depth = 1;
    while (depth > 0)
    {
        if (AtEnd())
        {
            Fail("Block comment not closed (EOF in comment)");
            return false;
        }
        const char c = m_Text[m_Pos];
        if (c == '/' && Peek(1) == '*')
        {
            ++depth;
            m_Pos += 2;
        }
        else if (c == '*' && Peek(1) == '/')
        {
            --depth;
            m_Pos += 2;
        }
        else
        {
            // A CR directly followed by an LF counts once, at the LF.
            if (c == '\n' || (c == '\r' && Peek(1) != '\n'))
                AdvanceLines(1);
            ++m_Pos;
        }
    }
    return true;
}

bool Scanner::RunLineDirective()
{
    m_Pos += 5; // "#LINE"
    long long value = 0;
    int collected = 0;
    for (;;)
    {
        if (AtEnd())
        {
            Fail("EOF in #LINE directive");
            return false;
        }
        const char c = m_Text[m_Pos++];
        if (c == ' ' || c == '\t')
            continue;
        if (!IsDigit(c))
            break;
        if (collected < 255)
        {
            ++collected;
            // The clamp keeps the value at or below INT_MAX, so the next multiplication by 10
            // can't overflow a long long and the cast to int below keeps the value.
            value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
        }
    }
    m_Line = static_cast<int>(value);
    return true;
}

// Passes the rest of the line on as an error or a warning, and scanning continues either way. The
// message must not be empty and must be followed by a line break; otherwise the scan fails.
bool Scanner::RunMessageDirective(bool warning)
{
    m_Pos += warning ? 8 : 6; // "#warning", "#error"
    while (Peek() == ' ' || Peek() == '\t')
        ++m_Pos;
    const size_t start = m_Pos;
    while (!AtEnd() && m_Text[m_Pos] != '\r' && m_Text[m_Pos] != '\n')
        ++m_Pos;
    if (m_Pos == start || AtEnd())
    {
        Fail(warning ? "#warning not terminated" : "#error not terminated");
        return false;
    }
    // Added before the line break is counted, so the message carries the directive's own line.
    m_Errors.AddError(std::string(m_Text + start, m_Pos - start), m_Line, warning);
    const char first = m_Text[m_Pos++];
    const char second = Peek();
    // Two different break characters in a row are one break, as in CR LF. Two equal ones are two
    // breaks, and the second is left for the next round.
    if ((second == '\r' || second == '\n') && second != first)
        ++m_Pos;
    AdvanceLines(1);
    return true;
}

// Moves to the first character of the next token. True also at the end of the text, so Next checks
// AtEnd itself; false means that the stream has ended on an error.
bool Scanner::SkipSpaceAndDirectives()
{
    for (;;)
    {
        if (m_Ended)
            return false;
        if (AtEnd())
            return true;
        const char c = m_Text[m_Pos];
        if (c == ' ' || c == '\t')
        {
            ++m_Pos;
            continue;
        }
        if (c == '\r' || c == '\n')
        {
            // CR LF, LF CR, CR and LF are one line break each.
            ++m_Pos;
            const char next = Peek();
            if ((next == '\r' || next == '\n') && next != c)
                ++m_Pos;
            AdvanceLines(1);
            continue;
        }
        if (c == '/' && Peek(1) == '/')
        {
            // Stops in front of the line break, which the next round consumes and counts.
            while (!AtEnd() && m_Text[m_Pos] != '\r' && m_Text[m_Pos] != '\n')
                ++m_Pos;
            continue;
        }
        if (c == '/' && Peek(1) == '*')
        {
            if (!SkipBlockComment())
                return false;
            continue;
        }
        if (c == '#')
        {
            // A directive wins over an identifier of the same length, not over a longer one.
            const size_t length = IdentifierLength();
            const char* word = m_Text + m_Pos;
            if (EqualsIgnoringCase(word, length, "#LINE"))
            {
                if (!RunLineDirective())
                    return false;
                continue;
            }
            if (EqualsIgnoringCase(word, length, "#warning") || EqualsIgnoringCase(word, length, "#error"))
            {
                // The length tells the two words apart: "#warning" has 8 characters, "#error" has
                // 6.
                if (!RunMessageDirective(length == 8))
                    return false;
                continue;
            }
        }
        return true;
    }
}

Token Scanner::ScanColorMaterial()
{
    // Everything up to one of the two modes is skipped; line breaks still count, so messages keep
    // their lines, and the end of input ends the stream (the grammar then reports it).
    static const struct
    {
        const char* word;
        int value;
    } kModes[] = {{"AmbientAndDiffuse", 2}, {"Emission", 1}};
    while (!AtEnd())
    {
        for (const auto& mode : kModes)
        {
            const size_t length = std::strlen(mode.word);
            if (m_Pos + length <= m_Length && EqualsIgnoringCase(m_Text + m_Pos, length, mode.word))
            {
                m_Pos += length;
                m_Mode = kModeInitial;
                Token token;
                token.kind = kTokColorMaterialMode;
                token.value = mode.value;
                token.text.assign(mode.word);
                return token;
            }
        }
        const char c = m_Text[m_Pos++];
        if (c == '\n' || (c == '\r' && Peek() != '\n'))
            AdvanceLines(1);
    }
    // A default token is the end token; Next recognises it by its kind and ends the stream.
    return Token();
}

// Chooses the keyword table for the following token from the one just read. Next calls it for
// keywords and colour masks; identifiers, numbers, strings and property references leave the mode
// as it is.
void Scanner::EnterModeFor(const Token& token)
{
    switch (token.kind)
    {
    case kTokKeyword:
        switch (token.keyword)
        {
        // Compare functions are known in this mode alone, so "Less" after ZTest is a
        // kTokCompareFunc but a plain identifier in INITIAL.
        case kKwZTest:
        case kKwAlphaTest: m_Mode = kModeCompare; break;
        case kKwColorMask: m_Mode = kModeColorMask; break;
        case kKwFog: m_Mode = kModeFog; break;
        case kKwColorMaterial: m_Mode = kModeColorMaterial; break;
        case kKwSetTexture: m_Mode = kModeTexture; break;
        case kKwTexGen: m_Mode = kModeTexGen; break;
        case kKwBind:
            // Inside texture statements "Bind" is a word of its own and leaves the mode alone.
            if (m_Mode != kModeTexture)
                m_Mode = kModeChannel;
            break;
        default: break;
        }
        break;
    // A dimension in a property also switches to TEXTURE. In `_Tex ("Tex", 2D) = "white" {}` the
    // closing '}' switches back in Next.
    case kTokTexDimension: m_Mode = kModeTexture; break;
    // TexGen is a keyword of TEXTURE alone, so its mode word returns there and not to INITIAL.
    case kTokTexGenMode: m_Mode = kModeTexture; break;
    case kTokChannelTarget: m_Mode = kModeInitial; break;
    default:
        // The value ends these modes. After "AlphaTest Greater 0.5" has passed "Greater", the
        // number is already read in INITIAL.
        if (m_Mode == kModeCompare || m_Mode == kModeColorMask)
            if (token.kind == kTokCompareFunc || token.kind == kTokFalse || token.kind == kTokColorMask)
                m_Mode = kModeInitial;
        break;
    }
}

// Returns one token and moves past it. Blanks, comments and directives go first, then the first
// character picks the kind of token, and whatever fits none of them comes out as a single
// character. Once the stream has ended, each call returns an end token.
Token Scanner::Next()
{
    if (m_Ended)
        return Token();
    // Handled before blanks and directives are skipped, because this mode passes over everything
    // up to its mode word, comments included.
    if (m_Mode == kModeColorMaterial)
    {
        Token token = ScanColorMaterial();
        if (token.kind == kTokEnd)
            m_Ended = true;
        return token;
    }
    if (!SkipSpaceAndDirectives() || AtEnd())
    {
        m_Ended = true;
        return Token();
    }

    Token token;
    const char c = m_Text[m_Pos];
    const char* start = m_Text + m_Pos;
    const std::unordered_map<std::string, Token>& keywords = GetKeywordTables().byMode[m_Mode];

    if (c == '"')
    {
        size_t end = m_Pos + 1;
        // There are no escapes: the next quote ends the string, and line breaks may occur inside.
        // If a NUL or the end of the text comes first, the position has not moved and the quote is
        // returned as a single character.
        while (end < m_Length && m_Text[end] != '"' && m_Text[end] != '\0')
            ++end;
        if (end < m_Length && m_Text[end] == '"')
        {
            token.kind = kTokString;
            token.text.assign(m_Text + m_Pos + 1, end - m_Pos - 1);
            // The line breaks inside the string have to be counted here, since the jump past the
            // closing quote bypasses SkipSpaceAndDirectives.
            AdvanceLines(std::count(token.text.begin(), token.text.end(), '\n'));
            m_Pos = end + 1;
            return token;
        }
    }
    else if (c == '[')
    {
        ++m_Pos;
        const size_t length = IdentifierLength();
        // Only a name directly between the brackets, with no blanks, is a property reference.
        // Otherwise the step past '[' is undone and '[' is returned by itself.
        if (length > 0 && Peek(length) == ']')
        {
            token.kind = kTokPropRef;
            token.text.assign(m_Text + m_Pos, length);
            m_Pos += length + 1;
            return token;
        }
        --m_Pos;
    }
    else if (IsIdentifierStart(c) || IsDigit(c) || c == '-' || c == '.')
    {
        // The longest match wins; on a tie a keyword or a colour mask beats a number or an identifier.
        const size_t wordLength = IsIdentifierStart(c) ? IdentifierLength() : 0;
        const size_t numberLength = wordLength == 0 ? NumberLength() : 0;
        // Measured only after ColorMask; elsewhere words such as "a" or "Bar" must stay
        // identifiers.
        const size_t maskLength = m_Mode == kModeColorMask ? ColorMaskLength() : 0;

        // Keywords that begin with a digit ("2D", "3D") are as long as they are.
        size_t keywordLength = 0;
        const Token* keyword = nullptr;
        if (wordLength > 0)
        {
            std::string lower(start, wordLength);
            for (char& ch : lower)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            auto it = keywords.find(lower);
            if (it != keywords.end())
            {
                keyword = &it->second;
                keywordLength = wordLength;
            }
            // "Texture alpha": the source word, exactly one blank and "alpha", is one longer keyword.
            if (m_Mode == kModeTexture && keyword && keyword->kind == kTokCombinerSource &&
                m_Pos + wordLength + 6 <= m_Length && start[wordLength] == ' ' &&
                EqualsIgnoringCase(start + wordLength + 1, 5, "alpha"))
            {
                // The 6 is the blank plus the five letters of "alpha". Bit 4 marks the alpha
                // variant on top of sources 0 to 3, so "Texture alpha" is 1 | 4 = 5 and "Primary
                // alpha" is 3 | 4 = 7.
                m_Pos += wordLength + 6;
                token = *keyword;
                token.value |= 4;
                token.text.assign(start, wordLength + 6);
                return token;
            }
        }
        else if (IsDigit(c) && (m_Mode == kModeInitial || m_Mode == kModeTexture) && m_Pos + 1 < m_Length &&
                 (start[1] == 'd' || start[1] == 'D') && (c == '2' || c == '3'))
        {
            // at() throws for a missing key, so "2d" and "3d" must stay in the tables of both
            // modes tested above. The keyword length of 2 beats the number length of 1, so "2D" is
            // not split into 2 and "D".
            keyword = &keywords.at(std::string(1, c) + "d");
            keywordLength = 2;
        }

        const size_t plainLength = std::max(wordLength, numberLength);
        // Masks are tried first, so they win ties: "RGB" is as long as the identifier and gives 8
        // | 4 | 2 = 14, and "0" ties with the number and gives 0. For "Red" the run of 1 loses to
        // the 3 letters.
        if (maskLength > 0 && maskLength >= plainLength && maskLength >= keywordLength)
        {
            token.kind = kTokColorMask;
            for (size_t i = 0; i < maskLength; ++i)
                token.value |= ColorMaskBit(start[i]);
            token.text.assign(start, maskLength);
            m_Pos += maskLength;
            EnterModeFor(token);
            return token;
        }
        if (keyword && keywordLength >= plainLength)
        {
            token = *keyword;
            token.text.assign(start, keywordLength);
            m_Pos += keywordLength;
            EnterModeFor(token);
            return token;
        }
        // No EnterModeFor here: an identifier doesn't change the mode.
        if (wordLength > 0)
        {
            token.kind = kTokIdentifier;
            token.text.assign(start, wordLength);
            m_Pos += wordLength;
            return token;
        }
        if (numberLength > 0)
        {
            token.kind = kTokNumber;
            token.number = ParseNumber(start, numberLength);
            token.text.assign(start, numberLength);
            m_Pos += numberLength;
            return token;
        }
    }

    // Also reached by a lone '-' or '.', an unclosed quote and a '[' that starts no property
    // reference; the grammar decides whether the character fits.
    token.kind = kTokChar;
    token.ch = c;
    token.text.assign(1, c);
    ++m_Pos;
    // The first '}' ends a texture or fog block. Without this the structure keywords after it
    // would be looked up in the wrong table, and "Pass" would come out as an identifier.
    if (c == '}' && (m_Mode == kModeTexture || m_Mode == kModeFog))
        m_Mode = kModeInitial;
    return token;
}
} // namespace Lumenform
