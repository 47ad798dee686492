// Immediate drawing straight to the graphics device: primitives of vertices, colours and texture
// coordinates between Begin and End, the device's matrices with a save stack of 16, the viewport and
// clearing. Begin takes 1 (lines), 4 (triangles), 5 (a triangle strip) or 7 (quads).
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class GL
    {
        public GL() { }

        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Vertex3(float x, float y, float z);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void TexCoord2(float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void TexCoord3(float x, float y, float z);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void MultiTexCoord2(int unit, float x, float y);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void MultiTexCoord3(int unit, float x, float y, float z);
        // Any other mode raises TalmarException "Invalid mode for GL.Begin".
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Begin(int mode);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void End();
        // The unit square as the projection, an identity view.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoadOrtho();
        // The rendering camera's pixel rectangle as the projection; nothing while no camera renders.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoadPixelMatrix();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void LoadIdentity();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void PushMatrix();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void PopMatrix();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetRevertBackfacing(bool revertBackFaces);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ClearWithSkybox(bool clearDepth, Camera camera);
        // The device forgets its cached state; its matrices are kept.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void InvalidateState();

        public static void Vertex(Vector3 v) { INTERNAL_CALL_Vertex(ref v); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Vertex(ref Vector3 v);
        public static void Color(Color c) { INTERNAL_CALL_Color(ref c); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Color(ref Color c);
        public static void TexCoord(Vector3 v) { INTERNAL_CALL_TexCoord(ref v); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_TexCoord(ref Vector3 v);
        public static void MultiTexCoord(int unit, Vector3 v) { INTERNAL_CALL_MultiTexCoord(unit, ref v); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_MultiTexCoord(int unit, ref Vector3 v);

        public static void LoadPixelMatrix(float left, float right, float bottom, float top) { LoadPixelMatrixArgs(left, right, bottom, top); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void LoadPixelMatrixArgs(float left, float right, float bottom, float top);

        public static void Viewport(Rect pixelRect) { INTERNAL_CALL_Viewport(ref pixelRect); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Viewport(ref Rect pixelRect);
        public static void LoadProjectionMatrix(Matrix4x4 mat) { INTERNAL_CALL_LoadProjectionMatrix(ref mat); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_LoadProjectionMatrix(ref Matrix4x4 mat);
        // Replaces the world matrix.
        public static void MultMatrix(Matrix4x4 mat) { INTERNAL_CALL_MultMatrix(ref mat); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_MultMatrix(ref Matrix4x4 mat);

        // Reads view times world; setting it sets the view matrix.
        public static Matrix4x4 modelview
        {
            get { Matrix4x4 value = new Matrix4x4(); INTERNAL_get_modelview(out value); return value; }
            set { INTERNAL_set_modelview(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_get_modelview(out Matrix4x4 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_set_modelview(ref Matrix4x4 value);

        public static Matrix4x4 GetGPUProjectionMatrix(Matrix4x4 proj, bool renderIntoTexture)
        {
            Matrix4x4 result;
            INTERNAL_CALL_GetGPUProjectionMatrix(ref proj, renderIntoTexture, out result);
            return result;
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_GetGPUProjectionMatrix(ref Matrix4x4 proj, bool renderIntoTexture, out Matrix4x4 value);

        public static void Clear(bool clearDepth, bool clearColor, Color backgroundColor) { INTERNAL_CALL_Clear(clearDepth, clearColor, ref backgroundColor); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_Clear(bool clearDepth, bool clearColor, ref Color backgroundColor);
    }
}
