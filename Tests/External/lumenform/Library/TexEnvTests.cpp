/*
 * Checks how a texture environment turns scale, offset, rotation and pivot into a matrix, and how
 * that matrix and a texture become a binding for the device. The placement setters write the
 * stored matrix and its identity flag; PrepareBinding reads them, adds the texture's UV scale or
 * takes a named matrix from a sheet, and ApplyTexEnvBinding sends the result to a texture unit.
 * Assigning a texture object links the environment into that texture's user list, through which
 * later changes of UV scale and mip bias arrive. Device capabilities and global properties are
 * shared state.
 */
#include "Tests/External/lumenform/Library/LumenformTestSupport.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogCapture.h"

#include <string>
#include <vector>

using Lumenform::TexEnv;
using Lumenform::TexEnvBinding;

namespace
{
// The point (u, v) through the texture matrix.
Vector2f Map(const Matrix4x4f& m, float u, float v)
{
    // The point is taken with z = 0 and w = 1, so the third column drops out and the fourth adds
    // the translation. Get takes the row first, then the column.
    return Vector2f(m.Get(0, 0) * u + m.Get(0, 1) * v + m.Get(0, 3), m.Get(1, 0) * u + m.Get(1, 1) * v + m.Get(1, 3));
}

// Compares each element exactly against a default-built matrix, which is the identity. A matrix
// that is off by a rounding error does not pass.
bool IsIdentity(const Matrix4x4f& m)
{
    const Matrix4x4f identity;
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity[i])
            return false;
    return true;
}
} // namespace

TEST_F(LumenformTest, PlacementBuildsTheMatrixAboutThePivot)
{
    TexEnv env;
    env.SetScale(2.0F, 2.0F);
    env.SetOffset(0.5F, 0.0F);
    EXPECT_FALSE(env.identityMatrix);
    EXPECT_EQ(env.matrix.Get(0, 0), 2.0F);
    EXPECT_EQ(env.matrix.Get(1, 1), 2.0F);
    EXPECT_EQ(env.matrix.Get(0, 3), 0.5F);
    EXPECT_EQ(env.matrix.Get(1, 3), 0.0F);
    EXPECT_EQ(env.matrix.Get(2, 2), 1.0F);
    EXPECT_EQ(env.matrix.Get(3, 3), 1.0F);

    TexEnv rotated;
    rotated.SetPivot(0.5F, 0.5F);
    // A quarter turn about the centre leaves (0.5, 0.5) in place and takes (1, 0.5) to (0.5, 0).
    // The checks allow a small error because the sine and cosine of 90 degrees are not exact in
    // floats.
    rotated.SetRotation(90.0F);
    EXPECT_FALSE(rotated.identityMatrix);
    const Vector2f centre = Map(rotated.matrix, 0.5F, 0.5F);
    EXPECT_NEAR(centre.x, 0.5F, 1e-6F);
    EXPECT_NEAR(centre.y, 0.5F, 1e-6F);
    const Vector2f edge = Map(rotated.matrix, 1.0F, 0.5F);
    EXPECT_NEAR(edge.x, 0.5F, 1e-6F);
    EXPECT_NEAR(edge.y, 0.0F, 1e-6F);

    // The pivot maps to pivot + offset, with scaling about the pivot.
    TexEnv scaledAboutPivot;
    scaledAboutPivot.SetPivot(0.5F, 0.5F);
    scaledAboutPivot.SetScale(2.0F, 3.0F);
    // The translation is pivot + offset - scale * pivot: for u that is 0.5 + 0.25 - 1 = -0.25, so
    // the pivot lands at 2 * 0.5 - 0.25 = 0.75. For v it is 0.5 - 1.5 = -1, which gives 3 * 0.5 -
    // 1 = 0.5.
    scaledAboutPivot.SetOffset(0.25F, 0.0F);
    const Vector2f pivot = Map(scaledAboutPivot.matrix, 0.5F, 0.5F);
    EXPECT_FLOAT_EQ(pivot.x, 0.75F);
    EXPECT_FLOAT_EQ(pivot.y, 0.5F);
}

