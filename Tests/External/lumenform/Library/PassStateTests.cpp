// A pass's render state on the recording device: the state objects made from a parsed block, the
// order and arguments of Apply, the fog rule, the blend support test and program lists.
#include "Tests/External/lumenform/Library/LumenformProgramSupport.h"

#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/PassState.h"
#include "External/lumenform/Library/ProgramList.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/RenderSeam.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Math/Vector4.h"

#include <string>
#include <vector>

using Lumenform::FloatVal;
using Lumenform::ParserState;
using Lumenform::PassState;
using Lumenform::ProgramList;
using Lumenform::VectorVal;

namespace
{
// A block with the parser's defaults, so that a test writes just the fields it is about.
ParserState RootState()
{
    ParserState state;
    Lumenform::InitRootState(state);
    return state;
}

// The interface calls made, without the immediate colour that SetColor sets on its way.
std::vector<std::string> CallNames(const GfxDeviceRecording& device)
{
    std::vector<std::string> names;
    for (const GfxRecordedCall& call : device.GetCalls())
        if (call.name != "ImmediateColor")
            names.push_back(call.name);
    return names;
}

class PassStateTest : public LumenformProgramTest
{
protected:
    // The fog test ends with scene mode 1. Left set, it could enable fog in a later test whose
    // pass mode is -1 and which expects DisableFog as the first call.
    void TearDown() override
    {
        Lumenform::SetSceneFogMode(0);
        LumenformProgramTest::TearDown();
    }
};
} // namespace

TEST_F(PassStateTest, StateObjectsCarryTheParsedBlendDepthAndRasterValues)
{
    ParserState parsed = RootState();
    parsed.offsetFactor = -1.7F;
    // A negative fraction tells truncation from the other conversions: -2.9 becomes -2, where
    // rounding or flooring would give -3. The factor above is not converted and stays -1.7.
    parsed.offsetUnits = -2.9F;
    parsed.cullMode = 0;
    parsed.zWrite = false;
    parsed.zTest = 8;
    // Parsed factors are numerically the device's enum values, so 5 must arrive as kBlendSrcAlpha
    // and 10 as kBlendOneMinusSrcAlpha. The alpha pair differs from the colour pair, so swapping
    // the two would show.
    parsed.srcBlend = 5;
    parsed.dstBlend = 10;
    parsed.srcBlendAlpha = 1;
    parsed.dstBlendAlpha = 1;
    parsed.colorMask = 8 | 1;
    parsed.alphaTestFunc = 5;
    PassState state;
    Lumenform::CreateStateObjects(state, parsed);

    // Stops the test here on null, because the next lines dereference the state object.
    ASSERT_NE(state.rasterState, nullptr);
    EXPECT_EQ(state.rasterState->sourceState.depthBias, -2) << "truncated toward zero";
    EXPECT_FLOAT_EQ(state.rasterState->sourceState.slopeScaledDepthBias, -1.7F);
    EXPECT_EQ(state.rasterState->sourceState.cullMode, kCullOff);
    const BlendDescriptor& blend = state.blendState->sourceState;
    EXPECT_EQ(blend.srcBlend, kBlendSrcAlpha);
    EXPECT_EQ(blend.dstBlend, kBlendOneMinusSrcAlpha);
    EXPECT_EQ(blend.srcBlendAlpha, kBlendOne);
    EXPECT_EQ(blend.dstBlendAlpha, kBlendOne);
    EXPECT_EQ(blend.renderTargetWriteMask, 9u);
    EXPECT_EQ(blend.alphaTest, 5);
    EXPECT_EQ(state.depthState->sourceState.depthWrite, 0);
    EXPECT_EQ(state.depthState->sourceState.depthFunc, 8);

    // An equal block shares the device's state objects.
    PassState same;
    Lumenform::CreateStateObjects(same, parsed);
    EXPECT_EQ(same.blendState, state.blendState);
    EXPECT_EQ(same.rasterState, state.rasterState);
}

