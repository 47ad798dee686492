// SplatMaterials: the materials that draw a terrain's near patches, one per group of four splat
// layers (a first pass, then add passes), and the material that draws far patches with the base map.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"

namespace Talmar
{
class Material;
} // namespace Talmar
class Shader;
class TerrainData;

class SplatMaterials
{
public:
    static const int kMaxGroups = 32;

    explicit SplatMaterials(PPtr<TerrainData> terrainData) : m_TerrainData(terrainData) {}
    ~SplatMaterials() { DestroyMaterials(); }
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    // Looks the base-map, first-pass and add-pass shaders up by name, once.
    void FindShaders();
    // The group materials, made on first need; count receives how many to draw in order. A group
    // whose shader does not blend four layers (its "SplatCount" tag is not "4") ends the list.
    Talmar::Material** GetSplatMaterials(int& count);
    // The base-map material, rebuilt when it lost its base map.
    Talmar::Material* GetBaseMapMaterial();
    void DestroyMaterials();

private:
    void AssignSplatTexture(Talmar::Material& material, const char* name, int layer, TerrainData& data);

    PPtr<TerrainData> m_TerrainData;
    PPtr<Shader> m_BaseMapShader;
    PPtr<Shader> m_FirstPassShader;
    PPtr<Shader> m_AddPassShader;
    // The materials are kept by instance ID (they are engine objects that others could destroy);
    // m_Materials is the array handed out, refreshed from the IDs on every call.
    PPtr<Talmar::Material> m_MaterialIDs[kMaxGroups];
    Talmar::Material* m_Materials[kMaxGroups] = {};
    PPtr<Talmar::Material> m_BaseMapMaterial;
};
