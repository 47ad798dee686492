// The runtime shader built from parse trees made in code: renderer filtering of subprograms,
// UsePass, subshader validation and choice, queues, light modes, variants, grab passes and the
// whole-shader build with its warnings.
#include "Tests/External/lumenform/Library/LumenformProgramSupport.h"

#include "External/lumenform/Library/GrabTextureSource.h"
#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/RenderSeam.h"
#include "External/lumenform/Library/ShaderConversion.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "External/lumenform/Library/SubShader.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Utilities/LogCapture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Lumenform;

namespace
{
// The root state is filled in first and the name and tag are laid over it. Without a light mode
// the LightMode tag stays absent, which is not the same as an empty tag: the pass then counts for
// more than one render path.
std::unique_ptr<ParserPass> MakePass(const std::string& name = std::string(), const char* lightMode = nullptr)
{
    auto pass = std::make_unique<ParserPass>();
    InitRootState(pass->state);
    pass->state.name = name;
    if (lightMode)
        pass->state.tags[TagNameToID("LightMode")] = TagNameToID(lightMode);
    return pass;
}

std::unique_ptr<ParserSubShader> MakeSubShader(int lod = 0)
{
    auto sub = std::make_unique<ParserSubShader>();
    sub->lod = lod;
    return sub;
}

// Each text becomes one subprogram, in the order given. The program owns them, and an empty list
// gives a program without subprograms.
std::unique_ptr<ParserProgram> MakeProgram(std::initializer_list<const char*> texts)
{
    auto program = std::make_unique<ParserProgram>();
    for (const char* text : texts)
    {
        program->subPrograms.push_back(std::make_unique<ParserSubProgram>());
        program->subPrograms.back()->text = text;
    }
    return program;
}

// The shaders FindIntShaderByName knows in a test.
std::map<std::string, std::unique_ptr<IntShader>> gShaders;
// The ID is 1000 plus the length of the name, so "Diffuse" with its seven letters gets 1007, the
// value the tests expect among the used shaders. An unknown name gives null and ID 0. The map
// keeps ownership of the shader it returns.
IntShader* LookupShader(const std::string& name, int& outInstanceID)
{
    auto it = gShaders.find(name);
    outInstanceID = it == gShaders.end() ? 0 : 1000 + static_cast<int>(name.size());
    return it == gShaders.end() ? nullptr : it->second.get();
}

class RuntimeShaderTest : public LumenformProgramTest
{
protected:
    void SetUp() override
    {
        LumenformProgramTest::SetUp();
        UseES2BlendCaps();
        SetIntShaderLookup(LookupShader);
    }
    void TearDown() override
    {
        ReleaseGrabTextures();
        SetGrabTextureSource(nullptr);
        SetRenderedCamera(nullptr);
        // The lookup is removed before the map is emptied, so no search by name can reach a shader
        // that is being destroyed.
        SetIntShaderLookup(nullptr);
        gShaders.clear();
        LumenformProgramTest::TearDown();
    }

    // A shader named Diffuse with passes BASE, BASE and one without a name in its first subshader.
    IntShader& AddDiffuse()
    {
        // Two passes share the name BASE so that a reference to it can be seen to take both.
        // Calling this again replaces the earlier shader of that name, which frees it.
        ParserShader tree;
        tree.name = "Diffuse";
        auto sub = MakeSubShader();
        sub->passes.push_back(MakePass("BASE"));
        sub->passes.push_back(MakePass("BASE"));
        sub->passes.push_back(MakePass());
        tree.subshaders.push_back(std::move(sub));
        ShaderErrors errors;
        gShaders["Diffuse"] = BuildIntShader(tree, errors);
        return *gShaders["Diffuse"];
    }

    LogCapture m_Log;
};
} // namespace

