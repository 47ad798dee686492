// Managed wrapper of a font asset: its material, its glyph lookup and the names of the system fonts a
// dynamic font would stand for.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class Font : Object
    {
        public Font() { }

        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasCharacter(char c);

        public extern string[] fontNames
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