TEST_F(LumenformTest, PlacementDifferencesBelowOneMillionthCountAsNone)
{
    struct Case
    {
        const char* what;
        void (*set)(TexEnv&);
        bool identityAfter;
    };
    const Case cases[] = {
        {"scale (1.0000001, 1)", [](TexEnv& e) { e.SetScale(1.0000001F, 1.0F); }, true},
        {"offset (1e-7, -1e-7)", [](TexEnv& e) { e.SetOffset(1e-7F, -1e-7F); }, true},
        {"rotation 1e-7", [](TexEnv& e) { e.SetRotation(1e-7F); }, true},
        {"scale (1.001, 1)", [](TexEnv& e) { e.SetScale(1.001F, 1.0F); }, false},
        {"offset (0, 0.01)", [](TexEnv& e) { e.SetOffset(0.0F, 0.01F); }, false},
        {"rotation 1", [](TexEnv& e) { e.SetRotation(1.0F); }, false},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a new environment, since a flag cleared by one case would not come
        // back for the next.
        TexEnv env;
        c.set(env);
        EXPECT_EQ(env.identityMatrix, c.identityAfter) << c.what;
    }

    TexEnv env;
    env.SetScale(1.0000001F, 1.0F);
    // The tiny difference is not just ignored by the flag: the stored scale itself becomes exactly
    // 1, so the matrix is exactly the identity.
    EXPECT_EQ(env.scale.x, 1.0F);
    EXPECT_EQ(env.scale.y, 1.0F);
    EXPECT_TRUE(IsIdentity(env.matrix));

    // A near-identity value leaves a cleared flag cleared.
    env.SetOffset(0.5F, 0.5F);
    // The offset is back at zero, yet the flag stays cleared: the setters can clear it but do not
    // set it. ResetPlacement and InitFromParsed do bring it back.
    env.SetOffset(0.0F, 0.0F);
    env.SetScale(1.0000001F, 1.0F);
    EXPECT_FALSE(env.identityMatrix);
}

TEST_F(LumenformTest, PlacementComponentsMatchTheFullMatrix)
{
    // Without rotation only the scale and translation elements change, with the same result as
    // the full computation, pivot included.
    for (const Vector2f& pivot : {Vector2f(0, 0), Vector2f(0.5F, 0.25F)})
    {
        TexEnv byComponent;
        byComponent.SetPivot(pivot.x, pivot.y);
        // Components 0 and 1 are the scale, 2 and 3 the offset. With a pivot, a change of scale
        // moves the translation too: for pivot (0.5, 0.25) it ends at 0.5 + 0.25 - 1 = -0.25 and
        // 0.25 - 1 - 0.125 = -0.875, as the whole computation gives.
        byComponent.SetPlacementComponent(0, 2.0F);
        byComponent.SetPlacementComponent(1, 0.5F);
        byComponent.SetPlacementComponent(2, 0.25F);
        byComponent.SetPlacementComponent(3, -1.0F);
        byComponent.SetPlacementComponent(7, 9.0F); // no such component
        EXPECT_FALSE(byComponent.identityMatrix);

        TexEnv whole;
        whole.SetPivot(pivot.x, pivot.y);
        whole.SetScale(2.0F, 0.5F);
        whole.SetOffset(0.25F, -1.0F);
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(byComponent.matrix[i], whole.matrix[i]) << "element " << i << " pivot " << pivot.x;
    }

    // With a rotation the whole matrix is recomputed.
    TexEnv rotated;
    rotated.SetRotation(90.0F);
    rotated.SetPlacementComponent(0, 2.0F);
    // The scale acts before the rotation: (1, 0) is stretched to (2, 0) and then turned to (0,
    // -2), which is the first column of the matrix.
    EXPECT_NEAR(rotated.matrix.Get(1, 0), -2.0F, 1e-6F);
    EXPECT_NEAR(rotated.matrix.Get(0, 0), 0.0F, 1e-6F);

    // ResetPlacement and SetMatrix.
    rotated.ResetPlacement();
    EXPECT_TRUE(rotated.identityMatrix);
    EXPECT_TRUE(IsIdentity(rotated.matrix));
    EXPECT_EQ(rotated.rotation, 0.0F);
    Matrix4x4f m;
    m.SetScale(3, 3, 3);
    rotated.matrixName = FastPropertyName("_SomeMatrix");
    rotated.SetMatrix(m);
    // Setting a matrix directly drops the name, since a named matrix would be taken from the sheet
    // in place of the stored one. Index -1 means no name.
    EXPECT_EQ(rotated.matrixName.index, -1);
    EXPECT_FALSE(rotated.identityMatrix);
    EXPECT_EQ(rotated.matrix.Get(0, 0), 3.0F);
}