TEST_F(RuntimeShaderTest, SubProgramsAreKeptByRendererWord)
{
    struct Case
    {
        int kind;
        const char* name;
        bool dropped;
    };
    // The name is a list of words, each ended by a space, and a whole word has to match. Kind 8
    // keeps "gles " and "d3d9 gles " but drops "glesdesktop ", although that starts with the same
    // letters. Kind 5 matches none of the words tried, and a null name is kept for both kinds
    // tried with it.
    const Case cases[] = {
        {8, "gles ", false},    {8, "opengl ", true}, {8, "glesdesktop ", true}, {8, "d3d9 gles ", false},
        {7, "opengl ", false},  {7, "gles ", false},  {10, "glesdesktop ", false}, {10, "gles ", true},
        {5, "gles ", true},     {8, nullptr, false},  {5, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSubProgramForOtherRenderer(c.kind, c.name), c.dropped)
            << c.kind << " '" << (c.name ? c.name : "(null)") << "'";
}

TEST_F(RuntimeShaderTest, UsePassSharesThePassOrDropsTheSubShader)
{
    IntShader& diffuse = AddDiffuse();
    // A borrowed pointer: the reference belongs to the Diffuse shader, which stays in the map for
    // the whole test.
    Pass* base = diffuse.subShaders[0]->GetPass(0);

    struct Case
    {
        std::string reference;
        int passes; // -1: subshader dropped
        bool error;
    };
    // Two kinds of failure are told apart. A reference that splits well but finds no shader or
    // pass drops the subshader silently; pass names are case sensitive, so "Base" finds nothing. A
    // reference that cannot be split, because the slash or the shader name is missing or the
    // shader name is 300 characters long, drops it with an error.
    const Case cases[] = {
        {"Diffuse/BASE", 2, false},
        {"Diffuse/", 1, false}, // the pass without a name
        {"Diffuse/Base", -1, false},
        {"Missing/BASE", -1, false},
        {"NoSlash", -1, true},
        {"/BASE", -1, true},
        {std::string(300, 'x') + "/BASE", -1, true},
    };
    for (const Case& c : cases)
    {
        ParserSubShader parsed;
        parsed.passes.push_back(std::make_unique<ParserUsePass>(c.reference));
        std::vector<int> used;
        ShaderErrors errors;
        std::unique_ptr<SubShader> sub(BuildSubShader(parsed, used, errors));
        // Cut to 20 characters so that the 300 character case does not flood a failure message.
        const std::string where = c.reference.substr(0, 20);
        EXPECT_EQ(sub ? sub->GetPassCount() : -1, c.passes) << where;
        if (c.error)
        {
            ASSERT_EQ(errors.GetErrors().size(), 1u) << where;
            EXPECT_EQ(errors.GetErrors().begin()->message,
                      "UsePass: unable to separate shader/passname part in '" + c.reference + "'");
            // The line is -1 because a reference in the built tree has no source line to report.
            EXPECT_EQ(errors.GetErrors().begin()->line, -1);
            EXPECT_FALSE(errors.GetErrors().begin()->warning);
        }
        else
            EXPECT_TRUE(errors.IsEmpty()) << where;
        if (c.passes == 2)
        {
            EXPECT_EQ(sub->GetPass(0), base) << "the same pass object";
            // One reference is held by Diffuse and one by the new subshader. Diffuse is listed
            // among the used shaders once, although two of its passes were taken.
            EXPECT_EQ(base->refCount, 2);
            EXPECT_EQ(used, std::vector<int>{1007});
        }
    }
    // The subshaders built in the loop are gone at the end of each turn and gave their references
    // back, so Diffuse's own is the one left.
    EXPECT_EQ(base->refCount, 1);

    // A bad UsePass drops only its own subshader.
    ParserShader tree;
    tree.name = "User";
    tree.subshaders.push_back(MakeSubShader());
    tree.subshaders.back()->passes.push_back(std::make_unique<ParserUsePass>("Diffuse"));
    tree.subshaders.push_back(MakeSubShader());
    tree.subshaders.back()->passes.push_back(std::make_unique<ParserUsePass>("Diffuse/BASE"));
    ShaderErrors errors;
    std::unique_ptr<IntShader> user = BuildRunnableShader(tree, errors);
    ASSERT_NE(user, nullptr) << "the UsePass error comes after the parse and does not fail it";
    // The first subshader falls to the reference without a slash and the second stays. One usable
    // subshader is enough for a shader to be returned, with the error still reported next to it.
    EXPECT_EQ(user->subShaders.size(), 1u);
    EXPECT_TRUE(errors.HasErrors());
}

TEST_F(RuntimeShaderTest, UnrunnableProgramsAndUnsupportedBlendsDropTheSubShader)
{
    ParserShader tree;
    tree.name = "Progs";
    auto foreign = MakePass();
    // Neither text can run on this device, so the vertex program has no usable variant and its
    // pass takes the whole subshader down.
    foreign->programs[kProgramSlotVertex] = MakeProgram({"vs_2_0 only", "!!ARBvp1.0 neither"});
    tree.subshaders.push_back(MakeSubShader());
    tree.subshaders.back()->passes.push_back(std::move(foreign));
    auto blended = MakePass();
    // The colour factors (1, 1) differ from the alpha factors (0, 1), so the pass depends on
    // separate alpha blending. The ES2 capabilities accept that; the ES1 ones do not.
    blended->state.srcBlend = 1;
    blended->state.dstBlend = 1;
    blended->state.srcBlendAlpha = 0;
    blended->state.dstBlendAlpha = 1;
    tree.subshaders.push_back(MakeSubShader());
    tree.subshaders.back()->passes.push_back(std::move(blended));
    // An unsupported shadow caster is removed while its subshader stays.
    auto plain = MakePass();
    auto shadow = MakePass("", "ShadowCaster");
    shadow->programs[kProgramSlotVertex] = MakeProgram({"!!GLES unsupported"});
    tree.subshaders.push_back(MakeSubShader());
    tree.subshaders.back()->passes.push_back(std::move(plain));
    tree.subshaders.back()->passes.push_back(std::move(shadow));

    ShaderErrors errors;
    std::unique_ptr<IntShader> es2 = BuildIntShader(tree, errors);
    ASSERT_EQ(es2->subShaders.size(), 2u) << "the blend is fine with separate alpha";
    EXPECT_EQ(es2->subShaders[0]->GetPassCount(), 1);
    // Two passes went in, and the shadow caster with the program that cannot run was taken out.
    // The plain pass, listed first, remains.
    EXPECT_EQ(es2->subShaders[1]->GetPassCount(), 1);

    UseES1BlendCaps();
    // The same tree is built a second time, so building must leave the parse tree usable. Now the
    // blended subshader is dropped as well, and the one with the plain pass is the single
    // survivor.
    std::unique_ptr<IntShader> es1 = BuildIntShader(tree, errors);
    ASSERT_EQ(es1->subShaders.size(), 1u);
    EXPECT_EQ(es1->subShaders[0]->GetPassCount(), 1);
}

TEST_F(RuntimeShaderTest, ChooseSubShadersFollowsLODAndRenderPaths)
{
    ParserShader lods;
    lods.name = "Lods";
    // The higher level of detail comes first, as the choice takes the first subshader within the
    // limit. A limit of 200 skips the one at 300 and gives index 1; without a real limit index 0
    // wins.
    for (int lod : {300, 100})
    {
        lods.subshaders.push_back(MakeSubShader(lod));
        lods.subshaders.back()->passes.push_back(MakePass("", "ForwardBase"));
    }
    ShaderErrors errors;
    std::unique_ptr<IntShader> shader = BuildIntShader(lods, errors);
    SetGlobalMaximumLOD(200);
    shader->ChooseSubShaders();
    EXPECT_EQ(shader->activeSubShader[2], 1);
    // The largest int lifts the global limit, which is shared by all shaders, so that later
    // choices are not held to 200.
    SetGlobalMaximumLOD(2147483647);
    shader->ChooseSubShaders();
    EXPECT_EQ(shader->activeSubShader[2], 0);
    // Setting the shader's own limit makes the choice again by itself, with no call to
    // ChooseSubShaders. Here 100 is lower than the global limit, so it decides and the subshader
    // at 300 is out.
    shader->SetMaximumLOD(100);
    EXPECT_EQ(shader->activeSubShader[2], 1) << "the shader's own limit";

    ParserShader paths;
    paths.name = "Paths";
    // Three subshaders in order: vertex-lit, forward, and one whose two passes have no light mode.
    // The capitals in FORWARDBASE show that the tag is matched without regard to case.
    paths.subshaders.push_back(MakeSubShader());
    paths.subshaders.back()->passes.push_back(MakePass("", "Vertex"));
    paths.subshaders.push_back(MakeSubShader());
    paths.subshaders.back()->passes.push_back(MakePass("", "FORWARDBASE"));
    paths.subshaders.push_back(MakeSubShader());
    paths.subshaders.back()->passes.push_back(MakePass());
    paths.subshaders.back()->passes.push_back(MakePass());
    std::unique_ptr<IntShader> pathShader = BuildIntShader(paths, errors);
    pathShader->ChooseSubShaders();
    EXPECT_EQ(pathShader->activeSubShader[0], 0);
    // An entry of -1 means that no subshader was chosen for that render path.
    EXPECT_EQ(pathShader->activeSubShader[1], -1);
    EXPECT_EQ(pathShader->activeSubShader[2], -1) << "the earlier vertex-lit subshader wins";
    // 5 is 1 + 4, so bits 0 and 2 are set and bit 1 is not. This subshader could serve on its own,
    // but the first one is found before it.
    EXPECT_EQ(pathShader->subShaders[2]->renderPathMask, 5) << "all ALWAYS";
    EXPECT_EQ(pathShader->subShaders[1]->renderPathMask, kRenderPathForward);
}

TEST_F(RuntimeShaderTest, QueueTagsAndLightModes)
{
    struct Case
    {
        const char* value;
        int queue;
        bool error;
    };
    // A queue is a known name with an optional signed offset: Transparent is 3000, so
    // "Transparent+1" gives 3001, and "Overlay-100" gives 4000 - 100 = 3900. Case does not matter.
    // An unknown name, or a sign without a number after it, falls back to 2000 and is logged.
    const Case cases[] = {{"transparent", 3000, false}, {"Transparent+1", 3001, false}, {"Overlay-100", 3900, false},
                          {"Geometry+1", 2001, false},  {"AlphaTest", 2450, false},     {"Foo", 2000, true},
                          {"Geometry+", 2000, true}};
    for (const Case& c : cases)
    {
        ParserShader tree;
        tree.subshaders.push_back(MakeSubShader());
        tree.subshaders.back()->tags[TagNameToID("Queue")] = TagNameToID(c.value);
        tree.subshaders.back()->passes.push_back(MakePass());
        ShaderErrors errors;
        std::unique_ptr<IntShader> shader = BuildIntShader(tree, errors);
        // Counted after the build, so that the difference measures what ChooseSubShaders alone
        // logs.
        const size_t before = m_Log.Messages().size();
        shader->ChooseSubShaders();
        EXPECT_EQ(shader->queue, c.queue) << c.value;
        const std::vector<std::string> messages = m_Log.Messages();
        if (c.error)
        {
            ASSERT_EQ(messages.size(), before + 1) << c.value;
            EXPECT_EQ(messages.back(), std::string("Undefined Queue: '") + c.value + "'");
        }
        else
            EXPECT_EQ(messages.size(), before) << c.value;
    }

    std::unique_ptr<ParserPass> vertexLM = MakePass("", "vertexlm");
    std::unique_ptr<ParserPass> pixel = MakePass("", "Pixel");
    std::unique_ptr<ParserPass> lit = MakePass();
    lit->state.lighting = true;
    ShaderErrors errors;
    // "vertexlm" is recognised in lower case and gives 2. "Pixel" is not accepted and gives 0. The
    // third pass has no tag, and its lighting state makes it 1.
    for (auto [parsed, mode] : {std::pair{vertexLM.get(), 2}, std::pair{pixel.get(), 0}, std::pair{lit.get(), 1}})
    {
        Pass* pass = BuildPass(*parsed, errors);
        EXPECT_EQ(pass->ComputeLightMode(), mode);
        // The mode sits in bits 16 and up, so mode 2 is stored as 131072; the bits below are zero
        // for these passes.
        EXPECT_EQ(pass->lightModeAndOptions, static_cast<uint32_t>(mode) << 16);
        pass->Release();
    }
    // The pass with lighting was built after the "Pixel" one, so this message can be the last only
    // if that later pass logged nothing.
    EXPECT_EQ(m_Log.Messages().back(), "Invalid lightMode: Pixel");
}

TEST_F(RuntimeShaderTest, VariantsAreChosenByTheEnabledKeywords)
{
    // Create returns the index of the keyword, which becomes one bit of a 32 bit mask; a variant
    // carries the mask of the keywords it was made for.
    const uint32_t spot = 1u << ShaderKeyword::Create("SPOT");
    const uint32_t shadows = 1u << ShaderKeyword::Create("SHADOWS_DEPTH");
    ProgramList* list = MakeList({{"!!GLES spot", spot}, {"!!GLES spot shadows", spot | shadows}});
    struct Case
    {
        uint32_t enabled;
        int chosen;
    };
    // With no keyword enabled neither variant fits exactly and the first is taken. The case with
    // both keywords comes back after it, so the list must follow a change of keywords in either
    // direction and not hold on to an earlier choice.
    for (const Case& c : {Case{spot, 0}, Case{spot | shadows, 1}, Case{0, 0}, Case{spot | shadows, 1}})
    {
        gShaderKeywords = c.enabled;
        EXPECT_EQ(list->Select(), list->GetProgram(c.chosen)) << c.enabled;
    }
    list->Release();
    ProgramList* empty = MakeList({});
    EXPECT_EQ(empty->Select(), nullptr);
    empty->Release();
}

namespace
{
// Stands in for the real grab source and counts calls instead of copying pixels. Textures come
// from the function passed in, and the source takes no ownership of them.
class FakeGrabSource : public GrabTextureSource
{
public:
    explicit FakeGrabSource(std::function<Texture*()> make) : m_Make(std::move(make)) {}
    bool IsAvailable() const override { return true; }
    // Reports no active target, so the size of a grab has to come from the camera's viewport.
    bool GetActiveTargetSize(int&, int&) const override { return false; }
    Texture* GetTemporary(int width, int height) override
    {
        // Width and height are packed into one number, which can be told apart as long as the
        // height stays below 10000: 100 by 50 becomes 1000050.
        sizes.push_back(width * 10000 + height);
        return m_Make();
    }
    void ReleaseTemporary(Texture*) override { ++released; }
    void Grab(Texture*, int, int, int, int, bool) override { ++grabs; }

    int grabs = 0;
    int released = 0;
    std::vector<int> sizes;

private:
    std::function<Texture*()> m_Make;
};
} // namespace

TEST_F(RuntimeShaderTest, NamedGrabsHappenOncePerCameraAndUnnamedOnesEveryTime)
{
    FakeGrabSource source([this]() -> Texture* { return &MakeTexture(); });
    SetGrabTextureSource(&source);
    RenderedCamera camera;
    // Fractions on both sides of a half show that the size is rounded to the nearest whole number:
    // 99.6 becomes 100 and 50.2 becomes 50. Cutting off the fraction would give 99.
    camera.screenViewport[2] = 99.6F;
    camera.screenViewport[3] = 50.2F;
    SetRenderedCamera(&camera);

    ParserGrabPass named;
    named.textureName = "_Grab1";
    // Both passes name the same texture. The first one grabs, and the second finds the name
    // already done for this camera, so the count stays at 1.
    Pass* first = BuildGrabPass(named);
    Pass* second = BuildGrabPass(named);
    Pass* shared = BuildGrabPass(ParserGrabPass());
    EXPECT_EQ(first->ApplyPass(nullptr), nullptr);
    second->ApplyPass(nullptr);
    EXPECT_EQ(source.grabs, 1);
    shared->ApplyPass(nullptr);
    // The unnamed pass grabs on each use, taking the count from 1 to 3. Its second use first gives
    // back the texture of its first, which is the single release counted so far.
    shared->ApplyPass(nullptr);
    EXPECT_EQ(source.grabs, 3);
    EXPECT_EQ(source.released, 1) << "the previous shared grab goes back to the pool";
    EXPECT_EQ(source.sizes.at(0), 100 * 10000 + 50);

    TexEnv* grab = GetGlobalProperties().GetTexEnv(FastPropertyName("_GrabTexture"));
    ASSERT_NE(grab, nullptr);
    EXPECT_EQ(grab->texGen, kTexGenEyeLinear);
    EXPECT_NE(GetGlobalProperties().GetTexEnv(FastPropertyName("_Grab1")), nullptr);

    ReleaseGrabTextures();
    // Two textures were still out, one for _Grab1 and one for the shared grab, so the count goes
    // from 1 to 3.
    EXPECT_EQ(source.released, 3);
    // The release also forgot which names were already grabbed. The same pass under the same
    // camera therefore grabs again, going from 3 to 4.
    first->ApplyPass(nullptr);
    EXPECT_EQ(source.grabs, 4) << "a new camera grabs again";
    for (Pass* pass : {first, second, shared})
        pass->Release();
}

TEST_F(RuntimeShaderTest, BuildIntShaderWarnsAndKeepsTheLastProperty)
{
    ParserShader tree;
    tree.name = "Self";
    tree.fallbackName = "Self";
    // The same property is declared twice, with 1 and then 2; the later value is the one that must
    // be found in the sheet.
    for (float value : {1.0F, 2.0F})
    {
        ParserProperty property;
        property.name = "_Amount";
        property.kind = kParserPropFloat;
        property.values[0] = value;
        tree.properties.push_back(property);
    }
    tree.subshaders.push_back(MakeSubShader());
    tree.subshaders.back()->passes.push_back(MakePass());
    ShaderErrors errors;
    std::unique_ptr<IntShader> shader = BuildRunnableShader(tree, errors);
    ASSERT_NE(shader, nullptr);
    // A fallback to the shader itself is cleared instead of followed. That is a warning, so the
    // shader is still returned.
    EXPECT_TRUE(shader->fallbackName.empty());
    ASSERT_EQ(errors.GetErrors().size(), 1u);
    EXPECT_EQ(errors.GetErrors().begin()->message, "can't fallback to the same shader name 'Self'");
    EXPECT_EQ(errors.GetErrors().begin()->line, 0);
    EXPECT_TRUE(errors.GetErrors().begin()->warning);
    EXPECT_FLOAT_EQ(shader->properties->GetFloat(FastPropertyName("_Amount")), 2.0F);

    // No runnable subshader, a missing fallback.
    ParserShader broken;
    broken.name = "Broken";
    broken.fallbackName = "Nowhere";
    broken.subshaders.push_back(MakeSubShader());
    broken.subshaders.back()->passes.push_back(MakePass());
    // The pass list holds a base type that grab and UsePass entries share as well. The cast is
    // valid because MakePass made this entry.
    static_cast<ParserPass&>(*broken.subshaders.back()->passes.back()).programs[kProgramSlotVertex] =
        MakeProgram({"vs_2_0 only"});
    SetCurrentShaderName("Broken");
    ShaderErrors brokenErrors;
    ::testing::internal::CaptureStdout();
    // The missing fallback is printed to standard output and not added to the error list, which is
    // why the output is captured and the list holds the single error about subshaders.
    EXPECT_EQ(BuildRunnableShader(broken, brokenErrors), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Shader 'Broken': fallback shader 'Nowhere' not found\n");
    ASSERT_EQ(brokenErrors.GetErrors().size(), 1u);
    EXPECT_EQ(brokenErrors.GetErrors().begin()->message, "No subshaders can run on this graphics card");
    EXPECT_EQ(brokenErrors.GetErrors().begin()->line, -1);

    // Fallback to a known shader appends its subshaders; Fallback Off silences the warning.
    AddDiffuse();
    broken.fallbackName = "Diffuse";
    std::unique_ptr<IntShader> withFallback = BuildIntShader(broken, brokenErrors);
    // The shader's own subshader still cannot run and is dropped, so the one counted here is
    // Diffuse's. Its ID 1007 is recorded among the used shaders.
    EXPECT_EQ(withFallback->subShaders.size(), 1u);
    EXPECT_EQ(withFallback->usedShaders, std::vector<int>{1007});
    broken.fallbackName.clear();
    broken.fallbackOff = true;
    ShaderErrors offErrors;
    // The result is still null, as nothing can run, but with the fallback switched off on purpose
    // this is not reported as an error.
    EXPECT_EQ(BuildRunnableShader(broken, offErrors), nullptr);
    EXPECT_TRUE(offErrors.IsEmpty());

    // A text the grammar rejects gives no tree and the syntax error at its line.
    std::unique_ptr<ParserShader> out;
    ShaderErrors parseErrors;
    // 12 is the length of the text, which ends right after the opening brace. The output tree must
    // stay null as well as the result.
    EXPECT_EQ(ParseShader("Shader \"X\" {", 12, out, parseErrors), nullptr);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(parseErrors.GetErrors().size(), 1u);
    EXPECT_EQ(parseErrors.GetErrors().begin()->message, "Parse error: syntax error");
    EXPECT_EQ(parseErrors.GetErrors().begin()->line, 1);
}
