// Base class of script components.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class MonoBehaviour : Behaviour
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern MonoBehaviour();
    }
}
