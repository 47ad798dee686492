// Managed wrapper of a screen-space image element: its texture, tint and pixel inset.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class GUITexture : GUIElement
    {
        public extern Texture texture
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Color color
        {
            get { Color value = new Color(); INTERNAL_get_color(out value); return value; }
            set { INTERNAL_set_color(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_color(out Color value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_color(ref Color value);

        // Pixels added to the rectangle the transform gives (x and y move it, width and height grow it).
        public Rect pixelInset
        {
            get { Rect value = new Rect(); INTERNAL_get_pixelInset(out value); return value; }
            set { INTERNAL_set_pixelInset(ref value); }
        }
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_get_pixelInset(out Rect value);
        [MethodImpl(MethodImplOptions.InternalCall)] private extern void INTERNAL_set_pixelInset(ref Rect value);
    }
}