TEST_F(PassStateTest, ParsedValuesKeepEitherTheLiteralOrTheProperty)
{
    // Both a literal and a property are set. The property wins and the literal is cleared, so
    // {0.5, 7} converts to {0, 7}.
    FloatVal both{0.5F, 7};
    EXPECT_EQ(Lumenform::ConvertFloatVal(both).value, 0.0F);
    EXPECT_EQ(Lumenform::ConvertFloatVal(both).property, 7);
    VectorVal whole = VectorVal::Literal(1, 2, 3, 4);
    // The same rule for a vector: a whole property clears the component literals, so the 1 in the
    // first component becomes 0.
    whole.wholeProperty = 9;
    const VectorVal converted = Lumenform::ConvertVectorVal(whole);
    EXPECT_EQ(converted.wholeProperty, 9);
    EXPECT_EQ(converted.components[0].value, 0.0F);

    Lumenform::PropertySheet sheet;
    const FastPropertyName shininess("_Shininess");
    const FastPropertyName color("_Color");
    sheet.SetFloat(shininess, 0.25F);
    sheet.SetVectorXYZW(color, 0.1F, 0.2F, 0.3F, 0.4F);
    EXPECT_FLOAT_EQ(Lumenform::EvaluateFloat(FloatVal{0, shininess.index}, &sheet), 0.25F);
    VectorVal mixed = VectorVal::Literal(1, 0, 0, 1);
    // Each component resolves by itself: green now comes from _Shininess and reads 0.25, while red
    // keeps its literal 1.
    mixed.components[1].property = shininess.index;
    const ColorRGBAf mixedValue = Lumenform::EvaluateVector(mixed, &sheet);
    EXPECT_FLOAT_EQ(mixedValue.g, 0.25F);
    EXPECT_FLOAT_EQ(mixedValue.r, 1.0F);
    EXPECT_FLOAT_EQ(Lumenform::EvaluateVector(VectorVal::WholeProperty(color.index), &sheet).a, 0.4F);
}

TEST_F(PassStateTest, ApplyDrivesTheDeviceInItsFixedOrder)
{
    ParserState parsed = RootState();
    // There is no vertex program in this pass, so lighting is what makes Apply send a material.
    parsed.lighting = true;
    parsed.diffuse = VectorVal::WholeProperty(FastPropertyName("_Color").index);
    parsed.color = VectorVal::Literal(0.5F, 0.5F, 0.5F, 1);
    // The cutoff is a property here, so its 0.3 can reach the device only if Apply evaluates it.
    // It is looked for in the arguments of SetBlendState below.
    parsed.alphaRef = FloatVal{0, FastPropertyName("_Cutoff").index};
    PassState state;
    Lumenform::CreateStateObjects(state, parsed);

    Lumenform::PropertySheet sheet;
    sheet.SetVectorXYZW(FastPropertyName("_Color"), 1, 0, 0, 1);
    sheet.SetFloat(FastPropertyName("_Cutoff"), 0.3F);
    // Drops whatever the setup recorded, so that the list below holds the calls of Apply alone.
    m_Device->ClearCalls();
    state.Apply(&sheet);

    const std::vector<std::string> expected = {"DisableFog", "SetShaders", "SetFFLighting", "SetMaterial",
                                               "SetColor",   "SetBlendState", "SetDepthState", "SetRasterState"};
    // The whole list is compared, so an added, missing or moved call fails the test.
    // ImmediateColor is filtered out by CallNames and may not be relied on here.
    EXPECT_EQ(CallNames(*m_Device), expected);
    // The second colour is the diffuse one, red from _Color in the sheet; the other three are the
    // root block's (0 0 0 1).
    EXPECT_EQ(m_Device->GetCallsNamed("SetMaterial").at(0).args, "(0 0 0 1), (1 0 0 1), (0 0 0 1), (0 0 0 1), 0");
    EXPECT_EQ(m_Device->GetCallsNamed("SetFFLighting").at(0).args, "true, false, 0");
    EXPECT_EQ(m_Device->GetCallsNamed("SetShaders").at(0).args, "null, null");
    EXPECT_NE(m_Device->GetCallsNamed("SetBlendState").at(0).args.find("0.3"), std::string::npos);

    // Lighting off and no vertex programs: no material, even one that names a property.
    PassState unlit;
    parsed.lighting = false;
    // The block still names _Color for its diffuse colour. That alone must not bring SetMaterial
    // back, while SetColor is still called once.
    Lumenform::CreateStateObjects(unlit, parsed);
    m_Device->ClearCalls();
    unlit.Apply(&sheet);
    EXPECT_EQ(m_Device->CountCalls("SetMaterial"), 0u);
    EXPECT_EQ(m_Device->CountCalls("SetColor"), 1u);
}

