// Managed wrapper of the mesh filter: the mesh a game object draws or emits from.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class MeshFilter : Component
    {
        // The filter's own copy of its mesh, made on first use; changing it changes only this filter.
        public extern Mesh mesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // The mesh as shared with every other user of it.
        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
