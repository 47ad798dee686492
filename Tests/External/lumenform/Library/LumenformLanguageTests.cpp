// The Lumenform language: the scanner's tokens, modes, comments and directives, and the values the
// grammar stores in the parse tree.
#include "Tests/External/lumenform/Library/LumenformTestSupport.h"

#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/LumenformScanner.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace Lumenform;

namespace
{
// Checks the Lumenform scanner and parser by feeding them short shader texts and comparing the
// tokens, the parse tree and the error list that come back. Grammar tests go through the fixture:
// Parse clears the error list, parses for one renderer kind and hands over the tree, and Entries
// then reads what that last parse recorded. ParsePassBody wraps loose pass statements into a whole
// shader, and FirstPass reaches down to the pass they ended in. Scan leaves the grammar out and
// drives the scanner alone. Expected combiner words, blend factors and keyword bits are plain
// literals, so renumbering a stored value fails a test here.
const char kErrorShader[] = "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off "
                            "SetTexture[_Dummy] { constantColor (1,0,1,1) combine constant }}}\t \n}";

class LanguageTest : public LumenformTest
{
protected:
    // The tree of the text for the renderer kind (null on a syntax error).
    std::unique_ptr<ParserShader> Parse(const std::string& text, int rendererKind = 8)
    {
        // Starting from an empty list keeps the entries of an earlier Parse in the same test out
        // of the next comparison.
        m_Errors = ShaderErrors();
        return ParseSource(text.data(), text.size(), rendererKind, m_Errors);
    }
    // The first pass of the first subshader of a shader holding the statements in one pass.
    std::unique_ptr<ParserShader> ParsePassBody(const std::string& body)
    {
        return Parse("Shader \"T\" { SubShader { Pass { " + body + " } } }");
    }
    // The reference points into the tree and dies with it. The cast is unchecked, so the chosen
    // pass must be an ordinary one and not a grab pass; a missing subshader or pass makes at()
    // throw instead of reading past the end.
    static const ParserPass& FirstPass(const ParserShader& tree, size_t sub = 0, size_t pass = 0)
    {
        return static_cast<const ParserPass&>(*tree.subshaders.at(sub)->passes.at(pass));
    }
    // "message@line" of every entry, in the list's order.
    std::vector<std::string> Entries() const
    {
        // Warnings and errors come out alike here; a test that has to tell them apart reads the
        // warning flag itself, as ScannerTokens does.
        std::vector<std::string> out;
        for (const ShaderErrors::ShaderError& e : m_Errors.GetErrors())
            out.push_back(e.message + "@" + std::to_string(e.line));
        return out;
    }

    // Describes the latest Parse of this fixture only, so Entries must be read before the next
    // text is parsed.
    ShaderErrors m_Errors;
};

// Collects the tokens up to the end token, which is left out, so the expected counts cover real
// tokens only. Entries are added to the caller's list, which is not cleared between scans.
std::vector<Token> Scan(const std::string& text, ShaderErrors& errors)
{
    Scanner scanner(text.data(), text.size(), errors);
    std::vector<Token> tokens;
    for (Token t = scanner.Next(); t.kind != kTokEnd; t = scanner.Next())
        tokens.push_back(t);
    return tokens;
}
} // namespace

TEST_F(LanguageTest, TheErrorShaderParsesCleanly)
{
    std::unique_ptr<ParserShader> tree = Parse(kErrorShader);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(m_Errors.IsEmpty());
    EXPECT_EQ(tree->name, "Default");
    ASSERT_EQ(tree->subshaders.size(), 1u);
    ASSERT_EQ(tree->subshaders[0]->passes.size(), 1u);
    EXPECT_EQ(tree->subshaders[0]->tags.at(TagNameToID("ForceSupported")), TagNameToID("True"));
    const ParserPass& pass = FirstPass(*tree);
    EXPECT_EQ(pass.state.cullMode, 0);
    ASSERT_EQ(pass.textureStages.size(), 1u);
    const ParserTextureStage& stage = pass.textureStages[0];
    // A combine without a comma gives colour and alpha the same word, which is why both checks
    // expect the same value.
    EXPECT_EQ(stage.colorCombiner, 0x01020000u);
    EXPECT_EQ(stage.alphaCombiner, 0x01020000u);
    EXPECT_TRUE(stage.hasConstantColor);
    EXPECT_FLOAT_EQ(stage.constantColor.components[0].value, 1.0F);
    EXPECT_FLOAT_EQ(stage.constantColor.components[1].value, 0.0F);
    EXPECT_EQ(stage.textureProperty, FastPropertyName("_Dummy").index);

    std::unique_ptr<ParserShader> empty = Parse("Shader \"Nothing\" { }");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->properties.empty());
    EXPECT_TRUE(empty->subshaders.empty());
}

