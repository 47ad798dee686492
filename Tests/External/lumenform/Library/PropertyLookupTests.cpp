/*
 * Checks how a property name is turned into a value or a texture environment, along with the tag
 * table and the global state behind it. A lookup asks the device's built-in values, then the sheet
 * it is given, then the global sheet, and ends at a default. A texture environment counts only
 * when it holds a texture of the wanted dimension, so the search passes over an unfit one.
 * Environments are compared by address, which shows the place where the search stopped. Tags,
 * default environments and the global sheet are shared state that the fixture drops after each
 * test.
 */
#include "Tests/External/lumenform/Library/LumenformTestSupport.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/PropertyLookup.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <climits>
#include <string>

using Lumenform::PropertySheet;
using Lumenform::TexEnv;

namespace
{
FastPropertyName Name(const char* name) { return FastPropertyName(name); }
} // namespace

TEST_F(LumenformTest, TagsIgnoreCaseAndKeepTheFirstSpelling)
{
    const int queue = Lumenform::TagNameToID("Queue");
    EXPECT_EQ(Lumenform::TagNameToID("QUEUE"), queue);
    EXPECT_STREQ(Lumenform::TagIDToName(queue), "Queue");
    const int lightMode = Lumenform::TagNameToID("LightMode");
    // IDs are handed out in order of first use. The lookup of "QUEUE" in between found the
    // existing entry and used up no number.
    EXPECT_EQ(lightMode, queue + 1);
    // An ID past the end and a negative one both give a printable placeholder instead of null.
    EXPECT_STREQ(Lumenform::TagIDToName(lightMode + 100), "<unknown tag>");
    EXPECT_STREQ(Lumenform::TagIDToName(-1), "<unknown tag>");

    // Cleaning the globals up empties the table.
    Lumenform::CleanupGlobals();
    // Numbering starts again at 0, so an ID kept from before the clean-up may now name another
    // tag.
    EXPECT_EQ(Lumenform::TagNameToID("Transparent"), 0);
    EXPECT_STREQ(Lumenform::TagIDToName(0), "Transparent");
}

TEST_F(LumenformTest, GlobalsHoldSixEmptyEnvironmentsAndTheLargestLOD)
{
    for (int dimension = 0; dimension < Lumenform::kTexEnvDimensionCount; ++dimension)
    {
        TexEnv& env = Lumenform::GetDefaultTexEnv(dimension);
        EXPECT_EQ(env.dimension, dimension);
        EXPECT_EQ(env.declaredDimension, dimension);
        EXPECT_EQ(env.textureID, 0);
    }
    // A dimension outside the table, such as 17, falls back to the environment for any dimension.
    EXPECT_EQ(&Lumenform::GetDefaultTexEnv(17), &Lumenform::GetDefaultTexEnv(kTexDimAny));
    EXPECT_EQ(Lumenform::GetGlobalMaximumLOD(), INT_MAX);
    Lumenform::SetGlobalMaximumLOD(200);
    EXPECT_EQ(Lumenform::GetGlobalMaximumLOD(), 200);

    // A second initialisation keeps the state; a clean-up drops it.
    Lumenform::GetGlobalProperties().SetFloat(Name("_Global"), 3);
    // The value set above must survive this call, so initialising twice may not replace an
    // existing global sheet.
    Lumenform::InitializeGlobals();
    EXPECT_EQ(Lumenform::GetGlobalProperties().GetFloat(Name("_Global")), 3.0F);
    Lumenform::CleanupGlobals();
    // Must come before the next check: GetGlobalProperties creates a new, empty sheet when there
    // is none, and this would then no longer be null.
    EXPECT_EQ(Lumenform::GetGlobalPropertiesIfExists(), nullptr);
    EXPECT_EQ(Lumenform::GetGlobalProperties().GetFloat(Name("_Global")), 0.0F);
    EXPECT_EQ(Lumenform::GetGlobalMaximumLOD(), INT_MAX);
}

