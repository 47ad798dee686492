// The keyword registry, the root state block and the inheritance of state blocks through the stack.
#include "Tests/External/lumenform/Library/LumenformTestSupport.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/ParserStateStack.h"
#include "External/lumenform/Library/ParserTree.h"
#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/GfxDevice/FastPropertyName.h"

#include <string>

using Lumenform::ParserState;
using Lumenform::ParserStateStack;
using Lumenform::VectorVal;

namespace
{
void ExpectLiteral(const VectorVal& v, float x, float y, float z, float w)
{
    EXPECT_EQ(v.wholeProperty, -1);
    const float expected[4] = {x, y, z, w};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(v.components[i].property, -1) << i;
        EXPECT_FLOAT_EQ(v.components[i].value, expected[i]) << i;
    }
}
} // namespace

TEST_F(LumenformTest, KeywordRegistryStartsWithTheBuiltinsAndSharesBit31WhenFull)
{
    EXPECT_EQ(ShaderKeyword::Create("SPOT"), 0);
    EXPECT_EQ(ShaderKeyword::Create("SHADOWS_DEPTH"), 6);
    EXPECT_EQ(ShaderKeyword::Create("SOFTPARTICLES_ON"), 15);
    EXPECT_EQ(ShaderKeyword::Create("MY_FIRST"), 16);
    EXPECT_EQ(ShaderKeyword::Create("MY_FIRST"), 16);
    // Names differ by case.
    EXPECT_EQ(ShaderKeyword::Create("spot"), 17);
    for (int i = 18; i <= 30; ++i)
        EXPECT_EQ(ShaderKeyword::Create("K" + std::to_string(i)), i);
    // 31 are registered: every new name gets 31 and none is remembered.
    EXPECT_EQ(ShaderKeyword::Create("OVERFLOW_A"), 31);
    EXPECT_EQ(ShaderKeyword::Create("OVERFLOW_B"), 31);
    EXPECT_EQ(ShaderKeyword::Create("K30"), 30);

    // The Lumenform clean-up forgets the registry and the enabled set.
    gShaderKeywords = 1u << 17;
    Lumenform::CleanupGlobals();
    EXPECT_EQ(gShaderKeywords, 0u);
    EXPECT_EQ(ShaderKeyword::Create("spot"), 16);
}

TEST_F(LumenformTest, RootStateHoldsTheDefaultsAndReadsFogFromTheBuiltinProperties)
{
    ParserState root;
    root.cullMode = 0;
    root.tags[3] = 4;
    Lumenform::InitRootState(root);

    EXPECT_EQ(root.zTest, 4);
    EXPECT_EQ(root.alphaTestFunc, 0);
    EXPECT_EQ(root.cullMode, 2);
    EXPECT_TRUE(root.zWrite);
    EXPECT_FALSE(root.lighting);
    EXPECT_EQ(root.srcBlend, 1);
    EXPECT_EQ(root.dstBlend, 0);
    EXPECT_EQ(root.srcBlendAlpha, 1);
    EXPECT_EQ(root.dstBlendAlpha, 0);
    EXPECT_EQ(root.colorMask, 15);
    EXPECT_TRUE(root.tags.empty());
    for (const VectorVal* v : {&root.color, &root.diffuse, &root.ambient, &root.specular, &root.emission})
        ExpectLiteral(*v, 0, 0, 0, 1);
    EXPECT_EQ(root.alphaRef.property, -1);
    EXPECT_EQ(root.fogMode, -1);
    EXPECT_EQ(root.fogStart.property, FastPropertyName("talmar_FogStart").index);
    EXPECT_EQ(root.fogEnd.property, FastPropertyName("talmar_FogEnd").index);
    EXPECT_EQ(root.fogDensity.property, FastPropertyName("talmar_FogDensity").index);
    EXPECT_EQ(root.fogColor.wholeProperty, FastPropertyName("talmar_FogColor").index);
    for (int target = 0; target < Lumenform::ParserChannels::kTargetCount; ++target)
        EXPECT_EQ(root.channels.sources[target], -1);
    EXPECT_EQ(root.channels.targetMask, 0u);

    // Binding sets the slot and both masks; a source of 32 or more stays out of the source mask.
    root.channels.Bind(3, 5);
    root.channels.Bind(40, 13);
    root.channels.Bind(1, 29);
    EXPECT_EQ(root.channels.sources[5], 3);
    EXPECT_EQ(root.channels.targetMask, (1u << 5) | (1u << 13));
    EXPECT_EQ(root.channels.sourceMask, 1u << 3);
}

