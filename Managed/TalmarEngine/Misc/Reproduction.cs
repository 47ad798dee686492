// Screenshots for reproduction reports, which only internal development builds take.
using System.Runtime.CompilerServices;

namespace TalmarEngineInternal
{
    public sealed class Reproduction
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CaptureScreenshot();
    }
}
