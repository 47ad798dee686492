// Built-in parameter names and their aliases, property-name interning, program parameter lists, the
// shader error list and vertex channel bindings.
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

TEST(BuiltinShaderParams, NamesResolveToTheirCanonicalIndexAndAliasesToTheEntryTheyStandFor)
{
    // The kind says which one of the three lookups must find the name; the other two must refuse
    // it. For kind -1 all three must refuse, and the index is not compared.
    struct Case
    {
        const char* name;
        int kind; // 0 vector, 1 matrix, 2 texture, -1 none
        int index;
    };
    // Several names may lead to one entry: talmar_World2Shadow and talmar_World2Shadow0 both give
    // 2. The prefix is not simply stripped, though, as talmar_LightColor0 gives 0 and _LightColor0
    // gives 18. Case matters too: white is a texture, White is nothing.
    const Case cases[] = {
        {"talmar_LightColor0", 0, 0},          {"_LightColor0", 0, 18},
        {"talmar_Scale", 0, 40},               {"_glesFFColor", 0, 74},
        {"_glesAlphaTestReference", 0, 88},    {"_glesFogParams", 0, 90},
        {"glstate_light0_diffuse", 0, 0},      {"glstate_light3_position", 0, 7},
        {"glstate_light2_attenuation", 0, 14}, {"_World2Shadow1", 1, 3},
        {"talmar_World2Shadow", 1, 2},         {"talmar_World2Shadow0", 1, 2},
        {"talmar_World2Shadow1", 1, 3},        {"talmar_World2Shadow3", 1, 5},
        {"_LightMatrix0", 1, 11},              {"white", 2, 0},
        {"talmar_LightmapInd", 2, 10},         {"White", -1, 0},
        {"_MainTex", -1, 0},                   {"", -1, 0},
    };
    for (const Case& c : cases)
    {
        // Starting from -1 exposes a lookup that reports success without writing an index. Each
        // index is compared only after its own lookup, so a later call cannot disturb an earlier
        // check.
        int index = -1;
        EXPECT_EQ(GetBuiltinVectorParamIndex(c.name, &index), c.kind == 0) << c.name;
        if (c.kind == 0)
        {
            EXPECT_EQ(index, c.index) << c.name;
        }
        EXPECT_EQ(GetBuiltinMatrixParamIndex(c.name, &index), c.kind == 1) << c.name;
        if (c.kind == 1)
        {
            EXPECT_EQ(index, c.index) << c.name;
        }
        EXPECT_EQ(GetBuiltinTextureParamIndex(c.name, &index), c.kind == 2) << c.name;
        if (c.kind == 2)
        {
            EXPECT_EQ(index, c.index) << c.name;
        }
        EXPECT_EQ(GetBuiltinVectorParamIndex(c.name, nullptr), c.kind == 0) << "the index may be null";
    }
    // The opposite direction, from index to name. Each kind has its own table, so the same number
    // means different entries in different calls.
    EXPECT_STREQ(GetBuiltinVectorParamName(90), "_glesFogParams");
    EXPECT_STREQ(GetBuiltinVectorParamName(102), "glstate_light3_attenuation");
    EXPECT_STREQ(GetBuiltinMatrixParamName(11), "_LightMatrix0");
    EXPECT_STREQ(GetBuiltinTextureParamName(4), "grey");
    EXPECT_STREQ(GetBuiltinGLStateMatrixParamName(15), "_glesNormalMatrix");
}

TEST(BuiltinShaderParams, OnlyTheSixteenGLStateMatricesBind)
{
    // One slot for each GL state matrix. A fresh slot has location -1, which the last check of
    // this test relies on.
    GLStateMatrixBinding bindings[kShaderGLStateMatCount];
    // The trailing digit selects the slot, so texture3 lands at kShaderGLStateMatTexture0 + 3 with
    // location 7.
    EXPECT_TRUE(BindBuiltinGLStateMatrixParam(bindings, "glstate_matrix_texture3", 7, 4, 4));
    EXPECT_EQ(bindings[kShaderGLStateMatTexture0 + 3].location, 7);
    EXPECT_EQ(bindings[kShaderGLStateMatTexture0 + 3].columns, 4);
    EXPECT_TRUE(BindBuiltinGLStateMatrixParam(bindings, "_glesNormalMatrix", 2, 3, 3));
    EXPECT_EQ(bindings[kShaderGLStateMatNormalMatrix].rows, 3);
    // The lower-case w makes this an unknown name, since matching is case-sensitive. The call
    // returns false and leaves the slot of the real matrix untouched.
    EXPECT_FALSE(BindBuiltinGLStateMatrixParam(bindings, "_Object2world", 1, 4, 4));
    EXPECT_EQ(bindings[kShaderGLStateMatObject2World].location, -1);
}

