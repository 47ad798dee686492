// Lumenform::Scanner: turns shader text into tokens. Keywords ignore case and the longer match wins,
// so "Blender" is an identifier; which keywords exist depends on the mode the last keywords set
// (INITIAL, COMPARE, COLORMASK, TEXTURE, FOG, COLORMATERIAL, TEXGEN, CHANNEL). It also skips
// comments (block comments nest), counts lines, follows "#LINE" and records "#warning" and "#error".
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>

class ShaderErrors;

namespace Lumenform
{
enum TokenKind
{
    kTokEnd = 0,
    kTokChar,       // one character no rule matched: value in ch
    kTokIdentifier, // text
    kTokString,     // text between the quotes
    kTokPropRef,    // text between the brackets
    kTokNumber,     // number
    kTokKeyword,    // keyword in keyword
    // Keywords that stand for a value (in value).
    kTokTrue,
    kTokFalse,
    kTokBlendFactor,
    kTokCompareFunc,
    kTokCullMode,
    kTokColorMask,
    kTokTexDimension,
    kTokCombinerSource,
    kTokFogMode,
    kTokTexGenMode,
    kTokChannelTarget,
    kTokColorMaterialMode,
};

enum Keyword
{
    kKwNone = 0,
    kKwShader,
    kKwProperties,
    kKwRange,
    kKwColor,
    kKwSubShader,
    kKwCategory,
    kKwFallback,
    kKwDependency,
    kKwPass,
    kKwUsePass,
    kKwGrabPass,
    kKwTags,
    kKwLOD,
    kKwName,
    kKwBind,
    kKwBindChannels,
    kKwZTest,
    kKwZWrite,
    kKwAlphaTest,
    kKwAlphaToMask,
    kKwColorMask,
    kKwCull,
    kKwBlend,
    kKwOffset,
    kKwSeparateSpecular,
    kKwLighting,
    kKwMaterial,
    kKwAmbient,
    kKwDiffuse,
    kKwSpecular,
    kKwEmission,
    kKwShininess,
    kKwColorMaterial,
    kKwFog,
    kKwProgram,
    kKwSubProgram,
    kKwSetTexture,
    kKwFloat,
    kKwVector,
    kKwMatrix,
    kKwKeywords,
    kKwConstBuffer,
    kKwBindCB,
    kKwConstantColor,
    kKwCombine,
    kKwOne,
    kKwQuad,
    kKwDouble,
    kKwLerp,
    kKwDot3,
    kKwDot3rgba,
    kKwLightmapMode,
    kKwTexGen,
    kKwMode,
    kKwDensity,
};

struct Token
{
    TokenKind kind = kTokEnd;
    Keyword keyword = kKwNone;
    int value = 0;
    float number = 0.0F;
    char ch = 0;
    std::string text;
};

enum ScannerMode
{
    kModeInitial = 0,
    kModeCompare,
    kModeColorMask,
    kModeTexture,
    kModeFog,
    kModeColorMaterial,
    kModeTexGen,
    kModeChannel,
};

// A Lumenform number: optional "-", digits, optional "." and digits; no exponent.
float ParseNumber(const char* text, size_t length);

class Scanner
{
public:
    // Scans the text from line 1 in INITIAL mode; messages and directives go to the list.
    Scanner(const char* text, size_t length, ShaderErrors& errors);

    // The next token; kTokEnd at the end of input and after a scanner message.
    Token Next();
    int GetLine() const { return m_Line; }
    ScannerMode GetMode() const { return m_Mode; }

private:
    bool AtEnd() const { return m_Pos >= m_Length; }
    char Peek(size_t ahead = 0) const { return m_Pos + ahead < m_Length ? m_Text[m_Pos + ahead] : '\0'; }
    // Reports "Parse error: <message>" and ends the token stream.
    void Fail(const char* message);
    // Skips blanks, comments and line breaks, and runs directives; false when the stream ended.
    bool SkipSpaceAndDirectives();
    bool SkipBlockComment();
    bool RunLineDirective();
    bool RunMessageDirective(bool warning);
    // The length of the run of identifier characters at the position, 0 when none starts here.
    size_t IdentifierLength() const;
    size_t NumberLength() const;
    size_t ColorMaskLength() const;
    // Skips characters up to the next colour-material keyword, counting line breaks; its token.
    Token ScanColorMaterial();
    // Sets the mode a keyword token moves to.
    void EnterModeFor(const Token& token);
    // Line counts stop at the largest int ("#LINE" can start near it).
    void AdvanceLines(long long count)
    {
        m_Line = static_cast<int>(std::min<long long>(static_cast<long long>(m_Line) + count, INT_MAX));
    }

    const char* m_Text;
    size_t m_Length;
    size_t m_Pos = 0;
    int m_Line = 1;
    ScannerMode m_Mode = kModeInitial;
    bool m_Ended = false;
    ShaderErrors& m_Errors;
};
} // namespace Lumenform