TEST_F(LumenformTest, BindingsScaleByTheTextureAndFallBackToTwoD)
{
    // Declared 2D, and declared "any", without a texture: bound as 2D.
    for (int declared : {kTexDim2D, kTexDimAny})
    {
        TexEnv env;
        env.declaredDimension = declared;
        env.dimension = declared;
        TexEnvBinding binding;
        env.PrepareBinding(FastPropertyName("_MainTex"), nullptr, binding);
        EXPECT_EQ(binding.GetDimension(), kTexDim2D) << declared;
        // PrepareBinding writes the settled dimension back into the environment, so one declared
        // as any is 2D from here on. The declared dimension is a separate field.
        EXPECT_EQ(env.dimension, kTexDim2D) << "sticks";
        EXPECT_EQ(binding.textureID, 0) << "no built-in texture exists";
        EXPECT_TRUE(binding.IsIdentity());
    }

    // A texture with UV scale (0.5, 1) scales only the first row of the binding.
    LumenformTestTexture& texture = MakeTexture();
    texture.PublishUVScale(0.5F, 1.0F);
    TexEnv env;
    env.SetOffset(0.25F, 0.5F);
    env.SetTexture(texture.GetTextureID(), kTexDim2D, &texture, nullptr);
    TexEnvBinding binding;
    env.texGen = kTexGenSphereMap;
    env.PrepareBinding(FastPropertyName("_MainTex"), nullptr, binding);
    EXPECT_FALSE(binding.IsIdentity());
    EXPECT_EQ(binding.textureID, texture.GetTextureID());
    EXPECT_EQ(binding.GetTexGen(), kTexGenSphereMap);
    EXPECT_EQ(binding.matrix.Get(0, 0), 0.5F);
    // The UV scale multiplies the whole first row, translation included: 0.25 * 0.5 = 0.125. The
    // second row is multiplied by 1 and keeps its offset of 0.5.
    EXPECT_EQ(binding.matrix.Get(0, 3), 0.125F);
    EXPECT_EQ(binding.matrix.Get(1, 1), 1.0F);
    EXPECT_EQ(binding.matrix.Get(1, 3), 0.5F);
    EXPECT_EQ(env.matrix.Get(0, 0), 1.0F) << "the stored matrix is unchanged";
    EXPECT_EQ(env.matrix.Get(0, 3), 0.25F);

    // A named matrix property is bound from the sheet and never reports identity.
    Lumenform::PropertySheet sheet;
    Matrix4x4f projector;
    projector.SetScale(4, 4, 4);
    sheet.SetMatrix(FastPropertyName("_Projector2"), projector);
    TexEnv named;
    named.InitFromParsed("_Projector2", "", kTexDim2D, kTexGenNone);
    // The flag is cleared as soon as a matrix is named, as its values are not known until the
    // sheet is read while binding.
    EXPECT_FALSE(named.identityMatrix);
    // The binding from the previous case is used again, so the name and the matrix must both be
    // overwritten.
    named.PrepareBinding(FastPropertyName("_ShadowTex"), &sheet, binding);
    EXPECT_EQ(binding.matrix.Get(0, 0), 4.0F);
    EXPECT_FALSE(binding.IsIdentity());
    EXPECT_EQ(binding.nameID, FastPropertyName("_ShadowTex").index);
}

