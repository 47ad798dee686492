// ProceduralMaterial: a material whose textures a generator made from a package and a set of named
// inputs (class 185). The player has no generator: it keeps the package reference, the inputs and
// the output textures as stored and draws like any material, with the textures' baked pixels.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Graphics/SubstanceArchive.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SubstanceInput.h"

#include <vector>

class ProceduralMaterial : public Talmar::Material
{
    REGISTER_DERIVED_CLASS(ProceduralMaterial, Talmar::Material)
    DECLARE_OBJECT_SERIALIZE(ProceduralMaterial)
public:
    enum
    {
        kFlagKeep = 1,      // set on every read when kFlagRebuild is
        kFlagRebuild = 4,
    };

    ProceduralMaterial(BaseAllocator* allocator, ObjectCreationMode mode) : Talmar::Material(allocator, mode) {}

    // Nothing ever rebuilds here: there is no generator.
    static void StopRebuilds() {}

    int GetSubstancePackageInstanceID() const { return m_SubstancePackage.GetInstanceID(); }
    void SetSubstancePackage(SubstanceArchive* package) { m_SubstancePackage = package; }
    int GetMaximumSize() const { return m_MaximumSize; }
    int GetCacheSize() const { return m_CacheSize; }
    UInt32 GetFlags() const { return m_Flags; }
    const std::vector<PPtr<ProceduralTexture>>& GetTextures() const { return m_Textures; }
    std::vector<PPtr<ProceduralTexture>>& GetTextures() { return m_Textures; }
    const std::vector<SubstanceInput>& GetInputs() const { return m_Inputs; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }

private:
    int m_CacheSize = 0;
    PPtr<SubstanceArchive> m_SubstancePackage;
    int m_MaximumSize = 9;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<SubstanceInput> m_Inputs;
    UInt32 m_Flags = 0;
};
