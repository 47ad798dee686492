// Seeds of the material fuzz target, written by the engine's own writers (a mode byte first): a
// serialized file holding two shaders, a texture, materials with every kind of saved value (one of
// them saved for a property its shader lacks), a procedural material with its package, inputs and
// a baked output texture; and the stored forms of one material and one procedural material.
#include "fuzz/Material/MaterialFuzzSeeds.h"

#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ProceduralMaterial.h"
#include "Runtime/Shaders/Shader.h"
#include "fuzz/Material/MaterialFuzzEngine.h"
#include "fuzz/Material/MaterialFuzzInput.h"
#include "fuzz/Material/MaterialFuzzShaders.h"

#include <algorithm>

using Talmar::Material;

namespace
{
// Puts the mode in front of the body, the layout the fuzz entry takes apart: it reduces byte 0
// modulo kMaterialFuzzModeCount and hands the rest to the reader. A body of 10 bytes gives 11, and
// an empty one gives the mode byte alone.
std::vector<std::uint8_t> Tagged(MaterialFuzzMode mode, const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> out(body.size() + 1);
    out[0] = mode;
    std::copy(body.begin(), body.end(), out.begin() + 1);
    return out;
}

Shader* MakeShader(const char* text)
{
    Shader* shader = NewObject<Shader>();
    shader->SetScriptDontDirty(text);
    // The text alone is not enough: the shader is awoken as a loaded one, the same three steps the
    // fuzz entry uses for its own shaders.
    shader->AwakeAfterLoad(kDidLoadFromDisk);
    return shader;
}

// A material of the shader with a texture placed, a float and a colour, and values saved for
// names the shader does not declare.
Material* MakeMaterial(Shader& shader, Texture* texture)
{
    Material* material = Material::CreateMaterial(shader, 0);
    material->SetName("Tile");
    material->SetTexture(FastPropertyName("_MainTex"), texture);
    material->SetTextureScale(FastPropertyName("_MainTex"), Vector2f(4, 2));
    material->SetTextureOffset(FastPropertyName("_MainTex"), Vector2f(0.5F, -0.25F));
    material->SetFloat(FastPropertyName("_Cutoff"), 0.25F);
    material->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.2F, 0.4F, 0.6F, 0.8F));
    // These go straight into the saved sheet, not through the setters, since the textured shader
    // declares none of the three names. The coloured shader does declare _Detail, so that value
    // meets a real property once the fuzz entry switches shaders.
    TalmarPropertySheet& saved = material->GetSavedProperties();
    saved.m_Floats[FastPropertyName("_Shininess")] = 0.75F;
    saved.m_Colors[FastPropertyName("_SpecColor")] = ColorRGBAf(1, 0, 1, 1);
    TalmarTexEnv detail;
    detail.m_Scale = Vector2f(3, 3);
    detail.m_Texture = texture;
    saved.m_TexEnvs[FastPropertyName("_Detail")] = detail;
    material->SetRenderQueueExplicitly(2450);
    return material;
}

// The package and the input texture may be null, as WrittenProcedural passes them; the output is
// used in both the texture slot and the output list.
ProceduralMaterial* MakeProcedural(Shader& shader, SubstanceArchive* package, ProceduralTexture* output, Texture2D* input)
{
    ProceduralMaterial* material = CreateObjectFromCode<ProceduralMaterial>();
    material->SetName("Bricks");
    material->SetShader(&shader);
    material->SetTexture(FastPropertyName("_MainTex"), output);
    material->SetSubstancePackage(package);
    material->GetTextures().push_back(output);
    // An empty reference beside the real one, so that the stored list also has a slot without a
    // texture.
    material->GetTextures().push_back(PPtr<ProceduralTexture>());
    SubstanceInput size;
    size.name = "Brick_Size";
    size.type = 2;
    // The value lies inside the range set below it: 0.5 between 0 and 1, in steps of 0.1.
    size.value.scalar[0] = 0.5F;
    size.minimum = 0;
    size.maximum = 1;
    size.step = 0.1F;
    size.alteredTexturesUID = {7, 9};
    SubstanceInput pattern;
    pattern.name = "Pattern";
    pattern.type = 6;
    pattern.value.texture = input;
    pattern.enumValues = {{0, "Running"}, {1, "Stack"}};
    pattern.flags = 5;
    // Replaces the whole list through the returned reference; the two locals are copied into it.
    material->GetInputs() = {size, pattern};
    return material;
}

