// Managed wrapper of the line renderer: a camera-facing strip through points of its own, with widths
// and colours blended from start to end.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class LineRenderer : Renderer
    {
        public extern bool useWorldSpace
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public void SetWidth(float start, float end) { INTERNAL_CALL_SetWidth(this, start, end); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_SetWidth(LineRenderer self, float start, float end);

        public void SetColors(Color start, Color end) { INTERNAL_CALL_SetColors(this, ref start, ref end); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_SetColors(LineRenderer self, ref Color start, ref Color end);

        // A negative count leaves no points.
        public void SetVertexCount(int count) { INTERNAL_CALL_SetVertexCount(this, count); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_SetVertexCount(LineRenderer self, int count);

        // An index outside the points logs an error and changes nothing.
        public void SetPosition(int index, Vector3 position) { INTERNAL_CALL_SetPosition(this, index, ref position); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_SetPosition(LineRenderer self, int index, ref Vector3 position);
    }
}
