// Managed wrapper of the skinned mesh renderer: the mesh it deforms, the bone transforms that move it,
// how many bones move each vertex, and the box of the deformed mesh.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class SkinnedMeshRenderer : Renderer
    {
        // One transform per bone; null where a bone does not resolve.
        public extern Transform[] bones
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Bones per vertex (1, 2 or 4); 0 follows the quality level.
        public extern int quality
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern Mesh sharedMesh
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Deformed every frame, seen or not.
        public extern bool updateWhenOffscreen
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Always true: skinning is never switched off.
        public bool skinFlag
        {
            get { return true; }
            set { }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_localBounds(out Bounds value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_localBounds(ref Bounds value);
        // The deformed mesh's box in the renderer's space; a box set here stays until the mesh or its
        // bones move it.
        public Bounds localBounds
        {
            get { Bounds value = new Bounds(); INTERNAL_get_localBounds(out value); return value; }
            set { INTERNAL_set_localBounds(ref value); }
        }
    }
}