ProceduralTexture* MakeOutput()
{
    ProceduralTexture* texture = CreateObjectFromCode<ProceduralTexture>();
    texture->SetName("Bricks_Diffuse");
    TextureParameters& baked = texture->GetBakedParameters();
    baked.width = baked.height = 4;
    baked.mipLevels = 3;
    baked.textureFormat = kTexFormatRGBA32;
    // The offset at which a fourth level would start is the size of the three before it: 4x4, 2x2
    // and 1x1 pixels of 4 bytes make 64 + 16 + 4 = 84 bytes when tightly packed.
    texture->GetBakedData().resize((size_t)CalculateMipLevelOffset(4, 4, kTexFormatRGBA32, 3));
    // A fixed pattern keeps the seed the same in each run. The cast wraps it at 256: byte 8 is 255
    // and byte 9 is 286 - 256 = 30.
    for (size_t i = 0; i < texture->GetBakedData().size(); ++i)
        texture->GetBakedData()[i] = (std::uint8_t)(i * 31 + 7);
    return texture;
}

Texture2D* MakeTexture()
{
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->SetName("checker");
    texture->InitTexture(4, 4, kTexFormatRGBA32);
    // Another step and start than in MakeOutput, so the two images differ: byte 8 is 235, and byte
    // 9 wraps from 264 to 8.
    for (size_t i = 0; i < texture->GetRawImageDataSize(); ++i)
        texture->GetRawImageData()[i] = (std::uint8_t)(i * 29 + 3);
    return texture;
}

std::vector<std::uint8_t> WrittenFile()
{
    PathNamePersistentManager manager(0, 2);
    Shader* textured = MakeShader(MaterialFuzzTexturedShader());
    Shader* colored = MakeShader(MaterialFuzzColoredShader());
    Texture2D* checker = MakeTexture();
    Material* tile = MakeMaterial(*textured, checker);
    Material* tinted = Material::CreateMaterial(*colored, 0);
    tinted->SetName("Tinted");
    SubstanceArchive* package = CreateObjectFromCode<SubstanceArchive>();
    package->SetName("bricks");
    // The values run from 0 to 242 without wrapping, and the length of 23 is no multiple of four.
    for (int i = 0; i < 23; ++i)
        package->GetPackageData().push_back((UInt8)(i * 11));
    ProceduralTexture* output = MakeOutput();
    ProceduralMaterial* bricks = MakeProcedural(*textured, package, output, checker);
    // Each object stands after those it refers to, and the clean-up below relies on this by
    // walking the list backwards. A new object belongs behind everything it uses.
    std::vector<Object*> objects = {textured, colored, checker, tile, tinted, package, output, bricks};
    // All of them get the same path before the file is written, and the fuzz entry loads it under
    // that same name.
    for (Object* object : objects)
        manager.MakeObjectPersistent(object->GetInstanceID(), MaterialFuzzFileName());
    std::vector<std::uint8_t> bytes;
    manager.WriteFileToMemory(MaterialFuzzFileName(), bytes);
    // Materials first: they are linked into their shaders.
    std::reverse(objects.begin(), objects.end());
    for (Object* object : objects)
        DestroyObject(object);
    return bytes;
}

std::vector<std::uint8_t> WrittenMaterial()
{
    Shader* shader = MakeShader(MaterialFuzzTexturedShader());
    Texture2D* checker = MakeTexture();
    Material* material = MakeMaterial(*shader, checker);
    // Only the material's own transfer is written; the shader and the texture are not in these
    // bytes. They must stay alive until this is done.
    std::vector<std::uint8_t> bytes = WrittenStoredForm(*material);
    DestroyObject(material);
    DestroyObject(checker);
    DestroyObject(shader);
    return bytes;
}

std::vector<std::uint8_t> WrittenProcedural()
{
    // This shader does not declare _MainTex, which MakeProcedural sets all the same, and both null
    // arguments leave empty references in the stored form.
    Shader* shader = MakeShader(MaterialFuzzColoredShader());
    ProceduralTexture* output = MakeOutput();
    ProceduralMaterial* material = MakeProcedural(*shader, nullptr, output, nullptr);
    std::vector<std::uint8_t> bytes = WrittenStoredForm(*material);
    DestroyObject(material);
    DestroyObject(output);
    DestroyObject(shader);
    return bytes;
}
} // namespace

FuzzSeeds MakeMaterialSeeds()
{
    // Has to come before the writers, which create engine objects. In the replay program the seeds
    // are built before the fuzz entry first runs, so this call is the one that sets the engine up.
    PrepareMaterialFuzzEngine();
    FuzzSeeds seeds;
    seeds.push_back({"file-materials", Tagged(kMaterialFuzzFile, WrittenFile())});
    seeds.push_back({"stored-material", Tagged(kMaterialFuzzStoredMaterial, WrittenMaterial())});
    seeds.push_back({"stored-procedural", Tagged(kMaterialFuzzStoredProcedural, WrittenProcedural())});
    return seeds;
}
