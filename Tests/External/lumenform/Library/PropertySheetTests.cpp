/*
 * Checks the property sheet as a store of floats, vectors, matrices and texture environments, and
 * above all the link between a texture and its companion vectors. Setting a texture under a name
 * also writes the vectors of that name with _ST and _TexelSize added. The environment registers as
 * a user of its texture, so a later change of the texture's UV scale rewrites _ST without a call
 * on the sheet. Copying, clearing and destroying must therefore keep the companion pointers and
 * the user list in step.
 */
#include "Tests/External/lumenform/Library/LumenformTestSupport.h"

#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/Utilities/LogCapture.h"

#include <memory>
#include <string>
#include <vector>

using Lumenform::PropertySheet;
using Lumenform::TexEnv;

namespace
{
FastPropertyName Name(const char* name) { return FastPropertyName(name); }
} // namespace

TEST_F(LumenformTest, ValuesReadBackAndAbsentOnesReadAsDefaults)
{
    PropertySheet sheet;
    EXPECT_EQ(sheet.GetFloat(Name("_Shininess")), 0.0F);
    EXPECT_EQ(sheet.GetVector(Name("_Color")), Vector4f(0, 0, 0, 0));
    // Matrices and texture environments are returned as pointers, so absence shows as null and not
    // as a default value.
    EXPECT_EQ(sheet.GetMatrix(Name("_Projector2")), nullptr);
    EXPECT_EQ(sheet.GetTexEnv(Name("_MainTex")), nullptr);
    EXPECT_FALSE(sheet.HasProperty(Name("_Color")));

    sheet.SetFloat(Name("_Shininess"), 0.5F);
    sheet.SetVectorXYZW(Name("_Color"), 1, 2, 3, 4);
    // Component 3 is w, so (1, 2, 3, 4) becomes (1, 2, 3, 9).
    sheet.SetVectorComponent(Name("_Color"), 3, 9.0F);
    sheet.SetVectorComponent(Name("_Other"), 1, 5.0F); // absent: zeros with that component
    sheet.SetVectorComponent(Name("_Other"), 4, 5.0F); // no such component
    Matrix4x4f m;
    m.SetScale(2, 2, 2);
    sheet.SetMatrix(Name("_Projector2"), m);
    EXPECT_EQ(sheet.GetFloat(Name("_Shininess")), 0.5F);
    EXPECT_EQ(sheet.GetVector(Name("_Color")), Vector4f(1, 2, 3, 9));
    EXPECT_EQ(sheet.GetVector(Name("_Other")), Vector4f(0, 5, 0, 0));
    ASSERT_NE(sheet.GetMatrix(Name("_Projector2")), nullptr);
    EXPECT_EQ(sheet.GetMatrix(Name("_Projector2"))->Get(1, 1), 2.0F);
    for (const char* name : {"_Shininess", "_Color", "_Projector2"})
        EXPECT_TRUE(sheet.HasProperty(Name(name))) << name;

    // The footprint grows with every entry.
    const size_t before = sheet.GetMemoryFootprint();
    // A lower bound for the four entries set above, _Shininess, _Color, _Other and _Projector2: a
    // name index and at least one float for each.
    EXPECT_GE(before, sizeof(PropertySheet) + 4 * (sizeof(int) + sizeof(float)));
    sheet.SetFloat(Name("_Cutoff"), 0.25F);
    EXPECT_GT(sheet.GetMemoryFootprint(), before);
}

