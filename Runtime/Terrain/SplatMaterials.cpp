// SplatMaterials: layer groups with their alpha map and layer textures, tiling in tiles across the
// terrain, and the base-map material.
#include "Runtime/Terrain/SplatMaterials.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>

namespace
{
// Builds and refreshes the materials that draw a terrain from its splat database.
// GetSplatMaterials sorts the layers into groups of four, each with a control texture and tiled
// layer textures, while GetBaseMapMaterial binds the single blended texture. Both run FindShaders
// first and keep their materials as handles between calls, so a material destroyed elsewhere shows
// up as null and is made again.
const FastPropertyName& MainTex()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

const FastPropertyName& Control()
{
    static const FastPropertyName name("_Control");
    return name;
}

void DestroyMaterial(PPtr<Talmar::Material>& material)
{
    DestroyObject(material.Deref());
    material = PPtr<Talmar::Material>();
}

Talmar::Material* MakeMaterial(Shader* shader)
{
    if (shader == nullptr)
        return nullptr;
    return Talmar::Material::CreateMaterial(*shader, kHideAndDontSave);
}
} // namespace

void SplatMaterials::FindShaders()
{
    // The base-map shader's ID stands for all three lookups: once it is set none is repeated, and
    // while it is unset each call tries again.
    if (m_BaseMapShader.GetInstanceID() != 0)
        return;
    ScriptMapper* mapper = GetScriptMapperPtr();
    if (mapper == nullptr)
        return;
    m_BaseMapShader = mapper->FindShader("Diffuse");
    m_FirstPassShader = mapper->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    m_AddPassShader = mapper->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
}

Talmar::Material** SplatMaterials::GetSplatMaterials(int& count)
{
    count = 0;
    for (int g = 0; g < kMaxGroups; ++g)
        m_Materials[g] = m_MaterialIDs[g].Deref();
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return m_Materials;
    FindShaders();
    SplatDatabase& splats = data->GetSplatDatabase();
    const int n = splats.GetDepth();
    // More layers than the groups can hold are left out.
    const int layers = std::min(std::max(n, 1), kMaxGroups * 4);
    // No group has this number, so the group setup also runs for group 0. Without prototypes the
    // loop still runs once, and group 0 gets a null control and first layer texture.
    int previous = -1;
    for (int i = 0; i < layers; ++i)
    {
        // Layers 0 to 3 belong to group 0, 4 to 7 to group 1; layer 6 lands in slot 6 - 4 = 2,
        // "_Splat2".
        const int g = i / 4;
        if (g != previous)
        {
            if (m_Materials[g] == nullptr)
            {
                m_Materials[g] = MakeMaterial(g == 0 ? m_FirstPassShader : m_AddPassShader);
                // Without a shader the list ends here, and count still covers the groups finished
                // before this one.
                if (m_Materials[g] == nullptr)
                    return m_Materials;
                m_MaterialIDs[g] = m_Materials[g];
                // The group number keeps the passes in order: from a shader queue of 2000, group 3
                // gets 2003. Done at creation only, so the offset does not add up over calls.
                m_Materials[g]->SetRenderQueueExplicitly(m_Materials[g]->GetActualRenderQueue() + g);
            }
            count = g + 1;
            Talmar::Material& material = *m_Materials[g];
            if (material.HasProperty(MainTex()))
                material.SetTexture(MainTex(), splats.GetBasemap());
            // The count already includes this group, so it is still drawn, but it receives no
            // control or layer textures here.
            if (material.GetTag("SplatCount", false, "") != "4")
                return m_Materials;
            material.SetTexture(Control(), g < n ? splats.GetAlphamapTexture(g) : nullptr);
            previous = g;
        }
        static const char* const kLayerNames[4] = {"_Splat0", "_Splat1", "_Splat2", "_Splat3"};
        AssignSplatTexture(*m_Materials[g], kLayerNames[i - 4 * g], i, *data);
    }
    return m_Materials;
}

void SplatMaterials::AssignSplatTexture(Talmar::Material& material, const char* name, int layer, TerrainData& data)
{
    const FastPropertyName property(name);
    std::vector<SplatPrototype>& splats = data.GetSplatDatabase().GetSplatPrototypes();
    if (layer >= (int)splats.size())
    {
        material.SetTexture(property, nullptr);
        return;
    }
    const SplatPrototype& splat = splats[(size_t)layer];
    const Vector3f size = data.GetHeightmap().GetSize();
    material.SetTexture(property, splat.texture);
    // Tiling counts tiles across the whole terrain: 600 units with 15-unit tiles give 40. An
    // offset of 3 units becomes 3 / 600 * 40 = 0.2 of a tile.
    const Vector2f tiles(size.x / splat.tileSize.x, size.z / splat.tileSize.y);
    material.SetTextureScale(property, tiles);
    material.SetTextureOffset(property,
                              Vector2f(splat.tileOffset.x / size.x * tiles.x, splat.tileOffset.y / size.z * tiles.y));
}

Talmar::Material* SplatMaterials::GetBaseMapMaterial()
{
    FindShaders();
    if (Talmar::Material* existing = m_BaseMapMaterial)
    {
        if (existing->GetTexture(MainTex()) != nullptr)
            return existing;
        DestroyMaterial(m_BaseMapMaterial);
    }
    TerrainData* data = m_TerrainData;
    Talmar::Material* material = MakeMaterial(m_BaseMapShader);
    if (material != nullptr && data != nullptr)
        material->SetTexture(MainTex(), data->GetSplatDatabase().GetBasemap());
    m_BaseMapMaterial = material;
    return material;
}

void SplatMaterials::DestroyMaterials()
{
    for (int g = 0; g < kMaxGroups; ++g)
    {
        DestroyMaterial(m_MaterialIDs[g]);
        // Cleared with the handle, so the array keeps no pointer to a destroyed material.
        m_Materials[g] = nullptr;
    }
    DestroyMaterial(m_BaseMapMaterial);
}
