// Internal calls the test host offers the particle, line and trail script API tests.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class ParticleNative
    {
        // The animator's autodestruct state: 0 off, 1 armed, 2 armed and the effect seen.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int AutodestructState(TalmarEngine.ParticleAnimator animator);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LineVertexCount(TalmarEngine.LineRenderer line);

        // The start (or end) colour's bytes as r | g << 8 | b << 16 | a << 24.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LineColor(TalmarEngine.LineRenderer line, bool end);
    }
}