// Reading the rows against each other, the top byte is the scale (double 02, quad 04), the next
// byte the first source, then the operator, then the last source. For "texture * primary double"
// that is 02, texture 01, multiply 01, primary 03. "one -" adds 08 to a source, so "one - texture"
// ends in 09.
TEST_F(LanguageTest, CombinerFormulasGiveTheirWords)
{
    const struct
    {
        const char* stage;
        uint32_t color, alpha;
    } cases[] = {
        {"", 0x01010000, 0x01050004},
        {"combine texture * primary double", 0x02010103, 0x02010103},
        {"combine previous + one - texture", 0x01000209, 0x01000209},
        {"combine texture lerp(texture) previous, texture", 0x01018100, 0x01050004},
        {"combine texture + - primary quad", 0x04010303, 0x04010303},
        {"combine texture - constant", 0x01010402, 0x01010402},
        {"combine texture dot3 primary", 0x01010603, 0x01010603},
        {"combine texture dot3rgba primary", 0x01010703, 0x01010703},
        {"combine texture * primary + constant", 0x0101A302, 0x0101A302},
        {"combine texture * primary + - constant", 0x0101C302, 0x0101C302},
        {"combine texture * one - primary - constant", 0x0101EB02, 0x0101EB02},
        {"combine previous alpha * texture", 0x01040101, 0x01040101},
        {"combine texture, previous * constant", 0x01010000, 0x01040106},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<ParserShader> tree = ParsePassBody(std::string("SetTexture [_MainTex] { ") + c.stage + " }");
        ASSERT_NE(tree, nullptr) << c.stage;
        const ParserTextureStage& stage = FirstPass(*tree).textureStages.at(0);
        EXPECT_EQ(stage.colorCombiner, c.color) << c.stage;
        EXPECT_EQ(stage.alphaCombiner, c.alpha) << c.stage;
    }
}