TEST_F(LumenformTest, ATextureWritesItsCompanions)
{
    LumenformTestTexture& texture = MakeTexture(kTexDim2D, 64, 32);
    texture.PublishUVScale(0.5F, 1.0F);
    PropertySheet sheet;
    // A companion set before its texture property exists keeps its value.
    sheet.SetVector(Name("_DetailTex_TexelSize"), Vector4f(7, 7, 7, 7));
    sheet.GetOrCreateTextureProperty(Name("_DetailTex"));
    EXPECT_EQ(sheet.GetVector(Name("_DetailTex_TexelSize")), Vector4f(7, 7, 7, 7));
    EXPECT_EQ(sheet.GetVector(Name("_DetailTex_ST")), Vector4f(1, 1, 0, 0));

    // An empty sheet gets both companions in its vectors.
    TexEnv& env = sheet.SetTexture(Name("_MainTex"), &texture);
    EXPECT_EQ(&env, sheet.GetTexEnv(Name("_MainTex")));
    EXPECT_EQ(env.textureID, texture.GetTextureID());
    // The placement is still the default, so _ST shows the UV scale (0.5, 1) with no offset.
    EXPECT_EQ(sheet.GetVector(Name("_MainTex_ST")), Vector4f(0.5F, 1, 0, 0));
    // The texel size holds one over width and height, then width and height themselves.
    EXPECT_EQ(sheet.GetVector(Name("_MainTex_TexelSize")), Vector4f(1.0F / 64, 1.0F / 32, 64, 32));

    // Scale, offset and single components go through the UV scale into _ST.
    sheet.SetTextureScale(Name("_MainTex"), 2, 3);
    sheet.SetTextureOffset(Name("_MainTex"), 0.25F, 0.5F);
    // The scale is multiplied by the texture's UV scale, 2 * 0.5 = 1 and 3 * 1 = 3, while the
    // offset goes in unchanged.
    EXPECT_EQ(sheet.GetVector(Name("_MainTex_ST")), Vector4f(1, 3, 0.25F, 0.5F));
    // Components 0 and 1 are the scale and 2 and 3 the offset. A scale x of 4 gives 4 * 0.5 = 2 in
    // _ST, and the environment keeps the plain 4.
    sheet.SetTextureScaleOffsetComponent(Name("_MainTex"), 0, 4);
    sheet.SetTextureScaleOffsetComponent(Name("_MainTex"), 3, -1);
    EXPECT_EQ(sheet.GetVector(Name("_MainTex_ST")), Vector4f(2, 3, 0.25F, -1));
    EXPECT_EQ(env.scale.x, 4.0F);
    sheet.SetTextureRotation(Name("_MainTex"), 45);
    EXPECT_EQ(env.rotation, 45.0F);

    // The texture's UV scale changes rewrite the companion.
    texture.PublishUVScale(0.25F, 0.5F);
    // Worked out again from the kept scale (4, 3): 4 * 0.25 = 1 and 3 * 0.5 = 1.5.
    EXPECT_EQ(sheet.GetVector(Name("_MainTex_ST")), Vector4f(1, 1.5F, 0.25F, -1));

    // Null resets both companions and keeps the placement.
    sheet.SetTexture(Name("_MainTex"), nullptr);
    EXPECT_EQ(env.textureID, 0);
    EXPECT_EQ(sheet.GetVector(Name("_MainTex_ST")), Vector4f(1, 1, 0, 0));
    EXPECT_EQ(sheet.GetVector(Name("_MainTex_TexelSize")), Vector4f(1, 1, 1, 1));
    // The scale of 4 survives in the environment although _ST has gone back to (1, 1, 0, 0).
    EXPECT_EQ(env.scale.x, 4.0F);
    texture.PublishUVScale(1, 1);
    EXPECT_EQ(sheet.GetVector(Name("_MainTex_ST")), Vector4f(1, 1, 0, 0)) << "no longer a user of the texture";
}

