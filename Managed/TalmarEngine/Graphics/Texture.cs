// Managed wrapper of the engine's textures (the native Texture): the base of every texture class.
namespace TalmarEngine
{
    public class Texture : Object
    {
    }
}
