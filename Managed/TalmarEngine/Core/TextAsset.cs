// Managed wrapper of a text asset.
namespace TalmarEngine
{
    public class TextAsset : Object
    {
    }
}