TEST_F(LumenformTest, ABindingReachesTheDevice)
{
    TexEnvBinding binding;
    binding.textureID = 7;
    // Two values share one field: the dimension in the low four bits and the texture generation
    // mode above them.
    binding.dimensionAndTexGen = kTexDimCube | (kTexGenCubeReflect << 4);
    binding.flags = 0;
    binding.mipBias = -0.5F;
    m_Device->ClearCalls();
    Lumenform::ApplyTexEnvBinding(2, binding);
    EXPECT_EQ(m_Device->CountCalls("SetTexture"), 1u);
    EXPECT_EQ(m_Device->CountCalls("SetTextureTransform"), 1u);
    EXPECT_EQ(m_Device->CountCalls("SetTextureBias"), 1u);
    EXPECT_EQ(m_Device->GetBoundTexture(2), 7);

    // Units past the eighth bind without a transform.
    m_Device->ClearCalls();
    // Units count from 0, so this index is the first one past those that have a transform. The
    // bias is still sent.
    Lumenform::ApplyTexEnvBinding(kMaxSupportedTextureUnits, binding);
    EXPECT_EQ(m_Device->CountCalls("SetTextureTransform"), 0u);
    EXPECT_EQ(m_Device->CountCalls("SetTextureBias"), 1u);
}

TEST_F(LumenformTest, EnvironmentsFollowTheirTexture)
{
    LumenformTestTexture& texture = MakeTexture();
    // The environment keeps the address of this vector and writes through it later. It is declared
    // before the environment and so outlives it.
    Vector4f scaleOffset(1, 1, 0, 0);
    TexEnv env;
    env.SetScale(2.0F, 3.0F);
    env.SetOffset(0.5F, 0.25F);
    env.SetTexture(texture.GetTextureID(), kTexDim2D, &texture, &scaleOffset);
    EXPECT_TRUE(env.userNode.IsInList());
    EXPECT_EQ(env.boundTextureID, texture.GetTextureID());

    // UV scale and mip bias reach the environment; the _ST companion is rewritten.
    texture.PublishUVScale(0.5F, 0.25F);
    EXPECT_EQ(env.uvScale.x, 0.5F);
    // The scale half is multiplied by the UV scale, 2 * 0.5 = 1 and 3 * 0.25 = 0.75, while the
    // offset half holds the plain offset (0.5, 0.25).
    EXPECT_EQ(scaleOffset, Vector4f(1.0F, 0.75F, 0.5F, 0.25F));
    texture.SetMipMapBias(-1.0F);
    EXPECT_EQ(env.mipBias, -1.0F);

    // A copy joins the same texture's users right after the original.
    TexEnv copy(env);
    EXPECT_EQ(env.userNode.GetNext(), &copy.userNode);
    texture.SetMipMapBias(0.5F);
    // The copy received the new bias through its own link, not through the original.
    EXPECT_EQ(copy.mipBias, 0.5F);

    // Assigning no texture leaves the user list; destroying the texture unlinks the rest.
    env.SetTexture(0, kTexDim2D, nullptr, nullptr);
    EXPECT_FALSE(env.userNode.IsInList());
    // Leaving the texture also puts the UV scale back to 1, so the old texture's 0.5 cannot leak
    // into what is bound next. The publish below then reaches the copy alone.
    EXPECT_EQ(env.uvScale.x, 1.0F);
    texture.PublishUVScale(2.0F, 2.0F);
    EXPECT_EQ(env.uvScale.x, 1.0F);
    EXPECT_EQ(copy.uvScale.x, 2.0F);
    DestroyTexture(texture);
    // The texture unlinks its remaining users when it goes, so the copy can still be used and
    // given another texture below.
    EXPECT_FALSE(copy.userNode.IsInList());

    // A bare device texture: bound without a link, companion or bias.
    copy.OverrideTexture(42, 0.5F, 0.5F);
    EXPECT_EQ(copy.boundTextureID, 42);
    EXPECT_EQ(copy.scaleOffsetCompanion, nullptr);
    // The bias of 0.5 that came from the earlier texture is reset, as a bare device ID has no
    // object to supply one.
    EXPECT_EQ(copy.mipBias, 0.0F);
}

