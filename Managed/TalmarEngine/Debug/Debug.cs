// Script logging and debug lines. Log entries go to the engine log at level 0 (message),
// 1 (warning) or 2 (error) with the context object's instance ID; lines do nothing in the player.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class Debug
    {
        // What Debug.Log writes for a null message.
        internal const string NullMessageText = "Null";

        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration)
        {
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, duration);
        }

        public static void DrawLine(Vector3 start, Vector3 end, Color color)
        {
            DrawLine(start, end, color, 0.0f);
        }

        public static void DrawLine(Vector3 start, Vector3 end)
        {
            DrawLine(start, end, new Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
        }

        public static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration)
        {
            DrawLine(start, start + dir, color, duration);
        }

        public static void DrawRay(Vector3 start, Vector3 dir, Color color)
        {
            DrawRay(start, dir, color, 0.0f);
        }

        public static void DrawRay(Vector3 start, Vector3 dir)
        {
            DrawRay(start, dir, new Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawLine(ref Vector3 start, ref Vector3 end, ref Color color, float duration);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Break();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DebugBreak();

        public static void Log(object message)
        {
            Internal_Log(0, message != null ? message.ToString() : NullMessageText, null);
        }

        public static void Log(object message, Object context)
        {
            Internal_Log(0, message != null ? message.ToString() : NullMessageText, context);
        }

        // A null message throws the null-reference exception here, in the caller.
        public static void LogError(object message)
        {
            Internal_Log(2, message.ToString(), null);
        }

        public static void LogError(object message, Object context)
        {
            Internal_Log(2, message.ToString(), context);
        }

        public static void LogWarning(object message)
        {
            Internal_Log(1, message.ToString(), null);
        }

        public static void LogWarning(object message, Object context)
        {
            Internal_Log(1, message.ToString(), context);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Log(int level, string msg, Object obj);

        public static extern bool isDebugBuild { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
