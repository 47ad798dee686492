// Managed wrapper of a procedural material. This player carries no texture generator: a material
// made from a script is an ordinary material over a plain built-in shader text, and stopping the
// background rebuilds has nothing to stop.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class ProceduralMaterial : Material
    {
        private const string kShaderText =
            "Shader \"Hidden/ProceduralMaterial\" { SubShader { Pass { Color (1, 1, 1, 1) } } }";

        public ProceduralMaterial() : base(kShaderText) { }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StopRebuilds();
    }
}