TEST_F(LumenformTest, AssigningAnObjectChecksItsDimension)
{
    LumenformTestTexture& flat = MakeTexture(kTexDim2D, 64, 32);
    TexEnv cube;
    cube.declaredDimension = kTexDimCube;
    Vector4f texelSize;
    LogCapture log;
    // A mismatch with the declared dimension is logged but does not stop the assignment, and the
    // environment then takes the dimension of the actual texture.
    cube.SetTextureFromObject(&flat, &texelSize);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Error assigning 2D texture to cubemap texture property: Dimensions must match"});
    EXPECT_EQ(cube.textureID, flat.GetTextureID()) << "used anyway";
    EXPECT_EQ(cube.dimension, kTexDim2D);
    // The companion holds one over width and height, then width and height: (0.015625, 0.03125,
    // 64, 32).
    EXPECT_EQ(texelSize, Vector4f(1.0F / 64, 1.0F / 32, 64, 32));

    TexEnv any;
    any.SetTextureFromObject(&flat);
    EXPECT_EQ(log.Count(), 1u) << "any dimension is accepted";
    any.SetTextureFromObject(nullptr);
    EXPECT_EQ(any.textureID, 0);
    EXPECT_FALSE(any.userNode.IsInList());
}

TEST_F(LumenformTest, DimensionsNeedTheirDeviceSupport)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The capabilities are global, so they are copied here and put back as soon as the last check
    // that depends on them is done.
    const GraphicsCaps saved = caps;
    caps.has3DTextures = false;
    caps.hasCubemaps = true;
    EXPECT_FALSE(TexEnv::IsDimensionSupported(kTexDim3D));
    EXPECT_TRUE(TexEnv::IsDimensionSupported(kTexDimCube));
    // 2D and any do not depend on the two flags; each flag governs its own dimension and no other.
    EXPECT_TRUE(TexEnv::IsDimensionSupported(kTexDim2D));
    EXPECT_TRUE(TexEnv::IsDimensionSupported(kTexDimAny));
    caps.has3DTextures = true;
    caps.hasCubemaps = false;
    EXPECT_TRUE(TexEnv::IsDimensionSupported(kTexDim3D));
    EXPECT_FALSE(TexEnv::IsDimensionSupported(kTexDimCube));
    caps = saved;
    EXPECT_STREQ(Lumenform::GetTexDimensionName(4), "cubemap");
    EXPECT_STREQ(Lumenform::GetTexDimensionName(0), "NONE");
}

TEST_F(LumenformTest, ParsedDefaultsAndFallbackTextures)
{
    TexEnv env;
    // A scale is set first to show that InitFromParsed resets the placement as well as filling in
    // the parsed values.
    env.SetScale(3, 3);
    env.InitFromParsed("", "_FallbackTex", kTexDimCube, kTexGenCubeNormal);
    EXPECT_EQ(env.dimension, kTexDimCube);
    EXPECT_EQ(env.declaredDimension, kTexDimCube);
    EXPECT_EQ(env.texGen, kTexGenCubeNormal);
    EXPECT_TRUE(env.identityMatrix);
    EXPECT_EQ(env.scale.x, 1.0F);
    EXPECT_EQ(env.matrixName.index, -1);
    EXPECT_EQ(env.defaultTextureName, FastPropertyName("_FallbackTex"));

    // Without a texture the environment binds what its default names: the global property...
    LumenformTestTexture& cube = MakeTexture(kTexDimCube, 16, 16);
    // The global property is filled before the environment is given no texture, because that
    // assignment is where the default is looked up.
    Lumenform::GetGlobalProperties().SetTexture(FastPropertyName("_FallbackTex"), &cube);
    env.SetTexture(0, kTexDimCube, nullptr, nullptr);
    EXPECT_EQ(env.boundTextureID, cube.GetTextureID());
    // textureID keeps what was assigned, here nothing, while boundTextureID holds what is really
    // bound. The two differ whenever a default steps in.
    EXPECT_EQ(env.textureID, 0);

    // ... or a built-in texture of the device.
    m_Device->GetBuiltinParamValues().GetTexEnvParam(0).boundTextureID = 77;
    TexEnv builtin;
    // A null matrix name is accepted and means the same as an empty one. No global property named
    // "white" is set here, so the lookup ends at the device's built-in texture, given ID 77 above.
    builtin.InitFromParsed(nullptr, "white", kTexDim2D, kTexGenNone);
    builtin.SetTexture(0, kTexDim2D, nullptr, nullptr);
    EXPECT_EQ(builtin.boundTextureID, 77);
}