TEST_F(LanguageTest, StateStatementsStoreTheirValues)
{
    std::unique_ptr<ParserShader> tree = ParsePassBody("Blend One One, Zero One ZTest True ColorMask RGB Fog { Mode Global }");
    ASSERT_NE(tree, nullptr);
    // Points into the tree, so it has to be taken again after each new parse: assigning to tree
    // frees the state it pointed at.
    const ParserState* s = &FirstPass(*tree).state;
    EXPECT_EQ(s->srcBlend, 1);
    EXPECT_EQ(s->dstBlend, 1);
    EXPECT_EQ(s->srcBlendAlpha, 0);
    EXPECT_EQ(s->dstBlendAlpha, 1);
    EXPECT_EQ(s->zTest, 4);
    // The mask has one bit per channel with alpha lowest: RGB is 8 + 4 + 2 = 14, and A alone is 1
    // further down.
    EXPECT_EQ(s->colorMask, 14);
    EXPECT_EQ(s->fogMode, -1);
    EXPECT_EQ(s->fogStart.property, FastPropertyName("talmar_FogStart").index) << "fog without Range keeps its properties";

    tree = ParsePassBody("Blend SrcAlpha OneMinusSrcAlpha ZTest Off ColorMask A Fog { Range 0, 10 Mode Exp2 }"
                         " Offset -1.7, -2.9 Cull Front AlphaTest Greater [_Cutoff] Lighting On ZWrite Off"
                         " Material { Diffuse (1, 0.5, 0.25) Shininess [_Shininess] } Color [_Tint] LOD 250.9"
                         " Name \"base\" ColorMaterial AmbientAndDiffuse SeparateSpecular True AlphaToMask On");
    // The message is built only when the assertion fails. That matters because at(0) throws on an
    // empty list, which is what a successful parse may leave.
    ASSERT_NE(tree, nullptr) << Entries().at(0);
    s = &FirstPass(*tree).state;
    EXPECT_EQ(s->srcBlend, 5);
    EXPECT_EQ(s->dstBlend, 10);
    // Without a comma the alpha factors repeat the colour factors, here 5 and 10; the first text
    // gave its own pair after the comma and got 0 and 1.
    EXPECT_EQ(s->srcBlendAlpha, 5);
    EXPECT_EQ(s->dstBlendAlpha, 10);
    EXPECT_EQ(s->zTest, 0);
    EXPECT_EQ(s->colorMask, 1);
    EXPECT_FLOAT_EQ(s->fogStart.value, 0.0F);
    // A literal number clears the property to -1, so the value counts. In the first text, where no
    // Range was given, the property name was still there.
    EXPECT_EQ(s->fogStart.property, -1);
    EXPECT_FLOAT_EQ(s->fogEnd.value, 10.0F);
    EXPECT_EQ(s->fogMode, 3);
    EXPECT_FLOAT_EQ(s->offsetFactor, -1.7F);
    EXPECT_FLOAT_EQ(s->offsetUnits, -2.9F);
    EXPECT_EQ(s->cullMode, 1);
    EXPECT_EQ(s->alphaTestFunc, 5);
    EXPECT_EQ(s->alphaRef.property, FastPropertyName("_Cutoff").index);
    EXPECT_TRUE(s->lighting);
    EXPECT_FALSE(s->zWrite);
    EXPECT_FLOAT_EQ(s->diffuse.components[2].value, 0.25F);
    EXPECT_FLOAT_EQ(s->diffuse.components[3].value, 1.0F) << "three components give alpha 1";
    EXPECT_FLOAT_EQ(s->ambient.components[3].value, 1.0F) << "a Material block leaves the others";
    EXPECT_EQ(s->shininess.property, FastPropertyName("_Shininess").index);
    EXPECT_EQ(s->color.wholeProperty, FastPropertyName("_Tint").index);
    // LOD is stored as an integer and the fraction is cut off rather than rounded: 250.9 gives
    // 250.
    EXPECT_EQ(s->lod, 250);
    // Pass names are stored in upper case, so a lookup has to use the same form.
    EXPECT_EQ(s->name, "BASE");
    EXPECT_EQ(s->colorMaterial, 2);
    EXPECT_TRUE(s->separateSpecular);
    EXPECT_TRUE(s->alphaToMask);

    tree = ParsePassBody("ColorMask 0 Blend Off AlphaTest Off Cull Off");
    ASSERT_NE(tree, nullptr);
    s = &FirstPass(*tree).state;
    EXPECT_EQ(s->colorMask, 0);
    // Blend Off is stored as the factors 1 and 0, which is the same as writing the source
    // unchanged.
    EXPECT_EQ(s->srcBlend, 1);
    EXPECT_EQ(s->dstBlend, 0);
    EXPECT_EQ(s->alphaTestFunc, 0);
    EXPECT_EQ(s->cullMode, 0);

    // Keywords ignore case; the reference value of AlphaTest is required.
    EXPECT_NE(ParsePassBody("BLEND srcalpha ONEMINUSSRCALPHA"), nullptr);
    EXPECT_EQ(ParsePassBody("AlphaTest Greater Lighting On"), nullptr);
    EXPECT_EQ(ParsePassBody("ZTest On"), nullptr);
}

