// Materials on the recording device: saved and runtime values across rebuilds and shader changes,
// render queues, texture placement, private copies, materials made in code, the stored form and
// property blocks.
#include "Tests/Runtime/Shaders/ShaderTestSupport.h"

#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/Shader.h"

#include <memory>
#include <string>
#include <vector>

using Talmar::Material;

namespace
{
// Declares _MainTex and _Shininess but neither _Color nor a Queue tag. Materials on it therefore
// report queue 2000, and a saved _Color has nothing to apply to until the shader is switched.
const char kTextured[] = "Shader \"Test/Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {}"
                         " _Shininess (\"Shine\", Float) = 0.5 }"
                         " SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }";
// Counterpart of kTextured: it declares only _Color, and its Transparent tag gives queue 3000. The
// default green of 0.5 differs from the values the tests save, so a check on green can tell a
// saved colour from the shader's default.
const char kColored[] = "Shader \"Test/Colored\" { Properties { _Color (\"Main\", Color) = (1, 0.5, 0.25, 1) }"
                        " SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { SetTexture [_Dummy] { combine primary } } } }";

class MaterialTest : public ShaderTestFixture
{
protected:
    // Builds a shader as a load from disk would: the text is set first, then AwakeAfterLoad makes
    // it usable. The instance ID is recorded before either step, so the tear-down destroys the
    // shader even when its text does not parse.
    Shader& MakeShader(const char* text)
    {
        Shader* shader = NewObject<Shader>();
        m_Objects.push_back(shader->GetInstanceID());
        shader->SetScriptDontDirty(text);
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        return *shader;
    }
    // The 0 is the hide flags argument, so the material is an ordinary one. Keep registers it for
    // the tear-down, and callers must not destroy it themselves.
    Material& MakeMaterial(Shader& shader) { return Keep(Material::CreateMaterial(shader, 0)); }
    Texture2D& MakeTexture(int size)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        m_Objects.push_back(texture->GetInstanceID());
        texture->InitTexture(size, size, kTexFormatRGBA32);
        return *texture;
    }
};

// Each call builds a new name from the text. The tests store a value under one name object and
// look it up with another, so equal texts have to give equal map keys.
FastPropertyName Name(const char* name)
{
    return FastPropertyName(name);
}
} // namespace

TEST_F(MaterialTest, UndeclaredValuesLiveUntilTheNextRebuildAndSavedOnesWaitForTheirShader)
{
    Shader& textured = MakeShader(kTextured);
    Shader& colored = MakeShader(kColored);
    Material& material = MakeMaterial(textured);

    // A float the shader does not declare has no saved entry: a rebuild loses it.
    material.SetFloat(Name("_Undeclared"), 3.0F);
    EXPECT_FLOAT_EQ(material.GetFloat(Name("_Undeclared")), 3.0F);
    material.SetFloat(Name("_Shininess"), 0.75F);
    // Rebuilds the runtime values from the shader's declarations and the saved entries. _Shininess
    // comes back as the saved 0.75, not the shader's default 0.5, while a missing float reads as
    // 0.
    material.BuildProperties();
    EXPECT_FLOAT_EQ(material.GetFloat(Name("_Undeclared")), 0.0F);
    EXPECT_FLOAT_EQ(material.GetFloat(Name("_Shininess")), 0.75F) << "a declared value is saved";

    // A saved colour the shader lacks stays saved, and applies once a shader declares it.
    material.GetSavedProperties().m_Colors[Name("_Color")] = ColorRGBAf(0.1F, 0.2F, 0.3F, 0.4F);
    // The colour was written straight into the saved map, past the setters, so the material is
    // woken again to rebuild its runtime values from that map.
    material.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_FALSE(material.HasProperty(Name("_Color")));
    material.SetShader(&colored);
    // The saved colour wins over the default (1, 0.5, 0.25, 1) of the new shader: green reads 0.2
    // instead of 0.5, and alpha 0.4 instead of 1.
    const ColorRGBAf color = material.GetColor(Name("_Color"));
    EXPECT_FLOAT_EQ(color.g, 0.2F);
    EXPECT_FLOAT_EQ(color.a, 0.4F);
    // The first shader's saved values survive the switch.
    EXPECT_FLOAT_EQ(material.GetSavedProperties().m_Floats.at(Name("_Shininess")), 0.75F);
}