TEST_F(LumenformTest, AWrongDimensionIsReportedAndKept)
{
    LumenformTestTexture& flat = MakeTexture(kTexDim2D);
    PropertySheet sheet;
    // The declared dimension is what SetTexture compares the texture with, so it has to be set
    // first.
    sheet.GetOrCreateTextureProperty(Name("_Cube")).texEnv->declaredDimension = kTexDimCube;
    LogCapture log;
    sheet.SetTexture(Name("_Cube"), &flat);
    // Stops on any other count, because the first entry is indexed below.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Messages()[0], "Error assigning 2D texture to cubemap texture property '_Cube': Dimensions must match");
    EXPECT_EQ(log.Entries()[0].instanceID, flat.GetInstanceID());
    // The mismatch is logged but the assignment still takes place.
    EXPECT_EQ(sheet.GetTexEnv(Name("_Cube"))->textureID, flat.GetTextureID());

    // Placement given with the texture; a null texture ignores it.
    TexEnv& placed = sheet.SetTextureWithPlacement(Name("_Placed"), &flat, 2, 2, 0.5F, 0, 0, 0, 0);
    // The scale ends up on the matrix diagonal and the offset in its last column.
    EXPECT_EQ(placed.matrix.Get(0, 0), 2.0F);
    EXPECT_EQ(placed.matrix.Get(0, 3), 0.5F);
    EXPECT_EQ(sheet.GetVector(Name("_Placed_ST")), Vector4f(2, 2, 0.5F, 0));
    sheet.SetTextureWithPlacement(Name("_Placed"), nullptr, 5, 5, 5, 5, 5, 5, 5);
    // With a null texture the fives are ignored and the earlier scale of 2 remains.
    EXPECT_EQ(placed.scale.x, 2.0F);
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(LumenformTest, ABuiltinCompanionIsTheDevicesValue)
{
    // "_LightTextureB0_TexelSize" is a built-in vector: the sheet writes the device's entry.
    int index = -1;
    ASSERT_TRUE(GetBuiltinVectorParamIndex("_LightTextureB0_TexelSize", &index));
    LumenformTestTexture& texture = MakeTexture(kTexDim2D, 128, 2);
    PropertySheet sheet;
    sheet.SetTexture(Name("_LightTextureB0"), &texture);
    EXPECT_EQ(m_Device->GetBuiltinParamValues().GetVectorParam(index), Vector4f(1.0F / 128, 0.5F, 128, 2));
    // The companion pointer leads into the device's own table, so such a sheet must not be used
    // after the device is gone. This local one ends before TearDown removes the device.
    EXPECT_EQ(sheet.GetTextureProperty(Name("_LightTextureB0"))->texelSize,
              &m_Device->GetBuiltinParamValues().GetVectorParam(index));
    EXPECT_FALSE(sheet.HasProperty(Name("_LightTextureB0_TexelSize")));
}

TEST_F(LumenformTest, LerpBlendsFloatsAndVectorsOfTheFromSheet)
{
    PropertySheet from, to, out;
    from.SetFloat(Name("_A"), 0);
    to.SetFloat(Name("_A"), 8);
    from.SetFloat(Name("_OnlyFrom"), 4);
    to.SetFloat(Name("_OnlyTo"), 4);
    from.SetVector(Name("_Color"), Vector4f(0, 4, 8, 1));
    to.SetVector(Name("_Color"), Vector4f(4, 4, 0, 1));
    from.SetVector(Name("_FromVector"), Vector4f(4, 4, 4, 4));
    Matrix4x4f m;
    m.SetScale(2, 2, 2);
    from.SetMatrix(Name("_M"), m);

    // At 0.25, _A goes from 0 towards 8 and gives 2. A name missing in the second sheet counts as
    // zero there, so _OnlyFrom gives 4 * 0.75 = 3. Names found in the second sheet alone and
    // matrices are left out.
    out.LerpProperties(from, to, 0.25F);
    EXPECT_EQ(out.GetFloat(Name("_A")), 2.0F);
    EXPECT_EQ(out.GetFloat(Name("_OnlyFrom")), 3.0F);
    EXPECT_FALSE(out.HasProperty(Name("_OnlyTo")));
    EXPECT_EQ(out.GetVector(Name("_Color")), Vector4f(1, 4, 6, 1));
    EXPECT_EQ(out.GetVector(Name("_FromVector")), Vector4f(3, 3, 3, 3));
    EXPECT_FALSE(out.HasProperty(Name("_M")));
}

TEST_F(LumenformTest, ACopyHasItsOwnCompanionsAndTheSameTexture)
{
    LumenformTestTexture& texture = MakeTexture(kTexDim2D, 16, 16);
    // Held by pointer so that the original can be destroyed in the middle of the test while its
    // copy lives on.
    auto original = std::make_unique<PropertySheet>();
    original->SetFloat(Name("_Shininess"), 0.5F);
    original->SetTexture(Name("_MainTex"), &texture);
    original->SetTextureScale(Name("_MainTex"), 2, 2);

    PropertySheet copy(*original);
    EXPECT_EQ(copy.GetFloat(Name("_Shininess")), 0.5F);
    TexEnv* env = copy.GetTexEnv(Name("_MainTex"));
    ASSERT_NE(env, nullptr);
    EXPECT_NE(env, original->GetTexEnv(Name("_MainTex")));
    EXPECT_EQ(env->textureID, texture.GetTextureID());
    EXPECT_EQ(copy.GetVector(Name("_MainTex_ST")), Vector4f(2, 2, 0, 0));
    // The pointer must lead into the copy's own vectors. One carried over from the original would
    // dangle after the reset below.
    EXPECT_EQ(copy.GetTextureProperty(Name("_MainTex"))->scaleOffset, &copy.GetVectors().at(Name("_MainTex_ST")));

    // The original goes; the texture still reaches the copy's own companion.
    original.reset();
    texture.PublishUVScale(0.5F, 0.5F);
    // The copied scale 2 times the new UV scale 0.5 gives 1.
    EXPECT_EQ(copy.GetVector(Name("_MainTex_ST")), Vector4f(1, 1, 0, 0));

    // A sheet that goes leaves the texture's user list.
    {
        PropertySheet second(copy);
    }
    int users = 0;
    // The texture's own node is the head of a circular list, so coming back to it ends the walk,
    // as does null.
    for (ListNode<TexEnv>* node = texture.GetTexEnvUsers().GetNext();
         node != nullptr && node != &texture.GetTexEnvUsers(); node = node->GetNext())
        ++users;
    // Just the copy's environment is left: the original and the second sheet have both unlinked
    // theirs.
    EXPECT_EQ(users, 1);
    // A texture that goes first leaves the sheet's environment unlinked.
    DestroyTexture(texture);
    EXPECT_FALSE(env->userNode.IsInList());
}
