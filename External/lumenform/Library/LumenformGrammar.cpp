// The Lumenform grammar: shader structure, passes, state statements, texture stages with their
// combiner words, properties and programs.
#include "External/lumenform/Library/LumenformGrammar.h"

#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/LumenformScanner.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/ShaderConversion.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace Lumenform
{
namespace
{
// The parser's stack may grow to this many entries; each nested Category holds four of them
// (the keyword, its brace, its statements and its body so far).
const int kMaxStackEntries = 10000;
const int kStackEntriesPerCategory = 4;
const int kBaseStackEntries = 8;

// A number used as an index, a row count or a LOD, truncated toward zero and kept in range.
int TruncateToInt(float value)
{
    // NaN fails both comparisons below and would reach the cast, whose result is undefined for it.
    if (std::isnan(value))
        return 0;
    // INT_MAX has no exact float form and rounds up to 2147483648, so the test needs "greater or
    // equal": that value no longer fits an int and must not reach the cast.
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// Values in the parse tree refer to a property by this index instead of by its name.
int PropertyID(const std::string& name)
{
    return FastPropertyName(name.c_str()).index;
}

// A recursive-descent parser with one token of lookahead in m_Token. Take and Expect methods
// consume the token only when it matches. A method that returns false has met a syntax error, and
// its callers return at once, leaving the state stack as it is. Errors of meaning, such as an
// invalid channel binding, are added to the error list while parsing goes on. Block methods such
// as ParsePass start with their keyword still in m_Token and skip it themselves.
class Grammar
{
public:
    Grammar(ParserContext& context, const char* text, size_t length)
        : m_Context(context), m_Scanner(text, length, *context.errors)
    {
        // Loads the first token, since the tests and Take methods look at m_Token without reading
        // ahead.
        Advance();
    }

    bool Run()
    {
        if (!ParseShaderText())
            return false;
        // Text after the closing brace of the shader is a syntax error, not ignored.
        if (m_Token.kind != kTokEnd)
            return SyntaxError();
        return true;
    }

private:
    // ---- Tokens.
    void Advance() { m_Token = m_Scanner.Next(); }
    bool IsChar(char c) const { return m_Token.kind == kTokChar && m_Token.ch == c; }
    bool IsKeyword(Keyword keyword) const { return m_Token.kind == kTokKeyword && m_Token.keyword == keyword; }
    bool Is(TokenKind kind) const { return m_Token.kind == kind; }
    bool IsKeywordAmong(std::initializer_list<Keyword> keywords) const
    {
        return Is(kTokKeyword) && std::find(keywords.begin(), keywords.end(), m_Token.keyword) != keywords.end();
    }

    bool Fail(const char* message)
    {
        // Only the first syntax error is recorded. The line is where the scanner stands after
        // reading the lookahead token. The false result lets callers write "return Fail(...)".
        if (!m_Failed)
            m_Context.errors->AddError(std::string("Parse error: ") + message, m_Scanner.GetLine(), false);
        m_Failed = true;
        return false;
    }
    bool SyntaxError() { return Fail("syntax error"); }

    bool ExpectChar(char c)
    {
        if (!IsChar(c))
            return SyntaxError();
        Advance();
        return true;
    }
    // Skips the keyword that opens a block and the block's "{".
    bool EnterBlock()
    {
        Advance();
        return ExpectChar('{');
    }
    bool ExpectKeyword(Keyword keyword)
    {
        if (!IsKeyword(keyword))
            return SyntaxError();
        Advance();
        return true;
    }
    bool Take(TokenKind kind, std::string& out)
    {
        if (!Is(kind))
            return SyntaxError();
        // The text is moved out of the token, so m_Token.text must not be read again before
        // Advance replaces it.
        out = std::move(m_Token.text);
        Advance();
        return true;
    }
    bool TakeValue(TokenKind kind, int& out)
    {
        if (!Is(kind))
            return SyntaxError();
        out = m_Token.value;
        Advance();
        return true;
    }
    bool TakeNumber(float& out)
    {
        if (!Is(kTokNumber))
            return SyntaxError();
        out = m_Token.number;
        Advance();
        return true;
    }
    bool TakeIndex(int& out)
    {
        float number = 0.0F;
        if (!TakeNumber(number))
            return false;
        // The fraction is cut off: 2.9 becomes 2 and -2.9 becomes -2.
        out = TruncateToInt(number);
        return true;
    }
    bool TakePropertyID(int& out)
    {
        std::string name;
        if (!Take(kTokPropRef, name))
            return false;
        out = PropertyID(name);
        return true;
    }
    bool TakeBool(bool& out)
    {
        if (!Is(kTokTrue) && !Is(kTokFalse))
            return SyntaxError();
        out = Is(kTokTrue);
        Advance();
        return true;
    }
    // A number, or a property reference (value 0 with the property's ID).
    bool TakeFloat(FloatVal& out)
    {
        // Starting from a fresh FloatVal drops a property ID inherited from the enclosing state.
        // TakeNumber writes just the value, so without this a literal would keep the old property.
        out = FloatVal();
        if (Is(kTokPropRef))
            return TakePropertyID(out.property);
        return TakeNumber(out.value);
    }
    // "(" four or three floats ")" (alpha 1), or a property reference for the whole vector.
    bool TakeColor(VectorVal& out)
    {
        // The whole vector is reset for the same reason as in TakeFloat: the target often holds a
        // colour copied from an outer block.
        out = VectorVal::Literal(0.0F, 0.0F, 0.0F, 0.0F);
        if (Is(kTokPropRef))
        {
            int id = -1;
            if (!TakePropertyID(id))
                return false;
            out = VectorVal::WholeProperty(id);
            return true;
        }
        if (!ExpectChar('('))
            return false;
        // A comma is required after the first and second component but not after the third, where
        // either a comma with the alpha or the closing parenthesis may follow. Each component can
        // be a property reference of its own.
        for (int i = 0; i < 3; ++i)
            if (!TakeFloat(out.components[i]) || (i < 2 && !ExpectChar(',')))
                return false;
        // Set before the optional fourth component is read, so (1, 0.5, 0) gives 1, 0.5, 0, 1,
        // while (1, 0.5, 0, 0.25) replaces the 1.
        out.components[3].value = 1.0F;
        if (IsChar(','))
        {
            Advance();
            if (!TakeFloat(out.components[3]))
                return false;
        }
        return ExpectChar(')');
    }
    // "(" four or three numbers ")" (w 1).
    bool TakeLiteralVector(float out[4])
    {
        // Unlike TakeColor this accepts plain numbers only, because it reads the default values of
        // properties, which cannot refer to other properties.
        if (!ExpectChar('('))
            return false;
        for (int i = 0; i < 3; ++i)
            if (!TakeNumber(out[i]) || (i < 2 && !ExpectChar(',')))
                return false;
        out[3] = 1.0F;
        if (IsChar(','))
        {
            Advance();
            if (!TakeNumber(out[3]))
                return false;
        }
        return ExpectChar(')');
    }

    // Refers to the innermost state. After a PushCopy it has to be asked for again, or the writes
    // would miss the new copy.
    ParserState& Top() { return m_Context.states.Top(); }
    ParserShader& Tree() { return *m_Context.tree; }

    // ---- Shader structure.
    bool ParseShaderText()
    {
        std::string name;
        if (!ExpectKeyword(kKwShader) || !Take(kTokString, name))
            return false;
        // The name is made current before the body is parsed, so that messages raised meanwhile
        // can name this shader. It must be passed on before the move below empties the string.
        SetCurrentShaderName(name);
        Tree().name = std::move(name);
        if (!ExpectChar('{'))
            return false;
        // The Properties block is optional and has its place here alone, before the first body
        // item; ParseBody does not know the keyword.
        if (IsKeyword(kKwProperties) && !ParseProperties())
            return false;
        return ParseBody() && ExpectChar('}');
    }

    bool ParseBody()
    {
        // Stops without an error at the first token that starts no body item and leaves the check
        // for "}" to the caller. An empty body is therefore accepted. Together with ParseCategory
        // it recurses, one level for each nested Category.
        for (;;)
        {
            bool parsed = true;
            if (IsKeyword(kKwSubShader))
                parsed = ParseSubShader();
            else if (IsKeyword(kKwCategory))
                parsed = ParseCategory();
            else if (IsKeyword(kKwFallback))
                parsed = ParseFallback();
            else if (IsKeyword(kKwDependency))
                parsed = ParseDependency();
            else
                return true;
            if (!parsed)
                return false;
        }
    }

    bool ParseCategory()
    {
        Advance();
        ++m_CategoryDepth;
        // Limits the recursion. At depth 2498 the sum is 8 + 2498 * 4 = 10000 and passes; depth
        // 2499 gives 10004 and fails.
        if (kBaseStackEntries + m_CategoryDepth * kStackEntriesPerCategory > kMaxStackEntries)
            return Fail("memory exhausted");
        if (!ExpectChar('{'))
            return false;
        // What the statements set is inherited by the subshaders and categories inside and is gone
        // for whatever follows the block. Statements must come before the first nested item; a
        // later one ends ParseBody and fails at the "}" check.
        m_Context.states.PushCopy();
        while (IsStateStatementStart())
            if (!ParseStateStatement())
                return false;
        if (!ParseBody() || !ExpectChar('}'))
            return false;
        m_Context.states.Pop();
        --m_CategoryDepth;
        return true;
    }

    bool ParseSubShader()
    {
        if (!EnterBlock())
            return false;
        // Statements between passes change this copy, and ParsePass copies it in turn, so a
        // statement affects the passes after it and not those before it.
        m_Context.states.PushCopy();
        auto sub = std::make_unique<ParserSubShader>();
        for (;;)
        {
            // Reset for each run of statements. When no pass follows the run it is still true,
            // which turns statements behind the last pass into a syntax error.
            bool hadStatements = false;
            while (IsStateStatementStart())
            {
                if (!ParseStateStatement())
                    return false;
                hadStatements = true;
            }
            std::unique_ptr<ParserBasePass> pass;
            bool parsed = true;
            if (IsKeyword(kKwPass))
                parsed = ParsePass(pass);
            else if (IsKeyword(kKwGrabPass))
                parsed = ParseGrabPass(pass);
            else if (IsKeyword(kKwUsePass))
                parsed = ParseUsePass(pass);
            else
            {
                // Every run of statements leads to a pass, and a subshader has at least one.
                if (hadStatements || sub->passes.empty())
                    return SyntaxError();
                break;
            }
            if (!parsed)
                return false;
            sub->passes.push_back(std::move(pass));
        }
        if (!IsChar('}'))
            return SyntaxError();
        // Tags and LOD are read at the closing brace and before the Pop, so they count wherever in
        // the subshader they were written, and values inherited from an enclosing Category are
        // included.
        sub->tags = Top().tags;
        sub->lod = Top().lod;
        m_Context.states.Pop();
        Tree().subshaders.push_back(std::move(sub));
        Advance();
        return true;
    }

    bool ParseFallback()
    {
        Advance();
        // "Off" arrives as the same token as "False". It sets a flag of its own, which keeps a
        // fallback that is switched off apart from one that was not mentioned.
        if (Is(kTokFalse))
        {
            Tree().fallbackOff = true;
            Advance();
            return true;
        }
        if (!Take(kTokString, Tree().fallbackName))
            return false;
        // A number after the name is accepted for the syntax's sake and dropped.
        if (IsChar(','))
        {
            Advance();
            float ignored = 0.0F;
            return TakeNumber(ignored);
        }
        return true;
    }

    bool ParseDependency()
    {
        Advance();
        std::string dependency, shader;
        if (!Take(kTokString, dependency) || !ExpectChar('=') || !Take(kTokString, shader))
            return false;
        // Pairs are kept in source order and repeated names are not merged.
        Tree().dependencies.emplace_back(std::move(dependency), std::move(shader));
        return true;
    }

    // ---- Passes.
    bool ParsePass(std::unique_ptr<ParserBasePass>& out)
    {
        if (!EnterBlock())
            return false;
        m_Context.states.PushCopy();
        // A Program is also accepted among the statements of a Category or SubShader and leaves
        // its result in pendingPrograms. Clearing the slots keeps such a program, or one from
        // before, out of this pass.
        for (std::unique_ptr<ParserProgram>& program : m_Context.pendingPrograms)
            program.reset();
        while (IsStateStatementStart())
            if (!ParseStateStatement())
                return false;
        auto pass = std::make_unique<ParserPass>();
        // Texture stages come after all statements; a statement behind a SetTexture fails at the
        // "}" check.
        while (IsKeyword(kKwSetTexture))
            if (!ParseTextureStage(pass->textureStages))
                return false;
        if (!IsChar('}'))
            return SyntaxError();
        // The pass stores the complete merged state, with everything inherited from the outer
        // blocks, so it has to be copied before the Pop. Slot 0 stays null, since ParseProgram
        // fills slots 1 and 2.
        pass->state = Top();
        for (int slot = 0; slot < 3; ++slot)
            pass->programs[slot] = std::move(m_Context.pendingPrograms[slot]);
        m_Context.states.Pop();
        Advance();
        out = std::move(pass);
        return true;
    }

    bool ParseGrabPass(std::unique_ptr<ParserBasePass>& out)
    {
        if (!EnterBlock())
            return false;
        // A grab pass takes no part in the state stack. Its tags, name and texture name may come
        // in any order; a repeated name or string replaces the earlier one, while a repeated tag
        // keeps its first value, as ParseTags never overwrites.
        auto grab = std::make_unique<ParserGrabPass>();
        for (;;)
        {
            if (IsKeyword(kKwTags))
            {
                if (!ParseTags(grab->tags))
                    return false;
            }
            else if (IsKeyword(kKwName))
            {
                Advance();
                if (!Take(kTokString, grab->name))
                    return false;
                // Upper-cased as in the Name statement of ordinary passes, so both kinds hold
                // names in the same form.
                ToUpperInplace(grab->name);
            }
            else if (Is(kTokString))
                Take(kTokString, grab->textureName);
            else
                break;
        }
        if (!ExpectChar('}'))
            return false;
        out = std::move(grab);
        return true;
    }

    bool ParseUsePass(std::unique_ptr<ParserBasePass>& out)
    {
        // There is no block here, just the string, which is kept as written.
        Advance();
        std::string name;
        if (!Take(kTokString, name))
            return false;
        out = std::make_unique<ParserUsePass>(std::move(name));
        return true;
    }

    // ---- State statements.
    bool IsStateStatementStart() const
    {
        // The list must agree with the cases of ParseStateStatement. A keyword listed here without
        // a case there ends in a syntax error, and a case that is not listed is never reached.
        return IsKeywordAmong({kKwLOD, kKwName, kKwTags, kKwBindChannels, kKwMaterial, kKwFog, kKwColor, kKwLighting,
                               kKwAlphaToMask, kKwZWrite, kKwSeparateSpecular, kKwZTest, kKwAlphaTest, kKwColorMask,
                               kKwColorMaterial, kKwCull, kKwBlend, kKwOffset, kKwProgram});
    }

    // "Off" or "False" in place of a value: the field gets the value meaning off.
    bool TakeOff(int& field, int off)
    {
        // Returns false without recording an error, which lets callers write "TakeOff(...) ||
        // TakeValue(...)": the second part runs, and may fail, only when the token is not "Off".
        if (!Is(kTokFalse))
            return false;
        field = off;
        Advance();
        return true;
    }

    bool ParseStateStatement()
    {
        // Saved because Advance below overwrites the token. The statements of the first switch
        // skip their keyword themselves; those of the second find it already skipped.
        const Keyword keyword = m_Token.keyword;
        switch (keyword)
        {
        case kKwTags: return ParseTags(Top().tags);
        case kKwBindChannels: return ParseBindChannels();
        case kKwMaterial: return ParseMaterial();
        case kKwFog: return ParseFog();
        case kKwProgram: return ParseProgram();
        default: break;
        }
        Advance();
        ParserState& state = Top();
        switch (keyword)
        {
        case kKwLOD: return TakeIndex(state.lod);
        case kKwName:
            if (!Take(kTokString, state.name))
                return false;
            ToUpperInplace(state.name);
            return true;
        case kKwColor: return TakeColor(state.color);
        case kKwLighting: return TakeBool(state.lighting);
        case kKwAlphaToMask: return TakeBool(state.alphaToMask);
        case kKwZWrite: return TakeBool(state.zWrite);
        case kKwSeparateSpecular: return TakeBool(state.separateSpecular);
        case kKwZTest: return TakeOff(state.zTest, 0) || TakeValue(kTokCompareFunc, state.zTest);
        case kKwAlphaTest:
            // Off takes no reference value.
            return TakeOff(state.alphaTestFunc, 0) ||
                   (TakeValue(kTokCompareFunc, state.alphaTestFunc) && TakeFloat(state.alphaRef));
        case kKwColorMask: return TakeOff(state.colorMask, 0) || TakeValue(kTokColorMask, state.colorMask);
        case kKwColorMaterial: return TakeValue(kTokColorMaterialMode, state.colorMaterial);
        case kKwCull: return TakeOff(state.cullMode, 0) || TakeValue(kTokCullMode, state.cullMode);
        case kKwBlend:
            // Off writes all four factors, 1 for both sources and 0 for both destinations.
            // Otherwise a separate alpha pair inherited from an outer block would survive.
            if (TakeOff(state.srcBlend, 1))
            {
                state.srcBlendAlpha = 1;
                state.dstBlend = state.dstBlendAlpha = 0;
                return true;
            }
            if (!TakeValue(kTokBlendFactor, state.srcBlend) || !TakeValue(kTokBlendFactor, state.dstBlend))
                return false;
            // A single pair serves colour and alpha alike. With four factors A B, C D the colour
            // uses A and B, and the alpha pair written here is replaced by C and D.
            state.srcBlendAlpha = state.srcBlend;
            state.dstBlendAlpha = state.dstBlend;
            if (IsChar(','))
            {
                Advance();
                return TakeValue(kTokBlendFactor, state.srcBlendAlpha) && TakeValue(kTokBlendFactor, state.dstBlendAlpha);
            }
            return true;
        case kKwOffset:
            // Both values must be literal numbers; property references are refused here.
            return TakeNumber(state.offsetFactor) && ExpectChar(',') && TakeNumber(state.offsetUnits);
        default:
            return SyntaxError();
        }
    }

    // "Tags" "{" (name = name | string = string)* "}": a key repeated in the block takes the later
    // value; a key the target already holds keeps its value.
    bool ParseTags(ParserTags& target)
    {
        if (!EnterBlock())
            return false;
        // Two rules need two steps: the subscript below lets a later duplicate win within the
        // block, while emplace at the end leaves keys alone that the target has. Since the target
        // starts as a copy of the outer state, a tag set in a Category wins over the same tag in a
        // SubShader inside it.
        ParserTags block;
        while (Is(kTokIdentifier) || Is(kTokString))
        {
            // The value must be of the same kind as the key, so an identifier paired with a string
            // is a syntax error.
            const TokenKind kind = m_Token.kind;
            std::string key, value;
            if (!Take(kind, key) || !ExpectChar('=') || !Take(kind, value))
                return false;
            block[TagNameToID(key.c_str())] = TagNameToID(value.c_str());
        }
        if (!ExpectChar('}'))
            return false;
        for (const auto& [key, value] : block)
            target.emplace(key, value);
        return true;
    }

    bool ParseBindChannels()
    {
        if (!EnterBlock())
            return false;
        // Bindings are collected apart and merged after the closing brace, so targets not
        // mentioned in this block keep the source inherited from the outer state.
        ParserChannels bound;
        while (IsKeyword(kKwBind))
        {
            Advance();
            std::string name;
            int target = 0;
            if (!Take(kTokString, name) || !ExpectChar(',') || !TakeValue(kTokChannelTarget, target))
                return false;
            const int source = ShaderChannelFromName(name.c_str());
            // A wrong binding is reported and left out, but parsing goes on. A generic attribute
            // target passes validation with any source, so an unknown channel name can get this
            // far; the second test then drops it without a message.
            if (!ValidateChannelBinding(source, target))
                m_Context.errors->AddError(FormatString("Invalid channel binding (%d to %d)", source, target), 0, false);
            else if (source != kShaderChannelNone)
                bound.Bind(source, target);
        }
        if (!ExpectChar('}'))
            return false;
        for (int target = 0; target < ParserChannels::kTargetCount; ++target)
            if (bound.sources[target] != -1)
                Top().channels.Bind(bound.sources[target], target);
        return true;
    }

    bool ParseMaterial()
    {
        if (!EnterBlock())
            return false;
        m_Context.states.PushCopy();
        // Taken after the push, so the block writes into the copy. The block is closed by
        // PopMaterial instead of Pop, and on success each push must have its one matching pop.
        ParserState& state = Top();
        for (;;)
        {
            // The four colours share one path: the pointer picks the field and TakeColor fills it.
            // Shininess is a single float and so is read on its own. Entries may come in any
            // order, and a repeated one replaces the earlier value.
            VectorVal* color = nullptr;
            if (IsKeyword(kKwAmbient))
                color = &state.ambient;
            else if (IsKeyword(kKwDiffuse))
                color = &state.diffuse;
            else if (IsKeyword(kKwSpecular))
                color = &state.specular;
            else if (IsKeyword(kKwEmission))
                color = &state.emission;
            else if (IsKeyword(kKwShininess))
            {
                Advance();
                if (!TakeFloat(state.shininess))
                    return false;
                continue;
            }
            else
                break;
            Advance();
            if (!TakeColor(*color))
                return false;
        }
        if (!ExpectChar('}'))
            return false;
        m_Context.states.PopMaterial();
        return true;
    }

    bool ParseFog()
    {
        if (!EnterBlock())
            return false;
        m_Context.states.PushCopy();
        // The fog block works like ParseMaterial, on a pushed copy that is closed with PopFog.
        ParserState& state = Top();
        for (;;)
        {
            bool parsed = true;
            if (IsKeyword(kKwColor))
            {
                Advance();
                parsed = TakeColor(state.fogColor);
            }
            else if (IsKeyword(kKwMode))
            {
                Advance();
                parsed = TakeValue(kTokFogMode, state.fogMode);
            }
            else if (IsKeyword(kKwDensity))
            {
                Advance();
                parsed = TakeFloat(state.fogDensity);
            }
            else if (IsKeyword(kKwRange))
            {
                Advance();
                // Start and end are each a number or a property reference, and the comma between
                // them is required.
                parsed = TakeFloat(state.fogStart) && ExpectChar(',') && TakeFloat(state.fogEnd);
            }
            else
                break;
            if (!parsed)
                return false;
        }
        if (!ExpectChar('}'))
            return false;
        m_Context.states.PopFog();
        return true;
    }

    // ---- Programs.
    bool ParseProgram()
    {
        Advance();
        std::string type;
        if (!Take(kTokString, type) || !ExpectChar('{'))
            return false;
        auto program = std::make_unique<ParserProgram>();
        // The body is parsed before the type is judged. A program of unknown type is thus read to
        // its end, and the statements behind it still parse.
        while (IsKeyword(kKwSubProgram))
            if (!ParseSubProgram(*program))
                return false;
        if (!IsChar('}'))
            return SyntaxError();
        // Read while "}" is still the current token; the Advance below may take the scanner on to
        // a later line.
        const int line = m_Scanner.GetLine();
        // "vp" goes to slot 1 and "fp" to slot 2; 0 marks any other type, which is reported and
        // thrown away.
        const int slot = type == "vp" ? 1 : type == "fp" ? 2 : 0;
        if (slot == 0)
            m_Context.errors->AddError("Shader program had errors", line, false);
        else
        {
            // A second program of the same type in one pass is an error, yet parsing continues and
            // the later one takes the slot.
            if (m_Context.pendingPrograms[slot])
                m_Context.errors->AddError(FormatString("Shader program of type '%s' already exists", type.c_str()),
                                           line, false);
            m_Context.pendingPrograms[slot] = std::move(program);
        }
        Advance();
        return true;
    }

    bool ParseSubProgram(ParserProgram& program)
    {
        Advance();
        bool skip = false;
        if (Is(kTokString))
        {
            // The string is optional; without it the subprogram is kept for every renderer. It has
            // to be examined before Advance replaces the token.
            skip = IsSubProgramForOtherRenderer(m_Context.rendererKind, m_Token.text.c_str());
            Advance();
        }
        // Set before "{" is passed, so it already holds when the scanner reads the first token of
        // the body. It is cleared again once "}" has been consumed. A skipped subprogram is still
        // parsed in full and must be well formed; it is just not added to the program.
        m_Context.skipSubProgram = skip;
        if (!ExpectChar('{'))
            return false;
        auto sub = std::make_unique<ParserSubProgram>();
        int buffer = -1; // the constant buffer Float, Vector and Matrix parameters go into
        for (;;)
        {
            if (Is(kTokString))
            {
                // The program text. If more than one string appears, the last one stays.
                Take(kTokString, sub->text);
                continue;
            }
            if (!IsSubProgramItemStart())
                break;
            const Keyword keyword = m_Token.keyword;
            bool parsed = true;
            switch (keyword)
            {
            case kKwKeywords:
                Advance();
                parsed = ParseKeywords(sub->keywordMask);
                break;
            case kKwBind:
            {
                Advance();
                std::string name;
                int target = 0;
                // The syntax differs from BindChannels: no comma between name and target, and the
                // pair does not go through ValidateChannelBinding.
                parsed = Take(kTokString, name) && TakeValue(kTokChannelTarget, target);
                const int source = ShaderChannelFromName(name.c_str());
                if (parsed && source != kShaderChannelNone)
                    sub->channels.Bind(source, target);
                break;
            }
            case kKwFloat:
            case kKwVector:
            case kKwMatrix:
            {
                Advance();
                ParserNamedParam param;
                parsed = TakeIndex(param.index) && Take(kTokPropRef, param.name);
                // The size defaults to 1 for Float and 4 for Vector and Matrix. A Matrix may add a
                // row count after its name: index 8, a name and 3 give size 3 instead of 4.
                param.size = keyword == kKwFloat ? 1 : 4;
                if (parsed && keyword == kKwMatrix && Is(kTokNumber))
                    parsed = TakeIndex(param.size);
                if (!parsed)
                    break;
                const bool matrix = keyword == kKwMatrix;
                // Parameters before the first ConstBuffer go into the subprogram's own lists,
                // later ones into the buffer opened last. There is no way back to the first kind,
                // so order in the text matters.
                if (buffer >= 0)
                    (matrix ? sub->constantBuffers[buffer].matrixParams : sub->constantBuffers[buffer].vectorParams)
                        .push_back(std::move(param));
                else
                    (matrix ? sub->matrixParams : sub->vectorParams).push_back(std::move(param));
                break;
            }
            case kKwSetTexture:
            {
                Advance();
                ParserNamedParam param;
                // Without an explicit number a texture gets the count of those read so far: the
                // third one gets index 2. The size field holds the texture dimension here.
                param.index = static_cast<int>(sub->textureParams.size());
                if (Is(kTokNumber))
                    parsed = TakeIndex(param.index);
                parsed = parsed && Take(kTokPropRef, param.name) && TakeValue(kTokTexDimension, param.size);
                if (parsed)
                    sub->textureParams.push_back(std::move(param));
                break;
            }
            case kKwConstBuffer:
            {
                Advance();
                ParserConstantBuffer constantBuffer;
                parsed = Take(kTokString, constantBuffer.name) && TakeIndex(constantBuffer.size);
                if (parsed)
                {
                    sub->constantBuffers.push_back(std::move(constantBuffer));
                    // The open buffer is remembered as an index because push_back may move the
                    // vector's elements, which would leave a pointer dangling.
                    buffer = static_cast<int>(sub->constantBuffers.size()) - 1;
                }
                break;
            }
            case kKwBindCB:
            {
                Advance();
                std::pair<std::string, int> binding;
                parsed = Take(kTokString, binding.first) && TakeIndex(binding.second);
                if (parsed)
                    sub->bufferBindings.push_back(std::move(binding));
                break;
            }
            default:
                break;
            }
            if (!parsed)
                return false;
        }
        if (!ExpectChar('}'))
            return false;
        m_Context.skipSubProgram = false;
        if (!skip)
            program.subPrograms.push_back(std::move(sub));
        return true;
    }

    bool IsSubProgramItemStart() const
    {
        // Has to agree with the cases in ParseSubProgram: a keyword listed here without a case
        // would not be consumed, and the loop there would never end.
        return IsKeywordAmong(
            {kKwKeywords, kKwBind, kKwFloat, kKwVector, kKwMatrix, kKwSetTexture, kKwConstBuffer, kKwBindCB});
    }

    bool ParseKeywords(uint32_t& mask)
    {
        if (!ExpectChar('{'))
            return false;
        while (Is(kTokString))
        {
            const int index = ShaderKeyword::Create(m_Token.text);
            // The mask has 32 bits, and a shift by 32 or more would be undefined, so just indices
            // 0 to 31 get a bit. Index 5 sets 0x20. Bits are added, so several Keywords blocks in
            // one subprogram accumulate.
            if (index >= 0 && index < 32)
                mask |= 1u << index;
            Advance();
        }
        return ExpectChar('}');
    }

    // ---- Texture stages.
    bool ParseTextureStage(std::vector<ParserTextureStage>& stages)
    {
        Advance();
        ParserTextureStage stage;
        if (!TakePropertyID(stage.textureProperty))
            return false;
        // The block is optional; a SetTexture with just a property name gives a stage with default
        // settings.
        if (IsChar('{'))
        {
            Advance();
            for (;;)
            {
                bool parsed = true;
                if (IsKeyword(kKwConstantColor))
                {
                    Advance();
                    parsed = TakeColor(stage.constantColor);
                    stage.hasConstantColor = true;
                }
                else if (IsKeyword(kKwCombine))
                {
                    Advance();
                    uint32_t color = 0;
                    parsed = ParseCombiner(color);
                    // One combiner serves colour and alpha. A second one after a comma replaces
                    // the alpha word below.
                    stage.colorCombiner = stage.alphaCombiner = color;
                    if (parsed && IsChar(','))
                    {
                        Advance();
                        uint32_t alpha = 0;
                        parsed = ParseCombiner(alpha);
                        // Sets bit 2 in the low source byte and in the first source byte, which a
                        // separate alpha combiner always carries. For example 0x01010102 becomes
                        // 0x01050106.
                        stage.alphaCombiner = alpha | 0x00040004;
                    }
                }
                else if (IsKeyword(kKwMatrix))
                {
                    Advance();
                    parsed = TakePropertyID(stage.matrixProperty);
                }
                else
                    break;
                if (!parsed)
                    return false;
            }
            if (!ExpectChar('}'))
                return false;
        }
        stages.push_back(stage);
        return true;
    }

    // A combiner source, or "One" "-" source (bit 3, one minus).
    bool ParseCombinerSource(uint32_t& out)
    {
        if (IsKeyword(kKwOne))
        {
            Advance();
            if (!ExpectChar('-'))
                return false;
            int source = 0;
            if (!TakeValue(kTokCombinerSource, source))
                return false;
            // Source 2 written as "One - source" becomes 10.
            out = static_cast<uint32_t>(source) | 8u;
            return true;
        }
        int source = 0;
        if (!TakeValue(kTokCombinerSource, source))
            return false;
        out = static_cast<uint32_t>(source);
        return true;
    }

    // The combiner word: bits 0-7 second or third source, 8-15 operation, 16-23 first source,
    // 24-31 scale.
    bool ParseCombiner(uint32_t& word)
    {
        // With first = 1, second = 2, third = 3 and Double, the form "first * second + third" has
        // operation 0xA0 + 2 and gives 0x0201A203. A lone source leaves operation and low at 0, so
        // source 3 gives 0x01030000.
        uint32_t first = 0, operation = 0, low = 0;
        if (!ParseCombinerSource(first))
            return false;
        if (IsChar('*'))
        {
            Advance();
            uint32_t second = 0;
            if (!ParseCombinerSource(second))
                return false;
            if (IsChar('+') || IsChar('-'))
            {
                // In the three-source forms the operation byte carries the second source in its
                // low bits and the base above them: 0xA0 for "+", 0xE0 for "-" and 0xC0 for "+-".
                uint32_t base = IsChar('+') ? 0xA0 : 0xE0;
                Advance();
                // "+-" arrives as two character tokens. The test on base restricts this to a
                // preceding "+", so "--" is left for ParseCombinerSource to reject.
                if (base == 0xA0 && IsChar('-'))
                {
                    base = 0xC0;
                    Advance();
                }
                if (!ParseCombinerSource(low))
                    return false;
                operation = base + second;
            }
            else
            {
                // A plain product has its second source in the low byte, not in the operation byte
                // as above.
                operation = 1;
                low = second;
            }
        }
        else if (IsChar('+'))
        {
            Advance();
            operation = 2;
            if (IsChar('-'))
            {
                Advance();
                operation = 3;
            }
            if (!ParseCombinerSource(low))
                return false;
        }
        else if (IsChar('-') || IsKeyword(kKwDot3) || IsKeyword(kKwDot3rgba))
        {
            // The operation must be worked out before Advance, because it depends on the token
            // that Advance replaces.
            operation = IsChar('-') ? 4 : IsKeyword(kKwDot3) ? 6 : 7;
            Advance();
            if (!ParseCombinerSource(low))
                return false;
        }
        else if (IsKeyword(kKwLerp))
        {
            Advance();
            uint32_t selector = 0;
            if (!ExpectChar('(') || !ParseCombinerSource(selector) || !ExpectChar(')') || !ParseCombinerSource(low))
                return false;
            // The selector in parentheses is packed into the operation byte: first = 1, selector =
            // 2 and low = 3 give 0x01018203 at scale 1.
            operation = 0x80 + selector;
        }
        uint32_t scale = 1;
        if (IsKeyword(kKwDouble) || IsKeyword(kKwQuad))
        {
            scale = IsKeyword(kKwDouble) ? 2 : 4;
            Advance();
        }
        word = (scale << 24) | (first << 16) | (operation << 8) | low;
        return true;
    }

    // ---- Properties.
    bool ParseProperties()
    {
        if (!EnterBlock())
            return false;
        // Starts from an empty list, so nothing already in the tree mixes with this block.
        Tree().properties.clear();
        while (Is(kTokIdentifier))
            if (!ParseProperty())
                return false;
        return ExpectChar('}');
    }

    bool ParseProperty()
    {
        ParserProperty property;
        // The result needs no test, since ParseProperties calls this with an identifier as the
        // current token.
        Take(kTokIdentifier, property.name);
        if (!ExpectChar('(') || !Take(kTokString, property.description) || !ExpectChar(','))
            return false;
        // A copy, because Advance overwrites m_Token while the kind and value are still needed.
        const Token kind = m_Token;
        if (kind.kind == kTokTexDimension)
        {
            Advance();
            property.kind = kParserPropTexture;
            property.textureDefault.dimension = kind.value;
        }
        else if (kind.kind == kTokKeyword &&
                 (kind.keyword == kKwFloat || kind.keyword == kKwColor || kind.keyword == kKwVector))
        {
            Advance();
            property.kind = kind.keyword == kKwFloat ? kParserPropFloat : kind.keyword == kKwColor ? kParserPropColor
                                                                                                 : kParserPropVector;
        }
        else if (kind.kind == kTokKeyword && kind.keyword == kKwRange)
        {
            Advance();
            property.kind = kParserPropRange;
            // The limits go into values[1] and values[2], leaving values[0] for the default: a
            // range of 0 to 10 with default 2 is stored as 2, 0, 10.
            if (!ExpectChar('(') || !TakeNumber(property.values[1]) || !ExpectChar(',') ||
                !TakeNumber(property.values[2]) || !ExpectChar(')'))
                return false;
        }
        else
            return SyntaxError();
        if (!ExpectChar(')') || !ExpectChar('='))
            return false;

        switch (property.kind)
        {
        case kParserPropFloat:
            if (IsChar('('))
            {
                // A Float whose default is in parentheses becomes a Vector property, so (1, 2, 3)
                // is stored as 1, 2, 3, 1 and the declared kind is lost.
                property.kind = kParserPropVector;
                if (!TakeLiteralVector(property.values))
                    return false;
            }
            else if (!TakeNumber(property.values[0]))
                return false;
            break;
        case kParserPropRange:
            if (!TakeNumber(property.values[0]))
                return false;
            break;
        case kParserPropColor:
        case kParserPropVector:
            if (!TakeLiteralVector(property.values))
                return false;
            break;
        default:
            // Textures are the one kind left for this branch. The default name is required, even
            // if it is an empty string, and the option block after it may be missing.
            if (!Take(kTokString, property.textureDefault.defaultTextureName))
                return false;
            if (IsChar('{') && !ParseTextureOptions(property.textureDefault))
                return false;
            break;
        }
        Tree().properties.push_back(std::move(property));
        return true;
    }

    bool ParseTextureOptions(ParserTextureDefault& texture)
    {
        // The caller has already seen the "{", so it is skipped without a test.
        Advance();
        for (;;)
        {
            bool parsed = true;
            if (IsKeyword(kKwTexGen))
            {
                Advance();
                parsed = TakeValue(kTokTexGenMode, texture.texGenMode);
            }
            else if (IsKeyword(kKwMatrix))
            {
                Advance();
                parsed = Take(kTokPropRef, texture.matrixName);
            }
            else if (IsKeyword(kKwLightmapMode) || Is(kTokTexDimension))
                Advance(); // accepted; the declared dimension stays
            else
                break;
            if (!parsed)
                return false;
        }
        return ExpectChar('}');
    }

    ParserContext& m_Context;
    Scanner m_Scanner;
    // The one token of lookahead: read from the scanner but not yet consumed.
    Token m_Token;
    // Counts the Category blocks that are open at the moment, not all that were met; ParseCategory
    // lowers it on success.
    int m_CategoryDepth = 0;
    bool m_Failed = false;
};
} // namespace

// False means a syntax error. True just means the text was well formed: errors of meaning may
// still be in context.errors, so a caller has to look there too. The result is built in
// context.tree, and both pointers must be set beforehand.
bool RunGrammar(ParserContext& context, const char* text, size_t length)
{
    Grammar grammar(context, text, length);
    return grammar.Run();
}

bool ValidateChannelBinding(int source, int target)
{
    // Generic attributes take any source, so this test comes before the source is looked at. The
    // range tests rely on the enumerators being ordered, with texture coordinates directly below
    // kVertexCompAttrib0.
    if (target >= kVertexCompAttrib0 && target < kVertexCompCount)
        return true;
    switch (source)
    {
    case 0: return target == kVertexCompVertex;
    case 1: return target == kVertexCompNormal;
    case 2: return target == kVertexCompColor;
    // Sources 3, 4 and 5 may each feed any texture coordinate target, whereas 0, 1 and 2 have one
    // fixed target each: source 1 to the colour target is refused.
    case 3:
    case 4:
    case 5: return target >= kVertexCompTexCoord && target < kVertexCompAttrib0;
    default: return false;
    }
}
} // namespace Lumenform
