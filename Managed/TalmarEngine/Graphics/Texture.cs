// Managed wrapper of the engine's textures (the native Texture): the base of every texture class,
// with its size, sampling settings and the process-wide texture limits.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class Texture : Object
    {
        public static extern int masterTextureLimit
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // 0 disabled, 1 per texture, 2 forced on.
        public static extern int anisotropicFiltering
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int Internal_GetWidth(Texture mono);
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern int Internal_GetHeight(Texture mono);
        public virtual int width
        {
            get { return Internal_GetWidth(this); }
            set { throw new System.Exception("A texture's width cannot be set: make a new texture of the size instead"); }
        }
        public virtual int height
        {
            get { return Internal_GetHeight(this); }
            set { throw new System.Exception("A texture's height cannot be set: make a new texture of the size instead"); }
        }
        // 0 point, 1 bilinear, 2 trilinear.
        public extern int filterMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern int anisoLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // 0 repeat, 1 clamp.
        public extern int wrapMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public extern float mipMapBias
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public Vector2 texelSize
        {
            get { Vector2 value = new Vector2(); Internal_GetTexelSize(this, out value); return value; }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private static extern void Internal_GetTexelSize(Texture tex, out Vector2 output);
        [MethodImpl(MethodImplOptions.InternalCall)] public extern int GetNativeTextureID();
    }
}
