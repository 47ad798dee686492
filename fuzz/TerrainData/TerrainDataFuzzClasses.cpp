// The classes the terrain data fuzz programs make: terrain data with its alpha-map and base-map
// textures, and a game object with a terrain collider and the capsule colliders of tree prefabs.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "fuzz/TerrainData/TerrainDataFuzzSeeds.h"

namespace
{
template <class T> void Register()
{
    if (!ObjectIsClassRegistered(T::GetClassIDStatic()))
        T::RegisterClass(); // and the classes below it
}
} // namespace

void PrepareTerrainDataClasses()
{
    Register<TerrainData>();
    Register<Texture2D>();
    Register<Transform>();
    Register<GameObject>();
    Register<CapsuleCollider>();
    Register<TerrainCollider>();
}
