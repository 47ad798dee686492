// Internal calls the test host offers the graphics script API tests.
using System;
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class GraphicsNative
    {
        // The managers the graphics calls act on (once); false when no graphics device could be made.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SetUp();

        // The file of the standard preferences store, in the folder SetUp made for the process.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string PreferencesFilePath();

        // Live engine objects of the class ID (derived classes included).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LiveObjectCount(int classID);

        // The texture's readable flag and its read permission (false as for a download without one).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetReadFlags(TalmarEngine.Texture texture, bool readable, bool readAllowed);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int KeywordMask();

        // The used bytes of the block's native buffer.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int PropertyBlockSize(TalmarEngine.MaterialPropertyBlock block);

        // A new wrapper of the type bound to the target's native object.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern object WrapperOfTypeFor(Type type, TalmarEngine.Object target);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IdleTimerEnabled();

        // The device's answer for a render-texture format, and its non-power-of-two level (0 none,
        // 1 restricted, 2 full); each returns the value it replaced.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SetRenderTextureFormatSupported(int format, bool supported);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int SetNonPowerOfTwo(int npot);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] SubsetIndices(TalmarEngine.Renderer renderer);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetRendererVisible(TalmarEngine.Renderer renderer, bool visible);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int[] BoneInstanceIDs(TalmarEngine.SkinnedMeshRenderer renderer);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.Flare NewFlare();

        // The lens flare's flare-manager slot, -1 while it holds none; a slot's brightness and flare.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int FlareHandle(TalmarEngine.LensFlare lensFlare);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float FlareSlotBrightness(int slot);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.Flare FlareSlotFlare(int slot);

        // The face of the cube render texture becomes the render target.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool ActivateCubeFace(TalmarEngine.RenderTexture texture, int face);

        // The immediate-mode primitive the device has open (0 triangles, 1 strip, 2 quads, 3 lines).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int ImmediatePrimitive();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DeviceMatrices(out TalmarEngine.Matrix4x4 view, out TalmarEngine.Matrix4x4 world, out TalmarEngine.Matrix4x4 projection);

        // Draw calls the device counted so far.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int DrawCallCount();

        // Forgets the pass Material.SetPass applied: the immediate draws then have none, as at start.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ForgetAppliedPass();

        // What Graphics.DrawTexture handed the GUI layer since the last call, one line a texture
        // ("screen (x, y, w, h) texture ID source (x, y, w, h) borders (l, r, t, b) color (r, g, b, a)
        // material ID"); the first call starts the recording.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string TakeDrawnTextures();

        // The camera the render manager treats as rendering (null for none).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetCurrentCamera(TalmarEngine.Camera camera);

        // The meshes queued on the camera, one line each: "layer L submesh S mesh ID material ID custom 0|1".
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string QueuedOnCamera(TalmarEngine.Camera camera);

        // Marks a render texture as stored upside down (a negative texel height), as a flipped camera
        // image is.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FlipTexelHeight(TalmarEngine.Texture texture);

        public const int CubemapClassID = 89;
        public const int MaterialClassID = 21;
        public const int RenderTextureClassID = 84;

        // A shader with a colour, a texture and a float property and one pass.
        public const string ShaderSource =
            "Shader \"Tests/ScriptMaterial\" { Properties { _Color (\"Main\", Color) = (1, 0.5, 0.25, 1)" +
            " _MainTex (\"Base\", 2D) = \"white\" {} _Shininess (\"Shine\", Float) = 0.5 }" +
            " SubShader { Pass { SetTexture [_MainTex] { combine texture * primary } } } }";
    }
}
