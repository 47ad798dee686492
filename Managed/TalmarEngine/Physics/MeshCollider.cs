// Managed wrapper of the mesh collider: its mesh (also as mesh), convex and sphere smoothing.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class MeshCollider : Collider
    {
        public MeshCollider() {}

        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern bool convex
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern bool smoothSphereCollisions
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // The same as sharedMesh.
        public Mesh mesh { get { return sharedMesh; } set { sharedMesh = value; } }
    }
}