TEST_F(PassStateTest, FogFollowsThePassModeOrTheScene)
{
    struct Case
    {
        int passMode;
        int sceneMode;
        int expectedMode; // 0: disabled
    };
    // A pass mode of -1 takes the scene's mode, so {-1, 2} gives 2. Any other value listed
    // overrides the scene, and that includes 0: {0, 3} turns fog off although the scene has it on.
    const Case cases[] = {{-1, 0, 0}, {-1, 2, 2}, {1, 0, 1}, {0, 3, 0}, {3, 1, 3}};
    Lumenform::PropertySheet sheet;
    sheet.SetVectorXYZW(FastPropertyName("talmar_FogColor"), 0.5F, 0.25F, 0, 1);
    for (const Case& c : cases)
    {
        ParserState parsed = RootState(); // fog colour left at the built-in property
        parsed.fogMode = c.passMode;
        PassState state;
        Lumenform::CreateStateObjects(state, parsed);
        // Set after the state objects are made, because Apply reads the scene's mode when it runs.
        // In the second case the objects are created while the scene is still at 0, and fog mode 2
        // is expected all the same.
        Lumenform::SetSceneFogMode(c.sceneMode);
        m_Device->ClearCalls();
        state.Apply(&sheet);
        const std::string where = "pass " + std::to_string(c.passMode) + " scene " + std::to_string(c.sceneMode);
        // Fog is decided before anything else, so its call is looked for at index 0.
        EXPECT_EQ(CallNames(*m_Device).at(0), c.expectedMode ? "EnableFog" : "DisableFog") << where;
        if (c.expectedMode)
        {
            EXPECT_EQ(m_Device->GetFogParams().mode, c.expectedMode) << where;
        }
    }
}

TEST_F(PassStateTest, BlendSupportDependsOnTheDeviceCapabilities)
{
    struct Case
    {
        int src, dst, srcAlpha, dstAlpha;
        bool es1, es2;
    };
    // The first row has different factors for colour (One, One) and alpha (Zero, One), which needs
    // separate alpha blending and is refused with the ES1 capabilities. The other rows use the
    // same pair for both and pass either way.
    const Case cases[] = {
        {kBlendOne, kBlendOne, kBlendZero, kBlendOne, false, true},             // separate alpha
        {kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, true, true},
        {kBlendDstColor, kBlendZero, kBlendDstColor, kBlendZero, true, true},   // squared source is fine
        {kBlendOne, kBlendSrcColor, kBlendOne, kBlendSrcColor, true, true},
    };
    for (const Case& c : cases)
    {
        ParserState parsed = RootState();
        parsed.srcBlend = c.src;
        parsed.dstBlend = c.dst;
        parsed.srcBlendAlpha = c.srcAlpha;
        parsed.dstBlendAlpha = c.dstAlpha;
        PassState state;
        Lumenform::CreateStateObjects(state, parsed);
        // Capabilities are switched after the state is created: IsSupported consults them on each
        // call, so one PassState can answer differently for ES1 and ES2.
        UseES1BlendCaps();
        EXPECT_EQ(state.IsSupported(), c.es1) << c.src << " " << c.dst << " " << c.srcAlpha << " " << c.dstAlpha;
        UseES2BlendCaps();
        EXPECT_EQ(state.IsSupported(), c.es2) << c.src << " " << c.dst << " " << c.srcAlpha << " " << c.dstAlpha;
    }

    // Without squared blending a source colour factor on the source side is refused.
    ParserState parsed = RootState();
    // A source multiplied by its own colour is squared. Alpha gets the same factor, so that a
    // refusal cannot come from separate alpha blending instead.
    parsed.srcBlend = parsed.srcBlendAlpha = kBlendSrcColor;
    PassState squared;
    Lumenform::CreateStateObjects(squared, parsed);
    UseES2BlendCaps();
    // Cleared after the preset is applied, so that the preset cannot set it again.
    GetGraphicsCaps().hasBlendSquare = false;
    EXPECT_FALSE(squared.IsSupported());
}

