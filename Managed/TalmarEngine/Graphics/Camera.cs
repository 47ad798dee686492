// Managed wrapper of the camera component: projection, rendering set-up, viewport, matrices,
// conversions between screen, viewport and world space, the camera lists and renders on demand.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class Camera : Behaviour
    {
        // ---- Projection.
        public extern float fieldOfView
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern float nearClipPlane
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern float farClipPlane
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern float orthographicSize
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern bool orthographic
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Setting it fixes the aspect until ResetAspect.
        public extern float aspect
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public void ResetAspect() { INTERNAL_CALL_ResetAspect(this); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ResetAspect(Camera self);

        // Older names of the projection members.
        public float fov { get { return fieldOfView; } set { fieldOfView = value; } }
        public float near { get { return nearClipPlane; } set { nearClipPlane = value; } }
        public float far { get { return farClipPlane; } set { farClipPlane = value; } }
        public bool isOrthoGraphic { get { return orthographic; } set { orthographic = value; } }

        // ---- Rendering set-up.
        // -1: the player setting applies; 0 vertex-lit, 1 forward, 2 deferred.
        public extern int renderingPath
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern int actualRenderingPath { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float depth
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern int cullingMask
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // 1 skybox, 2 solid colour, 3 depth only, 4 nothing.
        public extern int clearFlags
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public Color backgroundColor
        {
            get { Color value = new Color(); INTERNAL_get_backgroundColor(out value); return value; }
            set { INTERNAL_set_backgroundColor(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_backgroundColor(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_backgroundColor(ref Color value);
        public extern RenderTexture targetTexture
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // Exactly 32 distances, one per layer (0: the far clip plane).
        public extern float[] layerCullDistances
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern int depthTextureMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // ---- Viewport.
        // The viewport as fractions of the target.
        public Rect rect
        {
            get { Rect value = new Rect(); INTERNAL_get_rect(out value); return value; }
            set { INTERNAL_set_rect(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_rect(out Rect value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_rect(ref Rect value);
        // The viewport in pixels of the target texture, else of the screen.
        public Rect pixelRect
        {
            get { Rect value = new Rect(); INTERNAL_get_pixelRect(out value); return value; }
            set { INTERNAL_set_pixelRect(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_pixelRect(out Rect value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_pixelRect(ref Rect value);
        public extern float pixelWidth { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern float pixelHeight { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float GetScreenWidth();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float GetScreenHeight();

        // ---- Matrices.
        public Matrix4x4 cameraToWorldMatrix
        {
            get { Matrix4x4 value = new Matrix4x4(); INTERNAL_get_cameraToWorldMatrix(out value); return value; }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_cameraToWorldMatrix(out Matrix4x4 value);
        // Set by a script, it stays until ResetWorldToCameraMatrix.
        public Matrix4x4 worldToCameraMatrix
        {
            get { Matrix4x4 value = new Matrix4x4(); INTERNAL_get_worldToCameraMatrix(out value); return value; }
            set { INTERNAL_set_worldToCameraMatrix(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_worldToCameraMatrix(out Matrix4x4 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_worldToCameraMatrix(ref Matrix4x4 value);
        public void ResetWorldToCameraMatrix() { INTERNAL_CALL_ResetWorldToCameraMatrix(this); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ResetWorldToCameraMatrix(Camera self);
        // Set by a script, it stays until ResetProjectionMatrix.
        public Matrix4x4 projectionMatrix
        {
            get { Matrix4x4 value = new Matrix4x4(); INTERNAL_get_projectionMatrix(out value); return value; }
            set { INTERNAL_set_projectionMatrix(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_projectionMatrix(out Matrix4x4 value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_projectionMatrix(ref Matrix4x4 value);
        public void ResetProjectionMatrix() { INTERNAL_CALL_ResetProjectionMatrix(this); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ResetProjectionMatrix(Camera self);
        public Vector3 velocity
        {
            get { Vector3 value = new Vector3(); INTERNAL_get_velocity(out value); return value; }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_velocity(out Vector3 value);

        // ---- Conversions (the z of a screen or viewport point is the distance from the camera).
        public Vector3 WorldToScreenPoint(Vector3 position) { Vector3 result; INTERNAL_CALL_WorldToScreenPoint(this, ref position, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_WorldToScreenPoint(Camera self, ref Vector3 position, out Vector3 value);
        public Vector3 WorldToViewportPoint(Vector3 position) { Vector3 result; INTERNAL_CALL_WorldToViewportPoint(this, ref position, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_WorldToViewportPoint(Camera self, ref Vector3 position, out Vector3 value);
        public Vector3 ViewportToWorldPoint(Vector3 position) { Vector3 result; INTERNAL_CALL_ViewportToWorldPoint(this, ref position, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ViewportToWorldPoint(Camera self, ref Vector3 position, out Vector3 value);
        public Vector3 ScreenToWorldPoint(Vector3 position) { Vector3 result; INTERNAL_CALL_ScreenToWorldPoint(this, ref position, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ScreenToWorldPoint(Camera self, ref Vector3 position, out Vector3 value);
        public Vector3 ScreenToViewportPoint(Vector3 position) { Vector3 result; INTERNAL_CALL_ScreenToViewportPoint(this, ref position, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ScreenToViewportPoint(Camera self, ref Vector3 position, out Vector3 value);
        public Vector3 ViewportToScreenPoint(Vector3 position) { Vector3 result; INTERNAL_CALL_ViewportToScreenPoint(this, ref position, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ViewportToScreenPoint(Camera self, ref Vector3 position, out Vector3 value);
        public Ray ViewportPointToRay(Vector3 position) { Ray result; INTERNAL_CALL_ViewportPointToRay(this, ref position, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ViewportPointToRay(Camera self, ref Vector3 position, out Ray value);
        public Ray ScreenPointToRay(Vector3 position) { Ray result; INTERNAL_CALL_ScreenPointToRay(this, ref position, out result); return result; }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ScreenPointToRay(Camera self, ref Vector3 position, out Ray value);

        // ---- Camera lists.
        // The first enabled camera of an active game object tagged "MainCamera"; null when none.
        public static extern Camera main { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // An older name of main.
        public static Camera mainCamera { get { return main; } }
        // The camera rendering now, or null.
        public static extern Camera current { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        // The cameras that render to the screen, then those that render off screen, each by depth.
        public static extern Camera[] allCameras { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // ---- Explicit rendering.
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void DoClear();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void Render();
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void RenderWithShader(Shader shader, string replacementTag);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void SetReplacementShader(Shader shader, string replacementTag);
        public void ResetReplacementShader() { INTERNAL_CALL_ResetReplacementShader(this); }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void INTERNAL_CALL_ResetReplacementShader(Camera self);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void RenderDontRestore();
        // Null hands the screen back as the render target.
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetupCurrent(Camera cur);

        // The faces of the mask (bit i: face i; all six when omitted).
        public bool RenderToCubemap(Cubemap cubemap) { return Internal_RenderToCubemapTexture(cubemap, 63); }
        public bool RenderToCubemap(Cubemap cubemap, int faceMask) { return Internal_RenderToCubemapTexture(cubemap, faceMask); }
        public bool RenderToCubemap(RenderTexture cubemap) { return Internal_RenderToCubemapRT(cubemap, 63); }
        public bool RenderToCubemap(RenderTexture cubemap, int faceMask) { return Internal_RenderToCubemapRT(cubemap, faceMask); }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern bool Internal_RenderToCubemapRT(RenderTexture cubemap, int faceMask);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern bool Internal_RenderToCubemapTexture(Cubemap cubemap, int faceMask);

        [MethodImpl(MethodImplOptions.InternalCall)] public extern void CopyFrom(Camera other);
        [MethodImpl(MethodImplOptions.InternalCall)] internal static extern bool IsFiltered();
    }
}
