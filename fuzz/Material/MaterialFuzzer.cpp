// Fuzz entry of the material readers. Mode byte 0: the rest is a serialized file, loaded by the
// persistent manager as a level's assets would be (a damaged object is refused naming the file and
// the object); every material it holds is then used as the player and scripts would, and its
// procedural textures are reloaded. Modes 1 and 2: the rest is the stored form of one material or
// procedural material, read, used, written, read back and written again: the two writes must match.
// The input is copied into a block of exactly its size, so AddressSanitizer reports any read past it.
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ProceduralMaterial.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Material/MaterialFuzzEngine.h"
#include "fuzz/Material/MaterialFuzzInput.h"
#include "fuzz/Material/MaterialFuzzShaders.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

using Talmar::Material;

namespace
{
Shader* gTextured = nullptr;
Shader* gColored = nullptr;

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    PrepareMaterialFuzzEngine();
    // The refusals of damaged data are expected here; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
    for (Shader** shader : {&gTextured, &gColored})
    {
        *shader = NewObject<Shader>();
        (*shader)->SetScriptDontDirty(shader == &gTextured ? MaterialFuzzTexturedShader() : MaterialFuzzColoredShader());
        (*shader)->AwakeAfterLoad(kDidLoadFromDisk);
    }
}

std::set<int> LiveObjects()
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(CLASS_Object, &ids);
    return std::set<int>(ids.begin(), ids.end());
}

// Every object made since `before` goes, materials first (they are linked into their shaders).
void DestroyObjectsSince(const std::set<int>& before)
{
    std::vector<int> made;
    for (int id : LiveObjects())
        if (before.count(id) == 0)
            made.push_back(id);
    for (bool materials : {true, false})
        for (int id : made)
        {
            Object* object = Object::IDToPointer(id);
            if (object != nullptr && object->IsDerivedFrom(CLASS_Material) == materials)
                DestroyObject(object);
        }
}

// Reads every value the saved sheet names back through the runtime sheet.
void ReadValues(const Material& material)
{
    const TalmarPropertySheet& saved = material.GetSavedProperties();
    for (const auto& [name, env] : saved.m_TexEnvs)
    {
        (void)material.GetTexture(name);
        (void)material.GetTextureScale(name);
        (void)material.GetTextureOffset(name);
        (void)material.GetTexturePivot(name);
    }
    for (const auto& [name, value] : saved.m_Floats)
        (void)(material.GetFloat(name) + material.HasProperty(name));
    for (const auto& [name, value] : saved.m_Colors)
        (void)material.GetColor(name);
}

void Draw(Material& material)
{
    for (int pass = 0; pass < material.GetPassCount() && pass < 8; ++pass)
        material.SetPass(pass);
    (void)material.GetTag("RenderType", false, "");
    (void)material.GetActualRenderQueue();
    (void)material.GetMemoryFootprint();
}

// What the player and scripts do with a loaded material: draw it, read it, copy it, blend into the
// copy, change its shader (the saved values apply to the new shader) and write it.
void UseMaterial(Material& material)
{
    ReadValues(material);
    Draw(material);
    Material* copy = Material::CreateMaterial(material, 0);
    Material* instance = Material::GetInstantiatedMaterial(&material, gTextured);
    Material::Lerp(*copy, material, *instance, 0.5F);
    copy->CopyPropertiesFromMaterial(material);
    for (Shader* shader : {gColored, gTextured, static_cast<Shader*>(nullptr)})
    {
        instance->SetShader(shader);
        ReadValues(*instance);
        Draw(*instance);
    }
    DestroyObject(instance);
    DestroyObject(copy);
}

Material* Read(bool procedural, const std::uint8_t* data, size_t size)
{
    Material* material = procedural ? CreateObjectFromCode<ProceduralMaterial>() : CreateObjectFromCode<Material>();
    BinaryReadTransfer reader(data, data + size);
    material->VirtualRedirectTransfer(reader);
    if (reader.HasError())
    {
        DestroyObject(material);
        return nullptr;
    }
    material->AwakeAfterLoad(kDidLoadFromDisk);
    return material;
}

void ReadStoredMaterial(bool procedural, const std::uint8_t* data, size_t size)
{
    Material* material = Read(procedural, data, size);
    if (material == nullptr)
        return;
    const std::vector<std::uint8_t> first = WrittenStoredForm(*material);
    UseMaterial(*material);
    material->SetShader(gColored);
    ReadValues(*material);
    DestroyObject(material);
    // What was read writes the same bytes after another round (the read-time fix-ups are settled).
    Material* again = Read(procedural, first.data(), first.size());
    if (again == nullptr || WrittenStoredForm(*again) != first)
        std::abort();
    DestroyObject(again);
}

void LoadFile(const std::uint8_t* data, size_t size)
{
    PathNamePersistentManager manager(0, 2);
    // The checksum is made to match, so that damage reaches the objects (the serialized-file target
    // fuzzes the file's own checks).
    std::vector<UInt8> bytes(data, data + size);
    if (size > kSerializedFileHeaderSize)
    {
        const UInt32 crc = SerializedFileChecksum(bytes.data() + kSerializedFileHeaderSize, size - kSerializedFileHeaderSize);
        std::memcpy(bytes.data() + 60, &crc, 4); // the header's last field
    }
    // A file the reader refuses is not looked for on disk.
    if (!manager.LoadExternalStream(MaterialFuzzFileName(), std::move(bytes)))
        return;
    std::vector<SInt32> ids;
    manager.LoadFileCompletely(MaterialFuzzFileName(), &ids);
    for (SInt32 id : ids)
    {
        Object* object = Object::IDToPointer(id);
        if (Material* material = dynamic_cast<Material*>(object))
            UseMaterial(*material);
        else if (ProceduralTexture* texture = dynamic_cast<ProceduralTexture*>(object))
            texture->Reload();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Prepare();
    if (size < 1)
        return 0;
    const std::uint8_t mode = data[0] % kMaterialFuzzModeCount;
    std::unique_ptr<std::uint8_t[]> exact = std::make_unique<std::uint8_t[]>(size > 1 ? size - 1 : 1);
    std::memcpy(exact.get(), data + 1, size - 1);
    const std::set<int> before = LiveObjects();
    if (mode == kMaterialFuzzFile)
        LoadFile(exact.get(), size - 1);
    else
        ReadStoredMaterial(mode == kMaterialFuzzStoredProcedural, exact.get(), size - 1);
    DestroyObjectsSince(before);
    ForgetMaterialFuzzDeviceCalls();
    return 0;
}