// Each case checks the line number as closely as the message, because the place where the error is
// reported shows how the scanner counted the lines before it.
TEST_F(LanguageTest, SyntaxErrorsGiveNoTreeAndTheirLine)
{
    const struct
    {
        const char* text;
        const char* entry;
    } cases[] = {
        {"Shader \"T\" { SubShader { Pass { SetTexture [_A] { combine Texture  alpha } } } }", "Parse error: syntax error@1"},
        {"Shader \"T\" {\n/* a /* nested */ comment\n still */ SubShader { Pass { Cull Blah } } }", "Parse error: syntax error@3"},
        {"Shader \"T\" {\n\n#LINE 40\nSubShader { Pass { Cull Blah } } }", "Parse error: syntax error@40"},
        // Line counts stop at the largest int.
        {"Shader \"T\" {\n#LINE 2147483647\n\n\"a\nb\"\n#warning x\nCull Blah }", "Parse error: syntax error@2147483647"},
        {"Shader \"T\" {\r\n\r\n\r\n SubShader { Pass { Cull Blah } } }", "Parse error: syntax error@4"},
        {"Shader \"T\" { \"a\nb\nc\" }", "Parse error: syntax error@3"},
        {"Shader \"T\" { /* open", "Parse error: Block comment not closed (EOF in comment)@1"},
        {"Shader \"T\" { #LINE 12", "Parse error: EOF in #LINE directive@1"},
        {"Shader \"T\" { #warning", "Parse error: #warning not terminated@1"},
        {"Shader \"T\" { #error \n }", "Parse error: #error not terminated@1"},
        // A misspelt colour-material mode no longer swallows the text silently: the line breaks it
        // skips are counted and the end of input is a syntax error.
        {"Shader \"T\" { SubShader { Pass { ColorMaterial Diffuse\n}\n}\n}\n", "Parse error: syntax error@5"},
        // A texture property without an option block leaves the texture words in force.
        {"Shader \"T\" { Properties { _A (\"a\", 2D) = \"white\" _C (\"c\", Color) = (1,1,1,1) } }", "Parse error: syntax error@1"},
        // Bind items come before SetTexture items in a subprogram.
        {"Shader \"T\" { SubShader { Pass { Program \"vp\" { SubProgram { SetTexture [_A] 2D Bind \"vertex\" Vertex } } } } }",
         "Parse error: syntax error@1"},
        // State statements after the last pass of a subshader.
        {"Shader \"T\" { SubShader { Pass { } Cull Off } }", "Parse error: syntax error@1"},
        {"Shader \"T\" { SubShader { } }", "Parse error: syntax error@1"},
        {"Shader \"T\" { SubShader { Tags { Queue = \"Overlay\" } Pass { } } }", "Parse error: syntax error@1"},
        {"Shader \"T\" { } trailing", "Parse error: syntax error@1"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Parse(c.text), nullptr) << c.text;
        const std::vector<std::string> entries = Entries();
        ASSERT_FALSE(entries.empty()) << c.text;
        // Only the front entry is compared; a failed parse may record more after it.
        EXPECT_EQ(entries.front(), c.entry) << c.text;
    }
}

TEST_F(LanguageTest, ScannerTokens)
{
    ShaderErrors errors;
    // Numbers have no exponent form, so "1e3" splits into the number 1 and the identifier "e3".
    // That makes seven tokens out of six words.
    std::vector<Token> tokens = Scan("-.5 1e3 Blender [_X] \"s\" 2D", errors);
    ASSERT_EQ(tokens.size(), 7u);
    EXPECT_EQ(tokens[0].kind, kTokNumber);
    EXPECT_FLOAT_EQ(tokens[0].number, -0.5F);
    EXPECT_EQ(tokens[1].kind, kTokNumber);
    EXPECT_FLOAT_EQ(tokens[1].number, 1.0F);
    EXPECT_EQ(tokens[2].kind, kTokIdentifier);
    EXPECT_EQ(tokens[2].text, "e3");
    EXPECT_EQ(tokens[3].kind, kTokIdentifier) << "the longer match beats the keyword Blend";
    EXPECT_EQ(tokens[4].kind, kTokPropRef);
    EXPECT_EQ(tokens[4].text, "_X");
    EXPECT_EQ(tokens[5].kind, kTokString);
    EXPECT_EQ(tokens[6].kind, kTokTexDimension);
    EXPECT_EQ(tokens[6].value, 2);
    // The second argument is the length of the number's text, five characters here.
    EXPECT_FLOAT_EQ(ParseNumber("12.25", 5), 12.25F);

    // After a texture dimension the texture words hold until "}".
    tokens = Scan("2D Color } Color", errors);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1].kind, kTokIdentifier);
    EXPECT_EQ(tokens[3].kind, kTokKeyword);

    // #warning and #error are recorded with their line and scanning goes on.
    ShaderErrors directives;
    tokens = Scan("#warning look here\r\n#ERROR  broken\nShader", directives);
    ASSERT_EQ(tokens.size(), 1u);
    std::vector<std::string> entries;
    for (const auto& e : directives.GetErrors())
        entries.push_back(e.message + "@" + std::to_string(e.line) + (e.warning ? "w" : "e"));
    EXPECT_EQ(entries, (std::vector<std::string>{"look here@1w", "broken@2e"}));
    EXPECT_TRUE(directives.HasErrors());
}

