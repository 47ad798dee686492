// Managed wrapper of a texture that carries its own pixels (the native Texture2D).
namespace TalmarEngine
{
    public class Texture2D : Texture
    {
    }
}