TEST(FastPropertyName, BuiltinsCarryTheirTaggedIndexAndOtherNamesCountFromZero)
{
    // Interned names outlive a test, so the table is emptied first. Otherwise the IDs 0 and 1
    // expected below would depend on which tests ran before.
    FastPropertyName::Cleanup();
    // The top two bits give the kind and the rest the table index: 0x80000000 | 3 for a matrix,
    // 0x40000000 | 14 for a vector and 0xC0000000 | 7 for a texture. The cast makes the comparison
    // unsigned, like the literals.
    EXPECT_EQ(static_cast<uint32_t>(FastPropertyName("talmar_World2Shadow1").index), 0x80000003u);
    EXPECT_EQ(static_cast<uint32_t>(FastPropertyName("glstate_light2_attenuation").index), 0x4000000Eu);
    EXPECT_EQ(static_cast<uint32_t>(FastPropertyName("bump").index), 0xC0000007u);
    const FastPropertyName mainTex("_MainTex");
    const FastPropertyName white("White");
    // Three built-in names were looked up before this one and it still gets 0, so built-ins use up
    // no ordinary IDs.
    EXPECT_EQ(mainTex.index, 0);
    EXPECT_EQ(white.index, 1) << "White is no built-in";
    EXPECT_FALSE(white.IsBuiltin());
    EXPECT_EQ(FastPropertyName("_MainTex").index, 0) << "a name keeps its ID";
    EXPECT_TRUE(FastPropertyName("bump").IsBuiltinTexture());

    EXPECT_STREQ(mainTex.GetName(), "_MainTex");
    // An alias is not remembered: the ID holds only the table index, so the name that comes back
    // is the canonical one.
    EXPECT_STREQ(FastPropertyName("talmar_World2Shadow1").GetName(), "_World2Shadow1") << "through the table";
    EXPECT_STREQ(FastPropertyName().GetName(), "<noninit>");

    // Numbering starts again after a cleanup, so IDs kept from before it are stale. mainTex still
    // holds 0, which now belongs to _Color.
    FastPropertyName::Cleanup();
    EXPECT_EQ(FastPropertyName("_Color").index, 0);
}

TEST(FastPropertyName, NamesInternedFromManyThreadsGetOneIDEach)
{
    FastPropertyName::Cleanup();
    std::vector<std::thread> threads;
    // The outer vector gets its full size before the threads start, and each thread appends only
    // to its own list. The name table is therefore the only thing they compete for.
    std::vector<std::vector<int>> ids(4);
    for (int t = 0; t < 4; t++)
        threads.emplace_back([&, t] {
            // All threads ask for the same 200 names in the same order, so many requests for a new
            // name collide.
            for (int i = 0; i < 200; i++)
                ids[t].push_back(FastPropertyName(("_Prop" + std::to_string(i)).c_str()).index);
        });
    // The lists may be read only after every thread has been joined.
    for (std::thread& thread : threads)
        thread.join();
    // Which name gets which number depends on timing, so the lists are compared with each other
    // and not with fixed values. The set size then proves that no two names share an ID.
    for (int t = 1; t < 4; t++)
        EXPECT_EQ(ids[t], ids[0]);
    EXPECT_EQ(std::set<int>(ids[0].begin(), ids[0].end()).size(), 200u);
    EXPECT_STREQ(FastPropertyName("_Prop17").GetName(), "_Prop17");
}

TEST(ProgramParameters, UniformsAreSortedByKindAndGLStateMatricesOnlyBind)
{
    ProgramParameters params;
    params.AddVectorParam(3, 4, "_Color");
    // This and _Object2World are GL state matrices: they fill a binding slot with their location
    // and are left out of the matrix list, which ends up with _Projector alone.
    params.AddMatrixParam(5, "glstate_matrix_mvp", 4, 4);
    params.AddMatrixParam(6, "_Object2World", 4, 4);
    params.AddMatrixParam(7, "_Projector", 4, 4);
    params.AddTextureParam(8, "_MainTex", 2);
    params.AddTextureParam(9, "_Cube", 4);
    ASSERT_EQ(params.GetVectorParams().size(), 1u);
    // Comparing with a fresh lookup of the same name avoids a fixed number, so this test needs no
    // cleanup of the name table.
    EXPECT_EQ(params.GetVectorParams()[0].nameID, FastPropertyName("_Color").index);
    ASSERT_EQ(params.GetMatrixParams().size(), 1u);
    EXPECT_EQ(params.GetMatrixParams()[0].nameID, FastPropertyName("_Projector").index);
    EXPECT_EQ(params.GetGLStateMatrixBindings()[kShaderGLStateMatMVP].location, 5);
    EXPECT_EQ(params.GetGLStateMatrixBindings()[kShaderGLStateMatObject2World].location, 6);
    EXPECT_EQ(params.GetTextureParams()[1].dimension, 4);
    // One vector of 16 bytes, one 4x4 matrix of 64 and two textures of 80 each make 240. The two
    // GL state matrices add nothing.
    EXPECT_EQ(params.GetValuesSize(), 16 + 64 + 2 * 80);
}