// These entries come from the grammar's own checks, not from syntax errors, so the tree is still
// returned and the faulty parts are left out of it.
TEST_F(LanguageTest, EntriesOfTheGrammarActions)
{
    std::unique_ptr<ParserShader> tree =
        ParsePassBody("Program \"xp\" { SubProgram { \"x\" } }\nProgram \"vp\" { SubProgram { \"a\" } }\n"
                      "Program \"vp\" { SubProgram { \"b\" } }\nBindChannels { Bind \"vertex\", normal Bind \"normal\", normal }");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Invalid channel binding (0 to 3)@0", "Shader program had errors@1",
                                                   "Shader program of type 'vp' already exists@3"}));
    const ParserPass& pass = FirstPass(*tree);
    ASSERT_NE(pass.programs[1], nullptr);
    EXPECT_EQ(pass.programs[1]->subPrograms.at(0)->text, "b") << "the later program is kept";
    // sources is indexed by the target and holds the source. Target 3 has source 1 from the second
    // Bind; the first, source 0 to target 3, was refused.
    EXPECT_EQ(pass.state.channels.sources[3], 1);
    EXPECT_EQ(pass.programs[2], nullptr);

    // #error lets the parse finish, but the shader fails.
    const std::string text = "Shader \"E\" {\n#error not today\n SubShader { Pass { } } }";
    std::unique_ptr<ParserShader> out;
    ShaderErrors errors;
    // The null result reports the failure while out still receives the finished tree, so a caller
    // must test the result and not out.
    EXPECT_EQ(ParseShader(text.data(), text.size(), out, errors), nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->subshaders.size(), 1u);
    EXPECT_EQ(errors.GetErrors().begin()->message, "not today");
}

TEST_F(LanguageTest, StateFlowsDownIntoPassesOnly)
{
    std::unique_ptr<ParserShader> tree = Parse(
        "Shader \"I\" { Category { Cull Off Tags { \"Queue\" = \"Transparent\" }"
        " SubShader { Tags { \"Queue\" = \"Geometry\" \"RenderType\" = \"Opaque\" } Pass { } Pass { Cull Back } }"
        " SubShader { Blend One One Pass { } Blend Zero One Pass { } Pass { Blend SrcAlpha OneMinusSrcAlpha } Pass { } } } }");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->subshaders.size(), 2u);
    EXPECT_EQ(FirstPass(*tree, 0, 0).state.cullMode, 0);
    EXPECT_EQ(FirstPass(*tree, 0, 1).state.cullMode, 2);
    EXPECT_EQ(FirstPass(*tree, 1, 0).state.cullMode, 0);
    EXPECT_EQ(tree->subshaders[0]->tags.at(TagNameToID("Queue")), TagNameToID("Transparent")) << "an inherited key keeps its value";
    EXPECT_EQ(tree->subshaders[0]->tags.at(TagNameToID("RenderType")), TagNameToID("Opaque"));
    // State written between passes reaches the passes after it: One gives 1, then Zero gives 0.
    // The third pass sets SrcAlpha, 5, for itself alone, so the fourth is back at 0.
    const int blends[4] = {1, 0, 5, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(FirstPass(*tree, 1, i).state.srcBlend, blends[i]) << i;
    EXPECT_EQ(FirstPass(*tree, 1, 3).state.dstBlend, 1);
}

