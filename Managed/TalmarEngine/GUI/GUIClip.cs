// The managed face of the GUI clip stack: pushing and popping clip rectangles, the GUI matrix and
// conversions of points and rectangles between the innermost clip and the screen.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public static class GUIClip
    {
        public static void Push(Event evt, int type, Rect rect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
        {
            INTERNAL_CALL_Push(evt, type, ref rect, ref scrollOffset, ref renderOffset, resetOffset);
        }

        public static void Push(Rect rect) { Push(rect, new Vector2(0f, 0f)); }

        public static void Push(Rect rect, Vector2 scrollOffset)
        {
            Event current = Event.activeEvent;
            Push(current, current.effectiveType, rect, scrollOffset, new Vector2(0f, 0f), false);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Push(Event evt, int type, ref Rect rect, ref Vector2 scrollOffset, ref Vector2 renderOffset, bool resetOffset);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Pop(Event evt, int type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Begin(Event evt, int type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void End(int type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void EndThroughException();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Reapply(Event evt, int type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Matrix4x4 GetMatrix();

        public static void SetMatrix(Event evt, int type, Matrix4x4 matrix) { INTERNAL_CALL_SetMatrix(evt, type, ref matrix); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetMatrix(Event evt, int type, ref Matrix4x4 matrix);

        public static extern Rect topmostRect { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern Rect visibleRect { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static void SetGUIClipRect(Rect rect) { INTERNAL_CALL_SetGUIClipRect(ref rect); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetGUIClipRect(ref Rect rect);

        public static void SetAbsoluteGUIScroll(Vector2 scroll) { INTERNAL_CALL_SetAbsoluteGUIScroll(ref scroll); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetAbsoluteGUIScroll(ref Vector2 scroll);

        public static void SetAbsoluteMousePosition(Vector2 position) { INTERNAL_CALL_SetAbsoluteMousePosition(ref position); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetAbsoluteMousePosition(ref Vector2 position);

        public static Vector2 GetAbsoluteMousePosition()
        {
            Vector2 result = new Vector2(0f, 0f);
            INTERNAL_GetAbsoluteMousePosition(out result);
            return result;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_GetAbsoluteMousePosition(out Vector2 position);

        // In place: the point or rectangle is converted where it lies.
        public static void Clip_Vector2(ref Vector2 point) { INTERNAL_CALL_Clip_Vector2(ref point); }
        public static void Unclip_Vector2(ref Vector2 point) { INTERNAL_CALL_Unclip_Vector2(ref point); }
        public static void Unclip_Rect(ref Rect rect) { INTERNAL_CALL_Unclip_Rect(ref rect); }
        // The argument stays as it was; the clipped rectangle is the result.
        public static Rect Clip_Rect(ref Rect rect) { return INTERNAL_CALL_Clip_Rect(ref rect); }

        // By value: the converted copy.
        public static Vector2 ClipPoint(Vector2 point)
        {
            Clip_Vector2(ref point);
            return point;
        }

        public static Vector2 UnclipPoint(Vector2 point)
        {
            Unclip_Vector2(ref point);
            return point;
        }

        public static Rect ClipRect(Rect rect) { return Clip_Rect(ref rect); }

        public static Rect UnclipRect(Rect rect)
        {
            Unclip_Rect(ref rect);
            return rect;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Clip_Vector2(ref Vector2 point);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Unclip_Vector2(ref Vector2 point);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern Rect INTERNAL_CALL_Clip_Rect(ref Rect rect);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Unclip_Rect(ref Rect rect);
    }
}