TEST_F(LumenformTest, StateBlocksInheritDownwardsAndNeverSideways)
{
    ParserStateStack stack;
    stack.Reset();
    const int queue = Lumenform::TagNameToID("Queue");

    // Category { Cull Off  SubShader { Tags {Queue=..} Blend SrcAlpha OneMinusSrcAlpha  Pass { Cull Back } Pass { } } }
    stack.PushCopy();
    stack.Top().cullMode = 0;
    stack.PushCopy();
    stack.Top().tags[queue] = 7;
    stack.Top().srcBlend = 5;
    stack.Top().dstBlend = 10;
    stack.PushCopy();
    stack.Top().cullMode = 2;
    stack.Top().tags[queue] = 8;
    const ParserState firstPass = stack.Top();
    stack.Pop();
    stack.PushCopy();
    const ParserState secondPass = stack.Top();
    stack.Pop();
    EXPECT_EQ(stack.Top().tags.at(queue), 7) << "a pass's tags never reach its subshader";
    stack.Pop();
    // A second subshader of the same category.
    stack.PushCopy();
    const ParserState otherSubShader = stack.Top();
    stack.Pop();
    stack.Pop();

    EXPECT_EQ(firstPass.cullMode, 2);
    EXPECT_EQ(secondPass.cullMode, 0);
    EXPECT_EQ(otherSubShader.cullMode, 0);
    EXPECT_EQ(secondPass.srcBlend, 5);
    EXPECT_EQ(secondPass.dstBlend, 10);
    EXPECT_EQ(otherSubShader.srcBlend, 1);
    EXPECT_TRUE(otherSubShader.tags.empty());
    EXPECT_EQ(stack.Depth(), 1u);
    EXPECT_EQ(stack.Top().cullMode, 2);
}

TEST_F(LumenformTest, MaterialAndFogBlocksCopyOnlyTheirOwnFields)
{
    ParserStateStack stack;
    stack.Reset();
    stack.PushCopy(); // Pass
    const int color = FastPropertyName("_Color").index;

    // Material { Diffuse [_Color] }, and a stray Cull set inside it that must not leak out.
    stack.PushCopy();
    stack.Top().diffuse = VectorVal::WholeProperty(color);
    stack.Top().cullMode = 0;
    stack.PopMaterial();
    EXPECT_EQ(stack.Top().diffuse.wholeProperty, color);
    ExpectLiteral(stack.Top().ambient, 0, 0, 0, 1);
    ExpectLiteral(stack.Top().specular, 0, 0, 0, 1);
    ExpectLiteral(stack.Top().emission, 0, 0, 0, 1);
    EXPECT_EQ(stack.Top().cullMode, 2);

    // Fog { } keeps the global mode and the built-in fog properties.
    stack.PushCopy();
    stack.PopFog();
    EXPECT_EQ(stack.Top().fogMode, -1);
    EXPECT_EQ(stack.Top().fogColor.wholeProperty, FastPropertyName("talmar_FogColor").index);
    EXPECT_EQ(stack.Top().fogStart.property, FastPropertyName("talmar_FogStart").index);

    // Fog { Mode Linear Color (1,0,0,1) } with a stray blend that stays inside.
    stack.PushCopy();
    stack.Top().fogMode = 1;
    stack.Top().fogColor = VectorVal::Literal(1, 0, 0, 1);
    stack.Top().srcBlend = 0;
    stack.PopFog();
    EXPECT_EQ(stack.Top().fogMode, 1);
    ExpectLiteral(stack.Top().fogColor, 1, 0, 0, 1);
    EXPECT_EQ(stack.Top().srcBlend, 1);
    EXPECT_EQ(stack.Depth(), 2u);
}
