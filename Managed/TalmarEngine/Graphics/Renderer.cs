// Managed wrapper of the renderer base: the enabled and shadow switches, materials by slot, static
// batch membership, lightmap placement, matrices, bounds and drawing one renderer at once.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class Renderer : Component
    {
        internal extern Transform staticBatchRootTransform
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        internal extern int staticBatchIndex { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // The sub-mesh a material slot draws; the slots grow to reach it.
        [MethodImpl(MethodImplOptions.InternalCall)] internal extern void SetSubsetIndex(int index, int subSetIndexForMaterial);
        public extern bool isPartOfStaticBatch { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public Matrix4x4 worldToLocalMatrix
        {
            get { Matrix4x4 value = new Matrix4x4(); INTERNAL_get_worldToLocalMatrix(out value); return value; }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_worldToLocalMatrix(out Matrix4x4 value);
        public Matrix4x4 localToWorldMatrix
        {
            get { Matrix4x4 value = new Matrix4x4(); INTERNAL_get_localToWorldMatrix(out value); return value; }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_localToWorldMatrix(out Matrix4x4 value);

        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern bool castShadows
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern bool receiveShadows
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Slot 0's material as this renderer's own copy (made once; the default material's without one).
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Slot 0's material as shared with others; null without slots.
        public extern Material sharedMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern Material[] sharedMaterials
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern Material[] materials
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // The box in world space.
        public extern Bounds bounds { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // -1: no lightmap.
        public extern int lightmapIndex
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // x, y: the scale of the lightmap coordinates; z, w: their offset.
        public Vector4 lightmapTilingOffset
        {
            get { Vector4 value; INTERNAL_get_lightmapTilingOffset(out value); return value; }
            set { INTERNAL_set_lightmapTilingOffset(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_lightmapTilingOffset(out Vector4 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_lightmapTilingOffset(ref Vector4 value);
        // Seen by a camera in the last culling.
        public extern bool isVisible { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // Draws the material slot's sub-mesh now with the pass Material.SetPass applied last.
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void Render(int material);
    }
}