TEST_F(MaterialTest, AScriptSetQueueSurvivesAShaderChangeAndAnUnsetOneFollowsTheShader)
{
    Shader& textured = MakeShader(kTextured);
    Shader& colored = MakeShader(kColored);
    Material& follows = MakeMaterial(textured);
    Material& pinned = MakeMaterial(textured);
    EXPECT_EQ(follows.GetActualRenderQueue(), 2000);
    // Stores 2450 together with the explicit mark. The mark, not the number, is what makes the
    // queue survive the shader change below.
    pinned.SetRenderQueueExplicitly(2450);

    follows.SetShader(&colored);
    pinned.SetShader(&colored);
    EXPECT_EQ(follows.GetActualRenderQueue(), 3000);
    EXPECT_EQ(pinned.GetActualRenderQueue(), 2450);
    // The mark is a bit inside the stored custom queue. GetActualRenderQueue returns the plain
    // 2450, so code that reads GetCustomRenderQueue has to expect the extra bit.
    EXPECT_NE(static_cast<unsigned>(pinned.GetCustomRenderQueue()) & Material::kExplicitQueueBit, 0u);

    // Back to no shader: the default shader's queue for the one that follows.
    follows.SetShader(nullptr);
    EXPECT_EQ(follows.GetActualRenderQueue(), 2000);
    // A level-of-detail change re-queues the linked material that follows its shader.
    Material& linked = MakeMaterial(colored);
    // This setter leaves the explicit bit out, so the 1000 does not count as set by a script and
    // the shader may overwrite it.
    linked.SetCustomRenderQueue(1000);
    // A new limit has to differ from the current one to have an effect. The only subshader states
    // no LOD, and the material's 1000 is replaced by the shader's 3000.
    colored.SetMaximumLOD(100);
    EXPECT_EQ(linked.GetActualRenderQueue(), 3000);
}

TEST_F(MaterialTest, TexturePlacementReadsTheRuntimeSheetAndTexturesTheSavedOne)
{
    Shader& textured = MakeShader(kTextured);
    Material& material = MakeMaterial(textured);
    Texture2D& texture = MakeTexture(8);

    // A name that is no texture property gives the identity placement, scale (1, 1) and offset (0,
    // 0), whether it belongs to a float or to nothing at all.
    EXPECT_EQ(material.GetTextureScale(Name("_Shininess")), Vector2f(1.0F, 1.0F)) << "not a texture property";
    EXPECT_EQ(material.GetTextureOffset(Name("_Nothing")), Vector2f(0.0F, 0.0F));

    // Without a saved entry the texture draws, but the material does not report it.
    material.SetTexture(Name("_DetailTex"), &texture);
    // The runtime sheet holds the device's texture ID, while GetTexture answers from the saved
    // entries. The two can therefore disagree for a name the shader does not declare.
    EXPECT_EQ(material.GetProperties().GetTexEnv(Name("_DetailTex"))->textureID, texture.GetTextureID());
    EXPECT_EQ(material.GetTexture(Name("_DetailTex")), nullptr);

    // With one, placement and texture are saved; clearing the texture resets the companions only.
    material.SetTexture(Name("_MainTex"), &texture);
    material.SetTextureScale(Name("_MainTex"), Vector2f(2.0F, 3.0F));
    // Component 2 is the x of the offset. The saved offset ends as (0.5, 0) and the scale stays
    // (2, 3), so setting one component leaves the others alone.
    material.SetTextureScaleOffsetComponent(Name("_MainTex"), 2, 0.5F);
    EXPECT_EQ(material.GetTexture(Name("_MainTex")), &texture);
    EXPECT_EQ(material.GetTextureScale(Name("_MainTex")), Vector2f(2.0F, 3.0F));
    material.SetTexture(Name("_MainTex"), nullptr);
    const Lumenform::PropertySheet& sheet = material.GetProperties();
    // The _ST companion holds the scale in x and y and the offset in z and w. After the clearing
    // it is back at (1, 1, 0, 0), although (2, 3) and 0.5 were set before.
    const Vector4f& st = sheet.GetVector(Name("_MainTex_ST"));
    const Vector4f& texel = sheet.GetVector(Name("_MainTex_TexelSize"));
    EXPECT_EQ(Vector4f(st.x, st.y, st.z, st.w), Vector4f(1, 1, 0, 0));
    EXPECT_EQ(Vector4f(texel.x, texel.y, texel.z, texel.w), Vector4f(1, 1, 1, 1));
    // The lookup with at() fails if the entry is gone, so this also shows that clearing the
    // texture keeps its saved entry. Only the reference becomes 0; scale and offset wait there for
    // the next texture.
    const TalmarTexEnv& saved = material.GetSavedProperties().m_TexEnvs.at(Name("_MainTex"));
    EXPECT_EQ(saved.m_Texture.GetInstanceID(), 0);
    EXPECT_EQ(saved.m_Scale, Vector2f(2.0F, 3.0F));
    EXPECT_EQ(saved.m_Offset, Vector2f(0.5F, 0.0F));
}

