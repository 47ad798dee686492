// Managed wrapper of a text asset: its content as text and as bytes.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class TextAsset : Object
    {
        // The content as text, up to its first zero byte ("" for content that is not UTF-8).
        public extern string text { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Every byte of the content.
        public extern byte[] bytes { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public override string ToString() { return text; }
    }
}