TEST_F(LumenformTest, ValuesResolveThroughBuiltinsSheetAndGlobals)
{
    PropertySheet material;
    PropertySheet& globals = Lumenform::GetGlobalProperties();
    material.SetFloat(Name("_Own"), 1);
    // The same name in both sheets with different values: a result of 1 shows that the given sheet
    // is asked before the global one.
    globals.SetFloat(Name("_Own"), 2);
    globals.SetFloat(Name("_GlobalOnly"), 3);
    globals.SetVector(Name("_GlobalColor"), Vector4f(1, 2, 3, 4));
    Matrix4x4f m;
    m.SetScale(5, 5, 5);
    globals.SetMatrix(Name("_GlobalMatrix"), m);

    EXPECT_EQ(Lumenform::LookupFloat(&material, Name("_Own")), 1.0F);
    EXPECT_EQ(Lumenform::LookupFloat(&material, Name("_GlobalOnly")), 3.0F);
    EXPECT_EQ(Lumenform::LookupFloat(&material, Name("_Missing")), 0.0F);
    // A null sheet is skipped and the search goes on with the global one.
    EXPECT_EQ(Lumenform::LookupFloat(nullptr, Name("_GlobalOnly")), 3.0F);
    EXPECT_EQ(Lumenform::LookupFloat(&material, FastPropertyName()), 0.0F);
    EXPECT_EQ(Lumenform::LookupVector(&material, Name("_GlobalColor")), Vector4f(1, 2, 3, 4));
    EXPECT_EQ(Lumenform::LookupVector(&material, Name("_Missing")), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(Lumenform::LookupMatrix(&material, Name("_GlobalMatrix")).Get(2, 2), 5.0F);
    // A missing matrix reads as identity, whereas a missing float or vector reads as zero.
    EXPECT_EQ(Lumenform::LookupMatrix(&material, Name("_Missing")).Get(2, 2), 1.0F) << "identity";
    EXPECT_EQ(Lumenform::LookupMatrix(&material, Name("_Missing")).Get(0, 3), 0.0F);

    // Built-ins are the device's values, whatever the sheets hold; a float reads x.
    int index = -1;
    // Stops on failure, because index would still be -1 and is used to address the device's values
    // next.
    ASSERT_TRUE(GetBuiltinVectorParamIndex("_ProjectionParams", &index));
    m_Device->GetBuiltinParamValues().SetVectorParam(index, Vector4f(6, 7, 8, 9));
    EXPECT_EQ(Lumenform::LookupVector(&material, Name("_ProjectionParams")), Vector4f(6, 7, 8, 9));
    EXPECT_EQ(Lumenform::LookupFloat(&material, Name("_ProjectionParams")), 6.0F);
    ASSERT_TRUE(GetBuiltinMatrixParamIndex("_WorldToCamera", &index));
    m_Device->GetBuiltinParamValues().SetMatrixParam(index, m);
    EXPECT_EQ(Lumenform::LookupMatrix(&material, Name("_WorldToCamera")).Get(1, 1), 5.0F);
    // A built-in of another kind has no entry in the table asked: the default.
    EXPECT_EQ(Lumenform::LookupMatrix(&material, Name("_ProjectionParams")).Get(1, 1), 1.0F);
    EXPECT_EQ(Lumenform::LookupVector(&material, Name("_WorldToCamera")), Vector4f(0, 0, 0, 0));
}

TEST_F(LumenformTest, TextureEnvironmentsNeedATextureOfTheWantedDimension)
{
    LumenformTestTexture& flat = MakeTexture(kTexDim2D);
    LumenformTestTexture& cube = MakeTexture(kTexDimCube, 16, 16);
    PropertySheet material;
    PropertySheet& globals = Lumenform::GetGlobalProperties();

    // No texture anywhere: the empty environment of the wanted dimension.
    material.GetOrCreateTextureProperty(Name("_MainTex"));
    // The property exists in the sheet but holds no texture, so the search passes over it.
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("_MainTex"), kTexDim2D), &Lumenform::GetDefaultTexEnv(kTexDim2D));
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, FastPropertyName(), kTexDimCube),
              &Lumenform::GetDefaultTexEnv(kTexDimCube));

    // The sheet's environment with a texture of the right dimension, or any.
    TexEnv& own = material.SetTexture(Name("_MainTex"), &flat);
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("_MainTex"), kTexDim2D), &own);
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("_MainTex"), kTexDimAny), &own);
    // The sheet has a 2D texture under this name and the global sheet has nothing yet, so a search
    // for a cube ends at the default.
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("_MainTex"), kTexDimCube), &Lumenform::GetDefaultTexEnv(kTexDimCube));

    // The global sheet's environment of the same name.
    TexEnv& global = globals.SetTexture(Name("_MainTex"), &cube);
    // The unfit 2D entry in the material does not end the search; the cube in the global sheet is
    // still reached.
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("_MainTex"), kTexDimCube), &global);

    // The fallback the sheet's environment names (a global property here), when that one has a
    // fitting texture.
    TexEnv& reflection = *material.GetOrCreateTextureProperty(Name("_Reflection")).texEnv;
    // This environment has no texture of its own, only the name of another property to try.
    // Nothing is stored under that name yet, so the next lookup still gives the default.
    reflection.defaultTextureName = Name("_SkyCube");
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("_Reflection"), kTexDimCube),
              &Lumenform::GetDefaultTexEnv(kTexDimCube));
    TexEnv& sky = globals.SetTexture(Name("_SkyCube"), &cube);
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("_Reflection"), kTexDimCube), &sky);
    // The wanted dimension is tested on the fallback too: _SkyCube holds a cube and does not serve
    // a 2D lookup.
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("_Reflection"), kTexDim2D), &Lumenform::GetDefaultTexEnv(kTexDim2D));

    // A built-in environment counts once it has a texture.
    TexEnv& white = m_Device->GetBuiltinParamValues().GetTexEnvParam(0);
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("white"), kTexDim2D), &Lumenform::GetDefaultTexEnv(kTexDim2D));
    white.SetTextureFromObject(&flat);
    EXPECT_EQ(&Lumenform::LookupTexEnv(&material, Name("white"), kTexDim2D), &white);

    // The dimension and texture generation of what the chain finds.
    int dimension = 0, texGen = 0;
    // When nothing is found, both outputs are set to -1 rather than to the values of a default
    // environment.
    Lumenform::LookupTexEnvInfo(&material, Name("_Nothing"), dimension, texGen);
    EXPECT_EQ(dimension, -1);
    EXPECT_EQ(texGen, -1);
    own.SetTexGen(kTexGenEyeLinear);
    Lumenform::LookupTexEnvInfo(&material, Name("_MainTex"), dimension, texGen);
    // No dimension is asked for here, so the material's 2D texture is taken before the global cube
    // of the same name.
    EXPECT_EQ(dimension, kTexDim2D);
    EXPECT_EQ(texGen, kTexGenEyeLinear);
    Lumenform::LookupTexEnvInfo(nullptr, Name("_SkyCube"), dimension, texGen);
    EXPECT_EQ(dimension, kTexDimCube);
    EXPECT_EQ(texGen, kTexGenNone);
}