TEST_F(MaterialTest, AnOwnerGetsOnePrivateCopy)
{
    Shader& colored = MakeShader(kColored);
    Material& shared = MakeMaterial(colored);
    shared.SetName("Shared");
    shared.SetColor(Name("_Color"), ColorRGBAf(0, 1, 0, 1));
    GameObject* owner = NewObject<GameObject>();
    m_Objects.push_back(owner->GetInstanceID());

    // The owner's instance ID is stored in the copy. That ID lets the later call with the same
    // owner recognise the copy and hand it back instead of making a copy of a copy.
    Material& copy = Keep(Material::GetInstantiatedMaterial(&shared, owner));
    EXPECT_NE(&copy, &shared);
    EXPECT_STREQ(copy.GetName(), "Shared (Instance)");
    EXPECT_EQ(copy.GetOwnerInstanceID(), owner->GetInstanceID());
    EXPECT_EQ(Material::GetInstantiatedMaterial(&copy, owner), &copy) << "the owner's copy is returned unchanged";
    EXPECT_FLOAT_EQ(copy.GetColor(Name("_Color")).g, 1.0F);
    // The copy's values are its own.
    copy.SetColor(Name("_Color"), ColorRGBAf(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(shared.GetColor(Name("_Color")).g, 1.0F);

    // No material and no built-in resources: the default material, hidden and unsaved.
    Material* fallback = Material::GetInstantiatedMaterial(nullptr, nullptr);
    // The fallback is not passed to Keep, because the fixture's tear-down destroys the default
    // material itself.
    EXPECT_EQ(fallback, Talmar::GetDefaultMaterial());
    EXPECT_EQ(fallback->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(fallback->GetShaderInstanceID(), 0);
}

TEST_F(MaterialTest, MaterialsMadeInCodeAndBlended)
{
    Material& fromSource = Keep(Material::CreateMaterialFromSource(kColored, kHideAndDontSave));
    // Creating a material from source also creates a shader, which Keep does not register. Its ID
    // is added by hand so that the tear-down destroys it too.
    m_Objects.push_back(fromSource.GetShaderInstanceID());
    EXPECT_STREQ(fromSource.GetName(), "Test/Colored");
    EXPECT_EQ(fromSource.GetShader()->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(fromSource.GetPassCount(), 1);
    // The last argument is what GetTag returns when the tag is missing: the shader has a Queue tag
    // but no RenderType, so the second call gives back "none".
    EXPECT_EQ(fromSource.GetTag("Queue", false, "none"), "Transparent");
    EXPECT_EQ(fromSource.GetTag("RenderType", false, "none"), "none");

    // No shader here declares _Kept, so the value exists only in the saved map. Finding it in the
    // twin shows that the copy takes over saved entries whether or not the shader declares them.
    fromSource.GetSavedProperties().m_Floats[Name("_Kept")] = 7.0F;
    Material& twin = Keep(Material::CreateMaterial(fromSource, 0));
    EXPECT_EQ(twin.GetShaderInstanceID(), fromSource.GetShaderInstanceID());
    EXPECT_FLOAT_EQ(twin.GetSavedProperties().m_Floats.at(Name("_Kept")), 7.0F);

    Material& target = MakeMaterial(*fromSource.GetShader());
    fromSource.SetColor(Name("_Color"), ColorRGBAf(0, 0, 0, 0));
    twin.SetColor(Name("_Color"), ColorRGBAf(1, 1, 1, 1));
    Material::Lerp(target, fromSource, twin, 2.0F);
    EXPECT_FLOAT_EQ(target.GetColor(Name("_Color")).r, 1.0F) << "t is clamped to 1";
    // The result depends on the two sources and not on what the target held after the previous
    // call: 0 + 0.25 * (1 - 0) = 0.25.
    Material::Lerp(target, fromSource, twin, 0.25F);
    EXPECT_FLOAT_EQ(target.GetColor(Name("_Color")).r, 0.25F);
}

TEST_F(MaterialTest, TheStoredFormReadsBackAndARepeatedNameKeepsItsFirstValue)
{
    Shader& textured = MakeShader(kTextured);
    Material& material = MakeMaterial(textured);
    material.SetFloat(Name("_Shininess"), 0.25F);
    std::vector<UInt8> bytes;
    {
        BinaryWriteTransfer writer(bytes);
        material.VirtualRedirectTransfer(writer);
        // Flushing hands the buffered bytes over to the vector; the reader below takes its begin
        // and end pointers from that vector.
        writer.Flush();
    }
    Material& back = Keep(NewObject<Material>());
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    back.VirtualRedirectTransfer(reader);
    ASSERT_FALSE(reader.HasError()) << reader.GetErrorMessage();
    // The transfer fills in the saved values and the shader reference. GetFloat reads the runtime
    // values, so the material has to be woken before it is asked.
    back.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(back.GetShaderInstanceID(), textured.GetInstanceID());
    EXPECT_FLOAT_EQ(back.GetFloat(Name("_Shininess")), 0.25F);
    // No texture was ever assigned, yet the entry is there: a material made for a shader has saved
    // entries for the properties the shader declares, and they are stored with it.
    EXPECT_EQ(back.GetSavedProperties().m_TexEnvs.count(Name("_MainTex")), 1u);

    // A sheet whose floats name "_A" twice: the stored form of a name is its text.
    std::vector<UInt8> sheetBytes;
    {
        BinaryWriteTransfer writer(sheetBytes);
        SInt32 none = 0;
        // A map cannot hold "_A" twice, so a vector of pairs is written in its place. It has the
        // same stored layout, a count followed by name and value.
        std::vector<std::pair<std::string, float>> floats = {{"_A", 1.0F}, {"_B", 2.0F}, {"_A", 3.0F}};
        // A single zero has the stored form of an empty map, a count of 0 with no entries. The
        // three writes follow the order in which the sheet reads its fields.
        writer.Transfer(none, "m_TexEnvs");
        writer.Transfer(floats, "m_Floats");
        writer.Transfer(none, "m_Colors");
        writer.Flush();
    }
    TalmarPropertySheet sheet;
    sheet.m_Floats[Name("_Stale")] = 9.0F;
    BinaryReadTransfer sheetReader(sheetBytes.data(), sheetBytes.data() + sheetBytes.size());
    sheetReader.Transfer(sheet, "m_SavedProperties");
    ASSERT_FALSE(sheetReader.HasError()) << sheetReader.GetErrorMessage();
    // Two entries remain out of three stored and one stale: _Stale is removed before reading, and
    // the second "_A" is dropped, so its 3 does not replace the 1.
    ASSERT_EQ(sheet.m_Floats.size(), 2u) << "reading empties the map first";
    EXPECT_FLOAT_EQ(sheet.m_Floats.at(Name("_A")), 1.0F);
    EXPECT_FLOAT_EQ(sheet.m_Floats.at(Name("_B")), 2.0F);
}

TEST(MaterialPropertyBlockTest, EntriesPackUntilTheBlockIsFull)
{
    MaterialPropertyBlock block;
    // Each entry takes 8 bytes of header plus its value, so a matrix needs 72. Two make 144; a
    // third would need 216 and is left out whole, as are the other five.
    for (int i = 0; i < 8; i++)
        block.AddMatrix(FastPropertyName("_M"), Matrix4x4f());
    EXPECT_EQ(block.GetSize(), 144) << "a block of eight matrices keeps two";
    block.AddVector(FastPropertyName("_V"), Vector4f(1, 2, 3, 4));
    block.AddFloat(FastPropertyName("_F"), 1.0F);
    // The smaller entries still fit after the matrices were turned away: 144 + (8 + 16) + (8 + 4)
    // = 180.
    EXPECT_EQ(block.GetSize(), 180);
    // The name _F is already in the block, but the entry is appended and not replaced: the size
    // grows by another 12 bytes to 192.
    block.AddFloat(FastPropertyName("_F"), 2.0F);
    EXPECT_EQ(block.GetSize(), 192);
    // A further 12 bytes would make 204, which is over the limit. The entry is dropped and the
    // size stays at 192.
    block.AddFloat(FastPropertyName("_G"), 3.0F);
    EXPECT_EQ(block.GetSize(), 192);
    block.Clear();
    EXPECT_EQ(block.GetSize(), 0);
}

TEST_F(MaterialTest, ABlockOverwritesTheMaterialsRuntimeValuesAndAnUnknownKindEndsIt)
{
    Shader& colored = MakeShader(kColored);
    Material& material = MakeMaterial(colored);
    MaterialPropertyBlock block;
    block.AddVector(Name("_Color"), Vector4f(0.5F, 0.5F, 0.5F, 1.0F));
    Matrix4x4f m;
    m.Get(0, 3) = 4.0F;
    block.AddMatrix(Name("_Turn"), m);
    // Laid out by hand like a float entry: name index, kind, then a 4-byte value. The kind 7 is
    // one the block does not know.
    const SInt32 unknown[3] = {Name("_Late").index, 7, 0};
    block.AddBytes(unknown, sizeof(unknown));
    // This entry is well formed, but it lies behind the unknown one. Applying stops there, since
    // the length of an unknown entry cannot be told, and so _Late never reaches the material.
    block.AddFloat(Name("_Late"), 1.0F);
    MaterialPropertyBlock::ApplyToPropertySheet(block, material);
    EXPECT_FLOAT_EQ(material.GetColor(Name("_Color")).r, 0.5F);
    EXPECT_FLOAT_EQ(material.GetMatrix(Name("_Turn")).Get(0, 3), 4.0F);
    EXPECT_FALSE(material.HasProperty(Name("_Late")));
    // The saved colour is untouched: the block only overrides what draws.
    EXPECT_FLOAT_EQ(material.GetSavedProperties().m_Colors.at(Name("_Color")).r, 1.0F);

    // A new block starts with a count of 1, which belongs to its creator. Retain raises it to 2
    // and the first Release brings it back to 1.
    MaterialPropertyBlock* shared = std::make_unique<MaterialPropertyBlock>().release();
    shared->Retain();
    MaterialPropertyBlock::Release(shared);
    EXPECT_EQ(shared->GetRefCount(), 1);
    // Gives up the last reference, so the pointer must not be used after this.
    MaterialPropertyBlock::Release(shared);
}
