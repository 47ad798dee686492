// Internal calls of the host for the animation tests.
using System.Runtime.CompilerServices;

namespace TalmarTests
{
    public static class AnimationNative
    {
        // Steps the component's states to the seconds after the time they were started at.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Advance(TalmarEngine.Animation animation, double seconds);

        // The record address and source flag of the event object, where the engine reads them.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void EventHolderFields(TalmarEngine.AnimationEvent evt, out long pointer, out int fromScript);

        // A location record made by the engine: (1.5, -2.25, 300, 4, 5, 1700000000.123456).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern TalmarEngine.LocationInfo MakeLocation();
    }
}
