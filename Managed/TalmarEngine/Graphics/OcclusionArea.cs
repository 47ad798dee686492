// Managed wrapper of the occlusion area component: the box marked for the precomputed visibility
// data. Changing it from a script changes nothing culling does.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class OcclusionArea : Component
    {
        public Vector3 center
        {
            get { Vector3 value = new Vector3(); INTERNAL_get_center(out value); return value; }
            set { INTERNAL_set_center(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_center(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_center(ref Vector3 value);
        public Vector3 size
        {
            get { Vector3 value = new Vector3(); INTERNAL_get_size(out value); return value; }
            set { INTERNAL_set_size(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_size(out Vector3 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_size(ref Vector3 value);
    }
}
