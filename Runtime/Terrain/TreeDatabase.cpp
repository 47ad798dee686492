// The tree database: its records' stored form and the prototype refresh's notification.
#include "Runtime/Terrain/TreeDatabase.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"

template <class TransferFunction> void TreeInstance::Transfer(TransferFunction& transfer)
{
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

INSTANTIATE_TEMPLATE_TRANSFER(TreeInstance)
INSTANTIATE_TEMPLATE_TRANSFER(TreePrototype)

void TreeDatabase::RefreshPrototypes()
{
    if (m_Owner != nullptr)
        m_Owner->UpdateUsers(kTerrainChangedTreePrototypes);
}
