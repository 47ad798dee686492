// Managed wrapper of a shader: lookup by name, support, levels of detail and render queue, and the
// global shader state (keywords and the properties every material sees).
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class Shader : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Shader Find(string name);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Shader FindBuiltin(string name);
        public extern bool isSupported
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void EnableKeyword(string keyword);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void DisableKeyword(string keyword);
        public extern int maximumLOD
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public static extern int globalMaximumLOD
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern int renderQueue
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }
        public static void SetGlobalColor(string propertyName, Color color)
        {
            INTERNAL_CALL_SetGlobalColor(propertyName, ref color);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetGlobalColor(string propertyName, ref Color color);
        public static void SetGlobalVector(string propertyName, Vector4 vec)
        {
            SetGlobalColor(propertyName, new Color(vec.x, vec.y, vec.z, vec.w));
        }
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetGlobalFloat(string propertyName, float value);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetGlobalTexture(string propertyName, Texture tex);
        public static void SetGlobalMatrix(string propertyName, Matrix4x4 mat)
        {
            INTERNAL_CALL_SetGlobalMatrix(propertyName, ref mat);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetGlobalMatrix(string propertyName, ref Matrix4x4 mat);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetGlobalTexGenMode(string propertyName, int mode);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetGlobalTextureMatrixName(string propertyName, string matrixName);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int PropertyToID(string name);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void WarmupAllShaders();
    }
}