TEST_F(LanguageTest, OpenPointsDecided)
{
    // Empty grab passes, property blocks and stage blocks are accepted; Name and a texture name
    // fill a grab pass.
    std::unique_ptr<ParserShader> tree =
        Parse("Shader \"O\" { Properties { } SubShader { GrabPass { } GrabPass { Name \"grab\" \"_Behind\" Tags { A = B } }"
              " Pass { SetTexture [_A] { } } } }");
    ASSERT_NE(tree, nullptr) << Entries().at(0);
    EXPECT_EQ(tree->subshaders[0]->passes[0]->kind, kParserPassGrab);
    // The cast relies on this entry being a grab pass; the kind is checked on the first pass only,
    // so keep both GrabPass blocks in front of the ordinary pass.
    const auto& grab = static_cast<const ParserGrabPass&>(*tree->subshaders[0]->passes[1]);
    EXPECT_EQ(grab.name, "GRAB");
    EXPECT_EQ(grab.textureName, "_Behind");
    EXPECT_EQ(grab.tags.at(TagNameToID("A")), TagNameToID("B"));

    // A Program outside a pass is dropped at the next pass.
    tree = Parse("Shader \"O\" { SubShader { Program \"vp\" { SubProgram { \"x\" } } Pass { } } }");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(FirstPass(*tree).programs[1], nullptr);

    // Nesting deeper than the parser's stack.
    std::string deep = "Shader \"D\" { ";
    // The blocks are never closed, which does not matter: the parser runs out of stack before it
    // reaches the end of the text.
    for (int i = 0; i < 3000; ++i)
        deep += "Category { ";
    EXPECT_EQ(Parse(deep), nullptr);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Parse error: memory exhausted@1"});
    std::string nested = "Shader \"D\" { ";
    for (int i = 0; i < 100; ++i)
        nested += "Category { ";
    // 101 braces close the 100 categories and the shader itself. This depth has to work, so a
    // smaller parser stack must still hold it.
    nested += "SubShader { Pass { } }" + std::string(101, '}');
    ASSERT_NE(Parse(nested), nullptr);
}

TEST_F(LanguageTest, PropertiesFallbackAndDependencies)
{
    std::unique_ptr<ParserShader> tree =
        Parse("Shader \"P\" { Properties {\n"
              " _F (\"f\", Float) = 0.5\n _R (\"r\", Range (0.1, 2)) = 1\n _C (\"c\", Color) = (1, 0, 0)\n"
              " _V (\"v\", Vector) = (1, 2, 3, 4)\n _FV (\"fv\", Float) = (5, 6, 7, 8)\n"
              " _T (\"t\", Cube) = \"grey\" { TexGen CubeReflect Matrix [_M] LightmapMode 2D }\n"
              " _F (\"again\", Float) = 2\n}\n Fallback \"Other\", 2 Dependency \"Base\" = \"Diffuse\" }");
    ASSERT_NE(tree, nullptr) << Entries().at(0);
    // Seven entries include _F twice: a repeated name is appended, not merged or refused.
    ASSERT_EQ(tree->properties.size(), 7u);
    const ParserProperty* p = tree->properties.data();
    EXPECT_EQ(p[0].kind, kParserPropFloat);
    EXPECT_FLOAT_EQ(p[0].values[0], 0.5F);
    EXPECT_EQ(p[1].kind, kParserPropRange);
    // A range keeps its default first and the limits after it: "Range (0.1, 2)) = 1" is stored as
    // 1, 0.1, 2.
    EXPECT_FLOAT_EQ(p[1].values[0], 1.0F);
    EXPECT_FLOAT_EQ(p[1].values[1], 0.1F);
    EXPECT_FLOAT_EQ(p[1].values[2], 2.0F);
    EXPECT_EQ(p[2].kind, kParserPropColor);
    EXPECT_FLOAT_EQ(p[2].values[3], 1.0F);
    EXPECT_EQ(p[3].kind, kParserPropVector);
    EXPECT_FLOAT_EQ(p[3].values[3], 4.0F);
    // Declared Float, but four values in brackets make it a vector: the form of the default
    // decides the kind.
    EXPECT_EQ(p[4].kind, kParserPropVector);
    EXPECT_EQ(p[5].kind, kParserPropTexture);
    EXPECT_EQ(p[5].description, "t");
    EXPECT_EQ(p[5].textureDefault.defaultTextureName, "grey");
    EXPECT_EQ(p[5].textureDefault.dimension, 4) << "the declared dimension wins over an option";
    EXPECT_EQ(p[5].textureDefault.texGenMode, 4);
    EXPECT_EQ(p[5].textureDefault.matrixName, "_M");
    EXPECT_EQ(tree->fallbackName, "Other");
    ASSERT_EQ(tree->dependencies.size(), 1u);
    EXPECT_EQ(tree->dependencies[0].second, "Diffuse");

    tree = Parse("Shader \"P\" { Fallback Off }");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(tree->fallbackOff);
}