TEST_F(PassStateTest, ProgramListsAreTakenOnlyWhenUsable)
{
    // Create returns a bit index, not a mask, hence the shift where the variant is declared: index
    // 6 becomes the mask 64.
    const int shadowsDepth = ShaderKeyword::Create("SHADOWS_DEPTH");
    ShaderChannelBinding channels;
    PassState state;
    ProgramList* usable = MakeList({{"!!GLES plain", 0}, {"!!GLES normal", 1u << shadowsDepth}});
    state.SetProgramList(Lumenform::kProgramSlotVertex, usable, channels);
    // One reference is the test's own from MakeList and the other is the one the state took.
    EXPECT_EQ(usable->GetRefCount(), 2);
    EXPECT_FALSE(state.programError);
    // One variant that names SHADOWS_DEPTH is enough; the plain variant has no keywords at all.
    EXPECT_TRUE(state.UsesShadowKeywords());
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex);
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompNormal), kShaderChannelNormal) << "merged from every variant";
    // Gives back the test's reference; the list lives on through the state.
    usable->Release();

    // A program that failed to build, and a list without any program for this device.
    ProgramList* broken = MakeList({{"!!GLES plain", 0}, {"!!GLES unsupported", 0}});
    ProgramList* foreign = MakeList({{"vs_2_0 text", 0}});
    for (ProgramList* list : {broken, foreign})
    {
        PassState other;
        ShaderChannelBinding otherChannels;
        // A refused list leaves the slot null and sets programError, which makes the pass
        // unsupported. The state takes no reference, so the count stays 1 and the Release below is
        // the last one.
        other.SetProgramList(Lumenform::kProgramSlotFragment, list, otherChannels);
        EXPECT_TRUE(other.programError);
        EXPECT_FALSE(other.IsSupported());
        EXPECT_EQ(other.GetProgramList(Lumenform::kProgramSlotFragment), nullptr);
        EXPECT_EQ(list->GetRefCount(), 1);
        list->Release();
    }
    PassState none;
    // Having no list is not an error, unlike having one that cannot be used.
    none.SetProgramList(Lumenform::kProgramSlotVertex, nullptr, channels);
    EXPECT_FALSE(none.programError);
}

TEST_F(PassStateTest, VertexListMakesApplySetTheMaterialAndBindItsVariant)
{
    const uint32_t spot = 1u << ShaderKeyword::Create("SPOT");
    ParserState parsed = RootState();
    PassState state;
    Lumenform::CreateStateObjects(state, parsed);
    ShaderChannelBinding channels;
    ProgramList* list = MakeList({{"!!GLES a", 0}, {"!!GLES b", spot}});
    state.SetProgramList(Lumenform::kProgramSlotVertex, list, channels);
    // The state holds its own reference, so the list can still be reached through GetProgramList
    // at the end.
    list->Release();

    // Apply picks the variant from this global mask. With the SPOT bit set, the second program,
    // index 1, is the match. The clean-up of the globals in TearDown zeroes the mask again.
    gShaderKeywords = spot;
    m_Device->ClearCalls();
    state.Apply(nullptr);
    // The root block has lighting off, so this call is due to the vertex list alone.
    EXPECT_EQ(m_Device->CountCalls("SetMaterial"), 1u);
    EXPECT_EQ(m_Device->GetCurrentProgram(), state.GetProgramList(Lumenform::kProgramSlotVertex)->GetProgram(1));
}
