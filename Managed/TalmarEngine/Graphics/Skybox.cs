// Managed wrapper of the skybox behaviour: its camera's own skybox material.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class Skybox : Behaviour
    {
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
