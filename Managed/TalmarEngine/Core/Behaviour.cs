// Managed wrapper of a component that can be enabled and disabled.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class Behaviour : Component
    {
        // Enabled behaviours on active game objects are updated; disabled ones are not.
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