TEST(ShaderErrors, OneEntryPerLineAndTextOrderedByLineAndTransientsCleared)
{
    ShaderErrors errors;
    errors.AddError("b", 3, false);
    errors.AddError("a", 3, true, true);
    errors.AddError("b", 3, false);
    errors.AddError("z", -1, true);
    ASSERT_EQ(errors.GetErrors().size(), 3u);
    std::vector<std::string> order;
    for (const ShaderErrors::ShaderError& e : errors.GetErrors())
        order.push_back(e.message);
    // Ordered by line first, then by text: the entry at line -1 leads, and "a" comes before "b"
    // although it was added later.
    EXPECT_EQ(order, (std::vector<std::string>{"z", "a", "b"}));
    // True because of "b" alone, as the other two entries are warnings.
    EXPECT_TRUE(errors.HasErrors());
    errors.ClearTransient();
    ASSERT_EQ(errors.GetErrors().size(), 1u);
    EXPECT_EQ(errors.GetErrors().begin()->message, "a");
    EXPECT_FALSE(errors.HasErrors()) << "warnings alone are no errors";
}

TEST(ShaderChannelBinding, NamesAreMatchedWithoutCaseAndOnlyTheFirstTwoTexCoordsAreKnown)
{
    // A bare TexCoord means the first set. Unknown names, including TexCoord2 and the empty
    // string, give kShaderChannelNone instead of an error.
    const std::pair<const char*, int> cases[] = {
        {"Vertex", kShaderChannelVertex},   {"NORMAL", kShaderChannelNormal},       {"color", kShaderChannelColor},
        {"TexCoord", kShaderChannelTexCoord0}, {"texcoord1", kShaderChannelTexCoord1}, {"Tangent", kShaderChannelTangent},
        {"TexCoord2", kShaderChannelNone},  {"Colour", kShaderChannelNone},         {"", kShaderChannelNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShaderChannelFromName(c.first), c.second) << c.first;
    EXPECT_EQ(ShaderChannelFromName(nullptr), kShaderChannelNone);
}

TEST(ShaderChannelBinding, MasksFollowTheBindingsAndDirectWiringMeansEverySourceOnItsOwnInput)
{
    ShaderChannelBinding binding;
    EXPECT_EQ(binding.GetTargetMask(), 0u);
    EXPECT_EQ(binding.GetSourceForTarget(kVertexCompNormal), -1);
    // The source channel comes first and the vertex component it feeds second. Each mask has one
    // bit per bound channel or component.
    binding.Bind(kShaderChannelVertex, kVertexCompVertex);
    binding.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    EXPECT_EQ(binding.GetTargetMask(), (1u << kVertexCompVertex) | (1u << kVertexCompTexCoord0));
    EXPECT_EQ(binding.GetSourceMask(), (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0));
    EXPECT_TRUE(binding.IsDirectlyWired());
    // The tangent is fed into a texture coordinate input, which is not its own, so one such
    // binding ends the direct wiring. Unbind takes the target, and removing it restores the direct
    // wiring.
    binding.Bind(kShaderChannelTangent, kVertexCompTexCoord0 + 2);
    EXPECT_FALSE(binding.IsDirectlyWired());
    binding.Unbind(kVertexCompTexCoord0 + 2);
    EXPECT_TRUE(binding.IsDirectlyWired());
    binding.Bind(kShaderChannelNone, kVertexCompAttrib0);
    EXPECT_EQ(binding.GetTargetMask() & (1u << kVertexCompAttrib0), 0u) << "an unknown source leaves the slot unset";

    ShaderChannelBinding other;
    other.Bind(kShaderChannelNormal, kVertexCompNormal);
    other.Bind(kShaderChannelColor, kVertexCompAttrib0 + 3);
    // Merges the other bindings into this one: targets the other does not bind, such as the vertex
    // position, keep their source.
    binding.BindAll(other);
    EXPECT_EQ(binding.GetSourceForTarget(kVertexCompNormal), kShaderChannelNormal);
    EXPECT_EQ(binding.GetSourceForTarget(kVertexCompAttrib0 + 3), kShaderChannelColor);
    EXPECT_EQ(binding.GetSourceForTarget(kVertexCompVertex), kShaderChannelVertex) << "kept";
    // The normal sits on its own input, but the colour feeds a generic attribute, which is enough
    // to end the direct wiring.
    EXPECT_FALSE(binding.IsDirectlyWired());
}
