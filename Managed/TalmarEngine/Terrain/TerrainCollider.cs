// Managed wrapper of the terrain collider: the terrain data whose heightmap it collides.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class TerrainCollider : Collider
    {
        public extern TerrainData terrainData
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