TEST_F(LanguageTest, SubProgramsForOtherRenderersAreDropped)
{
    const std::string text =
        "Shader \"S\" { SubShader { Pass { Program \"vp\" {"
        " SubProgram \"opengl \" { \"gl\" }"
        " SubProgram \"gles \" { Keywords { \"SPOT\" \"SHADOWS_DEPTH\" } Bind \"vertex\" Vertex \"es\""
        "   Float 0 [_A] Matrix 1 [_M] 3 ConstBuffer \"cb\" 64 Vector 2 [_V] BindCB \"cb\" 1 SetTexture [_T] 2D SetTexture 4 [_U] Cube }"
        " SubProgram \"glesdesktop \" { \"desktop\" }"
        " SubProgram { \"any\" } } } } }";
    std::unique_ptr<ParserShader> tree = Parse(text, 8);
    ASSERT_NE(tree, nullptr) << Entries().at(0);
    const ParserProgram& program = *FirstPass(*tree).programs[1];
    // Kind 8 keeps "gles " and the block without a renderer name. "glesdesktop " is dropped
    // although it starts with the same four letters, so comparing a prefix "gles" would not do.
    ASSERT_EQ(program.subPrograms.size(), 2u);
    const ParserSubProgram& es = *program.subPrograms[0];
    EXPECT_EQ(es.text, "es");
    // Each keyword sets its own bit: SPOT is bit 0 and SHADOWS_DEPTH bit 6, together 1 + 64 = 65.
    EXPECT_EQ(es.keywordMask, (1u << 0) | (1u << 6));
    EXPECT_EQ(es.channels.sources[1], 0);
    // Float lands here as a vector of size 1. _V is missing because it follows ConstBuffer and so
    // belongs to that buffer, which is checked below.
    ASSERT_EQ(es.vectorParams.size(), 1u);
    EXPECT_EQ(es.vectorParams[0].size, 1);
    ASSERT_EQ(es.matrixParams.size(), 1u);
    EXPECT_EQ(es.matrixParams[0].size, 3);
    ASSERT_EQ(es.constantBuffers.size(), 1u);
    EXPECT_EQ(es.constantBuffers[0].size, 64);
    EXPECT_EQ(es.constantBuffers[0].vectorParams.at(0).name, "_V");
    EXPECT_EQ(es.bufferBindings.at(0).second, 1);
    ASSERT_EQ(es.textureParams.size(), 2u);
    // SetTexture without a number gets index 0 here, while the second one keeps the 4 written in
    // front of its name.
    EXPECT_EQ(es.textureParams[0].index, 0);
    EXPECT_EQ(es.textureParams[1].index, 4);
    EXPECT_EQ(es.textureParams[1].size, 4);
    EXPECT_EQ(program.subPrograms[1]->text, "any");

    tree = Parse(text, 7);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(FirstPass(*tree).programs[1]->subPrograms.size(), 4u) << "kind 7 drops none";
}
