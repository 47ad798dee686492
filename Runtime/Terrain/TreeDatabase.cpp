// The tree database: its records' stored form, instance upkeep, and the prototypes' render data.
#include "Runtime/Terrain/TreeDatabase.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <string>

template <class TransferFunction> void TreeInstance::Transfer(TransferFunction& transfer)
{
    // These fields and their order make up the stored record, so a change here changes the data
    // format.
    TRANSFER(position);
    TRANSFER(widthScale);
    TRANSFER(heightScale);
    TRANSFER(color);
    TRANSFER(lightmapColor);
    TRANSFER(index);
}

template <class TransferFunction> void TreePrototype::Transfer(TransferFunction& transfer)
{
    TRANSFER(prefab);
    TRANSFER(bendFactor);
}

// The Transfer bodies are defined in this source file, so they are instantiated here for use from
// other files.
INSTANTIATE_TEMPLATE_TRANSFER(TreeInstance)
INSTANTIATE_TEMPLATE_TRANSFER(TreePrototype)

// ---- Prototype render data.

void TreePrototypeRenderData::DestroyMaterials()
{
    // Both lists hold copies made by CreateMaterial, which belong to this entry. A PPtr does not
    // destroy its object, so each copy is destroyed explicitly before its handle is dropped.
    for (std::vector<PPtr<Talmar::Material>>* list : {&materials, &imposterMaterials})
    {
        for (PPtr<Talmar::Material>& material : *list)
        {
            DestroyObject(Object::IDToPointer(material.GetInstanceID()));
            material = PPtr<Talmar::Material>();
        }
        list->clear();
    }
    inverseAlphaCutoff.clear();
    materialColors.clear();
}

void TreePrototypeRenderData::Set(const PPtr<Talmar::GameObject>& prefabObject, float bend)
{
    DestroyMaterials();
    prefab = prefabObject;
    // Cleared first and set again only after all checks have passed, so an entry whose prefab
    // can't be used is left with an empty mesh.
    mesh = PPtr<Mesh>();
    bendFactor = bend;
    Talmar::GameObject* go = prefab;
    if (go == nullptr)
    {
        LogString("A tree couldn't be loaded because the prefab is missing");
        return;
    }
    const std::string name = go->GetName();
    MeshFilter* filter = go->QueryComponent<MeshFilter>();
    Renderer* renderer = go->QueryComponent<Renderer>();
    Mesh* prefabMesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    if (prefabMesh == nullptr || renderer == nullptr)
    {
        LogStringObject("The tree " + name + " couldn't be instanced because the prefab contains no valid mesh renderer",
                        go);
        return;
    }
    const int count = renderer->GetMaterialCount();
    // All slots are checked before anything is copied, so one missing material leaves the entry
    // without a mesh or any copies.
    for (int j = 0; j < count; ++j)
        if (renderer->GetMaterial(j).Deref() == nullptr)
        {
            LogStringObject("The tree " + name + " couldn't be instanced because one of the materials is missing", go);
            return;
        }

    mesh = prefabMesh;
    // The four lists get their full size up front, because UpdateMaterial ignores a slot outside
    // materials and writes to the others by the same index.
    inverseAlphaCutoff.assign((size_t)count, 1.0F);
    materials.assign((size_t)count, PPtr<Talmar::Material>());
    materialColors.assign((size_t)count, ColorRGBAf(1, 1, 1, 1));
    imposterMaterials.assign((size_t)count, PPtr<Talmar::Material>());
    for (int j = 0; j < count; ++j)
    {
        Talmar::Material* source = renderer->GetMaterial(j);
        if (source != nullptr)
            UpdateMaterial(j, *source, name.c_str());
    }

    bounds = prefabMesh->GetBounds();
    const Vector3f lo = bounds.GetMin(), hi = bounds.GetMax();
    height = 2.0F * bounds.GetExtent().y;
    top = hi.y;
    // Width comes from the farthest horizontal reach from the pivot, so an off-centre tree gets a
    // wider figure than its box. For x from -1 to 3, y from -1 to 9 and z from -2 to 2, width is
    // 1.9 * 3 = 5.7, height 10, top 9 and aspect 0.57.
    width = 1.9F * std::max(std::max(std::fabs(lo.x), std::fabs(hi.x)), std::max(std::fabs(lo.z), std::fabs(hi.z)));
    aspect = width / height;
}

void TreePrototypeRenderData::UpdateMaterial(int j, Talmar::Material& source, const char* prefabName)
{
    static const FastPropertyName color("_Color"), cutoff("_Cutoff");
    if (j < 0 || j >= (int)materials.size())
        return;
    // Terrain data loaded with a level wakes before the shaders of its trees' materials may have:
    // the colour, the cutoff and the billboard tag come from the parsed shader, so one still
    // waiting to be parsed is woken now (its own wake later parses it again).
    Shader* shader = source.GetShader();
    if (shader != nullptr && shader->NeedsParsing())
        shader->AwakeAfterLoad(kDidLoadFromDisk);
    materialColors[(size_t)j] = source.HasProperty(color) ? source.GetColor(color) : ColorRGBAf(1, 1, 1, 1);
    // Alpha equal to the cutoff gives 0.5 when multiplied by this: a cutoff of 0.25 stores 2, and
    // a cutoff of 0.5 stores 1, the same as for a material without the property.
    inverseAlphaCutoff[(size_t)j] = source.HasProperty(cutoff) ? 0.5F / source.GetFloat(cutoff) : 1.0F;
    // Destroying the old copies first lets a slot be updated repeatedly. The imposter needs a copy
    // of its own because its shader may be replaced below.
    for (PPtr<Talmar::Material>* copy : {&materials[(size_t)j], &imposterMaterials[(size_t)j]})
    {
        DestroyObject(Object::IDToPointer(copy->GetInstanceID()));
        *copy = Talmar::Material::CreateMaterial(source, kHideAndDontSave);
    }
    const std::string billboard = source.GetTag("BillboardShader", false, "");
    if (!billboard.empty())
    {
        ScriptMapper* mapper = GetScriptMapperPtr();
        Shader* shader = mapper != nullptr ? mapper->FindShader(billboard) : nullptr;
        Talmar::Material* imposter = imposterMaterials[(size_t)j];
        // If the named shader isn't found, the imposter keeps the shader it was copied with.
        if (shader != nullptr && imposter != nullptr)
            imposter->SetShader(shader);
    }
    else
    {
        LogStringObject(std::string("The tree ") + prefabName +
                            " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not work "
                            "correctly.",
                        prefab.Deref());
    }
}

