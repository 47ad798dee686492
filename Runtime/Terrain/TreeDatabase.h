// TreeDatabase: a terrain's tree prototypes (prefabs) and placed tree instances. Both arrays are
// stored inside the detail database's record of the terrain data.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <vector>

class TerrainData;
namespace Talmar
{
class GameObject;
}

struct TreeInstance
{
    DECLARE_SERIALIZE_NO_PPTR(TreeInstance)
    Vector3f position{0.0F, 0.0F, 0.0F}; // normalized 0 ... 1 inside the terrain's box
    float widthScale = 1.0F;
    float heightScale = 1.0F;
    ColorRGBA32 color{255, 255, 255, 255};
    ColorRGBA32 lightmapColor{255, 255, 255, 255};
    int index = 0;             // the tree prototype
    float sortDistance = 0.0F; // set by the tree renderer; not stored
};
static_assert(sizeof(TreeInstance) == 36, "scripts copy tree instances byte for byte");

struct TreePrototype
{
    DECLARE_SERIALIZE(TreePrototype)
    PPtr<Talmar::GameObject> prefab;
    float bendFactor = 1.0F;
};

class TreeDatabase
{
public:
    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    std::vector<TreeInstance>& GetInstances() { return m_TreeInstances; }
    // Tells the terrain data's users that the prototypes were refreshed (TreePrototypes). The render
    // data of the prototypes is not built here.
    void RefreshPrototypes();

private:
    TerrainData* m_Owner;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<TreeInstance> m_TreeInstances;
};
