// Managed wrapper of the flare asset a light or a lens flare draws (used through their flare
// properties).
namespace TalmarEngine
{
    public sealed class Flare : Object
    {
        public Flare() { }
    }
}