// ---- Instances.

int TreeDatabase::ValidateTrees()
{
    const int count = (int)m_TreePrototypes.size();
    for (TreeInstance& tree : m_TreeInstances)
    {
        tree.position.x = std::clamp(tree.position.x, 0.0F, 1.0F);
        tree.position.y = std::clamp(tree.position.y, 0.0F, 1.0F);
        tree.position.z = std::clamp(tree.position.z, 0.0F, 1.0F);
        // With 3 prototypes an index of 7 becomes 2. With none, the inner max keeps the clamp
        // range valid and every index becomes 0, which then refers to no prototype, so users still
        // have to check the count.
        tree.index = std::clamp(tree.index, 0, std::max(count - 1, 0));
    }
    return count;
}

void TreeDatabase::UpdateTreeInstances()
{
    // Indices and positions are brought into range before the users are told, so that they read
    // valid instances.
    ValidateTrees();
    if (m_Owner != nullptr)
        m_Owner->UpdateUsers(kTerrainChangedTreeInstances);
}

float TreeDatabase::NormalizedHeightAt(const TreeInstance& tree) const
{
    if (m_Owner == nullptr)
        return tree.position.y;
    const Heightmap& heightmap = m_Owner->GetHeightmap();
    const float scale = heightmap.GetSize().y;
    // A terrain of zero height would mean dividing by zero, so its trees get height 0.
    if (!(scale != 0.0F))
        return 0.0F;
    // A ground height of 150 on a terrain 600 high gives 0.25.
    return heightmap.GetInterpolatedHeight(tree.position.x, tree.position.z) / scale;
}

void TreeDatabase::RecalculateTreePositions()
{
    for (TreeInstance& tree : m_TreeInstances)
        tree.position.y = NormalizedHeightAt(tree);
    UpdateTreeInstances();
}

void TreeDatabase::AddTree(const TreeInstance& tree)
{
    m_TreeInstances.push_back(tree);
    // The caller's height is replaced by the ground height at the tree's place, or kept when there
    // is no owner. Each call also validates all instances and tells the users, so the cost grows
    // with the number of trees already there.
    m_TreeInstances.back().position.y = NormalizedHeightAt(m_TreeInstances.back());
    UpdateTreeInstances();
}

int TreeDatabase::RemoveTrees(const Vector2f& position, float radius, int prototype)
{
    const float r2 = radius * radius;
    std::vector<TreeInstance> kept;
    kept.reserve(m_TreeInstances.size());
    for (const TreeInstance& tree : m_TreeInstances)
    {
        // position.y holds the z coordinate. Distances are in normalized units, so on a terrain
        // with unequal sides the circle covers an ellipse in world space.
        const float dx = tree.position.x - position.x, dz = tree.position.z - position.y;
        // Compares squares: with radius 0.1, a tree off by 0.03 and 0.04 has 0.0025 against 0.01
        // and is removed. A tree exactly on the radius is removed too.
        if ((prototype != -1 && tree.index != prototype) || r2 < dx * dx + dz * dz)
            kept.push_back(tree);
    }
    const int removed = (int)(m_TreeInstances.size() - kept.size());
    if (removed == 0)
        return 0;
    m_TreeInstances.swap(kept);
    UpdateTreeInstances();
    return removed;
}

// ---- Prototypes.

void TreeDatabase::SetTreePrototypes(const std::vector<TreePrototype>& prototypes)
{
    m_TreePrototypes = prototypes;
    // The list may have become shorter, so indices are clamped to it before RefreshPrototypes
    // tells the users.
    ValidateTrees();
    RefreshPrototypes();
}

void TreeDatabase::RefreshPrototypes()
{
    // Destroys the old entries together with their material copies, so pointers taken earlier from
    // GetRenderData are no longer valid.
    m_RenderData.clear();
    // Copies first: the prefab lookups below may load objects, but they never change the prototypes.
    const std::vector<TreePrototype> prototypes = m_TreePrototypes;
    for (const TreePrototype& prototype : prototypes)
    {
        // An entry is added even if Set then fails, which keeps entry i matched to prototype i and
        // so to the index stored in the instances.
        m_RenderData.push_back(std::make_unique<TreePrototypeRenderData>());
        m_RenderData.back()->Set(prototype.prefab, prototype.bendFactor);
    }
    if (m_Owner != nullptr)
        m_Owner->UpdateUsers(kTerrainChangedTreePrototypes);
}

void TreeDatabase::RemoveTreePrototype(int index)
{
    (void)index;
    // Only logs the error; the prototypes and instances stay unchanged.
    ErrorString("only implemented in editor");
}
